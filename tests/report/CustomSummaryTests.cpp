// A report whose records show as custom summaries: the record detail page
// downloads the record's rendered document once per load of the report,
// purifies it and shows it under its caption; the indicator turns until the
// document has loaded, and a document that cannot be had or purified stops
// it and says why instead of turning for ever.

#include "Calendar/CalendarInteractor.h"
#include "Maps/MapsInteractor.h"
#include "Report/Actions/ReportActionRouter.h"
#include "Report/CustomSummary.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/DetailView/DetailViewRouter.h"
#include "Report/DetailView/DetailViewSummaryController.h"
#include "Report/DetailView/SummaryLayouts/CustomSummaryDataSource.h"
#include "Report/DetailView/SummaryLayouts/CustomSummaryStore.h"
#include "Report/DetailView/SummaryLayouts/CustomSummaryViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewRouter.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "ReportTestSupport.h"
#include "support/Browser.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "WebKit/FakeWebEngine.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPageViewController.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace customsummarytest {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;

// The fake engine's sanitiser page answers the text it was given, as a
// purifier that keeps everything would; the page it made last is the
// sanitiser's (made when the document arrives).
void purifyLastPage(WebKit::FakeWebEngine& engine) {
    // The pointer is borrowed from the engine and means whichever page was made most recently, so
    // call this right after the step that brings in the document. A page made in between would be
    // taken for the sanitiser's.
    auto* page = engine.lastPage();
    // A failed ASSERT in a void helper leaves only the helper; the calling test runs on and fails
    // at its own next check.
    ASSERT_TRUE(page);
    // The script is a call with one JSON string as its argument, and cutting off the prefix and
    // the closing bracket leaves that string. For pageSanitizer.sanitize("<p>a</p>") the sizes are
    // 34 - 23 - 1 = 10, the eight characters and their two quotes. The prefix is removed by length
    // and not compared, so a change to the call's wording has to be made here too.
    page->setEvaluator([](const std::string& script) -> Base::Expected<WebKit::JSValue, Base::Error> {
        const std::string prefix = "pageSanitizer.sanitize(";
        return WebKit::JSValue::fromJSON(script.substr(prefix.size(), script.size() - prefix.size() - 1));
    });
    // The evaluator is set before the load ends, so a script that is run as soon as the page has
    // loaded already finds its answer.
    page->finishLoad(1);
}

// Gives the first page, in the engine's order, whose markup contains the text, or null when there
// is none. Pages that were given no markup, such as one showing a PDF, are passed over. Tests use
// a null result to prove that a document has not reached a web view yet.
WebKit::FakeWebPage* pageShowing(WebKit::FakeWebEngine& engine, const std::string& text) {
    for (auto* page : engine.pages()) {
        if (page->html() && page->html()->find(text) != std::string::npos) return page;
    }
    return nullptr;
}

// --- Through the record detail screen, over the local backend ---------------------------------

const char* summaryReport = R"({
  "linkName": "Notes", "displayName": "Notes", "form": "Note", "customSummary": true,
  "columns": [{"linkName": "Title", "displayName": "Title", "type": 0}],
  "dataBlock": {"menus": {"tap": [{"kind": "viewRecord"}]}}
})";

