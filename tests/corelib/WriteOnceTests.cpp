// A write a person started, once per key: the one road every store takes
// (WriteOnce.h), the name of a write (WriteIdentity.h) and the attempts a
// screen keeps open (WriteKey.h), judged by what the store's table holds.
#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/WriteIdentity.h"
#include "RIRavaRodidirov/WriteKey.h"
#include "RIRavaRodidirov/WriteOnce.h"

#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace writeonce {

using namespace RIRavaRodidirov;

// A store in memory with one table of things made, each with its text.
class Things final : public SQLiteStore {
public:
    // The schema lists just the things table. write_keys comes from upgradeTable, which therefore
    // has to run before the first keyed write.
    Things()
        : SQLiteStore("The things store", {},
                      {"CREATE TABLE things (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)"}) {
        EXPECT_TRUE(writekeys::upgradeTable(writekeys::onStore(*this)));
    }
    // A failed statement is recorded and gives no rows. Callers that read [0][0] need a query that
    // yields a row, as count(*) does even on an empty table.
    std::vector<std::vector<std::string>> rows(const char* sql) {
        auto ran = runStatement(sql, {});
        EXPECT_TRUE(ran) << ran.error();
        return ran ? ran->rows : std::vector<std::vector<std::string>>{};
    }
    std::vector<std::string> bodies() {
        std::vector<std::string> out;
        for (auto& row : rows("SELECT body FROM things ORDER BY id")) out.push_back(row[0]);
        return out;
    }
    long long keys() { return std::stoll(rows("SELECT count(*) FROM write_keys")[0][0]); }

    // Makes a thing with the body, or edits the one an earlier write of the
    // entry made, inside a transaction as a store's write does.
    Result<std::string> write(const std::string& key, const std::string& body, int* made = nullptr) {
        const auto run = writekeys::onStore(*this);
        (void)run("BEGIN IMMEDIATE", {});
        // This runs inside the transaction opened above, so the thing and the key kept for it are
        // committed or rolled back together. The body's digest goes with the key and tells a
        // repeat of the same write from another write under that key.
        auto answer = writekeys::once(run, {key, "thing", writeDigest(body)},
                                      [&](const std::optional<std::string>& earlier) -> Result<std::string> {
                                          // Counts runs of this function, not calls of write: a
                                          // repeat answered from its kept key does not get here.
                                          if (made) ++*made;
                                          // The earlier answer is a thing's id as text. Returning
                                          // the same id makes a correction answer as the first
                                          // write of its entry did.
                                          if (earlier) {
                                              auto edited = run("UPDATE things SET body = ? WHERE id = ?",
                                                                {body, std::stoll(*earlier)});
                                              if (!edited) return Base::makeUnexpected(edited.error());
                                              return *earlier;
                                          }
                                          auto added = run("INSERT INTO things (body) VALUES (?)", {body});
                                          if (!added) return Base::makeUnexpected(added.error());
                                          // max(id) is the row just added, because AUTOINCREMENT
                                          // ids rise and BEGIN IMMEDIATE keeps other writers out
                                          // until the commit.
                                          return rowsOf(run("SELECT max(id) FROM things", {}));
                                      });
        (void)run(answer ? "COMMIT" : "ROLLBACK", {});
        return answer;
    }

private:
    static std::string rowsOf(const Result<std::vector<std::vector<std::string>>>& rows) {
        return rows && !rows->empty() ? rows->front().front() : std::string();
    }
};

class WriteOnceTest : public RuntimeFixture {};

