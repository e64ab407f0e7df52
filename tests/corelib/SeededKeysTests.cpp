// A seed keeps its columns' sort keys and folded texts with each part of its
// records, so the first sorted, grouped or searched page finds them made. Its
// answers must be those of the same records written one at a time, whose keys
// are made on the first page that asks for them (the road the oracle tests
// check): after records written, edited and removed since the seed, and from
// a file that can no longer be written.

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"

#include "support/FileSizeLimit.h"

#include "Dispatch/DispatchQueue.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace RIRavaRodidirov;
using Reports::ReportRecordStore;
namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 1200;
constexpr int kPage = 100;

// A label of texts the collator and the folding tell apart differently, a
// choice, a number and a date column whose values include texts of no kind.
std::string seededReport() {
    return std::string(
               R"({"linkName": "Seeded", "displayName": "Seeded", "form": "Seeded_Form", "columns": [)"
               R"({"linkName": "Key", "displayName": "Key", "type": 0},)"
               R"({"linkName": "Label", "displayName": "Label", "type": 0},)"
               R"({"linkName": "Status", "displayName": "Status", "type": 2},)"
               R"({"linkName": "Amount", "displayName": "Amount", "type": 6},)"
               R"({"linkName": "Due", "displayName": "Due", "type": 16}],)"
               R"( "seed": {"count": )") +
           std::to_string(kRecords) +
           R"(, "seed": 5, "values": {)"
           R"("Label": ["apple", "Apple", "Äpfel", "Zebra", "Émile", "emile", "جمل", "123", "9 items", "ß", "ss",)"
           R"( "İstanbul", "istanbul", ""],)"
           R"("Status": ["Open", "In Progress", "Closed"],)"
           R"("Amount": ["12.50", "0012.5", "-3", "abc", "", "1e3", "999"],)"
           R"("Due": ["02-Mar-2026", "31-Dec-1999", "not a date", "", "2026-03-02"]}}})";
}

