// The local backend's kanban boards: every column's first page with its
// count in one answer, further pages of one column, the report's query
// applied to each column, and moves that change one record's grouping value;
// names from a request are checked against the board, never run as SQL.

#include "BuildPaths.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "RIRavaRodidirov/WriteOnce.h"

#include "support/RuntimeFixture.h"

#include "Foundation/Date.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include <unistd.h>

namespace kanban_board_tests {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;
using Reports::KanbanCategory;
using Reports::KanbanReport;
using Reports::KanbanReportAPIConfiguration;

// A small board over a form of its own: records without a kind stand in the
// "-Select-" column.
const char* smallBoard = R"({
  "linkName": "Note_Board", "displayName": "Note Board", "form": "Note",
  "columns": [
    {"linkName": "Title", "displayName": "Title", "type": 0},
    {"linkName": "Kind", "displayName": "Kind", "type": 2}
  ],
  "customFilters": [{"id": "tea", "name": "Tea", "conditions": [{"column": "Title", "operator": 18, "values": ["tea"]}]}],
  "kanban": {"groupBy": "Kind", "categories": ["-Select-", "a", "b"]}
})";

// Gives each test a backend of its own over a copy of the sample app with Note_Board added, and a
// data folder that starts empty. The helpers turn the backend's callbacks into plain return
// values.
class KanbanBoardTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process ID keep tests running side by side out of each other's
        // folders; a folder left over under the same name is cleared first.
        m_root = fs::temp_directory_path() /
                 ("plx-kanban-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data");
        // The sample is copied because a report is added to it; the resources themselves stay as
        // they are. The copy has to come before the write below, since a stream creates no
        // folders.
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", m_root / "sample",
                 fs::copy_options::recursive);
        std::ofstream(m_root / "sample/apps/plexora_demo/field_service/reports/Note_Board.json")
            << smallBoard;
        // Built last, once the sample holds the extra board and the data folder exists.
        backend = std::make_shared<LocalBackend>(m_root / "sample", m_root / "data");
    }
    void TearDown() override {
        // The fixture lets go of the backend before its folder is removed, as the database file
        // lies inside it.
        backend.reset();
        ServiceLocator::reset();
        setNetworkAvailable(true);
        fs::remove_all(m_root);
        RuntimeFixture::TearDown();
    }

    // The owner and app names are the ones addNote uses and the ones in the path Note_Board.json
    // is written to; they have to agree for a test to find its own notes.
    static Reports::ReportInfo info(const std::string& report) {
        Reports::ReportInfo made;
        made.appOwner = "plexora_demo";
        made.appLinkName = "field_service";
        made.linkName = report;
        return made;
    }
    // The callback writes into a local by reference, so it has to run within pump(); the answer is
    // then taken out without a further check.
    Result<KanbanReport> board(const std::string& report, KanbanReportAPIConfiguration configuration = {}) {
        std::optional<Result<KanbanReport>> answer;
        backend->fetchKanbanReport(info(report), configuration,
                                   [&](Result<KanbanReport> result) { answer = std::move(result); });
        pump();
        return std::move(*answer);
    }
    // Sent without a write key. A test that checks the result for truth learns that the move
    // succeeded, not which bool it carries.
    Result<bool> move(const std::string& report, const std::string& recordID, const std::string& field,
                      const std::string& key) {
        std::optional<Result<bool>> answer;
        backend->updateKanbanRecord(info(report), recordID, field, key,
                                    [&](Result<bool> result) { answer = std::move(result); });
        pump();
        return std::move(*answer);
    }
    void addNote(const std::string& title, const std::string& kind) {
        Component form(Application::minimal("plexora_demo", "field_service"), "Note", "Note",
                       ComponentType::form, false, {}, std::nullopt, std::nullopt, std::nullopt);
        // A failed assertion here leaves only this helper; the calling test runs on and fails at
        // its own checks.
        ASSERT_TRUE(backend->insertRecord(form, {{"Title", title}, {"Kind", kind}}));
    }
    static std::vector<std::string> texts(const Reports::KanbanData& data, const std::string& linkName) {
        std::vector<std::string> found;
        for (const auto& record : data.records) {
            const auto* value = record.recordValue(linkName);
            found.push_back(value ? value->value.string(value->column, ReportViewType::listing, std::nullopt)
                                  : "<none>");
        }
        return found;
    }

    // Runs SQL on the backend's file on a connection of its own; the first column of each row.
    std::vector<std::string> onFile(const std::string& sql) {
        // Being a separate connection, it sees only what the backend has committed. Errors are not
        // reported: a statement that fails just yields no rows.
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open((m_root / "data" / LocalBackend::databaseFileName).c_str(), &db) == SQLITE_OK)
            sqlite3_exec(
                db, sql.c_str(),
                [](void* into, int, char** values, char**) {
                    static_cast<std::vector<std::string>*>(into)->push_back(values[0] ? values[0] : "");
                    // Zero tells SQLite to go on with the next row; another value would stop the
                    // query.
                    return 0;
                },
                &rows, nullptr);
        // Closed even when opening failed, because SQLite usually hands out a handle then too;
        // closing null does nothing.
        sqlite3_close(db);
        return rows;
    }

    std::shared_ptr<LocalBackend> backend;

