// The local backend's list reports: seeded sample records, the 1-based range,
// search, filters, custom filters, sorting, grouping and hidden columns as one
// bound statement, records inserted by a form submission, and the offline copy.

#include "BuildPaths.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/Calendar.h"
#include "Foundation/TimeZone.h"
#include "Promise/Promise.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;
using Reports::ReportQueryItems;
using Reports::SortableColumn;
using Reports::SortOrderType;

namespace {

// The source each test copies from. Tests add reports of their own, so they write to a copy and
// leave this folder as it is.
const fs::path recordsSampleFolder = fs::path(plx::build::resourcesDir()) / "sample-app";

// A temporary folder that lives as long as the object. Its path joins the given name, the running
// test's name and the process id, so two folders in one test need different names, while parallel
// test processes stay apart.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) {
        // googletest reports a current test only while one is running, so a ScratchFolder has to
        // be made inside a test or as a member of its fixture, not as a global.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = fs::temp_directory_path() /
                 ("plx-records-" + name + "-" + test->name() + "-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left a folder here after a crash. Removing
        // a path that does not exist is no error, so the usual first run passes through.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~ScratchFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// A small report over a form of its own, with one number column.
const char* smallReport = R"({
  "linkName": "Notes", "displayName": "Notes", "form": "Note",
  "columns": [
    {"linkName": "Title", "displayName": "Title", "type": 0},
    {"linkName": "Kind", "displayName": "Kind", "type": 2},
    {"linkName": "Amount", "displayName": "Amount", "type": 5},
    {"linkName": "Secret", "displayName": "Secret", "type": 0}
  ],
  "filters": [{"linkName": "Kind", "displayName": "Kind", "values": ["a", "b"]}],
  "customFilters": [{"id": "only_b", "name": "Only B", "conditions": [{"column": "Kind", "operator": 18, "values": ["B"]}]}]
})";

// Gives each test its own copy of the sample application, an empty data folder and a backend over
// the two. The helpers turn the backend's callback answers into return values, so a test reads as
// plain calls: build a configuration, call page() or count(), compare the texts that column()
// extracts.
class ReportRecordsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        // A copy of the sample application with one extra report.
        fs::copy(recordsSampleFolder, sample.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the backend is built. The folders in the path must match the owner and
        // application names that info() and component() use.
        std::ofstream(sample.path() / "apps/plexora_demo/field_service/reports/Notes.json") << smallReport;
        backend = std::make_shared<LocalBackend>(sample.path(), data.path());
    }
    void TearDown() override {
        // The backend is released before the service locator is reset and the base fixture torn
        // down, so it does not outlive the services set up for the test.
        backend.reset();
        ServiceLocator::reset();
        RuntimeFixture::TearDown();
    }

    static Reports::ReportInfo info(const std::string& report) {
        Reports::ReportInfo made;
        made.appOwner = "plexora_demo";
        made.appLinkName = "field_service";
        made.linkName = report;
        return made;
    }
    Component component(const std::string& linkName, ComponentType type) const {
        return Component(Application::minimal("plexora_demo", "field_service"), linkName, linkName, type,
                         false, {}, std::nullopt, std::nullopt, std::nullopt);
    }

    // Fetches one range of a report and waits for the answer. start counts from 1 and limit is the
    // page size, so {51, 50} asks for records 51 to 100. The callback writes to a local through a
    // reference, and the optional is read unchecked, so the answer must have arrived when pump()
    // returns.
    Result<ListReport> page(const std::string& report, int start, int limit,
                            ReportAPIConfiguration more = {}) {
        ListReportAPIConfiguration configuration;
        configuration.fetchMode = {start, limit};
        configuration.moreInfo = std::move(more);
        std::optional<Result<ListReport>> answer;
        backend->fetchListReport(
            info(report), configuration, [&](Result<ListReport> result) { answer = std::move(result); },
            false);
        pump();
        return std::move(*answer);
    }
    // Counts the records a configuration matches, without a range. Tests pass it the same query as
    // page() to check that the total and the listed records agree.
    Result<int> count(const std::string& report, ReportAPIConfiguration configuration = {}) {
        std::optional<Result<int>> answer;
        backend->fetchTotalRecordsCount(info(report), configuration,
                                        [&](Result<int> result) { answer = std::move(result); });
        pump();
        return std::move(*answer);
    }
    // Adds a record the way a form submission does, through the backend. Amounts are passed as
    // text, so a test can store "" or "x" in the number column. A failed ASSERT_TRUE here marks
    // the test as failed but only leaves this helper; the test itself goes on.
    void addNote(const std::string& title, const std::string& kind, const std::string& amount) {
        ASSERT_TRUE(
            backend->insertRecord(component("Note", ComponentType::form),
                                  {{"Title", title}, {"Kind", kind}, {"Amount", amount}, {"Secret", "s"}}));
    }
    static std::vector<std::string> column(const ListReport& report, const std::string& linkName) {
        std::vector<std::string> texts;
        for (const auto& record : report.records) {
            const auto* value = record.recordValue(linkName);
            texts.push_back(value ? value->value.string(value->column, ReportViewType::listing, std::nullopt)
                                  : "<none>");
        }
        return texts;
    }
    // Builds a search from raw operator numbers; the case names in the tests tell what each one
    // does, such as 18 for "is" or 26 for "contains". The column is always sent as type 0, even
    // for Amount, so a numeric comparison cannot come from the type in the search. Both raw
    // numbers must be known ones, since the lookups are dereferenced unchecked.
    static SearchableColumn searched(const std::string& linkName, int op, std::vector<std::string> values) {
        std::vector<ConditionValue> conditionValues;
        for (auto& value : values) conditionValues.emplace_back(value, value);
        return SearchableColumn(
            linkName, linkName, {}, *columnTypeFromRaw(0), {},
            SearchCondition(*searchOperatorFromRaw(op), conditionValues, SearchCondition::ValueType::applied),
            std::nullopt, ColumnAccessType::standard);
    }
    static ReportAPIConfiguration query(ReportQueryItems items) {
        ReportAPIConfiguration configuration;
        configuration.queryItems = std::move(items);
        return configuration;
    }

    // The folders are declared before the backend, so they are built first and destroyed last.
    // Keeping the data apart from the sample lets a test open a second backend over the same
    // documents with another database.
    ScratchFolder sample{"sample"};
    ScratchFolder data{"data"};
    std::shared_ptr<LocalBackend> backend;
};