ReportAPIConfiguration ordering(const std::string& column, int type, bool descending, bool grouped) {
    Reports::ReportQueryItems items;
    std::vector<Reports::SortableColumn> columns{Reports::SortableColumn(
        column, column, *columnTypeFromRaw(type), {}, {},
        descending ? Reports::SortOrderType::descending : Reports::SortOrderType::ascending)};
    if (grouped)
        items.groupedColumns = columns;
    else
        items.sortedColumns = columns;
    ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

ReportAPIConfiguration searching(const std::string& column, int op, const std::string& text) {
    Reports::ReportQueryItems items;
    items.searchedColumns = std::vector<SearchableColumn>{
        SearchableColumn(column, column, {}, *columnTypeFromRaw(0), {},
                         SearchCondition(*searchOperatorFromRaw(op), {ConditionValue(text, text)},
                                         SearchCondition::ValueType::applied),
                         std::nullopt, ColumnAccessType::standard)};
    ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

struct Asked {
    std::string name;
    ReportAPIConfiguration configuration;
};

// Every order and search of the columns; with `generated`, of the key too,
// whose seeded texts are each record's own.
std::vector<Asked> everythingAsked(bool generated = true) {
    std::vector<Asked> asked;
    std::vector<std::pair<std::string, int>> columns{{"Label", 0}, {"Status", 2}, {"Amount", 6}, {"Due", 16}};
    if (generated) columns.emplace_back("Key", 0);
    for (const auto& [column, type] : columns) {
        for (bool descending : {false, true}) {
            const std::string way = descending ? " descending" : " ascending";
            asked.push_back({"sorted by " + column + way, ordering(column, type, descending, false)});
            asked.push_back({"grouped by " + column + way, ordering(column, type, descending, true)});
        }
    }
    // 26 contains, 24 starts with, 18 is, 27 does not contain.
    for (const auto& [op, text] : std::vector<std::pair<int, std::string>>{
             {26, "pp"}, {26, "APFEL"}, {24, "ist"}, {18, "ss"}, {27, "e"}, {18, ""}})
        asked.push_back(
            {"Label searched " + std::to_string(op) + " \"" + text + "\"", searching("Label", op, text)});
    if (generated) asked.push_back({"Key searched 26 \"ritten\"", searching("Key", 26, "ritten")});
    return asked;
}

// What a person sees of every page of a request: each record's key, and each
// group's name and size; then the total, and the count.
std::string answersOf(ReportRecordStore& store, const ReportRecordStore::Scope& scope,
                      const Reports::ReportDefinition& report, const ReportAPIConfiguration& configuration) {
    std::string out;
    for (int start = 1;; start += kPage) {
        auto page = store.fetch(scope, report, configuration, start, kPage, true);
        if (!page) return out + "failed: " + page.error()->localizedDescription();
        for (const auto& group : page->groups)
            out += "[" + std::to_string(group.recordCount.value_or(-1)) + "]";
        for (const auto& record : page->records) {
            const auto* key = record.recordValue("Key");
            out += (key ? key->value.string(key->column, ReportViewType::listing, std::nullopt) : "?") + ",";
        }
        if (start == 1) out += " total " + std::to_string(page->totalRecords.value_or(-1)) + ";";
        if (!page->shouldLoadMore) break;
    }
    auto counted = store.count(scope, report, configuration);
    out += counted ? " count " + std::to_string(*counted) : " count failed";
    return out;
}

// Runs SQL on a store's file through a connection of its own: "ok" or SQLite's message.
std::string onTheFile(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int done = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const std::string said = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    return done == SQLITE_OK ? std::string("ok") : said;
}

// The first column of the first row of a query on a store's file, as text.
std::string firstOf(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    std::string out = "(none)";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        out = sqlite3_errmsg(db);
    else if (sqlite3_step(stmt) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Turns a store's file into the layout of an older store: one table of sort
// keys, group keys and group identities under five indexes.
constexpr const char* kOlderKeys = R"sql(
    DROP TRIGGER key_counted; DROP TRIGGER key_uncounted; DROP TRIGGER key_recounted;
    DROP TABLE column_keys; DROP TABLE group_counts;
    CREATE TABLE value_keys (seq INTEGER NOT NULL, keyed INTEGER NOT NULL, sort_key BLOB NOT NULL,
        group_key BLOB NOT NULL, group_id BLOB NOT NULL, PRIMARY KEY (seq, keyed)) WITHOUT ROWID;
    CREATE INDEX value_keys_up ON value_keys (keyed, sort_key, seq);
    INSERT INTO value_keys SELECT seq, 1, x'01', x'01', x'01' FROM records;)sql";

// Turns a store's file into the layout before the walk: the keys ordered by
// an index of their table, their triggers counting the groups only.
constexpr const char* kIndexedKeys = R"sql(
    DROP TRIGGER key_counted; DROP TRIGGER key_uncounted; DROP TRIGGER key_recounted;
    DROP TABLE key_walk;
    CREATE INDEX column_keys_ordered ON column_keys (keyed, order_key, seq);
    CREATE TRIGGER key_counted AFTER INSERT ON column_keys BEGIN
        INSERT INTO group_counts VALUES (new.keyed, plx_group_of(new.order_key), 1)
            ON CONFLICT (keyed, group_id) DO UPDATE SET records = records + 1;
    END;
    CREATE TRIGGER key_uncounted AFTER DELETE ON column_keys BEGIN
        UPDATE group_counts SET records = records - 1
            WHERE keyed = old.keyed AND group_id = plx_group_of(old.order_key);
    END;
    CREATE TRIGGER key_recounted AFTER UPDATE OF keyed, order_key ON column_keys
    WHEN plx_group_of(old.order_key) IS NOT plx_group_of(new.order_key) OR old.keyed IS NOT new.keyed
    BEGIN
        UPDATE group_counts SET records = records - 1
            WHERE keyed = old.keyed AND group_id = plx_group_of(old.order_key);
        INSERT INTO group_counts VALUES (new.keyed, plx_group_of(new.order_key), 1)
            ON CONFLICT (keyed, group_id) DO UPDATE SET records = records + 1;
    END;)sql";

// While it lives the store's queue runs only when a test steps it, on the test's thread.
struct SteppedQueues {
    SteppedQueues() { Dispatch::DispatchQueue::setManualStepping(true); }
    ~SteppedQueues() { Dispatch::DispatchQueue::setManualStepping(false); }
    SteppedQueues(const SteppedQueues&) = delete;
    SteppedQueues& operator=(const SteppedQueues&) = delete;
};

class SeededKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("plx-seeded-keys-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto decoded = Reports::ReportDefinition::decode(seededReport());
        ASSERT_TRUE(decoded);
        report = *decoded;
    }
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }

    // The same records, in the same order, written one at a time into a store of their own.
    static std::unique_ptr<ReportRecordStore> writtenOneByOne(ReportRecordStore& seeded,
                                                              const ReportRecordStore::Scope& scope,
                                                              const std::string& form) {
        auto copy = std::make_unique<ReportRecordStore>(fs::path());
        auto records = seeded.formRecords(scope, form);
        EXPECT_TRUE(records);
        if (!records) return copy;
        for (const auto& record : *records) EXPECT_TRUE(copy->insert(scope, form, record.values));
        return copy;
    }

    // The seed's records written one by one into the store file `file`, and
    // into a store in memory, answered.
    std::unique_ptr<ReportRecordStore> seededWrittenOneByOne(const fs::path& file) {
        ReportRecordStore seeded(folder / "seeded.sqlite");
        EXPECT_TRUE(seeded.seedIfNeeded(scope, report));
        auto records = seeded.formRecords(scope, report.formLinkName);
        EXPECT_TRUE(records);
        ReportRecordStore written(file);
        if (records) {
            for (const auto& record : *records) {
                EXPECT_TRUE(written.insert(scope, report.formLinkName, record.values));
            }
        }
        return writtenOneByOne(seeded, scope, report.formLinkName);
    }

    // Once made, pages walk the keys rather than order in the query: a
    // group's size is then its kept count, here set apart from the records'.
    // Last in a test: the counts are wrong from here on.
    void expectKeysWalked(ReportRecordStore& store, const fs::path& file) {
        ASSERT_EQ(onTheFile(file, "UPDATE group_counts SET records = 999"), "ok");
        auto page = store.fetch(scope, report, ordering("Status", 2, false, true), 1, kPage, false);
        ASSERT_TRUE(page);
        ASSERT_FALSE(page->groups.empty());
        EXPECT_EQ(page->groups.front().recordCount, 999) << "the page was ordered in the query";
    }

    // Seeds `seeded`'s records and, once they are there and while its keys
    // are listed, asks every page of it: the same as the records written one by one.
    void expectSeedAnswersWhileItsKeysAreMade(ReportRecordStore& store, const fs::path& file,
                                              const Reports::ReportDefinition& seeded) {
        bool told = false;
        ASSERT_TRUE(store.seedIfNeeded(scope, seeded, [&] {
            told = true;
            EXPECT_NE(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
            auto written = writtenOneByOne(store, scope, seeded.formLinkName);
            for (const auto& asked : everythingAsked()) {
                SCOPED_TRACE("while its keys are made: " + asked.name);
                EXPECT_EQ(answersOf(store, scope, seeded, asked.configuration),
                          answersOf(*written, scope, seeded, asked.configuration));
            }
        }));
        EXPECT_TRUE(told);
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
    }

    // A seeded file turned into the layout of an older store.
    void seededFileFromBefore(const fs::path& file) {
        {
            ReportRecordStore store(file);
            ASSERT_TRUE(store.seedIfNeeded(scope, report));
        }
        ASSERT_EQ(onTheFile(file, kOlderKeys), "ok");
    }

    // Another report of the same form, seeding records of its own.
    Reports::ReportDefinition secondReport() const {
        auto second = report;
        second.linkName = "Seeded_Again";
        second.seed = 6;
        return second;
    }

    // Seeds a store at `file`: its answers to every page asked, those of the
    // same records written one by one.
    std::map<std::string, std::string> seededAnswers(const fs::path& file) {
        std::map<std::string, std::string> answers;
        ReportRecordStore store(file);
        EXPECT_TRUE(store.seedIfNeeded(scope, report));
        auto written = writtenOneByOne(store, scope, report.formLinkName);
        for (const auto& asked : everythingAsked())
            answers[asked.name] = answersOf(*written, scope, report, asked.configuration);
        return answers;
    }

    // The store at `file` on a disk that takes no write answers every page as expected, and refuses writes.
    void expectAnswersUnwritable(const fs::path& file, const std::map<std::string, std::string>& expected) {
        const plx::test::FileSizeLimit full(0);
        ReportRecordStore store(file);
        for (const auto& asked : everythingAsked()) {
            SCOPED_TRACE(asked.name);
            EXPECT_EQ(answersOf(store, scope, report, asked.configuration), expected.at(asked.name));
        }
        EXPECT_FALSE(store.insert(scope, report.formLinkName, {{"Key", "refused"}}));
    }

    void expectAnswersAsWrittenOneByOne(ReportRecordStore& seeded) {
        auto written = writtenOneByOne(seeded, scope, report.formLinkName);
        for (const auto& asked : everythingAsked()) {
            SCOPED_TRACE(asked.name);
            EXPECT_EQ(answersOf(seeded, scope, report, asked.configuration),
                      answersOf(*written, scope, report, asked.configuration));
        }
    }

    fs::path folder;
    Reports::ReportDefinition report;
    const ReportRecordStore::Scope scope{"keys", "app"};
};

}  // namespace