private:
    fs::path m_root;
};

TEST_F(KanbanBoardTest, TheBoardAnswersEveryColumnsFirstPageWithItsCount) {
    auto answer = board("Work_Order_Board");
    ASSERT_TRUE(answer) << answer.error()->localizedDescription();
    EXPECT_EQ(answer->groupingFieldLinkName, "Status");
    ASSERT_EQ(answer->categories.size(), 4u);
    // The last number is the column's place counted from one: 1 for the first column, 3 for the
    // third.
    EXPECT_EQ(answer->categories[0], (KanbanCategory{"Open", "Open", 1}));
    EXPECT_EQ(answer->categories[2], (KanbanCategory{"On Hold", "On Hold", 3}));
    EXPECT_EQ(answer->report.kind, Reports::ChildReport::Kind::kanban);
    // Records are held per column; the report's own list stays empty.
    EXPECT_TRUE(answer->report.records.empty());
    ASSERT_NE(answer->baseReport(), nullptr);
    EXPECT_EQ(answer->baseReport()->formLinkName, "Add_Work_Order");

    // The records are those the work order listing seeds: 300 of them.
    int total = 0;
    for (const auto& category : answer->categories) {
        const auto* data = answer->dataFor(category.key);
        ASSERT_NE(data, nullptr) << category.key;
        ASSERT_TRUE(data->recordCount) << category.key;
        total += *data->recordCount;
        // A page holds at most 20. A column of 20 is complete with its first page, one of 21 gives
        // 20 records and is not at its end, and an empty one gives none and is.
        EXPECT_EQ(int(data->records.size()), std::min(20, *data->recordCount)) << category.key;
        EXPECT_EQ(data->isLastRecordReached, *data->recordCount <= 20) << category.key;
        for (const auto& status : texts(*data, "Status")) EXPECT_EQ(status, category.key);
    }
    // Together with the status check above, this shows that no seeded record is dropped or counted
    // in two columns.
    EXPECT_EQ(total, 300);
    // A column without records still has its entry, with a count of 0.
    EXPECT_EQ(answer->dataFor("On Hold")->recordCount, 0);
    // On Hold is empty, so the other three columns share 300 records; at least one holds 100 or
    // more and has pages left.
    EXPECT_TRUE(answer->shouldLoadMore);
}

TEST_F(KanbanBoardTest, AColumnPagesOnFromItsLoadedCountWithoutRepeatsOrGaps) {
    auto first = board("Work_Order_Board");
    ASSERT_TRUE(first);
    const int count = *first->dataFor("Open")->recordCount;
    // More than 40 records means the first page of 20 is followed by at least two more, so the
    // loop below runs more than once.
    ASSERT_GT(count, 40);
    std::vector<std::string> seen;
    for (const auto& record : first->dataFor("Open")->records) seen.push_back(record.recordID);
    const std::vector<KanbanCategory> open{first->categories[0]};
    while (int(seen.size()) < count) {
        // The start is counted from one: with 20 records seen, the next page begins at 21. Only
        // the Open column is asked for, so only its data may come back.
        auto next = board("Work_Order_Board", {open, int(seen.size()) + 1, 20, std::nullopt});
        ASSERT_TRUE(next) << next.error()->localizedDescription();
        ASSERT_EQ(next->data.size(), 1u);
        const auto& data = *next->dataFor("Open");
        // This also ends the loop: an empty page would leave the number seen unchanged and the
        // same request would repeat forever.
        ASSERT_FALSE(data.records.empty());
        for (const auto& record : data.records) seen.push_back(record.recordID);
        // The end is flagged on the page that completes the count and on no earlier one.
        EXPECT_EQ(data.isLastRecordReached, int(seen.size()) == count);
    }
    // As many different IDs as records seen means no repeats; reaching the count as well means no
    // gaps.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size());
    EXPECT_EQ(int(seen.size()), count);
}

