// The local backend's markup pages: the server copy with its checksum, the
// copy a caching fetch keeps, the elements' data and functions, and the
// names it refuses.

#include "BuildPaths.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace pageservicetest {
namespace {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

// Gives each test a temporary folder with two halves: sample, which holds one application demo/crm
// with a single page Home and plays the server, and data, where the backend keeps its own files.
// Tests may rewrite the sample page or switch the network off, since both are set up anew for the
// next test.
class PageServiceTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests that run at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("plx-pages-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id would bring in old cached
        // pages.
        fs::remove_all(root);
        const auto pages = root / "sample" / "apps" / "demo" / "crm" / "pages";
        // An ofstream creates no folders, so these must exist before the page files are written.
        fs::create_directories(pages);
        fs::create_directories(root / "data");
        write(pages / "Home.xml", kHome);
        // Kinds 0 to 3 are the ones the function test expects answers for, and 9 is there to match
        // none of them. The entry "other" is known but not asked for, which shows that external
        // data is filtered by the request.
        write(pages / "Home.json", R"({
            "externalData": {"total": "42", "other": "7"},
            "functions": {
                "greet": {"kind": 0, "message": "Hello"},
                "close": {"kind": 1, "message": "Closed", "url": "#Report:All", "window": "same window"},
                "titled": {"kind": 2, "title": "Done", "message": "All sent"},
                "open": {"kind": 3, "url": "#Form:Add", "window": "iframe", "iframeName": "side"},
                "odd": {"kind": 9}
            }})");
        backend = std::make_shared<LocalBackend>(root / "sample", root / "data");
    }
    void TearDown() override {
        // The backend is let go before the folder it works on is removed.
        backend.reset();
        fs::remove_all(root);
        setNetworkAvailable(true);
        RuntimeFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when this
    // returns. An existing file is replaced, which is how a test changes a page.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    static Reports::PageInfo page(std::string linkName = "Home") {
        return {std::string("demo"), std::string("crm"), std::move(linkName), std::nullopt, std::nullopt};
    }
    // Runs a call and hands back what its handler received. The handler refers to locals of this
    // function, so the call must answer before it returns; a later answer would write to variables
    // that are gone. The count catches a handler called twice or not at all, and in the latter
    // case the result is empty. T can't be deduced from the lambda and has to be named by the
    // caller.
    template <class T, class Call>
    static std::optional<Result<T>> answer(Call call) {
        std::optional<Result<T>> result;
        int calls = 0;
        call([&](Result<T> r) {
            ++calls;
            result.emplace(std::move(r));
        });
        EXPECT_EQ(calls, 1);
        return result;
    }
    // The cache flag says whether the fetch also keeps a copy for cached() to find.
    std::optional<Result<PageMarkup>> server(const Reports::PageInfo& info, bool cache) {
        return answer<PageMarkup>([&](auto handler) { backend->fetchPage(info, cache, std::move(handler)); });
    }
    std::optional<Result<PageMarkup>> cached(const Reports::PageInfo& info) {
        return answer<PageMarkup>(
            [&](auto handler) { backend->fetchPageFromCache(info, std::move(handler)); });
    }

    // The pieces join into one line without breaks, and tests compare it byte for byte. The
    // element total sits inside the panel p1, so the two can be asked for separately by id.
    static constexpr const char* kHome =
        R"(<page><row id="r1"><column><panel id="p1" componentId="c1"><panelRow><panelColumn id="pc1">)"
        R"(<element type="Text" id="total" value="one"/></panelColumn></panelRow></panel></column></row></page>)";
    fs::path root;
    std::shared_ptr<LocalBackend> backend;
};

TEST_F(PageServiceTest, TheServerCopyCarriesAChecksumAndOnlyACachingFetchKeepsIt) {
    EXPECT_FALSE(cached(page())->hasValue()) << "nothing is kept before a caching fetch";
    const auto plain = server(page(), false);
    ASSERT_TRUE(plain && plain->hasValue());
    EXPECT_EQ((*plain)->markup, kHome);
    ASSERT_TRUE((*plain)->checkSum);
    // 32 bytes at two hex digits each make 64 characters.
    EXPECT_EQ((*plain)->checkSum->size(), 64u) << "a SHA-256 digest in hex";
    EXPECT_FALSE(cached(page())->hasValue()) << "a fetch without caching keeps nothing";

    ASSERT_TRUE(server(page(), true)->hasValue());
    const auto kept = cached(page());
    ASSERT_TRUE(kept && kept->hasValue());
    // The first star opens the optional and the second the Result, so whole pages are compared,
    // checksum included.
    EXPECT_EQ(**kept, **plain);

    // A changed page has another checksum; the kept copy stays until the next caching fetch.
    write(root / "sample" / "apps" / "demo" / "crm" / "pages" / "Home.xml", std::string(kHome) + " ");
    // One added space is enough to change the checksum. Caching is off here, so the kept copy is
    // not replaced.
    const auto changed = server(page(), false);
    EXPECT_NE((*changed)->checkSum, (*plain)->checkSum);
    EXPECT_EQ((*cached(page()))->checkSum, (*plain)->checkSum);

    setNetworkAvailable(false);
    EXPECT_FALSE(server(page(), true)->hasValue()) << "offline, the server fails";
    EXPECT_TRUE(cached(page())->hasValue()) << "offline, the kept copy still reads";
}