TEST_F(WriteOnceTest, AKeyAnswersItsOwnWriteAndRefusesAnother) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> sent;  // key, body
        std::vector<std::string> stored;
        std::vector<bool> answered;
    };
    const std::string e = "e1";
    const auto k = [&](int turn, const char* attempt) { return entryWriteKey(e, turn, attempt); };
    // In the fifth case turn 2 comes first and makes "B"; turn 1 then arrives twice, is answered
    // both times and leaves "B" alone. In the last case e2 begins at turn 2 with nothing made
    // before it, so "C" is a new thing and not an edit of "A".
    const std::vector<Case> cases = {
        {"the same write twice is made once", {{"k", "A"}, {"k", "A"}}, {"A"}, {true, true}},
        {"the same key with another body is refused, never answered",
         {{"k", "A"}, {"k", "B"}},
         {"A"},
         {true, false}},
        {"another key is another write", {{"k", "A"}, {"j", "A"}}, {"A", "A"}, {true, true}},
        {"a correction of an entry edits what it made",
         {{k(1, "a"), "A"}, {k(2, "b"), "B"}},
         {"B"},
         {true, true}},
        {"a first attempt arriving after its correction changes nothing",
         {{k(2, "b"), "B"}, {k(1, "a"), "A"}, {k(1, "a"), "A"}},
         {"B"},
         {true, true, true}},
        {"a correction sent twice is made once",
         {{k(1, "a"), "A"}, {k(2, "b"), "B"}, {k(2, "b"), "B"}},
         {"B"},
         {true, true, true}},
        {"another entry is a write of its own",
         {{k(1, "a"), "A"}, {entryWriteKey("e2", 2, "c"), "C"}},
         {"A", "C"},
         {true, true}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        Things store;
        std::vector<bool> answered;
        std::set<std::string> answers;
        for (const auto& [key, body] : one.sent) {
            auto answer = store.write(key, body);
            answered.push_back(static_cast<bool>(answer));
            if (!answer) {
                // The refusal has to be the one for a reused key, or a statement that failed for
                // another reason would pass as the expected false.
                EXPECT_TRUE(writekeys::isReusedKey(answer.error()));
            }
        }
        EXPECT_EQ(store.bodies(), one.stored);
        EXPECT_EQ(answered, one.answered);
    }
}

TEST_F(WriteOnceTest, KeysGoAfterTheirTimeAndBeyondTheirCount) {
    Things store;
    int made = 0;
    ASSERT_TRUE(store.write("old", "A", &made));
    // With a lifetime L, "old" is written at 0 and "newer" at L/2. After the second advance "old"
    // has aged L + 60 and is past its time, while "newer" has aged L/2 + 60 and stays.
    advance(writekeys::keyLifetime / 2);
    ASSERT_TRUE(store.write("newer", "B", &made));
    advance(writekeys::keyLifetime / 2 + 60);
    // The next write forgets the key past its time, not the other.
    ASSERT_TRUE(store.write("newest", "C", &made));
    EXPECT_EQ(store.rows("SELECT write_key FROM write_keys ORDER BY kept_at"),
              (std::vector<std::vector<std::string>>{{"newer"}, {"newest"}}));
    // A key forgotten is a new write: its time is bounded, as the attempts' are.
    ASSERT_TRUE(store.write("old", "A", &made));
    // The writes made are "old", "newer", "newest" and "old" again, so a forgotten key runs its
    // write a second time.
    EXPECT_EQ(made, 4);

    // Past the count the oldest go, whatever their time.
    store.rows(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10100) INSERT INTO "
        "write_keys "
        "(write_key, kind, answer, kept_at) SELECT 'bulk' || i, 'thing', '1', 1767225600 + i FROM n");
    // The 10100 rows were put straight into the table, so nothing has trimmed it until this write.
    // It has to bring the table down to the limit and still keep its own key.
    ASSERT_TRUE(store.write("last", "D", &made));
    EXPECT_EQ(store.keys(), writekeys::mostKeptKeys);
    EXPECT_EQ(store.rows("SELECT count(*) FROM write_keys WHERE write_key = 'last'")[0][0], "1");
}

