// A write names the record it changes and holds it whole: what a person
// removed (a sub-form row, a row's cell, a name's part, a choice with its
// kept list) leaves the store with its keys and group counts, on every road
// that writes a record; and a change that reaches the store after a later
// one of the same field leaves that field as the later one made it.
#include "BuildPaths.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Promise/Promise.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <sqlite3.h>
#include <unistd.h>

namespace wholerecords {

using namespace RIRavaRodidirov;
using Reports::ReportRecordStore;
namespace fs = std::filesystem;
using Columns = std::map<std::string, std::string>;

// The test's name and the process ID keep tests, and runs at the same time, out of each other's
// folders. GoogleTest knows the current test before it builds the fixture, so member initializers
// may call this. The folder is named here and not created.
fs::path scratch(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return fs::temp_directory_path() /
           ("plx-whole-" + name + "-" + test->name() + "-" + std::to_string(::getpid()));
}

// A record's columns as the file holds them, read with SQL apart from the store.
Columns storedColumns(const fs::path& file, const std::string& recordID) {
    Columns out;
    sqlite3* db = nullptr;
    // Opened without the create flag, so a wrong path fails and leaves no new database behind. A
    // failed open or prepare gives an empty map, which a caller sees as a record without columns.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // The ID sits in records and the columns in record_values, tied by seq. The ID is the sole
        // filter, with no owner, app or form beside it, so two records of one ID would merge into
        // one map.
        if (sqlite3_prepare_v2(db,
                               "SELECT v.column_name, v.value FROM records r JOIN record_values v ON v.seq = "
                               "r.seq WHERE r.record_id = ?",
                               -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, recordID.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        }
        // Finalized before the close, because sqlite3_close refuses a connection that still has a
        // statement. After a failed prepare stmt is null, which finalize accepts.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// --- The store alone -----------------------------------------------------------

std::string smallReport() {
    // The labels mix letter case, an accent and an empty text, so ordering by Label meets more
    // than plain ASCII. The type numbers, 0 for Label and 2 for Status, must agree with those
    // groupedBy passes.
    return R"({"linkName": "Small", "displayName": "Small", "form": "Small_Form", "columns": [)"
           R"({"linkName": "Key", "displayName": "Key", "type": 0},)"
           R"({"linkName": "Label", "displayName": "Label", "type": 0},)"
           R"({"linkName": "Status", "displayName": "Status", "type": 2}],)"
           R"( "seed": {"count": 60, "seed": 3, "values": {)"
           R"("Label": ["apple", "Zebra", "émile", ""], "Status": ["Open", "Closed", "On Hold"]}}})";
}

// The column goes into one of two lists and the other stays empty: ("Status", true) gives one
// grouped column and no sorted one, ("Label", false) the reverse.
ReportAPIConfiguration groupedBy(const std::string& column, bool grouped) {
    Reports::ReportQueryItems items;
    std::vector<Reports::SortableColumn> columns{
        Reports::SortableColumn(column, column, *columnTypeFromRaw(column == "Status" ? 2 : 0), {}, {},
                                Reports::SortOrderType::ascending)};
    if (grouped)
        items.groupedColumns = columns;
    else
        items.sortedColumns = columns;
    ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

// Every record's ID in the page's order, and each group's size: what a person sees.
std::string shown(ReportRecordStore& store, const ReportRecordStore::Scope& scope,
                  const Reports::ReportDefinition& report, const ReportAPIConfiguration& configuration) {
    // A page of 500 holds the whole seed of 60, so the text covers the full order. Groups of 20
    // and 40 would read "[20][40]", then each key with a comma, then " total 60".
    auto page = store.fetch(scope, report, configuration, 1, 500, true);
    if (!page) return "failed: " + page.error()->localizedDescription();
    std::string out;
    // A size the page does not give prints as -1, so a missing count differs from an empty group's
    // 0.
    for (const auto& group : page->groups) out += "[" + std::to_string(group.recordCount.value_or(-1)) + "]";
    for (const auto& record : page->records) {
        // Records are named by their Key column and not by recordID, because pages of two stores
        // are compared and the second store is handed values without IDs.
        const auto* key = record.recordValue("Key");
        out += (key ? key->value.string(key->column, ReportViewType::listing, std::nullopt) : "?") + ",";
    }
    return out + " total " + std::to_string(page->totalRecords.value_or(-1));
}

class StoreReplaceTest : public ::testing::Test {
protected:
    // The folder must exist before the store opens its file, and the seed must be in before the
    // IDs are collected. Clearing the folder first removes what a stopped run with the same
    // process ID may have left.
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto decoded = Reports::ReportDefinition::decode(smallReport());
        ASSERT_TRUE(decoded);
        report = *decoded;
        store = std::make_unique<ReportRecordStore>(folder / "records.sqlite");
        ASSERT_TRUE(store->seedIfNeeded(scope, report));
        auto records = store->formRecords(scope, report.formLinkName);
        ASSERT_TRUE(records);
        for (const auto& record : *records) ids.push_back(record.recordID);
        // Each order a page may take, asked once so that its keys are kept from here on.
        for (const auto& [column, grouped] : orders)
            ASSERT_FALSE(shown(*store, scope, report, groupedBy(column, grouped)).starts_with("failed"));
    }
    // The store goes first, so that its file is no longer in use when the folder is removed.
    void TearDown() override {
        store.reset();
        fs::remove_all(folder);
    }
    // The store's own answer as an ordered map, which compares directly with storedColumns. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    Columns values(const std::string& id) {
        auto held = store->values(scope, report.formLinkName, id);
        EXPECT_TRUE(held);
        return held ? Columns(held->begin(), held->end()) : Columns{};
    }
    // The pages of the edited store against those of its records written anew.
    void expectPagesAsWrittenAnew() {
        // The second store gets plain values and has to work out its keys and counts from them
        // alone. A stale sort key or group count left by an edit in the first store then shows as
        // a page that differs.
        ReportRecordStore anew{fs::path()};
        auto records = store->formRecords(scope, report.formLinkName);
        ASSERT_TRUE(records);
        for (const auto& record : *records)
            ASSERT_TRUE(anew.insert(scope, report.formLinkName, record.values));
        for (const auto& [column, grouped] : orders) {
            SCOPED_TRACE(column + (grouped ? " grouped" : " sorted"));
            EXPECT_EQ(shown(*store, scope, report, groupedBy(column, grouped)),
                      shown(anew, scope, report, groupedBy(column, grouped)));
        }
    }

    const fs::path folder = scratch("store");
    const ReportRecordStore::Scope scope{"owner", "app"};
    // Each pair is a column and whether to group by it. SetUp asks for these orders and
    // expectPagesAsWrittenAnew checks the same ones, so an order added here is covered in both.
    const std::vector<std::pair<std::string, bool>> orders{
        {"Label", false}, {"Label", true}, {"Status", false}, {"Status", true}};
    Reports::ReportDefinition report;
    std::unique_ptr<ReportRecordStore> store;
    std::vector<std::string> ids;
};

TEST_F(StoreReplaceTest, AReplacedFieldKeepsOnlyWhatTheEditSentWithItsKeysAndGroupCounts) {
    const auto& form = report.formLinkName;
    // Parts, rows and a kept choice list, as a form's record keeps them.
    ASSERT_TRUE(store->update(scope, form, {ids[0], ids[1], ids[2]},
                              {{"Status", "Open"},
                               {"Status#choices", R"([["o","Open"]])"},
                               {"Label", "Ann Lee"},
                               {"Label.first", "Ann"},
                               {"Label.last", "Lee"},
                               {"Rows.1.Cell", "Valve"},
                               {"Rows.2.Cell", "Gasket"}}));
    // The list names fields, not columns: "Rows" covers Rows.1.Cell and Rows.2.Cell, and "Status"
    // covers Status#choices. The 0 is the turn, which leaves the edit outside the ordering by
    // turns.
    const ReportRecordStore::EditOptions replacing{{"Status", "Label", "Rows"}, 0};
    struct Case {
        const char* name;
        ReportRecordStore::Values sent;
        Columns held;  // of the three fields, after the edit
    };
    // In each case held equals sent, because a replaced field keeps nothing of its former columns.
    // In the third, Rows.1.Cell turns from Valve to Gasket and Rows.2.Cell must go, or Gasket
    // would be stored twice. In the last nothing is sent, so the three fields end without columns.
    const std::vector<Case> cases = {
        {"a choice cleared with its kept list",
         {{"Status", ""},
          {"Label", "Ann Lee"},
          {"Label.first", "Ann"},
          {"Label.last", "Lee"},
          {"Rows.1.Cell", "Valve"},
          {"Rows.2.Cell", "Gasket"}},
         {{"Status", ""},
          {"Label", "Ann Lee"},
          {"Label.first", "Ann"},
          {"Label.last", "Lee"},
          {"Rows.1.Cell", "Valve"},
          {"Rows.2.Cell", "Gasket"}}},
        {"a name's part cleared",
         {{"Status", "Open"}, {"Label", "Ann"}, {"Label.first", "Ann"}, {"Rows.1.Cell", "Valve"}},
         {{"Status", "Open"}, {"Label", "Ann"}, {"Label.first", "Ann"}, {"Rows.1.Cell", "Valve"}}},
        {"the first row deleted, the second moving up",
         {{"Status", "Closed"}, {"Label", "émile"}, {"Rows.1.Cell", "Gasket"}},
         {{"Status", "Closed"}, {"Label", "émile"}, {"Rows.1.Cell", "Gasket"}}},
        {"every value removed", {}, {}},
    };
    for (std::size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(cases[at].name);
        // Four cases share three records: 3 % 3 is 0, so the last edit meets the record the first
        // one changed. That is why before is read again for each case.
        const auto& id = ids[at % 3];
        auto before = values(id);
        ASSERT_TRUE(store->update(scope, form, {id}, cases[at].sent, std::nullopt, replacing));
        // The three fields' columns are dropped by prefix and the expected ones added. What
        // remains from before, such as Key, has to come through the edit unchanged.
        auto want = before;
        std::erase_if(want, [](const auto& column) {
            return column.first.starts_with("Status") || column.first.starts_with("Label") ||
                   column.first.starts_with("Rows");
        });
        want.insert(cases[at].held.begin(), cases[at].held.end());
        EXPECT_EQ(values(id), want);
        EXPECT_EQ(storedColumns(folder / "records.sqlite", id), want) << "read with SQL";
        expectPagesAsWrittenAnew();
    }
}

// With no options a field the edit sends is replaced whole, as a form's
// write replaces it: no caller has to ask for it. Only an edit that merges
// chosen columns in (a bulk edit by values) keeps the field's other parts.
TEST_F(StoreReplaceTest, AFieldSentIsReplacedWholeUnlessTheEditMergesItsColumnsIn) {
    const auto& form = report.formLinkName;
    const ReportRecordStore::Values held = {{"Status", "Open"},
                                            {"Status#choices", R"([["o","Open"]])"},
                                            {"Label", "Ann Lee"},
                                            {"Label.first", "Ann"},
                                            {"Label.last", "Lee"}};
    ASSERT_TRUE(store->update(scope, form, {ids[0], ids[1]}, held));
    ReportRecordStore::EditOptions merging;
    merging.columns = ReportRecordStore::EditOptions::Columns::mergedIn;
    struct Case {
        const char* name;
        ReportRecordStore::EditOptions options;
        Columns want;  // of Label and Status
    };
    // By default the sent Label.first stands for the whole field, so Label and Label.last go.
    // Merged in, they stay, and Label still reads "Ann Lee" beside the new first name "Eve":
    // merging does not rebuild the whole from its parts. Status is not sent and keeps its choice
    // list both times.
    const std::vector<Case> cases = {
        {"by default",
         {},
         {{"Label.first", "Eve"}, {"Status", "Open"}, {"Status#choices", R"([["o","Open"]])"}}},
        {"merging the columns in",
         merging,
         {{"Label", "Ann Lee"},
          {"Label.first", "Eve"},
          {"Label.last", "Lee"},
          {"Status", "Open"},
          {"Status#choices", R"([["o","Open"]])"}}},
    };
    // Each case edits a record of its own, so the second does not start from what the first left.
    for (std::size_t at = 0; at < cases.size(); ++at) {
        SCOPED_TRACE(cases[at].name);
        ASSERT_TRUE(
            store->update(scope, form, {ids[at]}, {{"Label.first", "Eve"}}, std::nullopt, cases[at].options));
        auto stored = values(ids[at]);
        std::erase_if(stored, [](const auto& column) {
            return !column.first.starts_with("Status") && !column.first.starts_with("Label");
        });
        EXPECT_EQ(stored, cases[at].want);
    }
    expectPagesAsWrittenAnew();
}

// A file's key tables as rows of text, read with SQL apart from the store: the
// keys, their walk and every group's count.
std::string keyTables(const fs::path& file) {
    std::string out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Each statement selects four columns, which the loop below counts on. The fixed ORDER BY
        // makes files with the same rows give the same text, and hex turns the keys into printable
        // characters.
        for (const char* sql :
             {"SELECT 'key', seq, keyed, hex(order_key) FROM column_keys ORDER BY 2, 3",
              "SELECT 'walk', keyed, hex(order_key), seq FROM key_walk ORDER BY 2, 3, 4",
              "SELECT 'count', keyed, hex(group_id), records FROM group_counts ORDER BY 2, 3"}) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
                out += std::string("failed: ") + sqlite3_errmsg(db) + "\n";
                continue;
            }
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < 4; ++c)
                    out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))) + " ";
                out += "\n";
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(db);
    return out;
}