TEST_F(ReportRecordsTest, SampleReportPagesThroughItsSeededRecordsTheSameOnEveryDevice) {
    auto first = page("All_Work_Orders", 1, 50);
    ASSERT_TRUE(first) << first.error()->localizedDescription();
    EXPECT_EQ(first->records.size(), 50u);
    EXPECT_TRUE(first->shouldLoadMore);
    EXPECT_EQ(count("All_Work_Orders").value(), 300);

    // records and more are what a range should return. With 300 records, 251 with limit 50 ends
    // exactly on the last one (251 + 50 - 1 = 300), so the page is full but nothing more follows.
    // 291 leaves 10, and 301 gives an empty page, which is a success and not an error.
    struct Case {
        int start, limit;
        std::size_t records;
        bool more;
    };
    for (const Case& c : {Case{51, 50, 50, true}, Case{251, 50, 50, false}, Case{291, 50, 10, false},
                          Case{301, 50, 0, false}, Case{1, 1, 1, true}}) {
        SCOPED_TRACE(c.start);
        auto range = page("All_Work_Orders", c.start, c.limit);
        ASSERT_TRUE(range);
        EXPECT_EQ(range->records.size(), c.records);
        EXPECT_EQ(range->shouldLoadMore, c.more);
    }

    // Another database seeded from the same document holds the same records.
    ScratchFolder other("other");
    auto elsewhere = std::make_shared<LocalBackend>(sample.path(), other.path());
    // page() goes through the fixture's backend, so the two are swapped to aim it at the new
    // database. The first backend stays alive in the local variable.
    std::swap(backend, elsewhere);
    auto again = page("All_Work_Orders", 1, 50);
    ASSERT_TRUE(again);
    EXPECT_EQ(column(*again, "Technician"), column(*first, "Technician"));
    // The record's id is compared too, not just its texts: ids come out the same in both
    // databases, so they cannot be random or depend on the device.
    EXPECT_EQ(again->records[7].recordID, first->records[7].recordID);
    EXPECT_FALSE(page("All_Work_Orders", 0, 50)) << "the range is 1-based";
}

// A work order's site details are its own site's: the seed looks them up by
// the site the record got, not in a turn of its own.
TEST_F(ReportRecordsTest, EachSeededWorkOrderCarriesTheContactsOfItsOwnSite) {
    // Contacts of three of the six sites. For the other sites the loop checks only that there is
    // an e-mail, and that the phone stays the same.
    const std::map<std::string, std::pair<std::string, std::string>> contacts = {
        {"North Depot", {"facilities@northdepot.example", "https://sites.example.com/north-depot"}},
        {"Harbour Office", {"frontdesk@harbour.example", "https://sites.example.com/harbour-office"}},
        {"Riverside Clinic", {"maintenance@riverside.example", "https://sites.example.com/riverside-clinic"}},
    };
    // A limit of 300 takes in the whole seed on one page, so each site's records are all compared
    // with one another.
    auto all = page("All_Work_Orders", 1, 300);
    ASSERT_TRUE(all);
    const auto sites = column(*all, "Site");
    const auto emails = column(*all, "Site_Email");
    const auto pages = column(*all, "Site_Page");
    const auto phones = column(*all, "Site_Phone");
    std::map<std::string, std::set<std::string>> phonesOfSite;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        SCOPED_TRACE(sites[i] + " #" + std::to_string(i));
        EXPECT_NE(emails[i], "") << "every site has its e-mail";
        // Gathers the different phone numbers met for each site. A site whose records all carry
        // its own number ends with a set of one, which the last loop checks.
        phonesOfSite[sites[i]].insert(phones[i]);
        const auto known = contacts.find(sites[i]);
        if (known == contacts.end()) continue;
        seen.insert(sites[i]);
        EXPECT_EQ(emails[i], known->second.first);
        EXPECT_EQ(pages[i], known->second.second);
    }
    // Without this the test could pass with nothing compared: if a known site never came up, its
    // contacts would never be checked.
    EXPECT_EQ(seen.size(), contacts.size());
    EXPECT_EQ(phonesOfSite.size(), 6u);
    for (const auto& [site, numbers] : phonesOfSite) EXPECT_EQ(numbers.size(), 1u) << site << ": one phone";
}

