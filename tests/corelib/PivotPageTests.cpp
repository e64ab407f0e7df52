// The local backend's pivots: the page a pivot's address serves sums up the
// records of the report it names (rows, split columns, totals; text that is
// no number adds nothing), its texts escaped; the page is served on the
// loopback address to GET alone, other paths unanswered; a pivot without a
// document, over a column its report lacks, or asked for offline, fails. A
// report listing the records another seeds lists them when opened first.

#include "BuildPaths.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "support/OtherProgramsLock.h"
#include "support/RuntimeFixture.h"

#include "Foundation/RunLoop.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/SQLiteStatement.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pivot_page_tests {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

// Six records, sites and costs taken in turn: A 10.5, B "n/a", A 2, A 10.5,
// B "n/a", A 2.
const char* costs = R"({
  "linkName": "Pivot_Costs", "displayName": "Pivot Costs", "form": "Pivot_Cost",
  "columns": [
    {"linkName": "Site", "displayName": "Site", "type": 0},
    {"linkName": "Kind", "displayName": "Kind", "type": 0},
    {"linkName": "Cost", "displayName": "Cost", "type": 0}
  ],
  "seed": {"count": 6, "seed": 1, "values": {
    "Site": {"cycle": ["A", "B", "A"]},
    "Kind": {"cycle": ["x", "y"]},
    "Cost": {"cycle": ["10.5", "n/a", "2"]}}}
})";

// The status line and body of a request on the loopback port of `url`.
std::pair<std::string, std::string> request(const std::string& url, const std::string& method = "GET",
                                            std::string path = {}) {
    const auto portAt = url.find(':', 7) + 1;
    const auto slash = url.find('/', portAt);
    const int port = std::stoi(url.substr(portAt, slash - portAt));
    if (path.empty()) path = url.substr(slash);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {};
    }
    // The blank line ends the request, which has no body even for POST. MSG_NOSIGNAL turns a
    // connection the server has already closed into a failed send instead of a SIGPIPE that would
    // end the test program.
    const std::string ask = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    (void)!::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL);
    std::string reply;
    std::array<char, 4096> buffer{};
    // Reads until the server closes the connection (0) or an error comes (-1). Content-Length is
    // not looked at, so a server that kept the connection open after its reply would leave this
    // loop waiting.
    for (ssize_t got; (got = ::recv(fd, buffer.data(), buffer.size(), 0)) > 0;)
        reply.append(buffer.data(), static_cast<std::size_t>(got));
    ::close(fd);
    // A reply without a blank line gives an empty body, and one without a line end is returned
    // whole as the status.
    const auto split = reply.find("\r\n\r\n");
    return {reply.substr(0, reply.find("\r\n")), split == std::string::npos ? "" : reply.substr(split + 4)};
}

class PivotPageTest : public RuntimeFixture {
protected:
    // A test works on its own copy of the sample resources, since it writes pivots and a report
    // among them, and on an empty data folder. The test's name and the process id in the folder's
    // name keep tests run at the same time apart.
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = fs::temp_directory_path() /
                 ("plx-pivot-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data");
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", m_root / "sample",
                 fs::copy_options::recursive);
        std::ofstream(app() / "reports/Pivot_Costs.json") << costs;
        backend = std::make_shared<LocalBackend>(m_root / "sample", m_root / "data");
    }
    // The backend goes first, so that its store is not in use while the folder is removed. The
    // network flag is process-wide, and a test may have left it off.
    void TearDown() override {
        backend.reset();
        ServiceLocator::reset();
        setNetworkAvailable(true);
        fs::remove_all(m_root);
        RuntimeFixture::TearDown();
    }
    fs::path app() const { return m_root / "sample/apps/plexora_demo/field_service"; }
    // Opening the stream empties the file, so a second call replaces the first document, and the
    // temporary stream closes it before the backend is asked to read it.
    void pivotDocument(const std::string& json) { std::ofstream(app() / "pivots/Cost_Pivot.json") << json; }

    // Asks for the pivot's address and runs the loop with pump() so that the callback can come.
    // The callback writes into a local, so it must have run before this returns. A call left
    // unanswered fails the test and gives an empty address.
    Result<std::string> address(ComponentType type = ComponentType::pivotTable,
                                const std::string& linkName = "Cost_Pivot") {
        Reports::ReportInfo report;
        report.appOwner = "plexora_demo";
        report.appLinkName = "field_service";
        report.linkName = linkName;
        report.type = type;
        std::optional<Result<std::string>> answer;
        backend->fetchPivotUrl(report, [&](Result<std::string> result) { answer = std::move(result); });
        pump();
        EXPECT_TRUE(answer.has_value());
        return answer ? std::move(*answer) : Result<std::string>(std::string());
    }

    fs::path dataFolder() const { return m_root / "data"; }
    fs::path sampleFolder() const { return m_root / "sample"; }

    std::shared_ptr<LocalBackend> backend;