// Runs the whole path from the report's list to the record detail page over a private copy of the
// sample application. The copy gains one report file and three records, so the tests can write
// freely without touching the shared resources.
class CustomSummaryDetailTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine = std::make_shared<WebKit::FakeWebEngine>();
        scopedEngine.emplace(engine);
        RR::setNetworkAvailable(true);
        // The process number keeps test programs that run at the same time apart. Tests within one
        // process get the same name, so whatever an interrupted run left there is removed before
        // the copy is made.
        m_folder = fs::temp_directory_path() / ("plx-custom-summary-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", m_folder / "sample",
                 fs::copy_options::recursive);
        // The stream is a temporary that closes at the end of this statement, so the report is
        // completely on disk before the backend is asked for. Opening a file creates no folders:
        // the reports folder has to come with the copied sample.
        std::ofstream(m_folder / "sample/apps/plexora_demo/field_service/reports/Notes.json")
            << summaryReport;
        // The folders are set before the default backend is requested, so that the backend
        // installed below works on the copy and keeps its data beside it.
        RR::ServiceLocator::setDefaultBackendFolders(m_folder / "sample", m_folder / "data");
        backend = RR::ServiceLocator::defaultBackend();
        RR::ServiceLocator::setBackend(backend);
        // The form's link name has to equal the "form" entry of the report's JSON, or the inserted
        // records would not be rows of that report.
        const RR::Component form(RR::Application::minimal("plexora_demo", "field_service"), "Note", "Note",
                                 RR::ComponentType::form, false, {}, std::nullopt, std::nullopt,
                                 std::nullopt);
        // Three records give the caption its "1 of 3". The first title carries markup on purpose,
        // to show that a value is escaped on its way into the document. Insertion order matters
        // too: the tests expect this title in the first row and "Valve" on the next page.
        for (const char* title : {"Pump <b>check</b>", "Valve", "Filter"})
            ASSERT_TRUE(backend->insertRecord(form, {{"Title", title}}));
    }
    void TearDown() override {
        // The screens are released before the backend and the engine they work with, and the
        // folder is deleted only after this fixture has let go of the backend. Left to the
        // destructor, these members would outlive the runtime that the base class takes down.
        driver.reset();
        listing.reset();
        RR::ServiceLocator::reset();
        backend.reset();
        scopedEngine.reset();
        fs::remove_all(m_folder);
        RuntimeFixture::TearDown();
    }

    // Builds the list screen, taps its first row and returns what is then on top of the navigation
    // stack. The result is null if the list could not be made or if the tap led to some other
    // screen, so callers have to check it.
    std::shared_ptr<DetailViewController> openFirstNote() {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component =
            RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Notes", "Notes",
                          RR::ComponentType::report, false, {}, std::nullopt, std::nullopt, std::nullopt);
        listing =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        // EXPECT with an explicit return stands here because ASSERT can only be used in functions
        // that return void.
        EXPECT_TRUE(listing);
        if (!listing) return nullptr;
        navigation->pushViewController(listing, false);
        driver->pump();
        // The reference cast throws if the report came up in another layout than a list, which
        // ends the test at once instead of tapping a wrong view.
        auto& table = *dynamic_cast<ListReportViewController&>(*listing->childReport()).tableView();
        // The row opens the record because the report's JSON gives its tap menu the viewRecord
        // action; without that entry no detail screen would be pushed.
        EXPECT_TRUE(driver->tapCell(table, 0, 0));
        driver->advance(1);
        return std::dynamic_pointer_cast<DetailViewController>(driver->topViewController());
    }
    // Null stands for two cases: the detail screen has no current page, or its page shows some
    // other kind of summary. The second is what a report without a custom summary would give.
    static std::shared_ptr<CustomSummaryViewController> summaryOf(DetailViewController& detail) {
        auto page = detail.currentPage();
        return page ? std::dynamic_pointer_cast<CustomSummaryViewController>(page->summaryScreen()) : nullptr;
    }

    std::shared_ptr<WebKit::FakeWebEngine> engine;
    // Optional, so that the engine can be put in place during SetUp and taken out again at a
    // chosen point of TearDown.
    std::optional<testsupport::ScopedWebEngine> scopedEngine;
    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<QuickViewController> listing;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    fs::path m_folder;
};