TEST_F(SeededKeysTest, ASeededReportAnswersAsItsRecordsWrittenOneByOne) {
    ReportRecordStore store(folder / "records.sqlite");
    ASSERT_TRUE(store.seedIfNeeded(scope, report));
    expectAnswersAsWrittenOneByOne(store);
}

// Once its records are there a seed's report answers while the seed still
// makes its columns' keys and texts: ordered and searched in the query, the
// same pages; then the keys are all made.
TEST_F(SeededKeysTest, ASeedsReportAnswersWhileItsKeysAreMade) {
    const auto file = folder / "records.sqlite";
    ReportRecordStore store(file);
    expectSeedAnswersWhileItsKeysAreMade(store, file, report);
    expectAnswersAsWrittenOneByOne(store);
}

// Keys listed and left unmade by a store closed while it made them (its
// work stops at the next part) are made by the next store to open the file,
// from its first page on: its pages are the same meanwhile and after.
TEST_F(SeededKeysTest, KeysLeftUnmadeByAStoreClosedMeanwhileAreMadeByTheNext) {
    const auto file = folder / "records.sqlite";
    auto oracle = seededWrittenOneByOne(file);
    {
        ReportRecordStore written(file);
        // Its keys listed, and the store closed at once.
        ASSERT_TRUE(written.fetch(scope, report, ReportAPIConfiguration{}, 1, kPage, true));
    }
    ReportRecordStore store(file);
    for (const auto& asked : everythingAsked()) {
        SCOPED_TRACE(asked.name);
        EXPECT_EQ(answersOf(store, scope, report, asked.configuration),
                  answersOf(*oracle, scope, report, asked.configuration));
    }
    store.waitForKeys();
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM column_keys"), std::to_string(5 * kRecords));
    expectAnswersAsWrittenOneByOne(store);
}