TEST_F(KanbanBoardTest, TheReportsQueryShapesEveryColumnAndItsCount) {
    // Six notes: three of kind a (one written "A"), one of kind b and two without a kind.
    for (auto [title, kind] : std::vector<std::pair<const char*, const char*>>{
             {"tea", "a"}, {"tea", "A"}, {"coffee", "a"}, {"tea", "b"}, {"tea", ""}, {"milk", ""}}) {
        addNote(title, kind);
    }
    auto all = board("Note_Board");
    ASSERT_TRUE(all) << all.error()->localizedDescription();
    // Kinds compare as filters do (case-blind); no kind is the "-Select-" column.
    EXPECT_EQ(all->dataFor("a")->recordCount, 3);
    EXPECT_EQ(all->dataFor("b")->recordCount, 1);
    EXPECT_EQ(all->dataFor("-Select-")->recordCount, 2);

    ReportAPIConfiguration tea;
    Reports::ReportQueryItems items;
    // The filter is sent without conditions; the one that narrows the columns, on Title, stands in
    // the board's own definition.
    items.selectedCustomFilter = Reports::CustomFilter{"tea", "Tea", {}};
    tea.queryItems = items;
    // No categories given asks for every column, here from record 1 with pages of 20.
    auto filtered = board("Note_Board", {std::nullopt, 1, 20, tea});
    ASSERT_TRUE(filtered) << filtered.error()->localizedDescription();
    // Coffee drops out of column a, leaving the "a" and "A" teas; milk drops out of "-Select-",
    // leaving one of two.
    EXPECT_EQ(texts(*filtered->dataFor("a"), "Title"), (std::vector<std::string>{"tea", "tea"}));
    EXPECT_EQ(filtered->dataFor("-Select-")->recordCount, 1);
}

TEST_F(KanbanBoardTest, AMoveChangesOnlyThatRecordsGroupingValue) {
    addNote("tea", "a");
    addNote("milk", "b");
    auto before = board("Note_Board");
    ASSERT_TRUE(before);
    const auto tea = before->dataFor("a")->records.front().recordID;

    ASSERT_TRUE(move("Note_Board", tea, "Kind", "b"));
    auto after = board("Note_Board");
    EXPECT_EQ(after->dataFor("a")->recordCount, 0);
    // Tea was added before milk and stands before it after the move too: a moved record is not put
    // at the column's end.
    EXPECT_EQ(texts(*after->dataFor("b"), "Title"), (std::vector<std::string>{"tea", "milk"}));

    // The "-Select-" column clears the value.
    ASSERT_TRUE(move("Note_Board", tea, "Kind", "-Select-"));
    after = board("Note_Board");
    EXPECT_EQ(texts(*after->dataFor("-Select-"), "Title"), (std::vector<std::string>{"tea"}));
    // The value reads as empty text, not as the column's name "-Select-".
    EXPECT_EQ(texts(*after->dataFor("-Select-"), "Kind"), (std::vector<std::string>{""}));
}