// Follows one document through its stages: requested, purified, handed to the web view, loaded,
// and kept in the store. The indicator is checked between the stages, so the order of the steps is
// part of what is tested.
TEST_F(CustomSummaryDetailTest, TheRecordsDocumentShowsPurifiedUnderItsCaptionAndIsKeptForTheReload) {
    auto detail = openFirstNote();
    ASSERT_TRUE(detail);
    auto summary = summaryOf(*detail);
    ASSERT_TRUE(summary) << "a custom-summary report shows its document, not its data blocks";
    EXPECT_EQ(summary->pageLabel().text(), "1 of 3");
    // By now the document may have arrived, but nobody has answered for the purifier, so the page
    // must still show that it is busy.
    EXPECT_TRUE(summary->activityIndicator().isAnimating());

    EXPECT_FALSE(pageShowing(*engine, "<dt>Title</dt>")) << "nothing shows before the purifier answers";
    purifyLastPage(*engine);
    driver->pump();
    // Looked up again because the earlier search ran before purification; the web view receives
    // its markup only after the sanitiser's answer has been pumped through.
    auto* shown = pageShowing(*engine, "<dt>Title</dt>");
    ASSERT_TRUE(shown) << "the record's document reaches its web view through the purifier";
    EXPECT_NE(shown->html()->find("Pump &lt;b&gt;check&lt;/b&gt;"), std::string::npos)
        << "record values are text in the document, not markup";
    EXPECT_TRUE(summary->activityIndicator().isAnimating()) << "turning until the document has loaded";
    // Handing markup to the web view is not the end of loading. This call plays the engine's
    // report that the document is ready, and only that may stop the indicator.
    shown->finishLoad(800);
    driver->pump();
    EXPECT_FALSE(summary->activityIndicator().isAnimating());
    // The frame is read after the load was reported and pumped, when the layout has settled under
    // the page label.
    const auto web = summary->customSummary().wkWebView()->frame();
    EXPECT_EQ(web.origin.y, summary->pageLabel().frame().maxY()) << "the document starts below the caption";
    EXPECT_GT(web.size.height, 0);

    // The store is reached through the presenter's interactor, which belongs to the detail screen
    // as a whole and not to one page. That is why documents of several records can collect in it.
    auto store = dynamic_cast<DetailViewPresenter&>(*detail->presenter()).interactor()->customSummaryStore();
    ASSERT_EQ(store->customSummaryDictionary.size(), 1u) << "the downloaded document is kept for the report";

    // Paging on and back makes the pages again; the first record's document
    // comes from the store.
    ASSERT_TRUE(detail->pageViewController()->simulatePageForward());
    // The next page requests its own document, and its sanitiser page becomes the newest one,
    // which the following call relies on.
    driver->advance(1);
    purifyLastPage(*engine);
    driver->pump();
    EXPECT_TRUE(pageShowing(*engine, "Valve"));
    // Entries are kept by record, so the second document joins the first instead of replacing it.
    EXPECT_EQ(store->customSummaryDictionary.size(), 2u);

    // A weak pointer watches the page without keeping it alive. The test's own strong pointers, to
    // the page and to the detail screen, must be dropped before the pop, or the page could not
    // expire however well the screen cleans up.
    std::weak_ptr<CustomSummaryViewController> gone = summary;
    summary.reset();
    detail.reset();
    driver->topViewController()->navigationController()->popViewController(false);
    driver->advance(1);
    EXPECT_TRUE(gone.expired()) << "a closed detail screen frees its summary pages";
}

// --- One page over a report service that the test answers ------------------------------------

class SummaryService final : public RR::KQReportService {
public:
    // Answers nothing by itself: it notes the record and stores the completion until a test calls
    // it. Tests can thereby look at a page while its download is under way and choose the order in
    // which downloads end.
    void exportCustomRecordSummary(const std::string& recordID, const RR::Reports::ReportInfo&,
                                   std::optional<bool> hasPrintTemplate,
                                   std::optional<RR::Reports::AuditActionType> actionType,
                                   RR::CompletionHandler<Foundation::Data> completion) override {
        asked.push_back(recordID);
        // A summary requested from the record page names neither a print template nor an audit
        // action; a value in either would mean that it came by another route.
        EXPECT_FALSE(hasPrintTemplate);
        EXPECT_FALSE(actionType);
        completions.push_back(std::move(completion));
    }
    std::vector<std::string> asked;
    // Grows in step with the list of asked records, so one index names the same request in both.
    std::vector<RR::CompletionHandler<Foundation::Data>> completions;
};