// Each case searches the same four notes with one operator. No sort is asked for, so the expected
// titles stand in the order the notes were added, whatever the order of the search values.
TEST_F(ReportRecordsTest, SearchIsLiteralAndCaseInsensitiveAndNamesOnlyKnownColumns) {
    addNote("Drain '%_; DROP TABLE records; --", "a", "1");
    addNote("100% done", "a", "2");
    addNote("Straße repair", "b", "3");
    addNote("plain", "b", "4");
    struct Case {
        const char* name;
        SearchableColumn search;
        std::vector<std::string> titles;
    };
    // Points that are easy to miss: "STRASSE" finds "Straße" only if ß folds to ss, which plain
    // lower-casing does not do. "3.00" equals a stored "3" because Amount is a number column. With
    // several values, "is not" and "does not contain" leave out a record that matches any one of
    // them: {"3.0", "1"} drops 3 and 1 and keeps 2 and 4.
    const Case cases[] = {
        {"the quote, wildcards and statement end are text",
         searched("Title", 26, {"'%_; DROP"}),
         {"Drain '%_; DROP TABLE records; --"}},
        {"a percent sign matches itself only", searched("Title", 26, {"0%"}), {"100% done"}},
        {"an underscore matches itself only", searched("Title", 24, {"_"}), {}},
        {"ICU case folding", searched("Title", 26, {"STRASSE"}), {"Straße repair"}},
        {"is ignores case", searched("Title", 18, {"PLAIN"}), {"plain"}},
        {"numbers compare as numbers", searched("Amount", 21, {"2.5"}), {"Straße repair", "plain"}},
        {"is compares a number, not its text", searched("Amount", 18, {"3.00"}), {"Straße repair"}},
        {"is not compares numbers", searched("Amount", 19, {"3.0", "1"}), {"100% done", "plain"}},
        {"in list compares numbers", searched("Amount", -2, {"4.0", "02"}), {"100% done", "plain"}},
        {"in a list", searched("Kind", -2, {"B", "x"}), {"Straße repair", "plain"}},
        {"is takes any of several values",
         searched("Title", 18, {"PLAIN", "100% done"}),
         {"100% done", "plain"}},
        {"contains any of several values",
         searched("Title", 26, {"repair", "done"}),
         {"100% done", "Straße repair"}},
        {"does not contain any of them",
         searched("Title", 27, {"repair", "done"}),
         {"Drain '%_; DROP TABLE records; --", "plain"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportQueryItems items;
        items.searchedColumns = std::vector<SearchableColumn>{c.search};
        auto found = page("Notes", 1, 50, query(items));
        ASSERT_TRUE(found) << found.error()->localizedDescription();
        EXPECT_EQ(column(*found, "Title"), c.titles);
        // The count is asked with the same query as the page, so a condition applied in one but
        // not the other shows up here.
        EXPECT_EQ(count("Notes", query(items)).value(), int(c.titles.size()));
    }
    EXPECT_EQ(count("Notes").value(), 4) << "the records are all still there";

    ReportQueryItems unknown;
    // SQL can bind values but not column names, so a name has to be one of the report's own
    // columns. An unknown one is answered with an error that says so; leaving the condition out
    // instead would list every record.
    unknown.searchedColumns = std::vector<SearchableColumn>{searched("Title\" OR 1=1 --", 26, {"x"})};
    auto refused = page("Notes", 1, 50, query(unknown));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error()->localizedDescription().find("has no column"), std::string::npos);
}

// Due dates are stored as "dd-MMM-yyyy": searched as days, not as texts.
TEST_F(ReportRecordsTest, DateSearchesCompareDaysNotTexts) {
    // dates is a set because many work orders share a due date; the order and the repeats do not
    // matter. The count is compared with the full list, repeats included.
    struct Case {
        const char* name;
        int op;
        std::vector<std::string> values;
        std::set<std::string> dates;
    };
    // Compared as texts, "30-Mar-2026" sorts after "06-Apr-2026", so "after 6 April" would wrongly
    // take in 30 March, and the range from 30 March to 6 April would be empty. "16-mar-2026" shows
    // that the month's case is ignored. "March" is no date and matches nothing, without an error.
    const Case cases[] = {
        {"before", 20, {"05-Mar-2026"}, {"02-Mar-2026"}},
        {"after", 21, {"06-Apr-2026"}, {"09-Apr-2026"}},
        {"between, both ends in",
         58,
         {"30-Mar-2026", "06-Apr-2026"},
         {"30-Mar-2026", "02-Apr-2026", "06-Apr-2026"}},
        {"is, any of the days", 18, {"16-mar-2026", "09-Apr-2026"}, {"16-Mar-2026", "09-Apr-2026"}},
        {"a text that is no date matches nothing", 18, {"March"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto search = searched("Due_Date", c.op, c.values);
        // Here the search itself says that the column is a date. The moving ranges below leave it
        // at type 0 and must still be read as days.
        search.type = *columnTypeFromRaw(ColumnTypes::date);
        ReportQueryItems items;
        items.searchedColumns = std::vector<SearchableColumn>{search};
        auto found = page("All_Work_Orders", 1, 300, query(items));
        ASSERT_TRUE(found) << found.error()->localizedDescription();
        const auto dates = column(*found, "Due_Date");
        EXPECT_EQ(std::set<std::string>(dates.begin(), dates.end()), c.dates);
        EXPECT_EQ(count("All_Work_Orders", query(items)).value(), int(dates.size()));
    }
    // Moving ranges count from today: Monday 16 March 2026, midday on the device's clock (in
    // UTC the instant 1773662400; in a zone far east of it, 16 March ends before that instant).
    Foundation::DateComponents midday;
    midday.year = 2026;
    midday.month = 3;
    midday.day = 16;
    midday.hour = 12;
    clock().setNow(Foundation::Calendar::current().date(midday)->timeIntervalSince1970);
    // The ranges include today. The last 7 days run from 10 to 16 March, so the 9th is out; the
    // last 10 run from the 7th, so it is in. The next 7 end on the 22nd, which leaves out the
    // 23rd. No seeded work order is due on the 15th, so "yesterday" is empty. A month is the whole
    // calendar month, days still to come included.
    const Case moving[] = {
        {"today", 32, {}, {"16-Mar-2026"}},
        {"yesterday", 31, {}, {}},
        {"the last 7 days end today", 34, {}, {"12-Mar-2026", "16-Mar-2026"}},
        {"the next 7 days begin today", 39, {}, {"16-Mar-2026", "19-Mar-2026"}},
        {"the last 10 days", 64, {"10"}, {"09-Mar-2026", "12-Mar-2026", "16-Mar-2026"}},
        {"this month",
         45,
         {},
         {"02-Mar-2026", "05-Mar-2026", "09-Mar-2026", "12-Mar-2026", "16-Mar-2026", "19-Mar-2026",
          "23-Mar-2026", "26-Mar-2026", "30-Mar-2026"}},
        {"next month", 46, {}, {"02-Apr-2026", "06-Apr-2026", "09-Apr-2026"}},
        {"last year", 51, {}, {}},
    };
    for (const auto& c : moving) {
        SCOPED_TRACE(c.name);
        auto search = searched("Due_Date", c.op, c.values);
        ReportQueryItems items;
        items.searchedColumns = std::vector<SearchableColumn>{search};
        auto found = page("All_Work_Orders", 1, 300, query(items));
        ASSERT_TRUE(found) << found.error()->localizedDescription();
        const auto dates = column(*found, "Due_Date");
        EXPECT_EQ(std::set<std::string>(dates.begin(), dates.end()), c.dates);
    }
    ReportQueryItems noNumber;
    // A count that is no number makes the request fail, unlike the "March" search above, which
    // only finds nothing.
    noNumber.searchedColumns = std::vector<SearchableColumn>{searched("Due_Date", 64, {"soon"})};
    EXPECT_FALSE(page("All_Work_Orders", 1, 50, query(noNumber))) << "the last N days needs a number";
}

// Four notes, two of kind "a" and two of kind "b", go through one part of the query at a time, so
// a failure points to that part.
TEST_F(ReportRecordsTest, FiltersCustomFiltersSortsGroupsAndHiddenColumnsShapeOneQuery) {
    addNote("delta", "b", "100");
    addNote("Alpha", "a", "9");
    addNote("charlie", "b", "20");
    addNote("bravo", "a", "9");

    ReportQueryItems sorted;
    sorted.sortedColumns = std::vector<SortableColumn>{
        SortableColumn("Title", "Title", *columnTypeFromRaw(0), {}, {}, SortOrderType::ascending)};
    EXPECT_EQ(column(*page("Notes", 1, 50, query(sorted)), "Title"),
              (std::vector<std::string>{"Alpha", "bravo", "charlie", "delta"}))
        << "case-insensitive order";
    // As texts, descending order would be 9, 9, 20, 100. As numbers it is 100, 20, 9, 9.
    sorted.sortedColumns = std::vector<SortableColumn>{
        SortableColumn("Amount", "Amount", *columnTypeFromRaw(5), {}, {}, SortOrderType::descending)};
    EXPECT_EQ(column(*page("Notes", 1, 50, query(sorted)), "Amount"),
              (std::vector<std::string>{"100", "20", "9", "9"}))
        << "numbers, not texts; ties keep the order they were added in";

    ReportQueryItems filtered;
    // The filter value is "A" while the notes store "a": chosen filter values ignore case, as
    // searches do.
    Reports::Filter kind{"Kind", "Kind", {{"A", "A"}}};
    filtered.selectedFilters = std::vector<Reports::Filter>{kind};
    EXPECT_EQ(column(*page("Notes", 1, 50, query(filtered)), "Title"),
              (std::vector<std::string>{"Alpha", "bravo"}));

    ReportQueryItems custom;
    // The request names the custom filter by its id and carries no conditions. The condition comes
    // from the report document, where "only_b" asks for Kind is "B" and so finds delta and
    // charlie.
    custom.selectedCustomFilter = Reports::CustomFilter{"only_b", "Only B", {}};
    EXPECT_EQ(count("Notes", query(custom)).value(), 2);
    // An id the report does not define is refused. Ignoring it would quietly return all four
    // notes.
    custom.selectedCustomFilter = Reports::CustomFilter{"made_up", "Made up", {}};
    EXPECT_FALSE(count("Notes", query(custom)));

    ReportQueryItems grouped;
    grouped.groupedColumns = std::vector<SortableColumn>{
        SortableColumn("Kind", "Kind", *columnTypeFromRaw(2), {}, {}, SortOrderType::ascending)};
    // Ordered by kind the notes run a, a, b, b. A page of three therefore cuts the second group in
    // half: two records under a, one under b.
    auto first = page("Notes", 1, 3, query(grouped));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->groups.size(), 2u);
    EXPECT_EQ(first->groups[0].records.size(), 2u);
    EXPECT_EQ(first->groups[1].records.size(), 1u);
    // The range counts records and not groups, so the next page starts at record 4. It brings the
    // second b note in a group of its own, which merge() must join to the b group already there
    // instead of adding a third. The merged report also takes over that nothing more follows.
    auto rest = page("Notes", 4, 3, query(grouped));
    first->merge(*rest);
    ASSERT_EQ(first->groups.size(), 2u) << "the next page's first group joins the last one";
    EXPECT_EQ(first->groups[1].records.size(), 2u);
    EXPECT_FALSE(first->shouldLoadMore);

    ReportAPIConfiguration hiding;
    Column secret("Secret", "Secret", *columnTypeFromRaw(0), {}, true, true, ColumnAccessType::standard);
    secret.isHidden = true;
    hiding.columns = {secret};
    auto shown = page("Notes", 1, 50, hiding);
    ASSERT_TRUE(shown);
    EXPECT_EQ(column(*shown, "Secret"), std::vector<std::string>(4, "<none>"));
    EXPECT_TRUE(shown->column("Secret")->isHidden);
    EXPECT_EQ(column(*shown, "Title").size(), 4u);
}

// Kinds and amounts are chosen to be awkward: a repeated value, an empty one, one full of SQL
// characters, a capital letter, and an amount that is no number.
TEST_F(ReportRecordsTest, FilterValuesAndAggregatesComeFromTheRecordsInSQL) {
    addNote("one", "b", "10");
    addNote("two", "A", "2.5");
    addNote("three", "b", "");
    addNote("four", "'%_; DROP", "7.5");
    addNote("five", "", "x");
    // Asks for filter values and waits as page() does. from is the 1-based position of the first
    // value wanted, and all asks for the whole list.
    const auto options = [&](std::optional<std::string> field, std::optional<int> from, bool all) {
        std::optional<Result<std::vector<Reports::Filter>>> answer;
        backend->fetchFilterOptions(
            info("Notes"), field, from, std::nullopt, all,
            [&](Result<std::vector<Reports::Filter>> result) { answer = std::move(result); });
        pump();
        return std::move(*answer);
    };
    auto all = options(std::string(), std::nullopt, true);
    ASSERT_TRUE(all) << all.error()->localizedDescription();
    ASSERT_EQ(all->size(), 1u);
    std::vector<std::string> keys;
    for (const auto& value : all->front().values) keys.push_back(value.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"'%_; DROP", "A", "b"}))
        << "distinct, empty left out, collated";
    // Saturated means that no further values are left to load, which holds here because all of
    // them were asked for.
    EXPECT_EQ(all->front().isSaturated, std::optional<bool>(true));

    ReportQueryItems chosen;
    // The value contains a quote, wildcards and a semicolon. Exactly one record must match, so
    // none of these characters may act as SQL or as a pattern.
    chosen.selectedFilters = std::vector<Reports::Filter>{{"Kind", "Kind", {{"'%_; DROP", "'%_; DROP"}}}};
    EXPECT_EQ(count("Notes", query(chosen)).value(), 1) << "a value is matched as text";

    // The three values are ', A and b in order, so starting from the third leaves just "b".
    auto later = options(std::string("Kind"), 3, false);
    ASSERT_TRUE(later);
    ASSERT_EQ(later->front().values.size(), 1u) << "from the third value on";
    EXPECT_EQ(later->front().values[0].key, "b");
    EXPECT_FALSE(options(std::string("Title\" OR 1=1 --"), 1, false)) << "only the report's filters";

    std::optional<Result<std::vector<Reports::AggregateSummaryInfo>>> figures;
    backend->fetchAggregateSummaryInfo(component("Notes", ComponentType::report), {},
                                       [&](auto result) { figures = std::move(result); });
    pump();
    // Two checks in one: that an answer came at all, and that it is a success.
    ASSERT_TRUE(figures && *figures);
    ASSERT_EQ((*figures)->size(), 1u) << "number columns only";
    const auto& amount = (**figures)[0];
    EXPECT_EQ(amount.columnName, "Amount");
    // The amounts are 10, 2.5, "", 7.5 and x. Three of them are numbers, and 2.5 is the smallest;
    // compared as texts it would be "10".
    EXPECT_EQ(amount.minimum, "2.5") << "empty texts and texts that are no number are left out";
    // Each figure with as many decimals as the column's values show ("2.5": one).
    EXPECT_EQ(amount.maximum, "10.0");
    // The sum of 20 is divided by the three numbers and not by the five records: 20 / 3 = 6.67,
    // shown as 6.7 with one decimal.
    EXPECT_EQ(amount.average, "6.7");
    EXPECT_EQ(amount.total, "20.0");
    std::optional<Result<std::vector<Reports::AggregateSummaryInfo>>> filtered;
    backend->fetchAggregateSummaryInfo(component("Notes", ComponentType::report), query(chosen),
                                       [&](auto result) { filtered = std::move(result); });
    pump();
    ASSERT_TRUE(filtered && *filtered);
    EXPECT_EQ((**filtered)[0].total, "7.5") << "over the records the query matches";
}