TEST_F(PageServiceTest, NamesThatAreNotPlainFindNothing) {
    // Caching is asked for, so a name wrongly accepted would also leave a copy that the cached
    // read would find.
    for (const auto& linkName : {"No_Such_Page", "../Home", "Home/..", ""}) {
        SCOPED_TRACE(linkName);
        EXPECT_FALSE(server(page(linkName), true)->hasValue());
        EXPECT_FALSE(cached(page(linkName))->hasValue());
    }
    // Here the page name is fine and the owner is the part that climbs.
    Reports::PageInfo climbing{std::string(".."), std::string("crm"), "Home", std::nullopt, std::nullopt};
    EXPECT_FALSE(server(climbing, true)->hasValue());
    EXPECT_FALSE(fs::exists(root / "page_cache")) << "nothing is written outside the data folder";
    const auto image = answer<std::vector<std::uint8_t>>(
        [&](auto handler) { backend->downloadPageImage("../Home.xml", page(), std::move(handler)); });
    EXPECT_FALSE(image->hasValue());
}

TEST_F(PageServiceTest, ElementsGetTheirDataTheirMarkupAndTheirFunctionsAnswers) {
    const auto data = answer<std::map<std::string, std::string>>([&](auto handler) {
        backend->fetchExternalData({"total", "missing"}, page(), std::move(handler));
    });
    ASSERT_TRUE(data->hasValue());
    // Of the two names asked, missing has no entry, and other has one but was not asked for, which
    // leaves total alone. The extra parentheses keep the commas from splitting the macro's
    // arguments.
    EXPECT_EQ(**data, (std::map<std::string, std::string>{{"total", "42"}}))
        << "only what was asked and known";

    const auto markup = answer<std::map<std::string, std::string>>([&](auto handler) {
        backend->fetchUpdatedOML({"total", "p1", "missing"}, page(), std::move(handler));
    });
    ASSERT_TRUE(markup->hasValue());
    // Three ids are asked for and two found; the unknown one is left out and does not fail the
    // call.
    ASSERT_EQ((*markup)->size(), 2u);
    EXPECT_EQ((*markup)->at("total"), R"(<element type="Text" id="total" value="one"/>)");
    // Searching backwards from position 0 can only match at the start, so this tests a prefix.
    EXPECT_EQ((*markup)->at("p1").rfind("<panel id=\"p1\"", 0), 0u);

    using Kind = ExecuteFuctionResult::Kind;
    // An empty expected value means that the call has to fail.
    struct Case {
        const char* name;
        std::optional<ExecuteFuctionResult> expected;
    };
    // The values are kind, title, message and task. The function close names no iframe in the
    // JSON, and its task is expected to hold an empty text there.
    const Case cases[] = {
        {"greet", ExecuteFuctionResult{Kind::message, std::nullopt, "Hello", std::nullopt}},
        {"close", ExecuteFuctionResult{Kind::messageThenOpenUrl, std::nullopt, "Closed",
                                       ExecuteFuctionResult::Task{"#Report:All", "same window", ""}}},
        {"titled", ExecuteFuctionResult{Kind::titledMessage, "Done", "All sent", std::nullopt}},
        {"open", ExecuteFuctionResult{Kind::openUrl, std::nullopt, std::nullopt,
                                      ExecuteFuctionResult::Task{"#Form:Add", "iframe", "side"}}},
        {"odd", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = answer<ExecuteFuctionResult>(
            [&](auto handler) { backend->executeFunction(c.name, page(), std::move(handler)); });
        // Stops the test on a mismatch, so the result is opened below only when it holds a value.
        ASSERT_EQ(result->hasValue(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(**result, *c.expected);
        }
    }

    setNetworkAvailable(false);
    // The same name was answered above while online, so the failure comes from the network switch
    // alone.
    EXPECT_FALSE((answer<std::map<std::string, std::string>>([&](auto handler) {
                      backend->fetchExternalData({"total"}, page(), std::move(handler));
                  })->hasValue()));
}

TEST_F(PageServiceTest, TheSampleApplicationServesItsDashboard) {
    // Uses the sample application from the build's resources instead of the fixture's small one,
    // but still keeps its data in the temporary folder.
    LocalBackend sample(fs::path(plx::build::resourcesDir()) / "sample-app", root / "data");
    Reports::PageInfo dashboard{std::string("plexora_demo"), std::string("field_service"), "Dashboard",
                                std::nullopt, std::nullopt};
    std::optional<Result<PageMarkup>> result;
    sample.fetchPage(dashboard, true, [&](Result<PageMarkup> r) { result.emplace(std::move(r)); });
    ASSERT_TRUE(result && result->hasValue());
    EXPECT_EQ((*result)->markup.rfind("<page", 0), 0u);
}

// A service that knows no markup pages says so rather than answering nothing.
TEST_F(PageServiceTest, AServiceWithoutMarkupPagesFailsEveryCall) {
    // Overrides fetchHTML alone, so the calls below reach the base class's own versions. Those
    // must still call the handler exactly once, with a failure, as answer() checks the count.
    class HtmlOnly final : public KQPageAPIService {
    public:
        void fetchHTML(const Reports::PageInfo&, CompletionHandler<std::string> handler) override {
            handler(std::string());
        }
    } service;
    EXPECT_FALSE(
        answer<PageMarkup>([&](auto h) { service.fetchPage(page(), true, std::move(h)); })->hasValue());
    EXPECT_FALSE(
        answer<PageMarkup>([&](auto h) { service.fetchPageFromCache(page(), std::move(h)); })->hasValue());
    EXPECT_FALSE(answer<ExecuteFuctionResult>([&](auto h) {
                     service.executeFunction("x", page(), std::move(h));
                 })->hasValue());
}

}  // namespace
}  // namespace pageservicetest