// A second report's seed over a form whose columns are kept already has its
// records' keys made after them, as the first seed's: pages asked meanwhile,
// of either report, are ordered in the query and the same; then every
// record of both seeds is keyed.
TEST_F(SeededKeysTest, ASecondSeedOfAKeptFormAnswersWhileItsKeysAreMadeAndKeysEveryRecord) {
    const auto file = folder / "records.sqlite";
    ReportRecordStore store(file);
    ASSERT_TRUE(store.seedIfNeeded(scope, report));
    expectSeedAnswersWhileItsKeysAreMade(store, file, secondReport());
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM column_keys"), std::to_string(5 * 2 * kRecords));
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM value_folds"), std::to_string(3 * 2 * kRecords));
    expectAnswersAsWrittenOneByOne(store);
    expectKeysWalked(store, file);
}

// A second seed that fails on a full disk takes back what it listed with its
// records: nothing is left to make, and the first seed's pages walk its keys.
// The next seed of that report then writes it whole, every record keyed.
TEST_F(SeededKeysTest, ASecondSeedThatFailsLeavesNoKeysListedAndTheNextWritesItWhole) {
    const auto file = folder / "records.sqlite";
    {
        ReportRecordStore store(file);
        ASSERT_TRUE(store.seedIfNeeded(scope, report));
    }
    ReportRecordStore store(file);
    {
        const plx::test::FileSizeLimit full(64 * 1024);
        EXPECT_FALSE(store.seedIfNeeded(scope, secondReport()));
    }
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM records"), std::to_string(kRecords));
    expectAnswersAsWrittenOneByOne(store);
    ASSERT_TRUE(store.seedIfNeeded(scope, secondReport()));
    store.waitForKeys();
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM records"), std::to_string(2 * kRecords));
    EXPECT_EQ(firstOf(file, "SELECT count(DISTINCT record_id) FROM records"), std::to_string(2 * kRecords));
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM column_keys"), std::to_string(5 * 2 * kRecords));
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM value_folds"), std::to_string(3 * 2 * kRecords));
    expectAnswersAsWrittenOneByOne(store);
    expectKeysWalked(store, file);
}

// Records written, edited (a sorted value moves, a searched text changes or
// goes), duplicated and removed after the seed keep their keys as the seed's do.
TEST_F(SeededKeysTest, RecordsWrittenEditedAndRemovedAfterTheSeedKeepTheirKeys) {
    ReportRecordStore store(folder / "records.sqlite");
    ASSERT_TRUE(store.seedIfNeeded(scope, report));
    const auto& form = report.formLinkName;
    auto records = store.formRecords(scope, form);
    ASSERT_TRUE(records);
    std::vector<std::string> ids;
    for (const auto& record : *records) ids.push_back(record.recordID);
    const std::vector<std::string> labels{"zebra", "ÄPFEL", "", "Ölkanne", "apple pie", "SS"};
    const std::vector<std::string> amounts{"1", "-0", "12.5", "x", "", "1000000"};
    for (int i = 0; i < 40; ++i) {
        const auto label = labels[std::size_t(i) % labels.size()];
        const auto amount = amounts[std::size_t(i) % amounts.size()];
        ASSERT_TRUE(store.insert(scope, form,
                                 {{"Key", "Written " + std::to_string(i)},
                                  {"Label", label},
                                  {"Status", i % 2 ? "Open" : "Reopened"},
                                  {"Amount", amount},
                                  {"Due", i % 3 ? "15-Jul-2030" : "soon"}}));
        ASSERT_TRUE(store.update(scope, form, {ids[std::size_t(i) * 29 % ids.size()]},
                                 {{"Label", label}, {"Amount", amount}, {"Due", "01-Jan-2025"}}));
    }
    // Every record of a kind at once, and values set where a record had none.
    ASSERT_TRUE(
        store.update(scope, form, {ids[1], ids[2], ids[3]}, {{"Status", "Closed"}, {"Key", "Edited"}}));
    auto copies = store.duplicate(scope, form, {ids[5], ids[6]});
    ASSERT_TRUE(copies);
    ASSERT_TRUE(store.update(scope, form, *copies, {{"Key", "Copied"}}));
    std::vector<std::string> gone;
    for (std::size_t i = 7; i < ids.size(); i += 37) gone.push_back(ids[i]);
    ASSERT_TRUE(store.remove(scope, form, gone));
    expectAnswersAsWrittenOneByOne(store);
}