TEST_F(ReportRecordsTest, InsertedRecordsAreListedAndOutliveTheBackend) {
    // Taken before the insert, so that the 301 further down can only be the seed plus the new
    // record.
    ASSERT_EQ(count("All_Work_Orders").value(), 300);
    auto id = backend->insertRecord(component("Add_Work_Order", ComponentType::form),
                                    {{"Technician", "Zed Quinn"}, {"Problem", "Gate motor hums"}});
    ASSERT_TRUE(id);
    ReportAPIConfiguration one;
    // With a record id the report is narrowed to that one record, so it stands at position 1
    // although it is the last one of the whole list.
    one.recordID = *id;
    auto found = page("All_Work_Orders", 1, 1, one);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->records.size(), 1u);
    EXPECT_EQ(column(*found, "Technician"), std::vector<std::string>{"Zed Quinn"});

    // Opens a new backend on the same data folder, as a restart of the application would. The
    // record must come from the file, and the seed must notice that it has already been written:
    // 301, and neither 300 nor 601.
    backend = std::make_shared<LocalBackend>(sample.path(), data.path());
    EXPECT_EQ(count("All_Work_Orders").value(), 301) << "kept in the data folder, and not seeded twice";
    // Without a sort, records come in the order they were added, so the new one follows the 300
    // seeded ones and is alone on its page.
    auto last = page("All_Work_Orders", 301, 50);
    ASSERT_TRUE(last);
    EXPECT_EQ(column(*last, "Problem"), std::vector<std::string>{"Gate motor hums"});
}