// An edit of many records writes their keys together, keeping the walk and
// the group counts itself: they end as the same edits made one record at a
// time leave them (each key through the file's triggers), whether a key
// changes its group, stays in it under another key, stays as it was, or
// goes with its value.
TEST_F(StoreReplaceTest, AnEditOfManyRecordsKeepsTheirKeysWalkAndCountsAsOneByOne) {
    const auto& form = report.formLinkName;
    const fs::path twinFile = folder / "one-by-one.sqlite";
    ReportRecordStore twin(twinFile);
    ASSERT_TRUE(twin.seedIfNeeded(scope, report));
    for (const auto& [column, grouped] : orders)
        ASSERT_FALSE(shown(twin, scope, report, groupedBy(column, grouped)).starts_with("failed"));
    // Both files must start out equal, seq numbers included, or the comparisons after each edit
    // would say nothing about the edits themselves.
    ASSERT_EQ(keyTables(twinFile), keyTables(folder / "records.sqlite"));
    ReportRecordStore::EditOptions merging;
    merging.columns = ReportRecordStore::EditOptions::Columns::mergedIn;
    const std::vector<std::string> half(ids.begin(), ids.begin() + long(ids.size() / 2));
    struct Case {
        const char* name;
        std::vector<std::string> records;
        ReportRecordStore::Values sent;
        ReportRecordStore::EditOptions options;
    };
    // The cases form a chain, each starting from what the last one left, so their order counts.
    // "ZEBRA" after "Zebra" changes the text and the repeat changes nothing. Then the first 30 of
    // 60 records move to "apple", and the edit of all moves the other 30. Label is removed by
    // being named as replaced with no value sent, then given again.
    const std::vector<Case> cases = {
        {"every key to another group", ids, {{"Label", "Zebra"}, {"Status", "Closed"}}, merging},
        {"another key of the same group", ids, {{"Label", "ZEBRA"}, {"Status", "closed"}}, merging},
        {"the same keys again", ids, {{"Label", "ZEBRA"}, {"Status", "closed"}}, merging},
        {"half of them first", half, {{"Label", "apple"}, {"Status", "On Hold"}}, merging},
        {"then all, half as they are", ids, {{"Label", "apple"}, {"Status", "On Hold"}}, merging},
        {"a value removed with its field", ids, {{"Status", "Open"}}, {{"Label"}, 0}},
        {"and given again", ids, {{"Label", "émile"}, {"Status", "Open"}}, {}},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.name);
        ASSERT_TRUE(store->update(scope, form, edit.records, edit.sent, std::nullopt, edit.options));
        for (const auto& id : edit.records)
            ASSERT_TRUE(twin.update(scope, form, {id}, edit.sent, std::nullopt, edit.options));
        EXPECT_EQ(keyTables(folder / "records.sqlite"), keyTables(twinFile));
    }
    // The two stores could agree and both be wrong, so the pages are also checked against records
    // written anew.
    expectPagesAsWrittenAnew();
}