// Shows a single summary page without list, navigation or backend. The document's content is
// whatever the test answers, so the records need no values.
class CustomSummaryPageTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine = std::make_shared<WebKit::FakeWebEngine>();
        scopedEngine.emplace(engine);
        // The service is shared by the whole process. The one found here is remembered before it
        // is replaced and put back in TearDown, so that later tests do not meet this fake.
        previous = RR::KQReportService::installed();
        service = std::make_shared<SummaryService>();
        RR::KQReportService::setShared(service);
        report.component = std::make_shared<const RR::Component>(reporttest::reportComponent("visits"));
        report.meta.hasCustomSummary = true;
        records = {reporttest::record("r1", {}), reporttest::record("r2", {})};
    }
    void TearDown() override {
        driver.reset();
        RR::KQReportService::setShared(previous);
        scopedEngine.reset();
        RuntimeFixture::TearDown();
    }

    // Makes a new page over the store that is shared by the whole test, which is how a second page
    // can find the first one's document. Each call replaces the driver, so a test that needs two
    // pages at once must move the former driver out first. An unknown ID leaves the record empty.
    std::shared_ptr<CustomSummaryViewController> show(const std::string& recordID, bool pageNumber) {
        std::optional<RR::Reports::Record> record;
        for (const auto& one : records) {
            if (one.recordID == recordID) record = one;
        }
        auto dataSource = std::make_shared<CustomSummaryDataSource>(record, report, records, 40, store);
        auto screen = UIKit::UIViewController::make<CustomSummaryViewController>(dataSource, pageNumber);
        driver = std::make_unique<UIKit::TestDriver>(screen);
        // Pumping brings the page up, and with it the request: tests read the list of asked
        // records directly after this returns.
        driver->pump();
        return screen;
    }
    // The index counts requests from zero in the order they were made. A request that never came
    // makes at() throw, so the test fails here with a clear cause. Used completions stay in the
    // list, which keeps later indexes valid.
    void answer(std::size_t call, Base::Expected<Foundation::Data, Base::Error> result) {
        service->completions.at(call)(std::move(result));
        driver->pump();
    }

    std::shared_ptr<WebKit::FakeWebEngine> engine;
    std::optional<testsupport::ScopedWebEngine> scopedEngine;
    std::shared_ptr<RR::KQReportService> previous;
    std::shared_ptr<SummaryService> service;
    // Made afresh with the fixture object for each test, so no document carries over from one test
    // to another.
    std::shared_ptr<CustomSummaryStore> store = std::make_shared<CustomSummaryStore>();
    RR::Reports::ChildReport report;
    RR::Reports::RecordList records;
    std::unique_ptr<UIKit::TestDriver> driver;
};

// The counterpart of the captioned layout: without a page number the label is not even added to
// the view, and the web view takes the full bounds instead of starting below it.
TEST_F(CustomSummaryPageTest, WithoutPageNumbersTheDocumentFillsThePage) {
    auto page = show("r2", false);
    answer(0, Foundation::Data::fromString("<p>Visit two</p>"));
    purifyLastPage(*engine);
    driver->pump();
    ASSERT_TRUE(pageShowing(*engine, "Visit two"));
    EXPECT_FALSE(page->pageLabel().superview());
    EXPECT_EQ(page->customSummary().wkWebView()->frame(), page->view()->bounds());
}

// The document stays in its view: a link the person taps opens outside it,
// once, as a link in any record value does; a script's click, a form, a
// refresh or a tap to no web address loads nothing; a place in the document
// itself is followed.
TEST_F(CustomSummaryPageTest, ATappedLinkOpensOutsideTheViewAndNothingElseLeavesIt) {
    using Follower = WebKit::FakeWebPage::Follower;
    using WebKit::WKNavigationActionPolicy;
    using WebKit::WKNavigationType;
    show("r2", false);
    answer(0, Foundation::Data::fromString("<p>Visit two</p>"));
    purifyLastPage(*engine);
    driver->pump();
    auto* page = pageShowing(*engine, "Visit two");
    ASSERT_TRUE(page);
    // The application object is shared, so links opened by earlier tests are cleared before any
    // are counted.
    UIKit::UIApplication::shared().clearOpenedURLs();
    // The policy is what the page tells the web view, while "opens" is what reaches the platform.
    // A tapped link has cancel together with true: the view must not load it, yet it opens
    // outside. The first two rows differ only in who followed the link, which shows that the
    // navigation type alone does not decide.
    const struct {
        const char* what;
        std::string url;
        WKNavigationType type;
        Follower follower;
        WKNavigationActionPolicy policy;
        bool opens;
    } cases[] = {
        {"a tapped link", "https://example.test/page", WKNavigationType::linkActivated, Follower::person,
         WKNavigationActionPolicy::cancel, true},
        {"a script's click", "https://example.test/page", WKNavigationType::linkActivated, Follower::script,
         WKNavigationActionPolicy::cancel, false},
        {"a form", "https://example.test/form", WKNavigationType::formSubmitted, Follower::person,
         WKNavigationActionPolicy::cancel, false},
        {"a refresh", "https://example.test/again", WKNavigationType::other, Follower::script,
         WKNavigationActionPolicy::cancel, false},
        {"a tapped script address", "javascript:alert(1)", WKNavigationType::linkActivated, Follower::person,
         WKNavigationActionPolicy::cancel, false},
        {"a place in the document", "about:blank#part", WKNavigationType::linkActivated, Follower::person,
         WKNavigationActionPolicy::allow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(page->navigate(c.url, c.type, true, "", c.follower), c.policy);
        // Opening may happen after the policy is returned, so pending work is run before the
        // opened links are counted.
        driver->pump();
        const auto& opened = UIKit::UIApplication::shared().openedURLs();
        // The exact count also catches a link that would open twice.
        ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened.front().url.absoluteString(), c.url);
        }
        UIKit::UIApplication::shared().clearOpenedURLs();
    }
}