private:
    fs::path m_root;
};

// Site and cost repeat after three records, kind after two, so A gets 10.5 + 2 under x (records 0
// and 2) and 10.5 + 2 under y (records 3 and 5): 12.50 twice, 25.00 for the row. B has "n/a" in
// both its records, so its row stays and reads 0.00.
TEST_F(PivotPageTest, TheTableSumsEachRowAndSplitAndLeavesTextThatIsNoNumberOut) {
    pivotDocument(R"({"title": "Cost <by> site & kind", "report": "Pivot_Costs", "rows": "Site",
                      "columns": "Kind", "value": "Cost"})");
    const auto url = address();
    ASSERT_TRUE(url) << url.error()->localizedDescription();
    ASSERT_EQ(url->rfind("http://127.0.0.1:", 0), 0u) << *url;
    const auto [status, page] = request(*url);
    EXPECT_EQ(status, "HTTP/1.1 200 OK");
    // Records: 0 A x 10.5, 1 B y n/a, 2 A x 2, 3 A y 10.5, 4 B x n/a, 5 A y 2.
    EXPECT_NE(page.find("<tr><td>A</td><td>12.50</td><td>12.50</td><td>25.00</td></tr>"), std::string::npos)
        << page;
    EXPECT_NE(page.find("<tr><td>B</td><td>0.00</td><td>0.00</td><td>0.00</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<td>Total</td><td>12.50</td><td>12.50</td><td>25.00</td>"), std::string::npos);
    EXPECT_NE(page.find("Cost &lt;by&gt; site &amp; kind"), std::string::npos);
    EXPECT_EQ(page.find("<by>"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
}

// A store another program holds locked: the pivot's records are waited for off
// the main thread, the page made once the lock is let go; held on, it fails as
// the store in use with the store's own words, which the pivot's screen tells
// (a resource of the device with its reason), never a bare failure.
TEST_F(PivotPageTest, AStoreAnotherProgramHoldsIsWaitedForAndSaidAsInUse) {
    using namespace std::chrono_literals;
    pivotDocument(R"({"title": "Visits", "report": "Pivot_Costs", "rows": "Site"})");
    // A page made while nothing holds the store shows that the pivot itself is in order, so a
    // failure below comes from the lock.
    ASSERT_TRUE(address()) << "no page while the store is free";
    for (const bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "let go while it is waited for" : "held on");
        // The weak pointer shows whether something else, such as a callback still queued, keeps
        // the backend and its store open once the test has dropped it.
        std::weak_ptr<LocalBackend> gone = backend;
        backend.reset();
        ASSERT_TRUE(gone.expired()) << "the store is still open";
        // The first case lets the lock go while the loop below still waits its 20; the second
        // holds it for 120, so its answer has to come with the lock still held.
        plx::test::OtherProgramsLock lock(dataFolder() / LocalBackend::databaseFileName, letGo ? 1.0 : 120);
        ASSERT_TRUE(lock.holds()) << "no other program holds the store";
        // The new backend on the same folders is made after the lock is taken, so it meets the
        // lock from its first use of the store.
        backend = std::make_shared<LocalBackend>(sampleFolder(), dataFolder());
        Reports::ReportInfo report;
        report.appOwner = "plexora_demo";
        report.appLinkName = "field_service";
        report.linkName = "Cost_Pivot";
        report.type = ComponentType::pivotChart;
        std::optional<Result<std::string>> answer;
        const auto waitsBefore = mainThreadStoreWaits();
        backend->fetchPivotUrl(report, [&](Result<std::string> result) { answer = std::move(result); });
        // The page is made off the main thread, so the main loop is run until the answer has come,
        // up to 20, for the callback to be delivered.
        Foundation::RunLoop::main().runUntil([&] { return answer.has_value(); }, 20);
        EXPECT_EQ(mainThreadStoreWaits(), waitsBefore) << "the main thread waited for the lock";
        ASSERT_TRUE(answer) << "never answered";
        if (letGo) {
            ASSERT_TRUE(*answer) << answer->error()->localizedDescription();
            EXPECT_EQ(request(**answer).first, "HTTP/1.1 200 OK");
            continue;
        }
        ASSERT_FALSE(*answer);
        const auto* inUse = Base::errorAs<PlexoraError::CommonError>(answer->error());
        ASSERT_TRUE(inUse) << answer->error()->localizedDescription();
        EXPECT_EQ(inUse->errorCase(), PlexoraError::CommonError::Case::client);
        EXPECT_NE(answer->error()->localizedDescription().find(sqliteBusyMessage), std::string::npos)
            << answer->error()->localizedDescription();
    }
}