// The turn, not the arrival, decides which change of a field stands. Each case uses records of its
// own, so the turns of one do not reach another.
TEST_F(StoreReplaceTest, AnOlderChangeReachingTheStoreLaterLeavesEachFieldItChangedLater) {
    const auto& form = report.formLinkName;
    using Values = ReportRecordStore::Values;
    // With replacing left empty, the fields sent are the ones replaced. A removal sends no value,
    // so it has to name its field here, as the second case does with "Label".
    auto edit = [&](const std::vector<std::string>& which, const Values& sent, long long turn,
                    std::vector<std::string> replacing = {}) {
        return bool(store->update(scope, form, which, sent, std::nullopt, {std::move(replacing), turn}));
    };
    struct Case {
        const char* name;
        std::function<void()> arrive;
        std::map<std::string, Columns> want;  // by record, of Label and Status
    };
    auto of = [&](std::size_t i) { return ids[i]; };
    // Turns are kept by field: in the third case record 2 has its Status from turn 50, so the bulk
    // edit of turn 40 leaves it "On Hold" yet sets its Label to "Bulk", while record 3 takes both.
    // Turn 0 after turn 70 is still made, since 0 stands outside the order.
    const std::vector<Case> cases = {
        {"a record edit's first request after its second",
         [&] {
             EXPECT_TRUE(edit({of(0)}, {{"Label", "Second"}, {"Status", "Closed"}}, 20, {"Label", "Status"}));
             EXPECT_TRUE(edit({of(0)}, {{"Label", "First"}, {"Status", "Open"}}, 10, {"Label", "Status"}))
                 << "refused silently: answered as made";
         },
         {{of(0), {{"Label", "Second"}, {"Status", "Closed"}}}}},
        {"a removal overtaken by a later value",
         [&] {
             EXPECT_TRUE(edit({of(1)}, {{"Label", "Kept"}}, 30, {"Label"}));
             EXPECT_TRUE(edit({of(1)}, {}, 25, {"Label"}));
         },
         {{of(1), {{"Label", "Kept"}}}}},
        {"a bulk edit after a later move of one of its records",
         [&] {
             EXPECT_TRUE(edit({of(2)}, {{"Status", "On Hold"}}, 50, {"Status"}));
             EXPECT_TRUE(edit({of(2), of(3)}, {{"Status", "Closed"}, {"Label", "Bulk"}}, 40));
         },
         {{of(2), {{"Status", "On Hold"}, {"Label", "Bulk"}}},
          {of(3), {{"Status", "Closed"}, {"Label", "Bulk"}}}}},
        {"in order, each change made",
         [&] {
             EXPECT_TRUE(edit({of(4)}, {{"Label", "One"}}, 60));
             EXPECT_TRUE(edit({of(4)}, {{"Label", "Two"}}, 61));
         },
         {{of(4), {{"Label", "Two"}}}}},
        {"an unordered write is always made",
         [&] {
             EXPECT_TRUE(edit({of(5)}, {{"Label", "Ordered"}}, 70));
             EXPECT_TRUE(edit({of(5)}, {{"Label", "Unordered"}}, 0));
         },
         {{of(5), {{"Label", "Unordered"}}}}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        // The edits run here and not while the table is built, so a failure inside them carries
        // the case's name.
        one.arrive();
        for (const auto& [id, want] : one.want) {
            auto held = values(id);
            for (const auto& [column, text] : want) EXPECT_EQ(held[column], text) << column << " of " << id;
        }
    }
    expectPagesAsWrittenAnew();
}

// --- The backend's roads over the every-field form and the sample work orders ---

class WholeRecordRoadsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        fs::remove_all(data);
        fs::create_directories(data);
        backend = std::make_shared<LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", data);
    }
    // The backend is released before its folder is deleted. The network is switched on again
    // however the test ended, so a stop while offline does not reach later tests.
    void TearDown() override {
        backend.reset();
        ServiceLocator::reset();
        setNetworkAvailable(true);
        fs::remove_all(data);
        RuntimeFixture::TearDown();
    }
    fs::path file() const { return data / LocalBackend::databaseFileName; }

    Form form(const char* app, const char* link) {
        const Component component(Application::minimal("plexora_demo", app), link, link, ComponentType::form,
                                  false, {}, std::nullopt, std::nullopt, std::nullopt);
        auto parsed = FormDocument::parse(*backend->formDefinition(component));
        EXPECT_TRUE(parsed);
        return parsed ? *parsed : Form{};
    }

    // The every-field form filled: a name of two parts, a chosen priority,
    // two rows of parts (the second with every cell).
    Form everyField() {
        Form filled = form("field_catalog", "every_field");
        const auto name = filled.getField("customer_name");
        const auto* composite = dynamic_cast<const CompositeFieldProtocol*>(name.get());
        EXPECT_TRUE(composite);
        if (!composite) return filled;
        filled.setField(composite->setValue("first_name", TextFieldValue{"Ann"}));
        // setValue leaves its own field as it was and returns a changed one. The field is fetched
        // again because composite still has no first name: calling it there would keep "Lee" and
        // lose "Ann".
        const auto named =
            dynamic_cast<const CompositeFieldProtocol*>(filled.getField("customer_name").get());
        filled.setField(named->setValue("last_name", TextFieldValue{"Lee"}));
        filled.setField(filled.getField("job_title")->setValueFor(TextFieldValue{"Fitter"}));
        SingleSelectChoiceFieldValue choice;
        choice.selectedChoice = Choice{"high", "High"};
        filled.setField(filled.getField("priority")->setValueFor(choice));
        // Its one required field, a drawing, is not what these writes are about.
        filled.setField(filled.getField("customer_signature")->updateAttributeIsHidden(true));
        // The rows are changed on a copy, which the form takes over at setField below. Emptying it
        // first makes Valve row 1 and Gasket row 2, whatever rows the form started with.
        auto rows = mutableCopy(*std::dynamic_pointer_cast<const SubFormField>(filled.getField("parts")));
        rows->deleteAllEntries();
        int n = 0;
        for (const auto& [part, qty] :
             std::vector<std::pair<const char*, const char*>>{{"Valve", "2"}, {"Gasket", "6"}}) {
            // The IDs come out as row-1 and row-2, and removals() addresses the rows by these
            // texts. They stay with their row when it moves up.
            const std::string entry = "row-" + std::to_string(++n);
            rows->appendEntry(SubFormField::createEmptyEntry("parts", rows->fields(), entry, {}));
            EXPECT_TRUE(rows->updateEntry(entry, FieldAccessPath::subFormField("parts", entry, "part_name"),
                                          TextFieldValue{part}));
            EXPECT_TRUE(rows->updateEntry(entry, FieldAccessPath::subFormField("parts", entry, "qty"),
                                          TextFieldValue{qty}));
        }
        filled.setField(rows);
        return filled;
    }

    // What a person removes on the edit form, and the columns that must go.
    struct Removal {
        const char* name;
        std::function<void(Form&)> remove;
        std::vector<std::string> gone;
        Columns now;
    };
    static std::vector<Removal> removals() {
        auto rowsOf = [](Form& f) {
            return mutableCopy(*std::dynamic_pointer_cast<const SubFormField>(f.getField("parts")));
        };
        // Row columns are numbered by position, so deleting row-1 gives parts.1 the values of
        // Gasket and parts.2 must vanish. An emptied cell or name part loses its column, while a
        // cleared choice keeps priority with an empty text and loses its kept list.
        return {
            {"a sub-form row deleted",
             [rowsOf](Form& f) {
                 auto rows = rowsOf(f);
                 rows->deleteEntry("row-1");
                 f.setField(rows);
             },
             {"parts.2.part_name", "parts.2.qty"},
             {{"parts.1.part_name", "Gasket"}, {"parts.1.qty", "6"}}},
            {"a row's cell emptied",
             [rowsOf](Form& f) {
                 auto rows = rowsOf(f);
                 rows->updateEntry("row-2", FieldAccessPath::subFormField("parts", "row-2", "qty"),
                                   TextFieldValue{""});
                 f.setField(rows);
             },
             {"parts.2.qty"},
             {{"parts.2.part_name", "Gasket"}}},
            {"a name's part cleared",
             [](Form& f) {
                 const auto* named =
                     dynamic_cast<const CompositeFieldProtocol*>(f.getField("customer_name").get());
                 // The whole name is stored beside its parts, so clearing the last name must also
                 // leave customer_name at "Ann".
                 f.setField(named->setValue("last_name", TextFieldValue{""}));
             },
             {"customer_name.last_name"},
             {{"customer_name", "Ann"}, {"customer_name.first_name", "Ann"}}},
            {"a choice cleared",
             [](Form& f) { f.setField(f.getField("priority")->setValueFor(SingleSelectChoiceFieldValue{})); },
             {"priority#choices"},
             {{"priority", ""}}},
        };
    }
    static void expectRemoved(const Columns& held, const Removal& removal) {
        for (const auto& column : removal.gone) EXPECT_FALSE(held.count(column)) << column << " stayed";
        for (const auto& [column, text] : removal.now) {
            const auto at = held.find(column);
            EXPECT_TRUE(at != held.end() && at->second == text) << column;
        }
        // at throws when the column is missing, so the empty map storedColumns gives for a record
        // it cannot find fails here too.
        EXPECT_EQ(held.at("job_title"), "Fitter") << "a value the person left stays";
    }

    const fs::path data = scratch("data");
    std::shared_ptr<LocalBackend> backend;
};