// A document enters the store only once it has been answered, so a second page that starts before
// then finds nothing and asks for itself. Neither page may be left waiting for the other's
// download.
TEST_F(CustomSummaryPageTest, TwoPagesAskingAtOnceBothDownloadAndBothShowTheDocument) {
    auto first = show("r1", true);
    // Moved out so that the next call to show does not destroy the driver of the first page while
    // its request is open.
    auto firstDriver = std::move(driver);
    auto second = show("r1", true);
    ASSERT_EQ(service->asked, (std::vector<std::string>{"r1", "r1"}));
    // Each answer is followed by its own purifying step, while the sanitiser page it caused is
    // still the newest. With both answers given first, the older sanitiser page would stay
    // unanswered.
    answer(0, Foundation::Data::fromString("<p>one</p>"));
    purifyLastPage(*engine);
    answer(1, Foundation::Data::fromString("<p>one again</p>"));
    purifyLastPage(*engine);
    driver->pump();
    EXPECT_TRUE(pageShowing(*engine, "<p>one</p>"));
    EXPECT_TRUE(pageShowing(*engine, "<p>one again</p>"));
    EXPECT_EQ(store->customSummaryDictionary.at("r1").toString(), "<p>one again</p>")
        << "the later one is kept";

    // The count stays at two although a third page is shown: this one starts after the store was
    // filled and takes the document from there.
    show("r1", true);
    EXPECT_EQ(service->asked.size(), 2u) << "a kept document is not downloaded again";
    // A view can have only one parent at a time, so two pages shown at once each need a web view
    // of their own.
    EXPECT_EQ(first->customSummary().wkWebView().get() == second->customSummary().wkWebView().get(), false);
}