// Goes through the copy's states in order: not saved yet, so reading fails; saved; then read with
// the network off, while the normal fetch fails.
TEST_F(ReportRecordsTest, TheOfflineCopyIsReadOnlyOnceSavedAndWorksWithoutNetwork) {
    const auto report = component("All_Work_Orders", ComponentType::report);
    std::optional<std::string> failure;
    backend->fetchListReportFromOffline(report, std::nullopt).catch_([&](const Base::Error& e) {
        failure = e->localizedDescription();
    });
    pump();
    ASSERT_TRUE(failure);

    ASSERT_TRUE(backend->saveReportOffline(report));
    setNetworkAvailable(false);
    EXPECT_FALSE(page("All_Work_Orders", 1, 50)) << "the server is out of reach";
    std::optional<ListReport> offline;
    // Asks for the second page, from record 51 on. The copy has to hold the whole report, not just
    // a first page, to answer this and to give the total of 300.
    backend->fetchListReportFromOffline(report, OfflineReportQueryItem{std::nullopt, 51, 50})
        .then([&](const ListReport& read) { offline = read; });
    pump();
    // The network is put back before the ASSERT below, which leaves the test at once when it
    // fails.
    setNetworkAvailable(true);
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->records.size(), 50u);
    EXPECT_EQ(offline->totalRecords, 300) << "offline pages carry their total";
}

TEST_F(ReportRecordsTest, ADataBlockNamesTheFormOfItsRecordsAndTheFieldThatLinksBack) {
    // The document is written after the backend was built in SetUp(), so the backend has to find
    // reports when they are asked for and not from a list made at the start.
    std::ofstream(sample.path() / "apps/plexora_demo/field_service/reports/Visits.json") << R"({
      "linkName": "Visits", "displayName": "Visits", "form": "Note",
      "columns": [{"linkName": "Title", "displayName": "Title", "type": 0}],
      "dataBlock": {"form": "Add_Work_Order", "linkField": "Site"}
    })";
    auto visits = page("Visits", 1, 50);
    ASSERT_TRUE(visits) << visits.error()->localizedDescription();
    ASSERT_TRUE(visits->baseReport);
    // The report lists records of "Note", but its block names "Add_Work_Order". The block's own
    // form is the one that counts here.
    const auto& block = visits->baseReport->dataBlocks.at(0);
    EXPECT_EQ(block.linkFieldName, "Site");
    auto form = block.formComponent("plexora_demo", std::nullopt);
    ASSERT_TRUE(form);
    // The link name comes from the block, while the display name with spaces is looked up in the
    // application. The application's link name is not passed in the call either; it has to come
    // along with the block.
    EXPECT_EQ(form->linkName(), "Add_Work_Order");
    EXPECT_EQ(form->displayName(), "Add Work Order") << "the application's name for the form";
    EXPECT_EQ(form->appLinkName(), "field_service");
    EXPECT_EQ(form->workSpaceName(), "plexora_demo");
    EXPECT_EQ(form->type(), ComponentType::form);

    // A block that names no form has none to add with.
    auto notes = page("Notes", 1, 50);
    ASSERT_TRUE(notes);
    // A report without a "dataBlock" still has one block, since at(0) would throw otherwise. That
    // block just names no form and no link field.
    EXPECT_FALSE(notes->baseReport->dataBlocks.at(0).formComponent("plexora_demo", std::nullopt));
    EXPECT_FALSE(notes->baseReport->dataBlocks.at(0).linkFieldName);
}

// Each case is a document and a piece of text its error must contain. The error has to point at
// the place in the document, as in "rows[0].columns[0].padding.left", so that whoever wrote the
// report can find it.
TEST_F(ReportRecordsTest, BadReportDocumentsFailClearly) {
    // The rules tested: valid JSON; at least one column; link names without spaces; filters only
    // on columns the report has; a plain link field; padding given as an object, with sides that
    // are not negative.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not JSON"},
        {R"({"linkName": "R", "displayName": "R", "form": "F", "columns": []})", "columns"},
        {R"({"linkName": "R", "displayName": "R", "form": "F",
             "columns": [{"linkName": "a b", "displayName": "A"}]})",
         "plain link name"},
        {R"({"linkName": "R", "displayName": "R", "form": "F", "columns": [{"linkName": "a", "displayName": "A"}],
             "filters": [{"linkName": "b", "displayName": "B"}]})",
         "no column"},
        {R"({"linkName": "R", "displayName": "R", "form": "F", "columns": [{"linkName": "a", "displayName": "A"}],
             "dataBlock": {"form": "G", "linkField": "x=1&y"}})",
         "dataBlock.linkField"},
        {R"({"linkName": "R", "displayName": "R", "form": "F", "columns": [{"linkName": "a", "displayName": "A"}],
             "dataBlock": {"layout": {"rows": [{"columns": [{"padding": {"left": -4}, "elements": []}]}]}}})",
         "dataBlock.layout.rows[0].columns[0].padding.left"},
        {R"({"linkName": "R", "displayName": "R", "form": "F", "columns": [{"linkName": "a", "displayName": "A"}],
             "dataBlock": {"layout": {"rows": [{"columns": [{"padding": 8, "elements": []}]}]}}})",
         "dataBlock.layout.rows[0].columns[0].padding: an object"},
    };
    for (const auto& [document, expected] : cases) {
        SCOPED_TRACE(expected);
        auto decoded = Reports::ReportDefinition::decode(document);
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error()->localizedDescription().find(expected), std::string::npos)
            << decoded.error()->localizedDescription();
    }
    // A report's name is also its file's name, as with Notes and Notes.json. An unknown name, or
    // one with path steps in it, must give an error and no page.
    EXPECT_FALSE(page("No_Such_Report", 1, 50));
    EXPECT_FALSE(page("../../etc/passwd", 1, 50));
}

// A layout column keeps the room it asks for around its elements; sides it
// leaves out have none.
TEST_F(ReportRecordsTest, ALayoutColumnKeepsItsPadding) {
    auto decoded = Reports::ReportDefinition::decode(
        R"({"linkName": "R", "displayName": "R", "form": "F", "columns": [{"linkName": "a", "displayName": "A"}],
            "dataBlock": {"layout": {"rows": [{"columns": [
                {"padding": {"top": 6, "left": 12, "right": 40}, "elements": []},
                {"elements": []}]}]}}})");
    ASSERT_TRUE(decoded) << decoded.error()->localizedDescription();
    // This is a reference into the decoded result, as columns is below, so the result has to stay
    // alive until the last check.
    const auto& panel = decoded->dataBlock.panel;
    ASSERT_TRUE(panel);
    const auto& columns = panel->rows.at(0).columns;
    // The order is top, left, bottom, right: 6, 12, then 0 for the bottom the document leaves out,
    // then 40.
    EXPECT_EQ(columns.at(0).insets, (OMLKit::EdgeInsets{6, 12, 0, 40}));
    EXPECT_EQ(columns.at(1).insets, OMLKit::EdgeInsets{});
}

