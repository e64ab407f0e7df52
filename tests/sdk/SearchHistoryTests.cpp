/*
 * Saves and reads back a report's search history through OfflineHistoryStore, checking both the
 * parsed entries and the raw text that DBManager holds under the report's key. Store calls return
 * promises, and finish() settles the queued work before it takes a result, so a test that needs
 * two saves in flight keeps the promises and finishes them later. linkNames() condenses the
 * fetched list to one name per entry, while storeRaw() and storedText() go round the store to
 * plant or read the text itself. The shared DBManager is reset before and after each test, so no
 * history carries over.
 */
#include "SettingsFixture.h"

#include "Database/DBManager.h"
#include "Database/OfflineHistoryStore.h"

#include "Foundation/JSONSerialization.h"
#include "Promise/Promise.h"

#include <gtest/gtest.h>

using namespace plexora;
using namespace RIRavaRodidirov;

namespace {

class SearchHistoryTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        stepQueues(true);
        DBManager::resetShared();
    }
    // Pending work is settled first, while the manager and the base fixture it may use are still
    // in place.
    void TearDown() override {
        settle();
        DBManager::resetShared();
        SettingsFixture::TearDown();
    }

    // Builds a column that differs from others by link name, operator or values only; the raw type
    // is fixed at 3. The raw conversions are dereferenced without a check, so op must be a number
    // that has an operator.
    static SearchableColumn column(const std::string& linkName, int op = 18,
                                   std::vector<ConditionValue> values = {{"1", "One"}}) {
        return SearchableColumn(linkName, linkName + " name", {}, *columnTypeFromRaw(3), ColumnProperty{},
                                SearchCondition(*searchOperatorFromRaw(op), std::move(values),
                                                SearchCondition::ValueType::applied),
                                std::nullopt, ColumnAccessType::standard);
    }

    // A promise that failed or is still open after settling records a test failure and gives a
    // default T, so the test runs on. For a T that is itself optional, that default looks like "no
    // list", and only the recorded failure tells the two apart.
    template <class T>
    T finish(Promises::Promise<T> promise) {
        settle();
        auto result = promise.result();
        EXPECT_TRUE(result && result->hasValue());
        return result && result->hasValue() ? result->value() : T{};
    }

    std::vector<std::string> linkNames() {
        std::vector<std::string> names;
        auto list = finish(OfflineHistoryStore::fetchSearchHistoryList(report));
        if (!list) return {"<none>"};
        for (const auto& entry : *list) {
            std::string name;
            for (const auto& c : entry.searchConditions) name += (name.empty() ? "" : "+") + c.linkName;
            names.push_back(name);
        }
        return names;
    }

    // Writes the text as it stands, without the store's own encoding, so that malformed histories
    // can be planted.
    void storeRaw(const std::string& json) {
        finish(DBManager::shared().update(Foundation::Data::fromString(json),
                                          MetaTableKeys::reportSearchHistory(report)));
    }
    std::string storedText() { return storedText(MetaTableKeys::reportSearchHistory(report)); }
    std::string storedText(const MetaTableKeys& key) {
        auto bytes = finish(DBManager::shared().fetchData(key));
        return bytes ? std::string(bytes->vector().begin(), bytes->vector().end()) : "<none>";
    }

    // The database key is made from this component, so a different component has a history of its
    // own.
    const Component report = component("jane", "field_service", "orders");
};

// The saves happen at 0, 60 and 120 seconds. The third repeats the first, so its entry moves from
// the back to the front and takes the new time: two entries remain and the time difference is 120.
TEST_F(SearchHistoryTest, SameSearchTwiceLeavesOneEntryInFrontWithTheNewerTime) {
    EXPECT_TRUE(finish(OfflineHistoryStore::saveSearch({column("a")}, report)));
    const auto firstTime = (*finish(OfflineHistoryStore::fetchSearchHistoryList(report)))[0].timeKey;
    advance(60);
    finish(OfflineHistoryStore::saveSearch({column("b")}, report));
    advance(60);
    finish(OfflineHistoryStore::saveSearch({column("a")}, report));
    EXPECT_EQ(linkNames(), (std::vector<std::string>{"a", "b"}));
    const auto list = *finish(OfflineHistoryStore::fetchSearchHistoryList(report));
    EXPECT_DOUBLE_EQ(list[0].timeKey.timeIntervalSince(firstTime), 120);

    // Another value makes another search.
    finish(OfflineHistoryStore::saveSearch({column("a", 18, {{"2", "Two"}})}, report));
    // linkNames() leaves values out, so the two searches on the same column show up as "a" twice.
    EXPECT_EQ(linkNames(), (std::vector<std::string>{"a", "a", "b"}));
}