// With no "value" in the document a row's amount is its count of records. The widths are shares of
// the largest row, not of the total: A's 4/4 is 100%, where 4/6 would be 66.67%.
TEST_F(PivotPageTest, TheChartDrawsABarPerRowAgainstTheLargestAndCountsWithoutAValue) {
    pivotDocument(R"({"title": "Visits", "report": "Pivot_Costs", "rows": "Site"})");
    const auto url = address(ComponentType::pivotChart);
    ASSERT_TRUE(url);
    const auto page = request(*url).second;
    // Four records at A, two at B: the widest bar is A's, B's is half of it.
    EXPECT_NE(page.find("<span class=\"label\">A</span><span class=\"track\"><span style=\"width:100.00%"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<span class=\"label\">B</span><span class=\"track\"><span style=\"width:50.00%"),
              std::string::npos);
    EXPECT_NE(page.find("<span class=\"amount\">4</span>"), std::string::npos);
    EXPECT_NE(page.find("Number of records by Site"), std::string::npos);
    EXPECT_EQ(page.find("<table"), std::string::npos);
}

TEST_F(PivotPageTest, OnlyAPublishedPageIsServedAndOnlyToGet) {
    pivotDocument(R"({"title": "T", "report": "Pivot_Costs", "rows": "Site"})");
    const auto first = address();
    const auto second = address();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);  // each page its own unguessable name
    EXPECT_EQ(request(*first).first, "HTTP/1.1 200 OK");
    EXPECT_EQ(request(*first, "GET", "/pivots/").first, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(request(*first, "GET", "/pivots/../reports/Pivot_Costs.json").first, "HTTP/1.1 404 Not Found");
    // request() fills in the page's own path, so this POST differs from the GET that succeeded by
    // its method alone, and it gets 405, not 404.
    EXPECT_EQ(request(*first, "POST").first, "HTTP/1.1 405 Method Not Allowed");
}

TEST_F(PivotPageTest, APivotThatCannotBeMadeFailsWithItsReason) {
    struct Case {
        const char* name;
        const char* document;  // none: no document
        const char* says;
    };
    const Case cases[] = {
        {"no document", nullptr, "was not found"},
        {"not JSON", "{", "Cost_Pivot.json"},
        {"no rows", R"({"report": "Pivot_Costs"})", "rows"},
        {"a column the report lacks", R"({"report": "Pivot_Costs", "rows": "Region"})",
         "no column \"Region\""},
        {"a report that is missing", R"({"report": "Nowhere", "rows": "Site"})", "Nowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's document, so that a case with a null document really has
        // none.
        fs::remove(app() / "pivots/Cost_Pivot.json");
        if (c.document) pivotDocument(c.document);
        const auto url = address();
        ASSERT_FALSE(url);
        EXPECT_NE(url.error()->localizedDescription().find(c.says), std::string::npos)
            << url.error()->localizedDescription();
    }
    // The link name becomes part of a file's path, so one that climbs out of its folder and back
    // in is refused.
    EXPECT_FALSE(address(ComponentType::pivotTable, "../pivots/Revenue_Table"));
    // A sound document is put back, so that being offline is the one reason left for the last
    // failure.
    pivotDocument(R"({"report": "Pivot_Costs", "rows": "Site"})");
    setNetworkAvailable(false);
    EXPECT_FALSE(address());
}

TEST_F(PivotPageTest, AReportOverAnotherReportsRecordsListsThemWhenOpenedFirst) {
    Reports::ReportInfo sheet;
    sheet.appOwner = "plexora_demo";
    sheet.appLinkName = "field_service";
    sheet.linkName = "Work_Order_Sheet";
    sheet.type = ComponentType::spreadsheetReport;
    std::optional<Result<int>> count;
    // The data folder is new, so no other report was opened before this count: the records have to
    // be seeded by way of the report this sheet takes them from.
    backend->fetchTotalRecordsCount(sheet, ReportAPIConfiguration{},
                                    [&](Result<int> result) { count = std::move(result); });
    pump();
    ASSERT_TRUE(count && *count);
    EXPECT_EQ(**count, 300);  // All Work Orders' seed
}

}  // namespace pivot_page_tests