// A page's records hold each stored value as its column shows it (links,
// telephone numbers and files by the column's type, a text that is none of
// them as text), in the columns' order, without the values a record lacks or
// the report does not show, and a column named twice reads the same text in
// both places; pages that follow one another hold each record once.
TEST_F(ReportRecordsTest, APageHoldsEachStoredValueAsItsColumnShowsIt) {
    auto decoded = Reports::ReportDefinition::decode(
        R"({"linkName": "Typed", "displayName": "Typed", "form": "Typed_Form", "columns": [
            {"linkName": "Title", "displayName": "Title", "type": 0},
            {"linkName": "Mail", "displayName": "Mail", "type": 4},
            {"linkName": "Phone", "displayName": "Phone", "type": 13},
            {"linkName": "Site", "displayName": "Site", "type": 17},
            {"linkName": "Attachment", "displayName": "Attachment", "type": 11},
            {"linkName": "Photo", "displayName": "Photo", "type": 10}]})");
    ASSERT_TRUE(decoded) << decoded.error()->localizedDescription();
    auto definition = *decoded;
    // A definition built by hand may show a column twice.
    definition.columns.push_back(definition.columns.front());
    Reports::ReportRecordStore store({});
    const Reports::ReportRecordStore::Scope scope{"plexora_demo", "field_service"};
    const std::string longTitle(300, 't');
    // The records in turn: a fitting value for each type; texts that do not fit their column's
    // type; an empty value; a value under a name the report lacks; and a long text, which must
    // come back uncut.
    const std::vector<Reports::ReportRecordStore::Values> stored = {
        {{"Title", "Boiler service at the north depot"},
         {"Mail", "desk@example.com"},
         {"Phone", "+1 555 0100"},
         {"Site", "https://example.com/north"},
         {"Attachment", "https://files.example.com/docs/Report.PDF"},
         {"Photo", "https://files.example.com/p/roof.jpg"}},
        {{"Title", "Short"}, {"Mail", "not an address"}, {"Phone", "none"}, {"Site", "example.com"}},
        {{"Photo", ""}},
        {{"Title", "Shown"}, {"Hidden_Elsewhere", "never listed"}},
        {{"Title", longTitle}},
    };
    std::vector<std::string> ids;
    for (const auto& values : stored) {
        auto id = store.insert(scope, definition.formLinkName, values);
        ASSERT_TRUE(id) << id.error()->localizedDescription();
        ids.push_back(*id);
    }
    // Writes a value as its column's name, its kind and its content, so the expected lists below
    // can be read and compared as plain text. get() gives null for a kind the value does not hold.
    auto shown = [](const Reports::RecordValue& value) {
        std::string text = value.column->linkName + " ";
        if (const auto* plain = value.value.get<Reports::TextValue>()) return text + "text " + plain->text;
        if (const auto* link = value.value.get<Reports::LinkValue>())
            return text + "link " + link->title + " " + link->url;
        if (const auto* phone = value.value.get<Reports::PhoneNumberValue>())
            return text + "phone " + phone->displayText + " " + phone->telephoneURL.value_or("-");
        if (const auto* file = value.value.get<Reports::FileValue>())
            return text + "file " + file->fileName + " " + std::to_string(int(file->fileType)) + " " +
                   file->url;
        return text + "other";
    };
    std::vector<std::string> pageIDs;
    std::vector<std::vector<std::string>> records;
    std::vector<bool> more;
    // Pages of two starting at 1, 3 and 5 hold 2, 2 and 1 records, so only the last one says that
    // nothing more follows. Each page still gives the total of 5.
    for (int start = 1; start <= 5; start += 2) {
        auto page = store.fetch(scope, definition, {}, start, 2, true);
        ASSERT_TRUE(page) << page.error()->localizedDescription();
        EXPECT_EQ(page->totalRecords, 5);
        more.push_back(page->shouldLoadMore);
        for (const auto& record : page->records) {
            pageIDs.push_back(record.recordID);
            // The reference is used up before the next emplace_back, which may move the vector's
            // elements.
            auto& values = records.emplace_back();
            for (const auto& value : record.values) values.push_back(shown(value));
        }
    }
    // Equal to the ids in the order of insertion: no record is lost or repeated where one page
    // ends and the next begins.
    EXPECT_EQ(pageIDs, ids);
    EXPECT_EQ(more, (std::vector<bool>{true, true, false}));
    ASSERT_EQ(records.size(), 5u);
    // The column's type decides what is added: an address gets "mailto:", a phone number gets a
    // "tel:" link without its spaces while its text keeps them, and a file is named by the last
    // part of its URL.
    EXPECT_EQ(records[0], (std::vector<std::string>{
                              "Title text Boiler service at the north depot",
                              "Mail link desk@example.com mailto:desk@example.com",
                              "Phone phone +1 555 0100 tel:+15550100",
                              "Site link https://example.com/north https://example.com/north",
                              "Attachment file Report.PDF 3 https://files.example.com/docs/Report.PDF",
                              "Photo file roof.jpg 0 https://files.example.com/p/roof.jpg",
                              "Title text Boiler service at the north depot",
                          }));
    // None of these fit their type, not even "example.com", which has no scheme, so they are shown
    // as text. The attachment and the photo are missing from the list because the record never had
    // them.
    EXPECT_EQ(records[1],
              (std::vector<std::string>{"Title text Short", "Mail text not an address", "Phone text none",
                                        "Site text example.com", "Title text Short"}));
    // A stored empty value is listed, as an empty text. That sets it apart from a value that was
    // never stored, such as this record's title.
    EXPECT_EQ(records[2], (std::vector<std::string>{"Photo text "}));
    EXPECT_EQ(records[3], (std::vector<std::string>{"Title text Shown", "Title text Shown"}));
    EXPECT_EQ(records[4], (std::vector<std::string>{"Title text " + longTitle, "Title text " + longTitle}));
}

}  // namespace