// Each of the four removals is taken down three roads. Each road submits a record of its own, so
// what one leaves behind does not decide another's result.
TEST_F(WholeRecordRoadsTest, WhatAPersonRemovesLeavesTheRecordOnEveryRoadThatWritesIt) {
    const auto filled = everyField();
    {
        // These columns are first shown to be there. If a submit left them out, their absence
        // after an edit would prove nothing.
        auto id = backend->submitRecord(filled);
        ASSERT_TRUE(id);
        const auto held = storedColumns(file(), *id);
        for (const char* column : {"parts.2.qty", "customer_name.last_name", "priority#choices"})
            ASSERT_TRUE(held.count(column)) << column << ": the record holds it before the edit";
    }
    for (const auto& removal : removals()) {
        SCOPED_TRACE(removal.name);
        {
            SCOPED_TRACE("a record edit");
            auto id = backend->submitRecord(filled);
            ASSERT_TRUE(id);
            Form edited = filled;
            removal.remove(edited);
            // The key comes from the record's ID and the removal's name, so each edit is a write
            // of its own and not a repeat of an earlier one.
            edited.writeKey =
                writeattempts::keyFor(WriteIdentity("update", WriteBody{*id}, WriteBody{removal.name}));
            ASSERT_TRUE(backend->updateFormRecord(edited, *id));
            expectRemoved(storedColumns(file(), *id), removal);
        }
        {
            SCOPED_TRACE("a correction sent after the first send's answer was lost");
            // Both sends carry this entry, with turns 1 and 2, which makes the second a
            // correction. With another entry it would be a new record, and the IDs below would
            // differ.
            const std::string entry = makeWriteKey();
            Form first = filled;
            first.writeKey = entryWriteKey(entry, 1, makeWriteKey());
            auto id = backend->submitRecord(first);
            ASSERT_TRUE(id);
            Form corrected = filled;
            removal.remove(corrected);
            corrected.writeKey = entryWriteKey(entry, 2, makeWriteKey());
            auto again = backend->submitRecord(corrected);
            ASSERT_TRUE(again);
            EXPECT_EQ(*again, *id) << "the correction edits the record the entry made";
            expectRemoved(storedColumns(file(), *id), removal);
            // Turn 1 arrives once more after turn 2. It must be answered, yet the removed columns
            // must not come back.
            EXPECT_TRUE(backend->submitRecord(first)) << "the first send arriving last";
            expectRemoved(storedColumns(file(), *id), removal);
        }
        {
            SCOPED_TRACE("an offline entry's send corrected after its answer was lost");
            Form kept = filled;
            kept.writeKey.reset();
            auto stored = backend->submitForm(kept);
            pump();
            auto entries = backend->offlineEntries(kept);
            ASSERT_TRUE(entries && !entries->empty());
            // The kept entry's ID goes with both sends and the offline update, so all of them
            // concern the same offline entry.
            const OfflineRecord offline{entries->back().first, {}};
            const std::string entry = makeWriteKey();
            Form sent = entries->back().second;
            sent.writeKey = entryWriteKey(entry, 1, makeWriteKey());
            // The success callback sets made, and pump() has to run it before the return. An
            // answer that does not come leaves it false and counts as a failed send; field errors
            // and errors are reported with their text.
            auto send = [&](const Form& one) {
                bool made = false;
                backend->submitFailedEntry(offline, one)
                    .then([&](const SubmitResponse& r) {
                        made = bool(r.success());
                        if (r.failure())
                            for (const auto& [path, message] : r.failure()->fieldErrors)
                                ADD_FAILURE() << message;
                    })
                    .catch_([](const Base::Error& e) { ADD_FAILURE() << e->localizedDescription(); });
                pump();
                return made;
            };
            const bool made = send(sent);
            ASSERT_TRUE(made);
            Form corrected = sent;
            removal.remove(corrected);
            // Turn 1 was the send, 2 is the correction kept offline, and 3 below is the correction
            // sent. The shared entry ties them to the record the first one made.
            corrected.writeKey = entryWriteKey(entry, 2, makeWriteKey());
            // Offline, the correction is kept again, marked with the record the send made.
            setNetworkAvailable(false);
            backend->updateForm(corrected, offline);
            pump();
            setNetworkAvailable(true);
            corrected.writeKey = entryWriteKey(entry, 3, makeWriteKey());
            ASSERT_TRUE(send(corrected));
            auto records = backend->formRecords("plexora_demo", "field_catalog", "every_field");
            ASSERT_TRUE(records && !records->empty());
            expectRemoved(storedColumns(file(), records->back().first), removal);
        }
    }
}

}  // namespace wholerecords