TEST_F(WriteOnceTest, AnOlderTableGainsTheColumnsAndItsKeysAnswerAsBefore) {
    // The table has three columns, with no digest and no kept_at, and already holds one key whose
    // answer is "7".
    struct Old final : SQLiteStore {
        Old()
            : SQLiteStore(
                  "The old store", {},
                  {"CREATE TABLE write_keys (write_key TEXT PRIMARY KEY, kind TEXT NOT NULL, answer TEXT NOT "
                   "NULL)",
                   "INSERT INTO write_keys VALUES ('kept', 'thing', '7')"}) {}
    } old;
    const auto run = writekeys::onStore(old);
    ASSERT_TRUE(writekeys::upgradeTable(run));
    ASSERT_TRUE(writekeys::upgradeTable(run)) << "asked again, it changes nothing";
    int made = 0;
    // The functions here return "8" and "9", so an answer of "7" can only come from the table. The
    // old row has no digest to compare the body with, but its kind can still be compared, which is
    // why the second call is refused.
    auto answer = writekeys::once(run, {"kept", "thing", writeDigest("anything")},
                                  [&](const std::optional<std::string>&) -> Result<std::string> {
                                      ++made;
                                      return std::string("8");
                                  });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "7") << "kept before digests were, the key answers from itself";
    EXPECT_EQ(made, 0);
    auto other = writekeys::once(
        run, {"kept", "another kind", writeDigest("anything")},
        [&](const std::optional<std::string>&) -> Result<std::string> { return std::string("9"); });
    EXPECT_FALSE(other) << "a kept key of another kind of write is refused";
}

TEST_F(WriteOnceTest, AWriteIsNamedByItsRoadItsTargetAndWhatItSends) {
    const WriteIdentity move("kanban move", WriteBody{"app", "report", "r1"},
                             WriteBody{"Stage", "Open", "Done"});
    // "Open", "Done" and "OpenDone", "" join to the same letters, and "report\nr1" as one part
    // looks like two parts split by a newline. A write's text therefore has to show where each
    // part ends, or two different writes would share a name.
    const std::vector<std::pair<const char*, WriteIdentity>> others = {
        {"another road",
         WriteIdentity("delete", WriteBody{"app", "report", "r1"}, WriteBody{"Stage", "Open", "Done"})},
        {"another record",
         WriteIdentity("kanban move", WriteBody{"app", "report", "r2"}, WriteBody{"Stage", "Open", "Done"})},
        {"from another column",
         WriteIdentity("kanban move", WriteBody{"app", "report", "r1"}, WriteBody{"Stage", "Late", "Done"})},
        {"parts that join to the same text",
         WriteIdentity("kanban move", WriteBody{"app", "report", "r1"}, WriteBody{"Stage", "OpenDone", ""})},
        {"a part's separator in a part",
         WriteIdentity("kanban move", WriteBody{"app", "report\nr1"}, WriteBody{"Stage", "Open", "Done"})},
    };
    for (const auto& [name, other] : others) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(other == move);
        EXPECT_NE(other.text(), move.text());
    }
    // Equality goes by content, so a second object built from the same parts names the same write.
    EXPECT_TRUE(move == WriteIdentity("kanban move", WriteBody{"app", "report", "r1"},
                                      WriteBody{"Stage", "Open", "Done"}));
    EXPECT_EQ(move.bodyDigest().size(), 64u);
}