// A large seed is written in parts: a write on another connection made while
// it runs lands between two parts, neither waiting for the whole seed nor
// failing as locked, and the seed still ends whole.
TEST_F(ReportRecordsTest, AWriteWhileALargeSeedRunsLandsBetweenItsPartsAndTheSeedEndsWhole) {
    // 8000 records of 20 columns make 160,000 values, enough for the seed to be still running when
    // the other connection writes.
    constexpr int records = 8000;
    std::string document =
        R"({"linkName": "Large", "displayName": "Large", "form": "Large_Form", "columns": [)";
    // Adds the columns F0 to F19, with a comma before each one but the first.
    for (int c = 0; c < 20; ++c)
        document += (c ? "," : "") + std::string(R"({"linkName": "F)") + std::to_string(c) +
                    R"(", "displayName": "F)" + std::to_string(c) + R"(", "type": 0})";
    document += R"(], "seed": {"count": )" + std::to_string(records) + R"(, "seed": 3}})";
    const auto definition = Reports::ReportDefinition::decode(document);
    ASSERT_TRUE(definition) << definition.error()->localizedDescription();
    const auto file = data.path() / "records.sqlite";
    const Reports::ReportRecordStore::Scope scope{"plexora_demo", "field_service"};
    Reports::ReportRecordStore seeding(file);
    // Another connection, as the form submissions' store is.
    Reports::ReportRecordStore writing(file);
    // Counts the seeded records over a read-only connection of its own, which sees only what has
    // been committed. While the file or its table does not exist yet, the open or the query fails
    // and the answer stays 0, which the waiting loop takes as "not begun".
    auto seededRecords = [&] {
        sqlite3* db = nullptr;
        int held = 0;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_exec(
                db, "SELECT count(*) FROM records WHERE form = 'Large_Form'",
                [](void* into, int, char** values, char**) {
                    *static_cast<int*>(into) = std::atoi(values[0]);
                    return 0;
                },
                &held, nullptr);
        }
        // Called whether or not the open worked, since SQLite may hand out a handle even on
        // failure. Closing a null handle does nothing.
        sqlite3_close(db);
        return held;
    };

    // seeded is written by the other thread without a lock, so it may be read only after join().
    // done is atomic because the loop below reads it while the seed runs.
    std::atomic<bool> done{false};
    std::optional<Result<Base::Unit>> seeded;
    std::thread seeder([&] {
        seeded = seeding.seedIfNeeded(scope, *definition);
        done = true;
    });
    // Under way once its first part is in (a seed of one piece shows nothing until it is done).
    while (!done && seededRecords() == 0) std::this_thread::yield();
    auto inserted = writing.insert(scope, "Note", {{"Title", "written while seeding"}});
    // Has to be read right after the insert and before join(), after which done is always true.
    const bool seedStillRunning = !done;
    // Joined before the first ASSERT: a failing one returns from the test, and destroying a thread
    // that is still joinable ends the whole process.
    seeder.join();

    ASSERT_TRUE(seeded && *seeded) << (seeded ? (*seeded).error()->localizedDescription() : "no answer");
    EXPECT_TRUE(inserted) << inserted.error()->localizedDescription();
    EXPECT_TRUE(seedStillRunning) << "the write waited for the whole seed";
    // The note went into another form, so this counts the seed alone, which must be complete in
    // spite of the write in between.
    EXPECT_EQ(seededRecords(), records);
    auto notes = writing.formRecords(scope, "Note");
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->size(), 1u);
    EXPECT_EQ(notes->front().values,
              (Reports::ReportRecordStore::Values{{"Title", "written while seeding"}}));
    // A failed lookup counts as false here, so it fails the check and does not go unnoticed.
    EXPECT_EQ(seeding.isSeeded(scope, *definition).valueOr(false), true);
}

namespace {

// A report over a form with a date, a date-time and a time column, in memory.
struct ClockRecords {
    Reports::ReportRecordStore store{{}};
    Reports::ReportRecordStore::Scope scope{"plexora_demo", "field_service"};
    Reports::ReportDefinition report = *Reports::ReportDefinition::decode(
        R"({"linkName": "Visits", "displayName": "Visits", "form": "Visit", "columns": [
            {"linkName": "Day", "displayName": "Day", "type": 16},
            {"linkName": "At", "displayName": "At", "type": 18},
            {"linkName": "Time", "displayName": "Time", "type": 19}]})");

    // Adds one record per text, each with a value in this column only. The three columns can then
    // be filled on their own and do not disturb each other's results.
    void add(const std::string& column, const std::vector<std::string>& texts) {
        for (const auto& text : texts)
            ASSERT_TRUE(store.insert(scope, report.formLinkName, {{column, text}}));
    }
    // Lists the column's texts in the order the configuration gives. Records that belong to the
    // other columns have no value here and are skipped, unlike in the fixture's column(), which
    // marks them. The limit of 100 is above what the tests add.
    std::vector<std::string> listed(const std::string& column, ReportAPIConfiguration configuration) {
        auto page = store.fetch(scope, report, configuration, 1, 100, false);
        EXPECT_TRUE(page) << page.error()->localizedDescription();
        std::vector<std::string> texts;
        if (!page) return texts;
        for (const auto& record : page->records)
            if (const auto* value = record.recordValue(column))
                texts.push_back(value->value.string(value->column, ReportViewType::listing, std::nullopt));
        return texts;
    }
};

// The device's time zone, given back to the system's when the test ends.
struct DeviceZone {
    explicit DeviceZone(const char* zone) { set(zone); }
    ~DeviceZone() { Foundation::TimeZone::setCurrent(std::nullopt); }
    static void set(const char* zone) { Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(zone)); }
};