// Saving c0 to c20 makes 21 searches for 20 places, so the oldest, c0, drops out and c1 becomes
// the last.
TEST_F(SearchHistoryTest, KeepsTwentyNewestAndAddsNoEmptySearch) {
    for (int i = 0; i < 21; ++i)
        finish(OfflineHistoryStore::saveSearch({column("c" + std::to_string(i))}, report));
    auto names = linkNames();
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "c20");
    EXPECT_EQ(names.back(), "c1");

    const auto before = storedText();
    // Saving no conditions still succeeds; it just leaves the list as it was.
    EXPECT_TRUE(finish(OfflineHistoryStore::saveSearch({}, report)));
    EXPECT_EQ(linkNames(), names);
    EXPECT_EQ(storedText().size(), before.size());
}

// Both saves start before any work is settled. If each read the old list and then wrote its own
// version, the later write would drop the other search; the later save also has to end up in
// front.
TEST_F(SearchHistoryTest, OverlappingSavesKeepBothSearches) {
    auto first = OfflineHistoryStore::saveSearch({column("a")}, report);
    auto second = OfflineHistoryStore::saveSearch({column("b")}, report);
    EXPECT_TRUE(finish(first));
    EXPECT_TRUE(finish(second));
    EXPECT_EQ(linkNames(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(SearchHistoryTest, StoredFormIsCompactJsonWithTheStandardDateDescription) {
    auto sub = column("sub", 20);
    auto parent = column("addr", 19, {{"x", "X \"quoted\""}});
    // The column's own type is 3, but its property carries type 9. The two differ on purpose, so
    // the stored number shows which one was written.
    parent.property = ColumnProperty{ColumnProperty::carriesTypeKind, columnTypeFromRaw(9)};
    parent.searchedSubColumns = std::vector<SearchableColumn>{sub};
    finish(OfflineHistoryStore::saveSearch({parent}, report));

    auto parsed = Foundation::JSONSerialization::jsonObject(storedText());
    ASSERT_TRUE(parsed.hasValue());
    const auto& entry = *(*parsed.value().asArray())[0].asDictionary();
    // The time is compared as text in whole seconds, so this holds only while the clock is within
    // the second of the save.
    EXPECT_EQ(*entry.find("timeKey")->asString(), SearchHistory::dateDescription(Foundation::Date::now()));
    // The literal serves only for its length of 25 characters; its date has no meaning here.
    EXPECT_EQ(entry.find("timeKey")->asString()->size(), std::string("2026-12-17 08:05:09 +0000").size());
    const auto& stored = *(*entry.find("searchConditions")->asArray())[0].asDictionary();
    EXPECT_EQ(*stored.find("type")->asInteger(), 9) << "the carried type is written";
    EXPECT_EQ(*stored.find("searchCondition")->asDictionary()->find("operator")->asInteger(), 19);
    EXPECT_EQ(stored.find("searchedSubColumns")->asArray()->size(), 1u);
    EXPECT_EQ(storedText().find('\n'), std::string::npos);

    const auto read = (*finish(OfflineHistoryStore::fetchSearchHistoryList(report)))[0].searchConditions[0];
    // The carried type comes back as the column's own type and the property comes back plain, so a
    // round trip keeps the effective type but not where it came from.
    EXPECT_EQ(rawValue(read.type), 9);
    EXPECT_EQ(read.property.kind, ColumnProperty::plainKind);
    EXPECT_EQ(read.searchCondition->type, SearchCondition::ValueType::applied)
        << "the value type is not stored";
    // The quotation marks have to be escaped in the JSON and restored on reading, or the value
    // would not compare equal.
    EXPECT_EQ(read.searchCondition->values, (std::vector<ConditionValue>{{"x", "X \"quoted\""}}));
    ASSERT_TRUE(read.searchedSubColumns);
    EXPECT_EQ((*read.searchedSubColumns)[0].linkName, "sub");
}

TEST_F(SearchHistoryTest, DateReadsBackWithThePatternAndBadTimesReadAsNow) {
    // 1,800,000,000 seconds after 1970 is 20,833 days and 8 hours, which is 08:00 UTC on 15
    // January 2027. The text with 10:00 and +0200 names the same instant, so the offset must be
    // applied and not skipped.
    const auto date = Foundation::Date{1'800'000'000};
    EXPECT_EQ(SearchHistory::dateDescription(date), "2027-01-15 08:00:00 +0000");
    EXPECT_EQ(SearchHistory::dateFrom("2027-01-15 08:00:00 +0000"), date);
    EXPECT_EQ(SearchHistory::dateFrom("2027-01-15 10:00:00 +0200"), date);
    // Text that does not fit the pattern gives no date at all; replacing it with the current time
    // happens when a history list is read.
    EXPECT_FALSE(SearchHistory::dateFrom("yesterday"));
}

TEST_F(SearchHistoryTest, UnreadableEntriesAreSkippedAndOthersStillRead) {
    const std::string good =
        R"({"timeKey":"2027-01-15 08:00:00 +0000","searchConditions":[{"linkName":"ok","displayName":"Ok","type":3,)"
        R"("searchCondition":{"operator":18,"values":[{"id":"1","string":"One"}]}}]})";
    struct Case {
        const char* name;
        std::string entry;
    };
    // Each entry has one broken part. The time "t" is not that part: unparsable text is tolerated
    // as a time, whereas the number 5 in its place makes the entry unreadable.
    const Case cases[] = {
        {"operator 5", R"({"timeKey":"t","searchConditions":[{"linkName":"x","displayName":"X","type":3,)"
                       R"("searchCondition":{"operator":5,"values":[]}}]})"},
        {"type out of range",
         R"({"timeKey":"t","searchConditions":[{"linkName":"x","displayName":"X","type":32,)"
         R"("searchCondition":{"operator":18,"values":[]}}]})"},
        {"value without string",
         R"({"timeKey":"t","searchConditions":[{"linkName":"x","displayName":"X","type":3,)"
         R"("searchCondition":{"operator":18,"values":[{"id":"1"}]}}]})"},
        {"no condition",
         R"({"timeKey":"t","searchConditions":[{"linkName":"x","displayName":"X","type":3}]})"},
        {"time not text", R"({"timeKey":5,"searchConditions":[]})"},
        {"conditions not an array", R"({"timeKey":"t","searchConditions":{}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The broken entry stands first, so reading has to go on past it to reach the good one.
        storeRaw("[" + c.entry + "," + good + "]");
        EXPECT_EQ(linkNames(), std::vector<std::string>{"ok"});
    }
    // The next save writes back the readable entries only; the whole list as
    // it was stays aside.
    const std::string stored = "[" + cases[0].entry + "," + good + "]";
    storeRaw(stored);
    EXPECT_TRUE(finish(OfflineHistoryStore::saveSearch({column("new")}, report)));
    EXPECT_EQ(linkNames(), (std::vector<std::string>{"new", "ok"}));
    // The copy set aside is the full earlier text, including the entry that the save dropped from
    // the live list.
    EXPECT_EQ(storedText(MetaTableKeys::reportSearchHistory(report).unreadable()), stored);
}

TEST_F(SearchHistoryTest, LooseSubColumnsAndBadTimesDoNotFailTheEntry) {
    advance(1000);
    // The first column's sub-columns are a string instead of an array and read as none. The second
    // has an array whose first element lacks a display name, type and condition; only that element
    // is dropped, leaving one. Operators -3, 0 and 71 are all accepted.
    storeRaw(R"([{"timeKey":"soon","searchConditions":[{"linkName":"a","displayName":"A","type":3,)"
             R"("searchCondition":{"operator":-3,"values":[]},"searchedSubColumns":"none"},)"
             R"({"linkName":"b","displayName":"B","type":0,"searchCondition":{"operator":71,"values":[]},)"
             R"("searchedSubColumns":[{"linkName":"bad"},{"linkName":"s","displayName":"S","type":1,)"
             R"("searchCondition":{"operator":0,"values":[]}}]}]}])");
    const auto list = finish(OfflineHistoryStore::fetchSearchHistoryList(report));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const auto& entry = (*list)[0];
    // "soon" is no date, so the entry takes the time of reading. The comparison is exact and needs
    // the clock to stand still between the fetch and this line.
    EXPECT_EQ(entry.timeKey, Foundation::Date::now());
    EXPECT_FALSE(entry.searchConditions[0].searchedSubColumns);
    ASSERT_TRUE(entry.searchConditions[1].searchedSubColumns);
    EXPECT_EQ(entry.searchConditions[1].searchedSubColumns->size(), 1u);
}

// Here the whole list is refused, unlike a list of objects in which some are broken. An element
// that is not an object, such as the 3 in the last text, is enough for that, even beside one that
// is.
TEST_F(SearchHistoryTest, MalformedHistoryReadsAsNoneAndTheNextSaveStartsAfreshKeepingItAside) {
    const auto aside = MetaTableKeys::reportSearchHistory(report).unreadable();
    for (const std::string bad : {"not json", "{\"a\":1}", "[1,2]", "[{\"timeKey\":\"t\"}, 3]"}) {
        SCOPED_TRACE(bad);
        storeRaw(bad);
        EXPECT_FALSE(finish(OfflineHistoryStore::fetchSearchHistoryList(report)));
        EXPECT_TRUE(finish(OfflineHistoryStore::saveSearch({column("fresh")}, report)));
        EXPECT_EQ(linkNames(), std::vector<std::string>{"fresh"});
        // Each round overwrites what the round before set aside, so the key holds the latest
        // refused text.
        EXPECT_EQ(storedText(aside), bad);
    }
    // A list that reads back whole is not copied aside again.
    EXPECT_TRUE(finish(OfflineHistoryStore::saveSearch({column("later")}, report)));
    // The list replaced by this save was readable, so the last refused text of the loop must still
    // be there.
    EXPECT_EQ(storedText(aside), "[{\"timeKey\":\"t\"}, 3]");
    // A report without any history gives a successful result that holds no list; finish() would
    // record a failure if it were an error.
    EXPECT_FALSE(
        finish(OfflineHistoryStore::fetchSearchHistoryList(component("jane", "field_service", "other"))));
}

}  // namespace