// A record a form added holds no value for the columns its form lacks: it is
// shown empty, so it sorts and groups with the seeded empties, after them
// (the order added), before them descending. So too in a file whose keys
// were made when a missing value sorted first, once the store opens it.
TEST_F(SeededKeysTest, ARecordWithoutAColumnsValueSortsAmongItsEmptiesInTheOrderAdded) {
    const auto file = folder / "records.sqlite";
    std::vector<std::string> empties[2];
    const std::pair<std::string, int> columns[] = {{"Amount", 6}, {"Due", 16}};
    {
        ReportRecordStore store(file);
        ASSERT_TRUE(store.seedIfNeeded(scope, report));
        auto records = store.formRecords(scope, report.formLinkName);
        ASSERT_TRUE(records);
        for (const auto& record : *records) {
            std::map<std::string, std::string> values(record.values.begin(), record.values.end());
            for (std::size_t c = 0; c < 2; ++c)
                if (values[columns[c].first].empty()) empties[c].push_back(values["Key"]);
        }
        ASSERT_TRUE(store.insert(scope, report.formLinkName, {{"Key", "Added"}, {"Label", "apple"}}));
    }
    auto keysOf = [&](ReportRecordStore& store, const ReportAPIConfiguration& configuration) {
        std::vector<std::string> keys;
        for (int start = 1;; start += kPage) {
            auto page = store.fetch(scope, report, configuration, start, kPage, false);
            EXPECT_TRUE(page);
            if (!page) return keys;
            for (const auto& record : page->records) {
                const auto* key = record.recordValue("Key");
                keys.push_back(key ? key->value.string(key->column, ReportViewType::listing, std::nullopt)
                                   : "?");
            }
            if (!page->shouldLoadMore) return keys;
        }
    };
    auto expectAmongEmpties = [&](ReportRecordStore& store) {
        for (std::size_t c = 0; c < 2; ++c) {
            auto expected = empties[c];
            ASSERT_FALSE(expected.empty());
            expected.push_back("Added");
            for (bool grouped : {false, true}) {
                for (bool descending : {false, true}) {
                    SCOPED_TRACE(columns[c].first + (grouped ? " grouped" : " sorted") +
                                 (descending ? " descending" : " ascending"));
                    auto keys =
                        keysOf(store, ordering(columns[c].first, columns[c].second, descending, grouped));
                    ASSERT_GE(keys.size(), expected.size());
                    // The empty texts order before the texts of no kind and the values.
                    if (descending) std::reverse(keys.begin(), keys.end());
                    keys.resize(expected.size());
                    EXPECT_EQ(keys, expected);
                }
            }
        }
    };
    {
        ReportRecordStore store(file);
        expectAmongEmpties(store);
    }
    ASSERT_EQ(onTheFile(file, R"sql(
        DROP TRIGGER key_recounted;
        UPDATE column_keys SET order_key = x'' WHERE seq = (SELECT max(seq) FROM records)
            AND keyed IN (SELECT id FROM keyed_columns WHERE column_name IN ('Amount', 'Due'));
        UPDATE key_walk SET order_key = x'' WHERE seq = (SELECT max(seq) FROM records)
            AND keyed IN (SELECT id FROM keyed_columns WHERE column_name IN ('Amount', 'Due'));)sql"),
              "ok");
    ReportRecordStore store(file);
    expectAmongEmpties(store);
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM column_keys WHERE order_key = x''"), "0");
    expectAnswersAsWrittenOneByOne(store);
}

// Once seeded, a page sorted, grouped or searched by any column, its texts
// drawn or each record's own, writes nothing (the person waits for no key
// made on the tap): the file is the same byte for byte after every one of
// them, and a file the store cannot write answers them all.
TEST_F(SeededKeysTest, ASeededReportsSortedGroupedAndSearchedPagesWriteNothing) {
    const auto file = folder / "records.sqlite";
    {
        ReportRecordStore store(file);
        ASSERT_TRUE(store.seedIfNeeded(scope, report));
    }
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
    auto bytesOf = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string seeded = bytesOf(file);
    std::map<std::string, std::string> answered;
    {
        ReportRecordStore store(file);
        for (const auto& asked : everythingAsked())
            answered[asked.name] = answersOf(store, scope, report, asked.configuration);
    }
    EXPECT_TRUE(bytesOf(file) == seeded) << "a page wrote to the store";

    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(file.c_str(), W_OK) == 0) return;  // this user writes every file
    ReportRecordStore readOnly(file);
    for (const auto& asked : everythingAsked()) {
        SCOPED_TRACE(asked.name);
        EXPECT_EQ(answersOf(readOnly, scope, report, asked.configuration), answered[asked.name]);
    }
}

// A file whose keys were kept as an older store kept them (one table of sort
// keys, group keys and group identities under five indexes) has them made
// again, each column on its first page: its pages answer as before, and the
// old table is gone.
TEST_F(SeededKeysTest, AFileKeepingKeysTheOlderWayAnswersAsItsRecordsWrittenOneByOne) {
    const auto file = folder / "records.sqlite";
    {
        ReportRecordStore store(file);
        ASSERT_TRUE(store.seedIfNeeded(scope, report));
    }
    ASSERT_EQ(onTheFile(file, kOlderKeys), "ok");
    ReportRecordStore store(file);
    // Answered at once (the keys made again off the open meanwhile), and once they are made.
    expectAnswersAsWrittenOneByOne(store);
    store.waitForKeys();
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
    EXPECT_EQ(onTheFile(file, "SELECT * FROM value_keys"), "no such table: value_keys");
    EXPECT_EQ(onTheFile(file, "SELECT * FROM older_keys"), "no such table: older_keys");
    expectAnswersAsWrittenOneByOne(store);
    expectKeysWalked(store, file);
}