// Covers three points at which a document can be lost: the download, the reading of its bytes and
// the loading in the engine. Whatever the point, the indicator must have stopped at the end.
TEST_F(CustomSummaryPageTest, FailuresStopTheIndicatorAndSayWhy) {
    struct Case {
        const char* name;
        std::optional<std::string> document;  // none: the download fails
        bool engineFails = false;
    };
    // The second document is given with its length, 12, because it contains a zero byte. Built
    // from the literal alone, the string would stop there after ten bytes. Its 0xFF byte cannot
    // occur in UTF-8, so it is refused as text.
    const Case cases[] = {
        {"download fails", std::nullopt},
        {"neither PDF nor UTF-8 text", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x00\x01", 12)},
        {"the engine cannot show it", std::string("<p>fine</p>"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from zero again, so that its request has index 0. The store is emptied
        // too, since a kept document for r1 would spare the page the download and nothing would be
        // left to answer.
        service->completions.clear();
        service->asked.clear();
        store->customSummaryDictionary.clear();
        auto page = show("r1", true);
        ASSERT_EQ(service->asked.size(), 1u);
        if (!c.document) {
            answer(0, Base::makeUnexpected(Base::makeError<Base::GenericError>("The server is away.")));
            ASSERT_TRUE(page->failureLabel());
            EXPECT_EQ(page->failureLabel()->text(), "The server is away.");
            // Keeping nothing leaves a later page free to ask again.
            EXPECT_TRUE(store->customSummaryDictionary.empty()) << "a failure is not kept";
        } else {
            answer(0, Foundation::Data::fromString(*c.document));
            purifyLastPage(*engine);
            driver->pump();
            if (c.engineFails) {
                auto* shown = pageShowing(*engine, "<p>fine</p>");
                ASSERT_TRUE(shown);
                // The markup has already been accepted by the web view here, so this failure comes
                // from the engine after download and purification both went well.
                shown->failLoad(Base::makeError<Base::GenericError>("crashed"));
                driver->pump();
            } else {
                ASSERT_TRUE(page->failureLabel()) << "binary data never reaches a web view";
                // The web view object exists but is not in the page, so no empty document stands
                // beside the failure text.
                EXPECT_FALSE(page->customSummary().wkWebView()->superview());
            }
        }
        EXPECT_FALSE(page->activityIndicator().isAnimating());
    }
}

// A PDF is told apart by its content, since the service is answered with bare data and no type.
// The sample holds bytes that are not UTF-8 and a script tag, so treating it as text would either
// fail or show up as markup.
TEST_F(CustomSummaryPageTest, APDFDocumentShowsAsAPDFWithoutThePurifier) {
    const std::string pdf("%PDF-1.7\n\xff\xfe\x00\x01<script>", 22);
    auto page = show("r1", true);
    // Counted after the page is up, so its own web view is already included and a further page
    // could only be the purifier's.
    const auto pagesBefore = engine->pages().size();
    answer(0, Foundation::Data::fromString(pdf));
    EXPECT_EQ(engine->pages().size(), pagesBefore) << "no purifier page for a PDF";
    ASSERT_TRUE(page->customSummary().wkWebView()->superview());
    auto* shown = engine->lastPage();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->loadedURLs().size(), 1u);
    // Base64 carries the bytes unchanged, the zero byte included, and comparing the whole address
    // proves that nothing was altered or cut short on the way.
    EXPECT_EQ(shown->loadedURLs()[0],
              "data:application/pdf;base64," + Foundation::Data::fromString(pdf).base64EncodedString());
    EXPECT_FALSE(shown->html()) << "a PDF is never read as markup";
    EXPECT_FALSE(page->failureLabel());
    EXPECT_TRUE(page->activityIndicator().isAnimating());
    // From here on a PDF follows the same rules as markup: the indicator turns until the load is
    // reported, and the view lies below the caption.
    shown->finishLoad(600);
    driver->pump();
    EXPECT_FALSE(page->activityIndicator().isAnimating());
    EXPECT_EQ(page->customSummary().wkWebView()->frame().origin.y, page->pageLabel().frame().maxY());
}

// The calendar, map and kanban screens keep the caches of their load; the
// record detail screen they open pages with those, so a document downloaded
// from one detail screen is not asked for again from the next.
TEST_F(CustomSummaryPageTest, DetailScreensOfOtherReportScreensPageWithThoseScreensCaches) {
    auto calendar = std::make_shared<CalendarInteractor>();
    auto maps = std::make_shared<MapsInteractor>();
    // The values are given by position, first the data block store and then the custom summary
    // store.
    const SummaryStores board{std::make_shared<DatablockSummaryStore>(),
                              std::make_shared<CustomSummaryStore>()};
    // A screen hands over its caches in one of two ways: through its load interactor, as calendar
    // and map do, or as bare stores with no interactor, as the board does. The other member stays
    // empty.
    struct Case {
        const char* name;
        std::shared_ptr<ReportLoadInteractor> interactor;
        SummaryStores stores;
        SummaryStores expected;
    };
    const Case cases[] = {
        {"calendar", calendar, {}, calendar->summaryStores()},
        {"map", maps, {}, maps->summaryStores()},
        {"kanban board", nullptr, board, board},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DetailViewRequest request{records[0], report, records, {}, 2, c.interactor, c.stores};
        auto screen = std::dynamic_pointer_cast<DetailViewController>(
            DetailViewRouter::createModule(DetailViewConfiguration{}, request, std::nullopt));
        ASSERT_TRUE(screen);
        const auto& interactor = dynamic_cast<DetailViewPresenter&>(*screen->presenter()).interactor();
        ASSERT_TRUE(interactor);
        // These compare pointers, not contents: the detail screen has to use the very same store
        // objects. An equal but separate store would pass unnoticed while empty and then cause
        // every document to be downloaded again.
        EXPECT_EQ(interactor->customSummaryStore(), c.expected.custom);
        EXPECT_EQ(interactor->datablockStore(), c.expected.datablock);
    }
}

}  // namespace customsummarytest