TEST_F(WriteOnceTest, AnAttemptKeepsItsKeyUntilSettledAndForAtMostItsTimeAndCount) {
    // The attempts are reached through free functions and not through an object of the test, so
    // this target keeps its writes apart from other tests' writes.
    const auto write = [](const std::string& body) {
        return WriteIdentity("thing", WriteBody{"attempt-test"}, WriteBody{body});
    };
    const auto first = writeattempts::keyFor(write("A"), "entry");
    EXPECT_EQ(writeattempts::keyFor(write("A"), "entry"), first) << "the same write asked again";
    EXPECT_EQ(entryOfWriteKey(first), "entry");
    const auto corrected = writeattempts::keyFor(write("B"), "entry");
    EXPECT_NE(corrected, first) << "a correction is another write";
    EXPECT_GT(turnOfWriteKey(corrected), turnOfWriteKey(first))
        << "a later attempt of an entry has the later turn";
    EXPECT_NE(writeattempts::keyFor(write("A"), "after reset"), first) << "a new entry is another write";

    // settle answers whether it closed the attempt, and the order of these calls counts. A wrong
    // key closes nothing, unknown leaves "B" open, and refused after unknown still leaves it open,
    // so keyFor gives the same key. The outcome made then closes it.
    EXPECT_FALSE(writeattempts::settle(write("A"), "not its key", writeattempts::Outcome::made));
    EXPECT_FALSE(writeattempts::settle(write("B"), corrected, writeattempts::Outcome::unknown));
    EXPECT_FALSE(writeattempts::settle(write("B"), corrected, writeattempts::Outcome::refused))
        << "a retry refused after an answer lost does not say the first was not made";
    EXPECT_EQ(writeattempts::keyFor(write("B"), "entry"), corrected);
    EXPECT_TRUE(writeattempts::settle(write("B"), corrected, writeattempts::Outcome::made));
    EXPECT_NE(writeattempts::keyFor(write("B"), "entry"), corrected)
        << "settled, the same change again is new";

    const auto lasting = writeattempts::keyFor(write("C"));
    advance(writeattempts::attemptLifetime + 1);
    EXPECT_NE(writeattempts::keyFor(write("C")), lasting) << "an attempt past its time is forgotten";

    // Forty more than the limit are opened and none is settled, so staying within the limit means
    // that opening an attempt can drop others.
    for (int at = 0; at < static_cast<int>(writeattempts::mostOpenAttempts) + 40; ++at)
        (void)writeattempts::keyFor(write("many " + std::to_string(at)));
    EXPECT_LE(writeattempts::openCount(), writeattempts::mostOpenAttempts);
}

// What an answer says of its attempt: a submit the store refused with field
// errors made nothing, and since every send of the same is refused alike it
// ends the attempt even after an answer that said nothing, where a refusal
// by an error leaves it open.
TEST_F(WriteOnceTest, AnAnswerRefusingTheWriteIsARefusalNotAWriteMade) {
    using Outcome = writeattempts::Outcome;
    // This response arrives as a value and not as an error, yet it says no, so outcomeOf has to
    // look inside it.
    SubmitResponse refusedWithErrors{
        FailureResponse{{{FieldAccessPath::field("Name"), "Enter a name"}}, {}, {}}};
    SubmitResponse saved{SuccessResponse{}};
    SaveDraftResponse draftRefused{SaveDraftResponse::Failure{"Too large"}};
    struct Case {
        const char* name;
        Outcome outcome;
        Outcome expected;
    };
    // A plain int has no refusal inside it, so having a value counts as made. A timeout does not
    // tell whether the write reached the store, hence unknown.
    const Case cases[] = {
        {"saved", callguard::outcomeOf(Result<SubmitResponse>(saved)), Outcome::made},
        {"field errors", callguard::outcomeOf(Result<SubmitResponse>(refusedWithErrors)),
         Outcome::refusedAsWritten},
        {"a draft refused", callguard::outcomeOf(Result<SaveDraftResponse>(draftRefused)),
         Outcome::refusedAsWritten},
        {"a value", callguard::outcomeOf(Result<int>(3)), Outcome::made},
        {"timed out", callguard::outcomeOf(Result<int>(Base::makeUnexpected(callguard::timedOutError()))),
         Outcome::unknown},
    };
    for (const auto& one : cases) EXPECT_EQ(one.outcome, one.expected) << one.name;

    const WriteIdentity write("submit", WriteBody{"refusal-test"}, WriteBody{"A"});
    const auto key = writeattempts::keyFor(write, "refused entry");
    // One key meets three outcomes in turn. After unknown and refused it is still open and keyFor
    // gives it back; refusedAsWritten closes it even though an unknown came before, and the next
    // keyFor hands out a new key.
    EXPECT_FALSE(writeattempts::settle(write, key, Outcome::unknown));
    EXPECT_FALSE(writeattempts::settle(write, key, Outcome::refused))
        << "the send whose answer was lost may be stored";
    EXPECT_EQ(writeattempts::keyFor(write, "refused entry"), key) << "sent again, the same attempt";
    EXPECT_TRUE(
        writeattempts::settle(write, key, callguard::outcomeOf(Result<SubmitResponse>(refusedWithErrors))))
        << "what every send of it is refused for made nothing";
    EXPECT_NE(writeattempts::keyFor(write, "refused entry"), key) << "sent again, a new attempt";
}

}  // namespace writeonce