// A file whose keys an index of their table orders (the layout before the
// walk) has the walk made from them as it opens: its pages walk it at once,
// the same as the records written one by one, and the records written,
// edited and removed after keep it. Opened read only, it answers the same,
// ordered in the query.
TEST_F(SeededKeysTest, AFileKeepingKeysInAnIndexGetsTheirWalkAsItOpens) {
    const auto file = folder / "records.sqlite";
    const auto expected = seededAnswers(file);
    ASSERT_EQ(onTheFile(file, kIndexedKeys), "ok");
    expectAnswersUnwritable(file, expected);
    EXPECT_EQ(onTheFile(file, "SELECT * FROM key_walk"), "no such table: key_walk");
    ReportRecordStore store(file);
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM key_walk"), std::to_string(5 * kRecords));
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM sqlite_master WHERE name = 'column_keys_ordered'"), "0");
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
    for (const auto& asked : everythingAsked()) {
        SCOPED_TRACE(asked.name);
        EXPECT_EQ(answersOf(store, scope, report, asked.configuration), expected.at(asked.name));
    }
    auto added = store.insert(scope, report.formLinkName, {{"Key", "Added"}, {"Label", "apple"}});
    ASSERT_TRUE(added);
    auto records = store.formRecords(scope, report.formLinkName);
    ASSERT_TRUE(records);
    ASSERT_GT(records->size(), 2U);
    ASSERT_TRUE(store.update(scope, report.formLinkName, {(*records)[1].recordID}, {{"Label", "zebra"}}));
    ASSERT_TRUE(store.remove(scope, report.formLinkName, {(*records)[2].recordID}));
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM key_walk"), std::to_string(5 * kRecords));
    EXPECT_EQ(firstOf(file,
                      "SELECT count(*) FROM key_walk w JOIN column_keys c ON c.seq = w.seq AND "
                      "c.keyed = w.keyed AND c.order_key = w.order_key"),
              std::to_string(5 * kRecords));
    expectAnswersAsWrittenOneByOne(store);
    expectKeysWalked(store, file);
}

// A report whose records a form wrote one by one has its columns' keys and
// texts made off the caller's thread from its first page on: the pages asked
// meanwhile are the same, and once made every column's keys are there.
TEST_F(SeededKeysTest, RecordsWrittenOneByOneHaveTheirKeysMadeFromTheFirstPage) {
    const auto file = folder / "records.sqlite";
    auto oracle = seededWrittenOneByOne(file);
    ASSERT_EQ(firstOf(file, "SELECT count(*) FROM keyed_columns"), "0");
    ReportRecordStore store(file);
    for (const auto& asked : everythingAsked()) {
        SCOPED_TRACE("as the keys are made: " + asked.name);
        EXPECT_EQ(answersOf(store, scope, report, asked.configuration),
                  answersOf(*oracle, scope, report, asked.configuration));
    }
    // A record written meanwhile keeps its keys.
    ASSERT_TRUE(
        store.insert(scope, report.formLinkName, {{"Key", "Late"}, {"Label", "apple"}, {"Amount", "7"}}));
    ASSERT_TRUE(
        oracle->insert(scope, report.formLinkName, {{"Key", "Late"}, {"Label", "apple"}, {"Amount", "7"}}));
    store.waitForKeys();
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
    // Every column of every record keyed: five columns, 1,201 records.
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM column_keys"), std::to_string(5 * (kRecords + 1)));
    for (const auto& asked : everythingAsked()) {
        SCOPED_TRACE("once made: " + asked.name);
        EXPECT_EQ(answersOf(store, scope, report, asked.configuration),
                  answersOf(*oracle, scope, report, asked.configuration));
    }
    expectKeysWalked(store, file);
}

// A store whose disk fills after it opened cannot make the keys of a column
// never sorted nor the folded texts of one never searched: its pages are
// ordered, grouped, counted and searched in the query, the same pages.
TEST_F(SeededKeysTest, AStoreThatCannotWriteAnswersEveryColumnWithoutMakingKeys) {
    const auto file = folder / "records.sqlite";
    {
        ReportRecordStore store(file);
        ASSERT_TRUE(store.seedIfNeeded(scope, report));
    }
    // The key column's kept keys and texts are gone, as in a store that never
    // made them (the trigger the store calls its own function in is made
    // again as the store opens).
    ASSERT_EQ(onTheFile(file, R"sql(
        DROP TRIGGER key_uncounted;
        DELETE FROM group_counts WHERE keyed IN (SELECT id FROM keyed_columns WHERE column_name = 'Key');
        DELETE FROM column_keys WHERE keyed IN (SELECT id FROM keyed_columns WHERE column_name = 'Key');
        DELETE FROM keyed_columns WHERE column_name = 'Key';
        DELETE FROM value_folds WHERE searched IN (SELECT id FROM searched_columns WHERE column_name = 'Key');
        DELETE FROM searched_columns WHERE column_name = 'Key';)sql"),
              "ok");
    std::map<std::string, std::string> expected;
    {
        ReportRecordStore seeded(file);
        auto written = writtenOneByOne(seeded, scope, report.formLinkName);
        for (const auto& asked : everythingAsked()) {
            // The oracle's own pages are made before the disk fills.
            expected[asked.name] = answersOf(*written, scope, report, asked.configuration);
        }
    }
    ReportRecordStore store(file);
    const plx::test::FileSizeLimit full(0);
    for (const auto& asked : everythingAsked()) {
        SCOPED_TRACE(asked.name);
        EXPECT_EQ(answersOf(store, scope, report, asked.configuration), expected[asked.name]);
    }
}