// The type must be the one the report gives the column, since it is sent along with the sort.
ReportAPIConfiguration sortedBy(const std::string& column, int type) {
    Reports::ReportQueryItems items;
    items.sortedColumns = std::vector<SortableColumn>{
        SortableColumn(column, column, *columnTypeFromRaw(type), {}, {}, SortOrderType::ascending)};
    ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

// The condition has no values: the operators used with it, yesterday, today and tomorrow, take
// their day from the clock.
ReportAPIConfiguration searchedBy(const std::string& column, int type, int op) {
    Reports::ReportQueryItems items;
    items.searchedColumns = std::vector<SearchableColumn>{
        SearchableColumn(column, column, {}, *columnTypeFromRaw(type), {},
                         SearchCondition(*searchOperatorFromRaw(op), {}, SearchCondition::ValueType::applied),
                         std::nullopt, ColumnAccessType::standard)};
    ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

}  // namespace

// Dates, date-times and times order as the days and clock times they are,
// whatever the device's time zone, across the nights the clocks change (the
// hour that never comes, the hour that comes twice): as the wall clock reads.
TEST_F(ReportRecordsTest, DatesAndTimesOrderAsWhatTheyAreInEveryTimeZone) {
    ClockRecords records;
    // 02:30 on 8 March does not exist in New York, nor 01:30 on 29 March in London, and 01:30 on 1
    // November comes twice in New York. Turned into an instant there, 02:30 could land after
    // 03:00; read as written it stays between 01:59 and 03:00. "09:00 PM" is 21:00 and follows
    // 10:00:00, though as text it would come first.
    records.add("At", {"08-Mar-2026 03:00:00", "01-Nov-2026 01:30:00", "08-Mar-2026 01:59:00",
                       "08-Mar-2026 02:30:00", "01-Nov-2026 01:15:00", "29-Mar-2026 01:30:00",
                       "02-Mar-2026 09:00 PM", "02-Mar-2026 10:00:00"});
    // As texts, "01-Jan-2027" would come first; as days it is the last.
    records.add("Day", {"02-Apr-2026", "30-Mar-2026", "02-Mar-2026", "01-Jan-2027", "31-Dec-2025"});
    // 12:00 AM is midnight and comes first, while 12:00 PM is noon and falls between 09:30 AM and
    // 01:00 PM.
    records.add("Time", {"01:00 PM", "09:30 AM", "12:00 AM", "11:59 PM", "12:00 PM"});
    DeviceZone device("UTC");
    for (const char* zone : {"UTC", "America/New_York", "Europe/London", "Asia/Kolkata", "Pacific/Chatham"}) {
        SCOPED_TRACE(zone);
        // The records were stored once, before the first change of zone, so anything the store
        // keeps for sorting has to hold in the next zone too. Kolkata and Chatham are not whole
        // hours away from UTC.
        DeviceZone::set(zone);
        EXPECT_EQ(
            records.listed("At", sortedBy("At", 18)),
            (std::vector<std::string>{"02-Mar-2026 10:00:00", "02-Mar-2026 09:00 PM", "08-Mar-2026 01:59:00",
                                      "08-Mar-2026 02:30:00", "08-Mar-2026 03:00:00", "29-Mar-2026 01:30:00",
                                      "01-Nov-2026 01:15:00", "01-Nov-2026 01:30:00"}));
        EXPECT_EQ(records.listed("Day", sortedBy("Day", 16)),
                  (std::vector<std::string>{"31-Dec-2025", "02-Mar-2026", "30-Mar-2026", "02-Apr-2026",
                                            "01-Jan-2027"}));
        EXPECT_EQ(records.listed("Time", sortedBy("Time", 19)),
                  (std::vector<std::string>{"12:00 AM", "09:30 AM", "12:00 PM", "01:00 PM", "11:59 PM"}));
    }
}

// Yesterday, today and tomorrow are the device's calendar days, on the days
// its clock changes too (a 23-hour and a 25-hour day in New York).
TEST_F(ReportRecordsTest, TodayIsTheDevicesCalendarDayOnTheDaysItsClockChanges) {
    DeviceZone device("America/New_York");
    struct Case {
        const char* name;
        double now;  // seconds since 1970, UTC
        const char* yesterday;
        const char* today;
        const char* tomorrow;
    };
    // 23:30 local on each day: after the change, at the day's far end.
    for (const auto& c : {Case{"spring", 1773027000, "07-Mar-2026", "08-Mar-2026", "09-Mar-2026"},
                          Case{"autumn", 1793593800, "31-Oct-2026", "01-Nov-2026", "02-Nov-2026"}}) {
        SCOPED_TRACE(c.name);
        clock().setNow(c.now);
        ClockRecords records;
        const std::string today = c.today;
        // The times sit at the edges of the day. Counting 24 hours from midnight would go wrong
        // both ways: in spring it ends at 01:00 on the 9th and takes in tomorrow's 00:00:00, in
        // autumn it ends at 23:00 and loses today's 23:30.
        records.add("At", {today + " 00:15:00", today + " 23:30:00", std::string(c.yesterday) + " 23:59:59",
                           std::string(c.tomorrow) + " 00:00:00"});
        records.add("Day", {c.yesterday, c.today, c.tomorrow});
        EXPECT_EQ(records.listed("At", searchedBy("At", 18, 32)),
                  (std::vector<std::string>{today + " 00:15:00", today + " 23:30:00"}));
        EXPECT_EQ(records.listed("Day", searchedBy("Day", 16, 31)), (std::vector<std::string>{c.yesterday}));
        EXPECT_EQ(records.listed("Day", searchedBy("Day", 16, 32)), (std::vector<std::string>{c.today}));
        EXPECT_EQ(records.listed("Day", searchedBy("Day", 16, 33)), (std::vector<std::string>{c.tomorrow}));
    }
}

// The records a form writes through the backend keep the keys and folded
// texts of every column its reports order, group or search by from the first
// record on (a report over the form that cannot be read left out): the file
// holds them before any page of the report, and its first sorted page, which
// then makes none, is right.
TEST_F(ReportRecordsTest, RecordsAFormWritesAreKeyedForItsReportsBeforeAnyPage) {
    // The document breaks off in the middle and is for the same form. It must not stop the notes
    // below from being written, nor their keys from being made for the Notes report.
    std::ofstream(sample.path() / "apps/plexora_demo/field_service/reports/Broken_Notes.json")
        << R"({"linkName": "Broken_Notes", "form": "Note", "columns": [)";
    const std::vector<std::string> amounts{"12", "3", "-1", "250", "7"};
    for (std::size_t i = 0; i < amounts.size(); ++i)
        addNote("Note " + std::to_string(i), i % 2 ? "a" : "B", amounts[i]);
    const auto file = data.path() / LocalBackend::databaseFileName;
    // Runs a query on a read-only connection of its own and returns the first value as text.
    // "(none)" stands for no row or a null, and an SQLite error is returned as its message, so a
    // failing comparison shows the reason.
    auto firstOf = [&](const char* sql) {
        sqlite3* db = nullptr;
        std::string out = "(none)";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            out = sqlite3_errmsg(db);
        else if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The text was copied into out before this, because SQLite's pointer is valid only until
        // the statement is finalized.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    };
    // Each listed column of the form and how many records it keeps: the keys, then the folded texts.
    const std::pair<const char*, const char*> kept[] = {
        {R"sql(
            SELECT group_concat(column_name || ':' || kept, ' ') FROM (
                SELECT k.column_name, count(c.seq) AS kept FROM keyed_columns k
                LEFT JOIN column_keys c ON c.keyed = k.id WHERE k.form = 'Note'
                GROUP BY k.id ORDER BY k.column_name))sql",
         "Amount:5 Kind:5 Secret:5 Title:5"},
        {R"sql(
            SELECT group_concat(column_name || ':' || kept, ' ') FROM (
                SELECT s.column_name, count(f.seq) AS kept FROM searched_columns s
                LEFT JOIN value_folds f ON f.searched = s.id WHERE s.form = 'Note'
                GROUP BY s.id ORDER BY s.column_name))sql",
         "Kind:5 Secret:5 Title:5"},
    };
    for (const auto& [sql, expected] : kept) EXPECT_EQ(firstOf(sql), expected) << sql;
    // No record is left waiting for its keys.
    EXPECT_EQ(firstOf("SELECT count(*) FROM keys_to_make"), "0");
    // Read before the page is fetched, to be compared afterwards: an equal count shows that the
    // sorted page added no keys.
    const std::string keysBefore = firstOf("SELECT count(*) FROM column_keys");
    auto sorted = page("Notes", 1, 50, sortedBy("Amount", 5));
    ASSERT_TRUE(sorted) << sorted.error()->localizedDescription();
    // The amounts in order are -1, 3, 7, 12, 250, which are notes 2, 1, 4, 0, 3. As texts, 12 and
    // 250 would come before 3.
    EXPECT_EQ(column(*sorted, "Title"),
              (std::vector<std::string>{"Note 2", "Note 1", "Note 4", "Note 0", "Note 3"}));
    EXPECT_EQ(firstOf("SELECT count(*) FROM column_keys"), keysBefore);
}