TEST_F(KanbanBoardTest, NamesTheBoardDoesNotKnowFailAndChangeNothing) {
    addNote("tea", "a");
    const auto tea = board("Note_Board")->dataFor("a")->records.front().recordID;
    struct Case {
        const char* what;
        std::string report, recordID, field, key;
    };
    // Each of the first five cases changes one part of a valid move of tea to b, so a refusal can
    // only come from that part.
    const std::vector<Case> cases{
        {"another column", "Note_Board", tea, "Title", "b"},
        {"an unknown column", "Note_Board", tea, "Kind' OR 1=1 --", "b"},
        {"a value that is no column", "Note_Board", tea, "Kind", "c"},
        {"a value made of SQL", "Note_Board", tea, "Kind", "b'); DELETE FROM records; --"},
        {"an unknown record", "Note_Board", "404", "Kind", "b"},
        {"a report that is no board", "All_Work_Orders", tea, "Status", "Open"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(move(c.report, c.recordID, c.field, c.key)) << c.what;
    }
    auto after = board("Note_Board");
    // One look after all the cases is enough: had any of them moved, renamed or deleted the note,
    // it would no longer be alone in column a as "tea".
    EXPECT_EQ(texts(*after->dataFor("a"), "Title"), (std::vector<std::string>{"tea"})) << "after every case";

    // A page request naming a column the board lacks fails as a whole instead of answering with an
    // empty column.
    auto unknownColumn =
        board("Note_Board", {std::vector<KanbanCategory>{{"c", "c", 4}}, 1, 20, std::nullopt});
    EXPECT_FALSE(unknownColumn);
    // The start counts from 1 and a page holds at least one record, so a 0 in either place is
    // refused.
    for (auto [from, limit] : std::vector<std::pair<int, int>>{{0, 20}, {1, 0}}) {
        EXPECT_FALSE(board("Note_Board", {std::nullopt, from, limit, std::nullopt})) << from << " " << limit;
    }

    // Offline, reads and moves both fail, although the data lies in a local file. TearDown
    // switches the network on again.
    setNetworkAvailable(false);
    EXPECT_FALSE(board("Note_Board"));
    EXPECT_FALSE(move("Note_Board", tea, "Kind", "b"));
}

// A move's key is kept in the file's one table of keys for its time and
// count: past its time it goes with the next keyed write, and past the
// count the oldest keys go; a key forgotten is a new write.
TEST_F(KanbanBoardTest, AMovesKeyGoesAfterItsTimeAndBeyondTheCount) {
    addNote("tea", "a");
    auto before = board("Note_Board");
    ASSERT_TRUE(before);
    const auto tea = before->dataFor("a")->records.front().recordID;
    // True only if an answer came, it is a success and it carries true.
    const auto moved = [&](const std::string& category, const std::string& key) {
        std::optional<Result<bool>> answer;
        backend->updateKanbanRecord(
            info("Note_Board"), tea, "Kind", category,
            [&](Result<bool> result) { answer = std::move(result); }, key);
        pump();
        return answer && *answer && **answer;
    };
    // Oldest key first; keys kept at the same moment follow in the order they were inserted.
    const auto kept = [&] { return onFile("SELECT write_key FROM write_keys ORDER BY kept_at, rowid"); };
    ASSERT_TRUE(moved("b", "first"));
    advance(writekeys::keyLifetime / 2);
    ASSERT_TRUE(moved("a", "second"));
    EXPECT_EQ(kept(), (std::vector<std::string>{"first", "second"}));
    // At the next write "first" is 60 past its lifetime, while "second" is only half a lifetime
    // and 60 old, so just "first" goes.
    advance(writekeys::keyLifetime / 2 + 60);
    ASSERT_TRUE(moved("b", "third"));
    EXPECT_EQ(kept(), (std::vector<std::string>{"second", "third"})) << "a key past its time is kept";
    ASSERT_TRUE(moved("a", "first")) << "a key forgotten is a new write";
    // The note stood in b before this move. Had the key still been known, the earlier answer could
    // have been returned without a write and column a would be empty.
    EXPECT_EQ(board("Note_Board")->dataFor("a")->recordCount, 1);

    // Past the count the oldest go, whatever their time.
    const auto now = static_cast<long long>(Foundation::Date::now().timeIntervalSince1970);
    // Adds 100 keys more than may be kept, on top of those already there. Row i is dated now -
    // 3600 + i, so "bulk1" is 3599 seconds old and each later row is one second newer, which gives
    // the removal a clear order.
    onFile("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(writekeys::mostKeptKeys + 100) +
           ") INSERT INTO write_keys (write_key, kind, answer, kept_at) SELECT 'bulk' || i, 'kanban move', "
           "'1', " +
           std::to_string(now - 3600) + " + i FROM n");
    // The rows above went in behind the backend's back; this keyed move is what brings the table
    // down to its limit.
    ASSERT_TRUE(moved("b", "last"));
    EXPECT_EQ(onFile("SELECT count(*) FROM write_keys"),
              (std::vector<std::string>{std::to_string(writekeys::mostKeptKeys)}));
    // The total alone would not show which keys stayed; the key just written has to outlive the
    // clearing it sets off.
    EXPECT_EQ(onFile("SELECT count(*) FROM write_keys WHERE write_key = 'last'"),
              (std::vector<std::string>{"1"}));
}

}  // namespace kanban_board_tests