// A file keeping its keys the older way that cannot be written (opened for
// reading only) walks none of them: every page is ordered in the query.
TEST_F(SeededKeysTest, AFileKeepingKeysTheOlderWayAnswersReadOnly) {
    const auto file = folder / "records.sqlite";
    const auto expected = seededAnswers(file);
    ASSERT_EQ(onTheFile(file, kOlderKeys), "ok");
    expectAnswersUnwritable(file, expected);
}

// A report told to the store before its form's records are written (as the
// local backend tells a form's reports) has every record keyed as it is
// written: the file holds every column's keys and texts before any page, and
// the first pages walk them. Told once records are there, those are keyed
// off the caller's thread and the later ones as they are written.
TEST_F(SeededKeysTest, RecordsWrittenOneByOneOfAToldReportAreKeyedBeforeItsFirstPage) {
    struct Case {
        const char* name;
        int writtenBefore;  // records written before the store is told
    };
    for (const auto& c : {Case{"told before the first record", 0}, Case{"told half way", kRecords / 2}}) {
        SCOPED_TRACE(c.name);
        const auto file = folder / (std::string("told-") + std::to_string(c.writtenBefore) + ".sqlite");
        std::unique_ptr<ReportRecordStore> oracle;
        {
            ReportRecordStore seeded(folder / "seeded.sqlite");
            ASSERT_TRUE(seeded.seedIfNeeded(scope, report));
            oracle = writtenOneByOne(seeded, scope, report.formLinkName);
            auto records = seeded.formRecords(scope, report.formLinkName);
            ASSERT_TRUE(records);
            ReportRecordStore written(file);
            for (int i = 0; i < int(records->size()); ++i) {
                if (i == c.writtenBefore) written.keepKeysOf(scope, report);
                ASSERT_TRUE(written.insert(scope, report.formLinkName, (*records)[std::size_t(i)].values));
            }
            written.waitForKeys();
        }
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
        // Each of the five columns keys every record, and its groups count them all.
        EXPECT_EQ(firstOf(file, R"sql(
            SELECT count(*) FROM (
                SELECT k.id FROM keyed_columns k JOIN column_keys c ON c.keyed = k.id
                GROUP BY k.id HAVING count(*) = 1200
                AND (SELECT sum(records) FROM group_counts g WHERE g.keyed = k.id) = 1200))sql"),
                  "5");
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM value_folds"), std::to_string(3 * kRecords));
        ReportRecordStore store(file);
        for (const auto& asked : everythingAsked()) {
            SCOPED_TRACE(asked.name);
            EXPECT_EQ(answersOf(store, scope, report, asked.configuration),
                      answersOf(*oracle, scope, report, asked.configuration));
        }
        // Nothing left to make: the very first pages walked the keys.
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
        expectKeysWalked(store, file);
        fs::remove(folder / "seeded.sqlite");
    }
}

// A column added to a told report's definition, or a date column whose
// pattern changed, is keyed (again) when the store is told the new
// definition: the records already written have their keys made off the
// caller's thread, and the pages answer as the new definition's.
TEST_F(SeededKeysTest, AColumnAddedOrChangedInAToldReportIsKeyedWhenToldAgain) {
    struct Case {
        const char* name;
        std::function<void(Reports::ReportDefinition& before)> earlier;
    };
    const std::vector<Case> cases{
        {"a column added", [](auto& before) { before.columns.pop_back(); }},
        {"a date pattern changed", [](auto& before) { before.formDateFormat = "MM/dd/yyyy"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder / (std::string(c.name) + ".sqlite");
        auto before = report;
        c.earlier(before);
        ReportRecordStore seeded(fs::path{});
        ASSERT_TRUE(seeded.seedIfNeeded(scope, report));
        auto records = seeded.formRecords(scope, report.formLinkName);
        ASSERT_TRUE(records);
        ReportRecordStore store(file);
        store.keepKeysOf(scope, before);
        for (const auto& record : *records)
            ASSERT_TRUE(store.insert(scope, report.formLinkName, record.values));
        store.keepKeysOf(scope, report);
        store.waitForKeys();
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM column_keys"), std::to_string(5 * kRecords));
        {
            // The recipe a store told only the new definition keeps.
            ReportRecordStore reference(folder / "reference.sqlite");
            reference.keepKeysOf(scope, report);
        }
        EXPECT_EQ(firstOf(file, "SELECT recipe FROM keyed_columns WHERE column_name = 'Due'"),
                  firstOf(folder / "reference.sqlite",
                          "SELECT recipe FROM keyed_columns WHERE column_name = 'Due'"));
        auto oracle = writtenOneByOne(seeded, scope, report.formLinkName);
        for (const auto& asked : everythingAsked()) {
            SCOPED_TRACE(asked.name);
            EXPECT_EQ(answersOf(store, scope, report, asked.configuration),
                      answersOf(*oracle, scope, report, asked.configuration));
        }
        expectKeysWalked(store, file);
    }
}

// A process killed while it brought a file from before up to date leaves the
// file as its last committed part did (each part is one transaction): the
// listing made but nothing else, some columns' keys made and others not, or
// the keys made and the older table part dropped. The next store opens it,
// answers at once as the records written one by one, and ends the work.
TEST_F(SeededKeysTest, AFileFromBeforeCutOffWhileBroughtUpToDateOpensAndAnswers) {
    // The older table as the open renamed it, with some of its rows left.
    constexpr const char* olderLeft = R"sql(
        CREATE TABLE older_keys (seq INTEGER NOT NULL, keyed INTEGER NOT NULL, sort_key BLOB NOT NULL,
            group_key BLOB NOT NULL, group_id BLOB NOT NULL, PRIMARY KEY (seq, keyed)) WITHOUT ROWID;
        CREATE INDEX value_keys_up ON older_keys (keyed, sort_key, seq);
        INSERT INTO older_keys SELECT seq, 1, x'01', x'01', x'01' FROM records WHERE seq % 2 = 0;)sql";
    struct Case {
        const char* name;
        std::string cut;  // SQL turning a file brought up to date into the one left
    };
    const std::vector<Case> cases{
        {"after the open's listing", std::string(kOlderKeys) + R"sql(
            INSERT OR IGNORE INTO keys_to_make SELECT 'keys', id, 0 FROM keyed_columns;
            ALTER TABLE value_keys RENAME TO older_keys;)sql"},
        {"between two columns' keys", std::string(R"sql(
            DROP TRIGGER key_uncounted;
            DELETE FROM column_keys WHERE keyed IN
                (SELECT id FROM keyed_columns WHERE column_name IN ('Amount', 'Due'));
            DELETE FROM group_counts WHERE keyed IN
                (SELECT id FROM keyed_columns WHERE column_name IN ('Amount', 'Due'));
            INSERT INTO keys_to_make SELECT 'keys', id, 0 FROM keyed_columns
                WHERE column_name IN ('Amount', 'Due');)sql") +
                                          olderLeft},
        {"while the older table was dropped", olderLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = folder / "records.sqlite";
        fs::remove(file);
        {
            ReportRecordStore store(file);
            ASSERT_TRUE(store.seedIfNeeded(scope, report));
        }
        ASSERT_EQ(onTheFile(file, c.cut.c_str()), "ok");
        ReportRecordStore store(file);
        expectAnswersAsWrittenOneByOne(store);
        store.waitForKeys();
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
        EXPECT_EQ(onTheFile(file, "SELECT * FROM older_keys"), "no such table: older_keys");
        EXPECT_EQ(firstOf(file, "SELECT count(*) FROM column_keys"), std::to_string(5 * kRecords));
        expectAnswersAsWrittenOneByOne(store);
        expectKeysWalked(store, file);
    }
}

// The keys of a file from before are made behind the pages, at the lowest
// priority, on a worker the store's queue shares with every other queue: the
// thread that ran them runs at its own priority again once they are made,
// or each block it ran after would wait for an idle core.
TEST_F(SeededKeysTest, KeysMadeBehindThePagesLeaveTheirThreadAtItsOwnPriority) {
    const auto file = folder / "records.sqlite";
    ASSERT_NO_FATAL_FAILURE(seededFileFromBefore(file));
    int policyBefore = 0;
    sched_param before{};
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policyBefore, &before), 0);
    const SteppedQueues stepped;
    ReportRecordStore store(file);
    // The store's queue runs here, on the test's thread.
    EXPECT_GT(Dispatch::DispatchQueue::drainAllStepped(), 0u);
    int policy = 0;
    sched_param after{};
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &policy, &after), 0);
    EXPECT_EQ(policy, policyBefore);
    EXPECT_EQ(after.sched_priority, before.sched_priority);
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
    EXPECT_EQ(onTheFile(file, "SELECT * FROM older_keys"), "no such table: older_keys");
}

// A report told while the store makes its form's keys (another report's
// first page met them missing) is listed once they are made, when told again
// or at its own first page: its column the other report lacks is keyed too.
TEST_F(SeededKeysTest, AReportToldWhileItsFormsKeysAreMadeIsListedOnceTheyAre) {
    const auto file = folder / "records.sqlite";
    auto oracle = seededWrittenOneByOne(file);
    auto wider = report;
    wider.linkName = "Seeded_Wider";
    wider.columns.push_back(wider.columns.front());
    wider.columns.back().linkName = "Extra";
    const SteppedQueues stepped;
    ReportRecordStore store(file);
    ASSERT_TRUE(store.fetch(scope, report, ReportAPIConfiguration{}, 1, kPage, true));
    // Its keys are being made (held in the queue): the wider report waits its turn.
    store.keepKeysOf(scope, wider);
    EXPECT_GT(Dispatch::DispatchQueue::drainAllStepped(), 0u);
    store.keepKeysOf(scope, wider);
    Dispatch::DispatchQueue::drainAllStepped();
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM keys_to_make"), "0");
    EXPECT_EQ(firstOf(file, "SELECT count(*) FROM column_keys"), std::to_string(6 * kRecords));
    for (const auto& asked : everythingAsked()) {
        SCOPED_TRACE(asked.name);
        EXPECT_EQ(answersOf(store, scope, wider, asked.configuration),
                  answersOf(*oracle, scope, wider, asked.configuration));
    }
}
