// The markup page screen as a person meets it, opened through the module
// registry on a scripted page service: the cached copy first under the
// refreshing strip, then the server copy unless both carry one checksum;
// failures as the error view with its retry; pull-to-refresh; element taps
// and their page functions; refreshes of related elements; print and PDF;
// and the whole module freed once dismissed.

#include "Dispatcher/ModuleProtocols.h"
#include "Gauge/GaugeView.h"
#include "Gauge/GaugeViewController.h"
#include "OML/Charts/ChartView.h"
#include "OML/Charts/ChartsViewController.h"
#include "OML/OMLPageInteractor.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPagePresenter.h"
#include "OML/OMLPageRouter.h"
#include "OML/OMLPageViewController.h"
#include "OML/OMLPageViews/ImageView.h"
#include "OML/OMLPageViews/PageChartView.h"
#include "OML/OMLPageViews/PageColumnView.h"
#include "OML/OMLPageViews/PagePanelView.h"
#include "OML/OMLPageViews/PageRowView.h"
#include "OML/OMLPageViews/PageView.h"
#include "OML/OMLPageViews/PanelRowView.h"
#include "OML/OMLPageViews/TextView.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "PluginController/Views/NetworkFailureViewController.h"
#include "PluginController/Views/SyncView.h"

#include "support/AppFixture.h"
#include "support/FaultyCore.h"
#include "support/FileSizeLimit.h"
#include "support/Reproducers.h"
#include "support/SecondProcess.h"
#include "support/TextContrast.h"

#include "Alert/URLRouterProtocol.h"
#include "Extensions/UIColor+Utilities.h"
#include "Foundation/FileManager.h"
#include "Foundation/NotificationCenter.h"
#include "OMLKit/NSXMLParser.h"
#include "QuickLook/QLPreviewController.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "UIKit/CGContext.h"
#include "UIKit/LayoutHost.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIPrintInteractionController.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextField.h"
#include "Utilities/Translator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <unistd.h>

namespace markuppagescreentest {
namespace {

namespace RR = RIRavaRodidirov;
using namespace plexora;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// A page of one titled panel: a title text, a text related to the work
// order form, and two buttons, one opening the form and one running a page
// function.
std::string pageMarkup(const std::string& title, const std::string& extra = "") {
    // The title appears twice, as the panel's title and as the text "title", and tells a test
    // which copy is on screen. It goes in unescaped. The extra markup lands between the
    // relationships and the row, where tests put their tasks. "count" belongs to the form
    // relationship and "stamp" to the script relationship, while "title" belongs to none.
    return R"(<page displayName="Dashboard" print="true" pdf="true">)"
           R"(<relationships><formRelationship appLinkName="field_service" componentLinkName="Add_Work_Order">)"
           R"(<element id="count"/></formRelationship>)"
           R"(<scriptRelationship><element id="stamp"/></scriptRelationship></relationships>)" +
           extra + R"(<row id="r1"><column><panel id="p1" componentId="c1"><title text=")" + title +
           R"("/><panelRow><panelColumn id="pc1"><element type="Text" id="title" value=")" + title +
           R"("/></panelColumn></panelRow><panelRow><panelColumn id="pc2">)"
           R"(<element type="Text" id="count" value="3 open"/></panelColumn></panelRow>)"
           R"(<panelRow><panelColumn id="pc3"><element type="Text" id="stamp" value="stamp"/></panelColumn></panelRow>)"
           R"(<panelRow><panelColumn id="pc4">)"
           R"(<action type="form" appLinkName="field_service" componentLinkName="Add_Work_Order" window="same"/>)"
           R"(<element type="Button" id="add" value="New order"/></panelColumn></panelRow>)"
           R"(<panelRow><panelColumn id="pc5"><action type="function" function="close_day">)"
           R"(<confirmation message="Close the day?" okText="Close"/></action>)"
           R"(<element type="Button" id="close" value="Close day"/></panelColumn></panelRow>)"
           R"(</panel></column></row></page>)";
}

// Takes the place of the shared page service. Each call is written down and then answered at once,
// inside the call, with the value the test set beforehand; only fetchPage can be held back.
// Because answers are read at call time, a test may change them between two steps, such as before
// a pull.
class ScriptedPageService final : public RR::KQPageAPIService {
public:
    using Markup = RR::Result<RR::PageMarkup>;

    void fetchHTML(const RR::Reports::PageInfo&, RR::CompletionHandler<std::string> completion) override {
        completion(Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("no HTML here"))));
    }
    void fetchPage(const RR::Reports::PageInfo&, bool shouldCacheResponse,
                   RR::CompletionHandler<RR::PageMarkup> completion) override {
        // Each entry is one fetch and its value says whether the answer was to be cached, so the
        // vector checks both the number of fetches and the flag.
        serverFetches.push_back(shouldCacheResponse);
        if (holdServer) {
            // A held completion is kept without an answer. It later gets whatever `server` holds
            // when releaseServer() runs, not what it held at the time of the fetch.
            held.push_back(std::move(completion));
            return;
        }
        completion(server);
    }
    void fetchPageFromCache(const RR::Reports::PageInfo&,
                            RR::CompletionHandler<RR::PageMarkup> completion) override {
        ++cacheReads;
        completion(cache);
    }
    void fetchExternalData(const std::vector<std::string>& ids, const RR::Reports::PageInfo&,
                           RR::CompletionHandler<std::map<std::string, std::string>> completion) override {
        externalAsked.push_back(ids);
        completion(externalData);
    }
    void downloadPageImage(const std::string& fileName, const RR::Reports::PageInfo&,
                           RR::CompletionHandler<std::vector<std::uint8_t>> completion) override {
        imagesAsked.push_back(fileName);
        completion(image);
    }
    void fetchUpdatedOML(const std::vector<std::string>& ids, const RR::Reports::PageInfo&,
                         RR::CompletionHandler<std::map<std::string, std::string>> completion) override {
        updatedAsked.push_back(ids);
        completion(updated);
    }
    void executeFunction(const std::string& name, const RR::Reports::PageInfo&,
                         RR::CompletionHandler<RR::ExecuteFuctionResult> completion) override {
        functionsRun.push_back(name);
        completion(function);
    }
    void releaseServer() {
        // The waiting completions are moved out before they run. One that fetches again while
        // holdServer is still true then adds to `held`, not to the vector being walked, whose
        // iterators would break.
        auto waiting = std::move(held);
        // A vector that was moved from is valid but its content is unspecified, so it is cleared
        // before new completions may be added.
        held.clear();
        for (auto& completion : waiting) completion(server);
    }

    static Markup markup(std::string text, std::optional<std::string> checkSum) {
        return RR::PageMarkup{std::move(text), std::move(checkSum)};
    }
    static Markup failure(const std::string& message) {
        return Base::makeUnexpected(Base::makeError<Base::GenericError>(message));
    }

    // Both copies fail unless a test sets them, so a test that sets only `server` opens without a
    // cached copy.
    Markup server = failure("no server copy");
    Markup cache = failure("no cached copy");
    bool holdServer = false;
    std::vector<RR::CompletionHandler<RR::PageMarkup>> held;
    // External data and updates succeed with empty maps by default: the server answered, but had
    // nothing for the ids asked.
    RR::Result<std::map<std::string, std::string>> externalData = std::map<std::string, std::string>{};
    RR::Result<std::map<std::string, std::string>> updated = std::map<std::string, std::string>{};
    // The default is a successful, empty result, not an error; a test that expects an alert or a
    // task sets it first.
    RR::Result<RR::ExecuteFuctionResult> function = RR::ExecuteFuctionResult{};
    std::vector<bool> serverFetches;
    int cacheReads = 0;
    std::vector<std::vector<std::string>> externalAsked;
    RR::Result<std::vector<std::uint8_t>> image =
        Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("no picture")));
    std::vector<std::string> imagesAsked;
    std::vector<std::vector<std::string>> updatedAsked;
    std::vector<std::string> functionsRun;
};

// A test sets the service's answers, calls open() and then drives the screen through `driver`.
// Tests with several cases drop the driver and the screen between openings but keep the service,
// so its counters and records run on unless they are cleared.
class MarkupPageScreenTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        service = std::make_shared<ScriptedPageService>();
        // Set before the module is built, so that the page's first fetch already reaches the
        // scripted service.
        RR::KQPageAPIService::setShared(service);
        // Tasks are recorded instead of opened, and answered with runStatus as it is at that
        // moment. A test can thus set runStatus after open() and change how the next tap ends.
        URLRouterProtocol::setStatusRunner(
            [this](UIKit::UIViewController&, const std::vector<RR::OpenUrlTask>& tasks) {
                for (const auto& task : tasks) ranTasks.push_back(task);
                return Promises::Promise<OpenUrlManagerStatus>::value(runStatus);
            });
    }
    void TearDown() override {
        // The driver is let go before the screen it shows. The runner must be taken out as well:
        // its lambda holds `this`, which dangles once the fixture is gone.
        driver.reset();
        screen.reset();
        URLRouterProtocol::setStatusRunner(nullptr);
        RR::KQPageAPIService::setShared(nullptr);
        AppFixture::TearDown();
    }

    // Without a query the component is plain; with one, a second component is built from it that
    // carries the query in its open-URL info. That difference decides whether the page may be
    // cached.
    static RR::Component dashboard(std::optional<std::string> query = std::nullopt) {
        RR::Component component(RR::Application::minimal("plexora_demo", "field_service"), "Dashboard",
                                "Dashboard", RR::ComponentType::page, false, {}, std::nullopt, std::nullopt,
                                std::nullopt);
        if (!query) return component;
        return RR::Component(component, RR::ComponentOpenUrlInfo(std::move(query), std::nullopt, std::nullopt,
                                                                 std::nullopt, false));
    }

    // Opens the page as the dispatcher does, pushed on a navigation stack.
    void open(RR::Component component = dashboard(), HtmlPageAction action = {},
              std::shared_ptr<ComponentUIDelegate> embedding = nullptr) {
        ReportModuleArguments arguments;
        arguments.component = std::move(component);
        arguments.action = action.action;
        arguments.componentUIDelegate = embedding;
        // The registry hands back a general view controller. The cast proves that the page module
        // answered, and gives the tests the concrete type for presenter() and scrollView().
        auto built = ModuleRegistry::build(ScreenModule::omlPage, arguments);
        screen = std::dynamic_pointer_cast<OMLPageViewController>(built);
        ASSERT_TRUE(screen) << "the markup page module is not registered";
        // The page is pushed over an empty root, so it has a screen to go back to when its left
        // bar button is tapped.
        auto root = UIKit::UIViewController::make();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        navigation->pushViewController(screen, false);
        driver->pump();
    }
    // Compares whole texts, not parts: "server" does not match "server copy". For part of a
    // message the tests use HasSubstr on visibleTexts().
    bool showsText(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Looks for the page's own loader, a child controller. The spinners inside single elements are
    // not counted here; the tests that care about them walk the views.
    bool isLoading() { return firstChildOf<ContentLoadingController>(*screen) != nullptr; }
    bool showsRefreshingStrip() {
        // The strip may be in the tree but hidden, so finding it is not enough.
        const auto* strip = driver->findViewByClass("SyncView");
        return strip && !strip->isHidden();
    }
    // The page's answer to a tap on the element showing the text, as the
    // element calls it.
    bool tapAction(const std::string& text) {
        // Goes through the interactor's model and hands the action to the presenter, so no touch
        // is sent. It finds buttons in the panels that stand directly in a top row's column;
        // nested rows are not searched. It returns false when no page is loaded or no button with
        // an action has the text.
        const auto& page = screen->presenter()->interactor()->page();
        if (!page) return false;
        for (const auto& row : page->rows)
            for (const auto& column : row.columns) {
                const auto* panel = column.component ? column.component->as<OMLKit::PagePanel>() : nullptr;
                if (!panel) continue;
                for (const auto& panelRow : panel->rows)
                    for (const auto& panelColumn : panelRow.columns) {
                        const auto* element = panelColumn.element ? &*panelColumn.element : nullptr;
                        const auto* button = element && element->button ? &*element->button : nullptr;
                        if (!button || button->value != text || !panelColumn.action) continue;
                        screen->presenter()->performOnTap(*panelColumn.action);
                        return true;
                    }
            }
        return false;
    }
    std::vector<std::string> barItems() {
        std::vector<std::string> names;
        for (const auto& item : screen->navigationItem().rightBarButtonItems())
            names.push_back(item->accessibilityIdentifier());
        return names;
    }

    std::shared_ptr<ScriptedPageService> service;
    std::shared_ptr<OMLPageViewController> screen;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::vector<RR::OpenUrlTask> ranTasks;
    OpenUrlManagerStatus runStatus = OpenUrlManagerStatus::success;
};

// The cached copy shows at once under the refreshing strip; the server copy
// replaces it unless the checksums agree, in which case only the page's
// tasks run.
TEST_F(MarkupPageScreenTest, TheCachedCopyShowsFirstAndTheServerCopyReplacesItUnlessTheChecksumsAgree) {
    // Both copies carry the same task, so only the number of runs can tell whose tasks ran: one if
    // the server copy's run, two if the cached copy's ran as well.
    const std::string task =
        R"(<tasks><task type="openUrl" url="#Report:All_Work_Orders" window="new window"/></tasks>)";
    struct Case {
        const char* name;
        ScriptedPageService::Markup cache;
        std::optional<std::string> serverCheckSum;
        const char* shownAfterServer;
    };
    // The server copy is left undrawn only when both checksums are present and equal, "A" and "A".
    // If either one is missing the copies count as different, and the server's is drawn.
    const Case cases[] = {
        {"no cached copy", ScriptedPageService::failure("none"), "A", "server"},
        {"equal checksums", ScriptedPageService::markup(pageMarkup("cached", task), "A"), "A", "cached"},
        {"different checksums", ScriptedPageService::markup(pageMarkup("cached", task), "A"), "B", "server"},
        {"a server copy without checksum", ScriptedPageService::markup(pageMarkup("cached", task), "A"),
         std::nullopt, "server"},
        {"a cached copy without checksum",
         ScriptedPageService::markup(pageMarkup("cached", task), std::nullopt), "A", "server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ranTasks.clear();
        service->cache = c.cache;
        service->server = ScriptedPageService::markup(pageMarkup("server", task), c.serverCheckSum);
        // Holding the answer back freezes the page between the two copies, so the cached text, the
        // strip and the loader can be checked before the server copy comes.
        service->holdServer = true;
        open();
        const bool hasCache = c.cache.hasValue();
        EXPECT_EQ(showsText("cached"), hasCache);
        EXPECT_EQ(showsRefreshingStrip(), hasCache) << "the strip says a fresher copy is on its way";
        // The loader and the strip exclude each other: with nothing to show the page has its
        // loader, with a cached copy it has the strip above the content.
        EXPECT_EQ(isLoading(), !hasCache);
        EXPECT_TRUE(ranTasks.empty()) << "a cached copy runs no tasks";

        service->releaseServer();
        driver->advance(1);
        EXPECT_TRUE(showsText(c.shownAfterServer));
        // The other copy must be gone, so that a page with both copies drawn would not pass.
        EXPECT_FALSE(showsText(std::string(c.shownAfterServer) == "server" ? "cached" : "server"));
        EXPECT_FALSE(showsRefreshingStrip());
        EXPECT_FALSE(isLoading());
        // Counted for equal checksums too: there the cached drawing stays, yet the server copy's
        // tasks still run.
        ASSERT_EQ(ranTasks.size(), 1u) << "the server copy's tasks run once";
        EXPECT_EQ(ranTasks[0].windowType, RR::WindowType::newWindow());
        EXPECT_EQ(service->serverFetches, std::vector<bool>{true}) << "the server copy is kept for next time";
        // The service outlives the case, so its record is emptied; otherwise the next case would
        // find two fetches where it expects one.
        service->serverFetches.clear();
        driver.reset();
        screen.reset();
    }
}

// The page's load tasks run with nobody's tap: a web address for a new
// window leaves the app only once the person taps Open.
TEST_F(MarkupPageScreenTest, ALoadTaskAsksBeforeAWebAddressLeavesTheApp) {
    // Removes the fixture's recorder, so the task takes the app's own way through the alert to the
    // application object.
    URLRouterProtocol::setStatusRunner(nullptr);
    auto& system = UIKit::UIApplication::shared();
    // The list of opened addresses sits on the shared application object and outlives a test, so
    // it is emptied before and after.
    system.clearOpenedURLs();
    service->cache = ScriptedPageService::failure("none");
    service->server = ScriptedPageService::markup(
        pageMarkup(
            "server",
            R"(<tasks><task type="openUrl" url="https://x.example/news" window="new window"/></tasks>)"),
        "A");
    open();
    driver->advance(1);
    EXPECT_TRUE(showsText("server"));
    EXPECT_TRUE(system.openedURLs().empty()) << "nothing leaves on load";
    const auto alert = driver->alert();
    ASSERT_TRUE(alert) << "the person is asked";
    EXPECT_EQ(alert->title, "https://x.example/news");
    ASSERT_TRUE(driver->tapAlertAction("Open"));
    driver->advance(1);
    ASSERT_EQ(system.openedURLs().size(), 1u);
    EXPECT_EQ(system.openedURLs()[0].url.absoluteString(), "https://x.example/news");
    system.clearOpenedURLs();
}

TEST_F(MarkupPageScreenTest, APageOpenedWithAQueryIsNeverCachedAndAPullAlwaysRedraws) {
    service->cache = ScriptedPageService::markup(pageMarkup("cached"), "A");
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    // Both copies have checksum "A", so a page opened without the query would keep the cached one.
    // With the query the cache is not even read, and the `false` in serverFetches says that the
    // answer is not to be stored.
    open(dashboard("technician=ann"));
    EXPECT_EQ(service->cacheReads, 0);
    EXPECT_EQ(service->serverFetches, std::vector<bool>{false});
    EXPECT_TRUE(showsText("server"));
    driver.reset();
    screen.reset();

    // Pulled, the page reads no cache; its checksum is forgotten, so the same
    // server copy is drawn again.
    service->serverFetches.clear();
    open();
    EXPECT_EQ(service->cacheReads, 1);
    EXPECT_TRUE(showsText("cached")) << "equal checksums keep the cached copy";
    // The text changes while the checksum stays "A". Compared with the shown copy it would count
    // as unchanged, so "pulled" on screen proves that a pull does not compare.
    service->server = ScriptedPageService::markup(pageMarkup("pulled"), "A");
    screen->scrollView().refreshControl()->simulatePull();
    driver->advance(1);
    EXPECT_EQ(service->cacheReads, 1);
    // One entry for the opening and one for the pull, both to be cached, while the number of cache
    // reads stays at 1.
    EXPECT_EQ(service->serverFetches, (std::vector<bool>{true, true}));
    EXPECT_TRUE(showsText("pulled"));
    EXPECT_FALSE(screen->scrollView().refreshControl()->isRefreshing());
}

// One past the page's limits: elements in all, and how deep they nest.
std::string tooManyElements() {
    // 20,000 rows and the page element itself make 20,001 elements, one past the limit. The rows
    // are empty, so the depth stays at 2 and the other limit is not touched.
    std::string markup = "<page>";
    for (int i = 0; i < 20'000; ++i) markup += "<row/>";
    return markup + "</page>";
}
std::string nestedTooDeep() {
    // 256 pairs of row and column give 512 levels, and the page around them makes 513, one past
    // the limit. The 513 elements stay far below the limit on their number.
    std::string open, close;
    for (int i = 0; i < 256; ++i) open += "<row><column>", close += "</column></row>";
    return "<page>" + open + close + "</page>";
}

// A failed fetch leaves only the error view, a cached copy included; its
// retry fetches from the server again. Markup that does not parse is a
// failure told in the screen's words; one past the page's limits says which.
TEST_F(MarkupPageScreenTest, FailuresShowTheErrorViewWhoseRetryLoadsThePage) {
    struct Case {
        const char* name;
        ScriptedPageService::Markup server;
        // The message a fault of the markup shows; none for the network error view.
        const char* message;
    };
    // A connection error leads to the network error view with its button. The faults of the markup
    // below are shown as messages on the page, so the two kinds are retried in different ways.
    const auto offline = [] {
        using RR::PlexoraError::CommonError;
        return ScriptedPageService::Markup(Base::makeUnexpected(Base::makeError<CommonError>(
            CommonError::Case::connection, CommonError::notConnectedDetail, std::string("offline"))));
    };
    // "<page><row>" is not well-formed, while "<panel/>" is well-formed but has the wrong root;
    // both end in the same words. The two limits have messages of their own, which the checks look
    // for as part of a text.
    const Case cases[] = {
        {"the network is down", offline(), nullptr},
        // The parser's own words go to the log, not to the person.
        {"the markup does not parse", ScriptedPageService::markup("<page><row>", "A"),
         "This page cannot be shown: its layout is damaged."},
        {"the markup is no page", ScriptedPageService::markup("<panel/>", "A"),
         "This page cannot be shown: its layout is damaged."},
        // Past its limits a page ends in the error before anything is parsed or drawn.
        {"a page of too many elements", ScriptedPageService::markup(tooManyElements(), "A"),
         "more than 20,000 elements"},
        {"a page nested too deep", ScriptedPageService::markup(nestedTooDeep(), "A"), "more than 512 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good cached copy is there in each case, so the error has something to replace; without
        // it the check that "cached" is gone would prove nothing.
        service->cache = ScriptedPageService::markup(pageMarkup("cached"), "A");
        service->server = c.server;
        open();
        driver->advance(1);
        EXPECT_FALSE(showsText("cached")) << "the cached copy gives way to the error";
        EXPECT_FALSE(isLoading());
        EXPECT_FALSE(showsRefreshingStrip());
        service->server = ScriptedPageService::markup(pageMarkup("retried"), "B");
        // Taken after the opening, which reads the cache itself, so the comparison below measures
        // the retry alone.
        const int reads = service->cacheReads;
        if (c.message) {
            // A fault of the page's markup says where it is; a pull loads the page again.
            EXPECT_THAT(driver->visibleTexts(), Contains(HasSubstr(c.message)));
            screen->scrollView().refreshControl()->simulatePull();
        } else {
            auto* failure = firstChildOf<NetworkFailureViewController>(*screen);
            ASSERT_NE(failure, nullptr) << "the network error view, with its retry";
            ASSERT_TRUE(driver->tap(failure->networkButton()));
        }
        driver->advance(1);
        EXPECT_EQ(service->cacheReads, reads) << "the retry reads no cache";
        EXPECT_TRUE(showsText("retried"));
        driver.reset();
        screen.reset();
    }
}

// A page file past the markup's byte limit says why, as an application
// document past its limit does, not the bare request to try again; a pull
// over the mended file shows the page.
TEST_F(MarkupPageScreenTest, APageFilePastItsByteLimitSaysWhy) {
    // The folders follow the component from dashboard(): owner, application, "pages", then the
    // link name as the file's name. A page stored under another name would not be the one that
    // open() asks for.
    const auto pages = sandbox() / "sample" / "apps" / "plexora_demo" / "field_service" / "pages";
    std::filesystem::create_directories(pages);
    std::ofstream(pages / "Dashboard.xml").close();
    // Grows the empty file to 16 * 1,048,576 + 1 = 16,777,217 bytes without writing them. That is
    // one byte past the limit, and both numbers appear in the expected message.
    std::filesystem::resize_file(pages / "Dashboard.xml", (std::uintmax_t{16} << 20) + 1);
    auto backend = std::make_shared<RR::LocalBackend>(sandbox() / "sample", sandbox() / "data");
    // The scripted service is replaced, so this page goes through the real local backend; its
    // `server` and `cache` values play no part here.
    RR::KQPageAPIService::setShared(backend);
    open();
    driver->advance(1);
    EXPECT_FALSE(isLoading());
    EXPECT_THAT(driver->visibleTexts(), Contains(HasSubstr("holds 16777217 bytes, more than the 16777216")));
    // The general error text must be absent, because the page has a reason of its own to tell.
    EXPECT_THAT(driver->visibleTexts(), Not(Contains(KQLocalizedString("commonerror.erroroccured"))));
    // Opening with trunc drops the oversized content first, so the file holds just the mended page
    // when the pull reads it.
    std::ofstream(pages / "Dashboard.xml", std::ios::trunc) << pageMarkup("mended");
    screen->scrollView().refreshControl()->simulatePull();
    driver->advance(1);
    EXPECT_TRUE(showsText("mended"));
}

// An empty answer is told in the person's words, not the parser's; a fetch
// that stalls ends in the time-out's words. A pull loads the page after
// either.
TEST_F(MarkupPageScreenTest, AnEmptyOrStalledPageIsToldInThePersonsWords) {
    // No fault is set for the first opening, so the scripted answer passes through unchanged; the
    // stall is set only before the second one.
    faults::FaultyCore core;
    // An empty string is a successful answer that holds no markup, which is a different road from
    // a failed fetch.
    service->server = ScriptedPageService::markup("", "A");
    open();
    driver->advance(1);
    EXPECT_THAT(driver->visibleTexts(), Contains("No data available."));
    EXPECT_THAT(driver->visibleTexts(), Not(Contains(HasSubstr("page markup"))));
    service->server = ScriptedPageService::markup(pageMarkup("retried"), "B");
    screen->scrollView().refreshControl()->simulatePull();
    driver->advance(1);
    EXPECT_TRUE(showsText("retried"));
    driver.reset();
    screen.reset();

    core.set("fetchPage", faults::Fault::stall);
    open();
    // Nothing answers a stalled call, so the page can end its loading only by its own time-out,
    // and 61 seconds carries the clock past it.
    driver->advance(61);
    EXPECT_FALSE(isLoading()) << "a loader past the time-out";
    EXPECT_THAT(driver->visibleTexts(), Contains("The request timed out. Please try again."));
}

// The kept page nested 50,000 deep and one of 100,000, from the server or
// from a copy the cache kept before, fail with the message and never take
// the process down: the next opening over such a cached copy shows the
// server's page.
TEST_F(MarkupPageScreenTest, MarkupNestedTooDeepIsAFaultThatSaysSoAndABadCachedCopyGivesWay) {
    // 100,000 pairs of row and column nest 200,000 elements. This page is also past the limit on
    // the number of elements, yet the message names the depth: the 513th nested tag comes long
    // before the 20,001st element.
    std::string deeper = R"(<page displayName="Deeper">)";
    for (int i = 0; i < 100'000; ++i) deeper += "<row><column>";
    for (int i = 0; i < 100'000; ++i) deeper += "</column></row>";
    deeper += "</page>";
    struct Case {
        const char* name;
        std::string markup;
    } cases[] = {
        {"50,000 rows deep", plxtest::gunzippedReproducer("crash-markup-50000-nested-rows.xml.gz")},
        {"100,000 rows deep", deeper},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the test itself: if the stored sample came out short, the case would no longer
        // exercise deep nesting.
        ASSERT_GT(c.markup.size(), 100'000u);
        service->cache = ScriptedPageService::failure("none");
        service->server = ScriptedPageService::markup(c.markup, "A");
        open();
        driver->advance(1);
        EXPECT_THAT(driver->visibleTexts(), Contains(HasSubstr("more than 512 deep")));
        EXPECT_FALSE(isLoading());
        driver.reset();
        screen.reset();

        // The second half puts the same markup in the cache. Reading it fails before the server's
        // answer is shown, and that failure must neither end the loading nor keep the good page,
        // of checksum "B", from being drawn.
        service->cache = ScriptedPageService::markup(c.markup, "A");
        service->server = ScriptedPageService::markup(pageMarkup("server"), "B");
        open();
        driver->advance(1);
        EXPECT_TRUE(showsText("server"));
        EXPECT_FALSE(isLoading());
        driver.reset();
        screen.reset();
    }
}

TEST_F(MarkupPageScreenTest, ThePageShowsItsBarItemsAndItsExternalData) {
    const std::string markup =
        R"(<page print="true" pdf="true"><row><column><panel id="p" componentId="c"><panelRow><panelColumn id="pc">)"
        R"(<element type="Text" id="stamp" value="…" externalData="true"/></panelColumn></panelRow>)"
        R"(</panel></column></row></page>)";
    service->server = ScriptedPageService::markup(markup, "A");
    service->externalData = std::map<std::string, std::string>{{"stamp", "today at 08:30"}};
    open();
    driver->advance(1);
    // The two attributes of the page, print and pdf, each give a bar item, print first.
    EXPECT_EQ(barItems(), (std::vector<std::string>{"ic_print", "ic_pdf"}));
    // One inner list means one request, and it holds the id of the element marked with
    // externalData.
    EXPECT_EQ(service->externalAsked, (std::vector<std::vector<std::string>>{{"stamp"}}));
}

// A text whose external data fails, times out, comes back unreadable or is
// missing from the answer says the value could not be loaded and why, never
// a blank or a loader for good; a pull asks again and shows the value.
TEST_F(MarkupPageScreenTest, ExternalDataThatFailsOrIsMissingIsSaidAndAPullAsksAgain) {
    const std::string markup =
        R"(<page><row><column><panel id="p" componentId="c"><panelRow><panelColumn id="pc">)"
        R"(<element type="Text" id="stamp" value="…" externalData="true"/></panelColumn></panelRow>)"
        R"(</panel></column></row></page>)";
    const std::string failed = "The value could not be loaded.";
    const std::string retry = " Pull down to try again.";
    // Each expected text is the fixed sentence, then the reason if there is one, then the request
    // to pull. When the answer merely lacks the id there is no reason to give, so the two fixed
    // sentences follow each other directly.
    const struct {
        const char* name;
        faults::Fault fault;
        double wait;
        std::string shown;
    } cases[] = {
        {"fails", faults::Fault::fail, 1, failed + " The stamp server is down." + retry},
        {"stalls", faults::Fault::stall, 61,
         failed + " " + KQLocalizedString("commonerror.requesttimedout") + retry},
        {"answers garbage", faults::Fault::garbage, 1,
         failed + " The server's answer could not be read." + retry},
        {"answers without it", faults::Fault::none, 1, failed + retry},
    };
    service->server = ScriptedPageService::markup(markup, "A");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a fault set in one does not carry over to the next.
        faults::FaultyCore core;
        // The error passed along supplies the reason for the "fails" case: its words appear
        // between the two fixed sentences.
        core.set("fetchExternalData", c.fault,
                 Base::makeError<Base::GenericError>(std::string("The stamp server is down.")));
        // The answer has a value, but for another id. It matters in the last case, where no fault
        // is set and the map reaches the page without "stamp".
        service->externalData = std::map<std::string, std::string>{{"other", "x"}};
        open();
        driver->advance(c.wait);
        EXPECT_TRUE(showsText(c.shown)) << ::testing::PrintToString(driver->visibleTexts());
        // The fault is lifted and the id supplied before the pull, so the second request succeeds
        // and its value has to replace the error text.
        core.set("fetchExternalData", faults::Fault::none);
        service->externalData = std::map<std::string, std::string>{{"stamp", "today at 08:30"}};
        screen->scrollView().refreshControl()->simulatePull();
        driver->advance(1);
        EXPECT_TRUE(showsText("today at 08:30")) << ::testing::PrintToString(driver->visibleTexts());
        driver.reset();
        screen.reset();
    }
}

// A page picture by file name that fails, never comes or is no picture
// stops its loader (at the time-out at the latest) and shows the picture
// placeholder; one that comes is shown.
TEST_F(MarkupPageScreenTest, APagePictureThatFailsStallsOrIsGarbageShowsThePlaceholder) {
    service->server = ScriptedPageService::markup(
        R"(<page><row><column><panel id="p" componentId="c"><panelRow><panelColumn id="pc">)"
        R"(<element type="Image" imageType="file" value="logo.png" width="40" height="40"/>)"
        R"(</panelColumn></panelRow></panel></column></row></page>)",
        "A");
    UIKit::UIGraphicsImageRendererFormat format;
    // With scale 1 the 4 by 4 points become 4 by 4 pixels, whatever the scale of the screen.
    format.scale = 1;
    const auto picture =
        UIKit::UIGraphicsImageRenderer(UIKit::CGSize(4, 4), format).image([](UIKit::CGContext& c) {
            c.setFillColor(UIKit::UIColor::red());
            c.fill({0, 0, 4, 4});
        });
    const auto bytes = *picture->pngData();
    const struct {
        const char* name;
        faults::Fault fault;
        double wait;
        bool placeholder;
    } cases[] = {
        {"fails", faults::Fault::fail, 1, true},
        {"stalls", faults::Fault::stall, 61, true},
        {"answers garbage", faults::Fault::garbage, 1, true},
        {"answers no picture", faults::Fault::none, 1, true},
        {"answers the picture", faults::Fault::none, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        faults::FaultyCore core;
        core.set("downloadPageImage", c.fault);
        // The bytes 1, 2, 3 are no image format. They count in the case without a fault, where the
        // fetch succeeds and the decoding has to fail; the last case gets a real PNG instead.
        service->image = c.placeholder
                             ? RR::Result<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3})
                             : RR::Result<std::vector<std::uint8_t>>(
                                   std::vector<std::uint8_t>(bytes.bytes(), bytes.bytes() + bytes.count()));
        open();
        driver->advance(c.wait);
        // The search predicate returns the cast pointer, which is true just for an ImageView, so
        // the first such view on the page is found.
        auto* shown = dynamic_cast<ImageView*>(driver->findView(
            [](const UIKit::UIView& view) { return dynamic_cast<const ImageView*>(&view); }));
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->activityIndicator().isAnimating()) << "a loader past the time-out";
        ASSERT_TRUE(shown->imageView()->image()) << "an empty box";
        // The placeholder is recognised by its asset name. The comparison with c.placeholder
        // checks both directions: the fetched picture must not carry that name.
        EXPECT_EQ(shown->imageView()->image()->name() == "ic_image_template", c.placeholder);
        driver.reset();
        screen.reset();
    }
}

// A form submit refreshes the related form relationship's elements and the
// script relationships' elements; an element the server sends no markup for
// keeps what it showed, its loader hidden; a failed fetch hides every loader
// it showed.
TEST_F(MarkupPageScreenTest, ASubmittedFormRefreshesTheElementsRelatedToIt) {
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    auto presenter = screen->presenter();
    std::vector<std::pair<std::string, PageNotificationActionType::Kind>> heard;
    auto& center = Foundation::NotificationCenter::defaultCenter();
    std::vector<Foundation::ObserverToken> tokens;
    // "title" is listened to as well although no relationship names it: a notification for it
    // would show up in `heard` and break the comparisons.
    for (const std::string id : {"count", "stamp", "title"}) {
        // The observer holds `heard` by reference and its id by copy, since the loop variable is
        // gone when the notification comes. The tokens are therefore removed at the end of the
        // test, before `heard` goes out of scope.
        tokens.push_back(center.addObserver(Foundation::Notification::Name(relationshipNotificationName(id)),
                                            nullptr, [&heard, id](const Foundation::Notification& note) {
                                                if (auto action =
                                                        note.object.as<PageNotificationActionType>())
                                                    heard.emplace_back(id, action->kind);
                                            }));
    }
    using Kind = PageNotificationActionType::Kind;
    // These names match the formRelationship in pageMarkup(). Both the application and the form
    // have to match, as the later change of the application shows.
    RR::ComponentInfo form;
    form.applinkName = "field_service";
    form.appOwner = "plexora_demo";
    form.componentLinkName = "Add_Work_Order";

    // Only "count" gets new markup. "stamp" is asked for too but missing from the answer, so it
    // must hear hideLoader instead of update.
    service->updated =
        std::map<std::string, std::string>{{"count", R"(<element type="Text" id="count" value="4 open"/>)"}};
    presenter->didSubmitComponent(form);
    driver->pump();
    EXPECT_EQ(service->updatedAsked, (std::vector<std::vector<std::string>>{{"count", "stamp"}}));
    // The order matters: the loaders go up on both elements before the answer is handed out, and
    // each showLoader is matched by one update or one hideLoader.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, Kind>>{{"count", Kind::showLoader},
                                                                {"stamp", Kind::showLoader},
                                                                {"count", Kind::update},
                                                                {"stamp", Kind::hideLoader}}));

    heard.clear();
    service->updatedAsked.clear();
    // "count" drops out with its form relationship, while "stamp" is still asked for, because a
    // script relationship names no form.
    form.applinkName = "other_app";
    presenter->didSubmitComponent(form);
    driver->pump();
    EXPECT_EQ(service->updatedAsked, (std::vector<std::vector<std::string>>{{"stamp"}}))
        << "a form of another application matches no form relationship";

    heard.clear();
    // The whole request fails, so there is no map to look into; both elements have to be told to
    // hide their loaders all the same.
    service->updated = Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("offline")));
    form.applinkName = "field_service";
    presenter->didSubmitComponent(form);
    driver->pump();
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, Kind>>{{"count", Kind::showLoader},
                                                                {"stamp", Kind::showLoader},
                                                                {"count", Kind::hideLoader},
                                                                {"stamp", Kind::hideLoader}}));

    // A report tells its page of the operations that change records only.
    struct Case {
        PageReportOperation operation;
        bool refreshes;
    };
    // A delete that failed refreshes as well; of the listed operations only `other` leaves the
    // page alone.
    const Case cases[] = {{PageReportOperation::formSubmit, true},
                          {PageReportOperation::deleteSuccessful, true},
                          {PageReportOperation::deleteFailed, true},
                          {PageReportOperation::duplicateSuccessful, true},
                          {PageReportOperation::other, false}};
    const auto report = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                      "Add_Work_Order", "Add Work Order", RR::ComponentType::report, false,
                                      {}, std::nullopt, std::nullopt, std::nullopt);
    for (const auto& c : cases) {
        service->updatedAsked.clear();
        presenter->reportUpdated(c.operation, &report);
        driver->pump();
        // One submit makes one request for its ids together, so the number of requests is 1 or 0,
        // not the number of elements.
        EXPECT_EQ(service->updatedAsked.size(), c.refreshes ? 1u : 0u);
    }
    // As an embedded report tells it.
    struct Told {
        ReportServiceOperations operation;
        bool refreshes;
    };
    // The same rule reached through the other overload, which takes the report's own operations: a
    // reload or loading more rows changes no records and asks for nothing.
    const Told told[] = {{{ReportServiceOperations::FormSubmit{}}, true},
                         {{ReportServiceOperations::DeleteFailed{}}, true},
                         {ReportServiceOperations::refresh(true), false},
                         {{ReportServiceOperations::LoadMore{}}, false}};
    for (const auto& c : told) {
        service->updatedAsked.clear();
        // Called through the interface, which is how an embedded report knows its page; the
        // conversion also picks the overload for ReportServiceOperations.
        std::shared_ptr<PageComponentDelegate> embedding = presenter;
        embedding->reportUpdated(c.operation, report);
        driver->pump();
        EXPECT_EQ(service->updatedAsked.size(), c.refreshes ? 1u : 0u);
    }
    service->updatedAsked.clear();
    std::shared_ptr<PageComponentDelegate>(presenter)->reportUpdated({ReportServiceOperations::FormSubmit{}},
                                                                     std::nullopt);
    EXPECT_TRUE(service->updatedAsked.empty()) << "no component, no refresh";
    EXPECT_TRUE(presenter->hasRelationship("count"));
    EXPECT_TRUE(presenter->hasRelationship("stamp"));
    EXPECT_FALSE(presenter->hasRelationship("title"));
    for (auto& token : tokens) center.removeObserver(token);
}

// A submit or a report change shows loaders on the elements of every script
// relationship and fetches all of them again, so none is left loading.
TEST_F(MarkupPageScreenTest, ARefreshFetchesTheElementsOfEveryScriptRelationship) {
    // "stamp" stands in both script relationships and "total" only in the second. Stopping at the
    // first relationship would leave out "total"; joining them without care would ask for "stamp"
    // twice.
    service->server = ScriptedPageService::markup(
        R"(<page displayName="Dashboard"><relationships>)"
        R"(<scriptRelationship><element id="stamp"/></scriptRelationship>)"
        R"(<scriptRelationship><element id="total"/><element id="stamp"/></scriptRelationship>)"
        R"(</relationships><row id="r1"><column><panel id="p1" componentId="c1">)"
        R"(<panelRow><panelColumn id="pc1"><element type="Text" id="stamp" value="stamp 1"/></panelColumn></panelRow>)"
        R"(<panelRow><panelColumn id="pc2"><element type="Text" id="total" value="total 1"/></panelColumn></panelRow>)"
        R"(</panel></column></row></page>)",
        "A");
    open();
    ASSERT_TRUE(showsText("stamp 1"));
    ASSERT_TRUE(showsText("total 1"));
    // Adds up the indicators that are both animating and not hidden, over the screen's whole view
    // tree. The bool counts as 0 or 1.
    const auto spinning = [this] {
        int count = 0;
        const std::function<void(UIKit::UIView&)> walk = [&](UIKit::UIView& view) {
            if (auto* indicator = dynamic_cast<UIKit::UIActivityIndicatorView*>(&view))
                count += indicator->isAnimating() && !indicator->isHidden();
            for (const auto& sub : view.subviews()) walk(*sub);
        };
        walk(*screen->view());
        return count;
    };
    RR::ComponentInfo form;
    form.applinkName = "field_service";
    form.appOwner = "plexora_demo";
    form.componentLinkName = "Add_Work_Order";
    const auto report = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                      "Work_Orders", "Work Orders", RR::ComponentType::report, false, {},
                                      std::nullopt, std::nullopt, std::nullopt);
    // The page has no form relationship and neither component is named in its markup, so both
    // steps must reach the script relationships by themselves.
    const std::vector<std::pair<std::string, std::function<void()>>> refreshes{
        {"a submitted form", [&] { screen->presenter()->didSubmitComponent(form); }},
        {"a changed report",
         [&] { screen->presenter()->reportUpdated(PageReportOperation::deleteSuccessful, &report); }},
    };
    int round = 1;
    for (const auto& [what, refresh] : refreshes) {
        SCOPED_TRACE(what);
        // The page starts with "stamp 1" and "total 1", so the rounds use 2 and 3. Each round has
        // a text of its own, and one left over from the round before cannot pass for the new one.
        ++round;
        const auto stamp = "stamp " + std::to_string(round), total = "total " + std::to_string(round);
        service->updatedAsked.clear();
        service->updated = std::map<std::string, std::string>{
            {"stamp", R"(<element type="Text" id="stamp" value=")" + stamp + R"("/>)"},
            {"total", R"(<element type="Text" id="total" value=")" + total + R"("/>)"}};
        refresh();
        driver->pump();
        // "stamp" is asked for once although two relationships name it, in the order of its first
        // appearance.
        EXPECT_EQ(service->updatedAsked, (std::vector<std::vector<std::string>>{{"stamp", "total"}}));
        EXPECT_TRUE(showsText(stamp));
        EXPECT_TRUE(showsText(total));
        EXPECT_EQ(spinning(), 0);
    }
    service->updated = Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("offline")));
    screen->presenter()->didSubmitComponent(form);
    driver->pump();
    EXPECT_EQ(spinning(), 0) << "a failed refresh hides every loader it showed";
    // After the failed refresh the value of round 3 is still there: a failure takes away the
    // loader, not the content.
    EXPECT_TRUE(showsText("total 3"));
}

// In dark appearance the page keeps its light look, down to the error view
// it shows when it cannot load: its ground is light and every text on it
// reads dark on it, as the pixels show.
TEST_F(MarkupPageScreenTest, APageStaysLightInDarkAppearance) {
    // The page and its error view are built in different ways, so each is checked in dark
    // appearance by itself.
    const std::vector<std::pair<const char*, ScriptedPageService::Markup>> servers{
        {"a page",
         ScriptedPageService::markup(
             R"(<page displayName="Dashboard"><row id="r1"><column><panel id="p1" componentId="c1">)"
             R"(<panelRow><panelColumn id="pc1"><element type="Text" id="today" value="Today"/>)"
             R"(</panelColumn></panelRow></panel></column></row></page>)",
             "A")},
        {"the error view", ScriptedPageService::failure("offline")},
    };
    for (const auto& [what, server] : servers) {
        SCOPED_TRACE(what);
        service->server = server;
        open();
        driver->setTraits({.interfaceStyle = UIKit::UIUserInterfaceStyle::dark});
        driver->pump();
        const auto shot = driver->snapshot();
        ASSERT_TRUE(shot);
        // Converting to nullptr gives window coordinates in points; the snapshot's scale turns
        // them into pixels. The sample lies 20 points above the bottom edge in the middle, below
        // the page's few texts.
        const auto frame = screen->view()->convert(screen->view()->bounds(), nullptr);
        const auto colour = components(shot->bitmap().pixel(int(frame.midX() * shot->scale()),
                                                            int((frame.maxY() - 20) * shot->scale())));
        // The three channels of white add up to 3, so 2.4 asks for an average of at least 0.8.
        EXPECT_GT(colour.r + colour.g + colour.b, 2.4) << "the page's background is drawn light";
        // The driver's traits are dark at this point, so the light style read here has to come
        // from the page's own override.
        EXPECT_EQ(screen->view()->traitCollection().userInterfaceStyle, UIKit::UIUserInterfaceStyle::light);
        int texts = 0;
        for (const auto& item : driver->visibleTextItems()) {
            // Texts outside the page's view, such as those of the navigation bar, may follow the
            // dark appearance and are left out.
            if (!item.view || !item.view->isDescendant(screen->view().get())) continue;
            ++texts;
            EXPECT_GE(plexora::test::inkContrast(*shot, item.frame), 4.5) << item.text;
        }
        // If no text was found the contrast checks ran zero times and proved nothing, so the
        // number of texts is checked too.
        EXPECT_GT(texts, 0) << "the page shows its texts";
        driver->setTraits({.interfaceStyle = UIKit::UIUserInterfaceStyle::light});
    }
}

// A text the server marks in error shows the error icon in its place; a tap
// on the icon shows the message; a tap while it shows only hides it.
TEST_F(MarkupPageScreenTest, ATextInErrorShowsItsMessageWhenItsIconIsTapped) {
    service->server = ScriptedPageService::markup(
        R"(<page displayName="Dashboard"><row id="r1"><column><panel id="p1" componentId="c1">)"
        R"(<panelRow><panelColumn id="pc1"><element type="Text" id="late" value="12 late" error="true")"
        R"( errorMsg="The count could not be made"/></panelColumn></panelRow></panel></column></row></page>)",
        "A");
    open();
    EXPECT_FALSE(showsText("12 late")) << "the icon stands in the text's place";
    auto* icon = driver->findViewByClass("UIButton");
    ASSERT_TRUE(icon);
    ASSERT_TRUE(driver->tap(*icon));
    driver->advance(1);
    const auto shown = [this] {
        const auto texts = driver->visibleTexts();
        // Counts the message instead of just finding it, so a second copy opened over the first
        // would give 2 and fail.
        return std::count(texts.begin(), texts.end(), std::string("The count could not be made"));
    };
    EXPECT_EQ(shown(), 1);
    ASSERT_TRUE(driver->tap(*icon));
    driver->advance(1);
    EXPECT_EQ(shown(), 0) << "a tap while it shows hides it and shows no other";
    // The third tap shows that hiding left the icon ready: the number of messages goes 1, 0, 1.
    ASSERT_TRUE(driver->tap(*icon));
    driver->advance(1);
    EXPECT_EQ(shown(), 1);
}

// Taps: a form action opens the form through the open-URL layer with the
// page's own query filled in; a function asks first, runs on the server
// under the action loader, and shows its answer.
TEST_F(MarkupPageScreenTest, ElementTapsOpenComponentsAndRunPageFunctions) {
    RR::Plexora::configure(nullptr);
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    ASSERT_TRUE(tapAction("New order"));
    driver->pump();
    ASSERT_EQ(ranTasks.size(), 1u);
    // The address is put together from the component's owner and application, then the kind and
    // link name of the action. The action's window="same" becomes the task's window type.
    EXPECT_THAT(ranTasks[0].urlString, HasSubstr("/plexora_demo/field_service/#Form:Add_Work_Order"));
    EXPECT_EQ(ranTasks[0].windowType, RR::WindowType::sameWindow());

    ASSERT_TRUE(tapAction("Close day"));
    driver->advance(1);
    auto sheet = driver->alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->message, "Close the day?");
    // Cancelling has to stop before the service is reached, so functionsRun stays empty and the
    // alert goes away.
    ASSERT_TRUE(driver->tapAlertAction("Cancel"));
    driver->advance(1);
    EXPECT_TRUE(service->functionsRun.empty()) << "cancelled, nothing runs";
    EXPECT_FALSE(driver->alert());

    // A titled message fills both parts of the answering alert; the missing fourth value means
    // that no task follows it.
    service->function = RR::ExecuteFuctionResult{RR::ExecuteFuctionResult::Kind::titledMessage, "Day closed",
                                                 "Three visits closed.", std::nullopt};
    ASSERT_TRUE(tapAction("Close day"));
    driver->advance(1);
    ASSERT_TRUE(driver->alert());
    // The first button takes its word from okText in the markup, here "Close", and "Cancel" is
    // added after it.
    EXPECT_EQ(driver->alert()->actions, (std::vector<std::string>{"Close", "Cancel"})) << "confirm first";
    ASSERT_TRUE(driver->tapAlertAction("Close"));
    driver->advance(1);
    EXPECT_EQ(service->functionsRun, std::vector<std::string>{"close_day"});
    auto answer = driver->alert();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->title, "Day closed");
    EXPECT_EQ(answer->message, "Three visits closed.");
    ASSERT_TRUE(driver->tapAlertAction("Done"));
    driver->advance(1);
    EXPECT_FALSE(driver->alert());
}

// A function the server refuses says so with the server's reason, and the
// loader goes; the person can run it again.
TEST_F(MarkupPageScreenTest, APageFunctionThatFailsSaysSoAndTheLoaderGoes) {
    RR::Plexora::configure(nullptr);
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    service->function =
        Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("The day is already closed.")));
    // The second attempt is the point of the loop: it would stall at the tap or the alert if the
    // first failure left the loader up or the function marked as running.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        ASSERT_TRUE(tapAction("Close day"));
        driver->advance(1);
        ASSERT_TRUE(driver->tapAlertAction("Close"));
        driver->advance(1);
        // The text is a fixed sentence followed by the server's own reason. It is shown on the
        // page with a Dismiss button, not in an alert.
        EXPECT_TRUE(showsText("The action could not be completed. The day is already closed."))
            << ::testing::PrintToString(driver->visibleTexts());
        ASSERT_TRUE(driver->tapButton("Dismiss"));
        driver->advance(3);
        EXPECT_FALSE(showsText("Loading…"));
    }
    // Each attempt reached the server once, so the failure was neither repeated by itself nor
    // remembered in place of a new call.
    EXPECT_EQ(service->functionsRun.size(), 2u);
}

TEST_F(MarkupPageScreenTest, APageFunctionsOutcomeShowsItsAlertThenOpensItsTask) {
    using Kind = RR::ExecuteFuctionResult::Kind;
    // An outcome may have an alert, a task or both. The two flags say whether the task has run
    // before and after the alert is closed. The number of runs adds up, so a task that ran at once
    // is still expected to count 1 at the end.
    struct Case {
        const char* name;
        RR::ExecuteFuctionResult result;
        std::optional<std::string> alertMessage;
        bool opensBeforeDismissal;
        bool opensAfterDismissal;
    };
    const RR::ExecuteFuctionResult::Task report{"#Report:All_Work_Orders", "new window", ""};
    // With a message and a task, the task waits: 0 runs while "Saved" is up and 1 after Done. A
    // task alone runs at once, and a result of kind openUrl without a task does nothing.
    const Case cases[] = {
        {"a message", {Kind::message, std::nullopt, "Saved", std::nullopt}, "Saved", false, false},
        {"a message, then a task",
         {Kind::messageThenOpenUrl, std::nullopt, "Saved", report},
         "Saved",
         false,
         true},
        {"a task alone", {Kind::openUrl, std::nullopt, std::nullopt, report}, std::nullopt, true, true},
        {"no task", {Kind::openUrl, std::nullopt, std::nullopt, std::nullopt}, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ranTasks.clear();
        // This action has no confirmation, so the tap runs the function directly and the first
        // alert seen is already the outcome.
        service->server = ScriptedPageService::markup(
            R"(<page><row><column><panel id="p" componentId="c"><panelRow><panelColumn id="pc">)"
            R"(<action type="function" function="f"/><element type="Button" id="b" value="Run"/>)"
            R"(</panelColumn></panelRow></panel></column></row></page>)",
            "A");
        service->function = c.result;
        open();
        ASSERT_TRUE(tapAction("Run"));
        driver->advance(1);
        EXPECT_EQ(ranTasks.size(), c.opensBeforeDismissal ? 1u : 0u);
        const auto alert = driver->alert();
        // Checks that an alert is there exactly when one is expected, so an outcome without a
        // message must not leave an empty alert.
        EXPECT_EQ(alert.has_value(), c.alertMessage.has_value());
        if (alert) {
            EXPECT_EQ(alert->message, c.alertMessage);
            ASSERT_TRUE(driver->tapAlertAction("Done"));
            driver->advance(1);
        }
        EXPECT_EQ(ranTasks.size(), c.opensAfterDismissal ? 1u : 0u);
        driver.reset();
        screen.reset();
    }
}

// The open-URL layer asks a page to load again: it does, from scratch.
TEST_F(MarkupPageScreenTest, ATaskRunThatAsksForNewDataResetsThePage) {
    service->server = ScriptedPageService::markup(pageMarkup("first"), "A");
    open();
    // Changed after the page has drawn "first", so "second" can come on screen only through a new
    // fetch.
    service->server = ScriptedPageService::markup(pageMarkup("second"), "B");
    // The runner returns this status for the tapped task, and the page takes it as the order to
    // load again.
    runStatus = OpenUrlManagerStatus::loadData;
    ASSERT_TRUE(tapAction("New order"));
    driver->advance(1);
    EXPECT_TRUE(showsText("second"));
}

TEST_F(MarkupPageScreenTest, ThePdfItemSavesThePageAndItsPreviewRemovesTheFileWhenClosed) {
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    driver->advance(1);
    ASSERT_TRUE(driver->tapBarButton("ic_pdf"));
    driver->advance(1);
    auto preview = std::dynamic_pointer_cast<QuickLook::QLPreviewController>(driver->presentedController());
    ASSERT_TRUE(preview) << "the saved page is previewed";
    // The name comes from displayName="Dashboard" in the page's markup, with ".pdf" added.
    const auto path = Foundation::FileManager::defaultManager().cachesDirectory() + "/Dashboard.pdf";
    ASSERT_TRUE(std::filesystem::exists(path)) << "named after the page";
    std::ifstream file(path, std::ios::binary);
    // The buffer starts as five zero bytes, so a file shorter than the header leaves some of them
    // and the comparison fails.
    std::string head(5, '\0');
    file.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_FALSE(firstChildOf<ContentLoadingController>(*screen));
    ASSERT_TRUE(driver->tapButton("Done"));
    driver->advance(1);
    EXPECT_FALSE(std::filesystem::exists(path)) << "closing the preview removes the file";
}

// Ink and paper inside a view's frame in a picture of the window.
struct PreviewInk {
    int dark = 0;
    int light = 0;
};
PreviewInk previewInk(UIKit::TestDriver& driver, const UIKit::UIView& view) {
    const auto shot = driver.snapshot();
    PreviewInk ink;
    // Without a snapshot both counts stay 0, so a caller that asks for more than 20 dark samples
    // fails instead of passing by accident.
    if (!shot) return ink;
    const auto frame = view.convert(view.bounds(), nullptr);
    const double scale = shot->scale();
    // Steps over every second pixel both across and down, about a quarter of them. The frame is in
    // window points and is scaled to pixels first.
    for (int y = int(frame.minY() * scale); y < int(frame.maxY() * scale); y += 2) {
        for (int x = int(frame.minX() * scale); x < int(frame.maxX() * scale); x += 2) {
            const auto c = components(shot->bitmap().pixel(x, y));
            // The channel sum runs from 0 to 3. Below 1.5 a sample is dark and above 2.7 it is
            // light; greys and softened letter edges in between count as neither, so the two
            // numbers need not add up to the samples taken.
            ink.dark += c.r + c.g + c.b < 1.5;
            ink.light += c.r + c.g + c.b > 2.7;
        }
    }
    return ink;
}

// The print item puts the print sheet over the page: the person reads what
// is to be printed and sees its first page; with no printer to reach, Print
// stays off, and Cancel, or a swipe down, closes the sheet as not printed.
TEST_F(MarkupPageScreenTest, ThePrintItemShowsThePageInThePrintSheetUntilItIsClosed) {
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    driver->advance(1);
    // The print controller is shared by the whole process, so each round has to end with the sheet
    // closed, or the next would start on an open one.
    auto& sheet = UIKit::UIPrintInteractionController::shared();
    for (const bool swiped : {false, true}) {
        SCOPED_TRACE(swiped ? "swiped down" : "cancelled");
        // Empty until the handler runs. The check at the end can then tell "closed as not
        // printed", which is false, from a handler that was not called at all.
        std::optional<bool> printed;
        ASSERT_TRUE(driver->tapBarButton("ic_print"));
        driver->advance(1);
        ASSERT_TRUE(sheet.isPresented());
        EXPECT_FALSE(sheet.printingItems().empty()) << "the page prints as pictures";
        auto panel = driver->presentedController();
        ASSERT_TRUE(panel && panel == sheet.panel()) << "the sheet is on screen";
        EXPECT_TRUE(driver->findView("Print Options"));
        // The label follows the number of items: one gives "1 page", two give "2 pages".
        EXPECT_TRUE(driver->findView(std::to_string(sheet.printingItems().size()) +
                                     (sheet.printingItems().size() == 1 ? " page" : " pages")));
        EXPECT_TRUE(driver->findView("Printer: none found"));
        auto* preview = driver->findViewByAccessibilityId("Print Preview");
        ASSERT_TRUE(preview && driver->isVisible(*preview)) << "the first page is shown";
        EXPECT_GT(previewInk(*driver, *preview).dark, 20) << "with the page's text on it";
        auto* print = dynamic_cast<UIKit::UIButton*>(driver->findView("Print"));
        ASSERT_TRUE(print);
        EXPECT_FALSE(print->isEnabled()) << "nothing to print on";
        // The job's owner hears how it ended.
        const auto items = sheet.printingItems();
        // The same pages are presented again with a handler of the test's own, because the first
        // presentation was made by the page and reports to it. The items are copied before they
        // are set back.
        sheet.setPrintingItems(items);
        ASSERT_TRUE(sheet.present(
            false, [&](UIKit::UIPrintInteractionController&, bool completed) { printed = completed; }));
        driver->pump();
        if (swiped) {
            // The swipe goes through the presentation controller, a different way out from the
            // Cancel button; both must reach the same handler with false.
            ASSERT_TRUE(
                driver->presentedController()->presentationController()->simulateInteractiveDismiss());
        } else {
            ASSERT_TRUE(driver->tapButton("Cancel"));
        }
        driver->advance(1);
        EXPECT_FALSE(sheet.isPresented());
        EXPECT_EQ(printed, std::optional<bool>(false));
        EXPECT_EQ(driver->presentedController(), nullptr);
        EXPECT_EQ(driver->topViewController(), screen) << "back on the page";
    }
}

// The saved page opens showing its first page, drawn from the PDF itself.
TEST_F(MarkupPageScreenTest, ThePdfPreviewShowsTheSavedPage) {
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    driver->advance(1);
    ASSERT_TRUE(driver->tapBarButton("ic_pdf"));
    driver->advance(1);
    // Finds the drawn page inside the preview. The preview can also show no more than the file's
    // name, so the page has to exist and be visible before its ink is counted.
    auto* page = driver->findViewByAccessibilityId("Preview Page");
    ASSERT_TRUE(page && !page->isHidden()) << "no page shown in the preview";
    EXPECT_GT(page->bounds().size.height, 100);
    const auto ink = previewInk(*driver, *page);
    EXPECT_GT(ink.dark, 20) << "the page's text is drawn";
    // More light than dark samples means text on paper; a page filled with black would pass the
    // first count but not this one.
    EXPECT_GT(ink.light, ink.dark) << "on its paper";
    EXPECT_TRUE(driver->findView("Dashboard.pdf")) << "the file's name stays under the page";
}

// Serves as the data source and as its single item, so the preview needs just this one object and
// its path.
struct OneFilePreviewSource : QuickLook::QLPreviewControllerDataSource, QuickLook::QLPreviewItem {
    std::string path;
    long numberOfPreviewItems(QuickLook::QLPreviewController&) override { return 1; }
    std::shared_ptr<QuickLook::QLPreviewItem> previewItem(QuickLook::QLPreviewController&, long) override {
        // The aliasing constructor with an empty owner gives a pointer to this object that owns
        // nothing and frees nothing. The source must therefore outlive the preview's use of the
        // item; the test holds it in `source`.
        return std::shared_ptr<QuickLook::QLPreviewItem>(std::shared_ptr<void>(), this);
    }
    std::optional<Foundation::URL> previewItemURL() const override {
        return Foundation::URL::fileURLWithPath(path);
    }
};

// A file named as a PDF that is none (or is cut short) shows its name only.
TEST_F(MarkupPageScreenTest, AFileThatIsNoWholePdfPreviewsAsItsName) {
    const auto caches = Foundation::FileManager::defaultManager().cachesDirectory();
    // Three ways of being no whole PDF: no header at all, a right header with the rest cut off,
    // and an empty file. The second one shows that the header alone is not enough.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Text.pdf", "not a document"},
        {"Cut.pdf", "%PDF-1.4\n1 0 obj << /Type /Catalog"},
        {"Empty.pdf", ""}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::ofstream(caches + "/" + name, std::ios::binary) << bytes;
        auto source = std::make_shared<OneFilePreviewSource>();
        source->path = caches + "/" + name;
        auto preview = UIKit::UIViewController::make<QuickLook::QLPreviewController>();
        preview->setDataSource(source);
        // This driver shows the preview alone, without the page screen, and is local, so each file
        // gets a window of its own.
        UIKit::TestDriver viewer(preview);
        EXPECT_TRUE(viewer.findView(name));
        auto* page = viewer.findViewByAccessibilityId("Preview Page");
        // The preview may leave the page view out or keep it hidden; both count as showing the
        // name only.
        EXPECT_TRUE(!page || page->isHidden());
    }
}

TEST_F(MarkupPageScreenTest, AnOpenedForPrintPagePrintsOnceDrawn) {
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    // The print action comes with the module's arguments, so the sheet has to open without a tap
    // once the page has something to print.
    open(dashboard(), {RR::PrintOrPDFInfo::UrlAction::print, std::nullopt});
    driver->advance(1);
    auto& sheet = UIKit::UIPrintInteractionController::shared();
    EXPECT_TRUE(sheet.isPresented());
    // The shared print controller outlives the test, so its sheet is closed here and not left open
    // for the next one.
    sheet.dismiss();
}

TEST_F(MarkupPageScreenTest, ADismissedPageFreesItsWholeModule) {
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    driver->advance(1);
    // Weak pointers watch the four parts without keeping them. They are taken while the module is
    // alive, as the presenter is the way to the interactor and the router.
    std::weak_ptr<OMLPageViewController> weakScreen = screen;
    std::weak_ptr<OMLPagePresenter> weakPresenter = screen->presenter();
    std::weak_ptr<OMLPageInteractorInputProtocol> weakInteractor = screen->presenter()->interactor();
    std::weak_ptr<OMLPageRouter> weakRouter = screen->presenter()->router();
    ASSERT_TRUE(screen->navigationItem().leftBarButtonItem()->tap());
    // The fixture's own reference must go too; otherwise the screen, and through it the presenter,
    // would stay alive whatever the navigation stack does.
    screen.reset();
    driver->advance(1);
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakInteractor.expired());
    EXPECT_TRUE(weakRouter.expired());
}

// The drawn page reads the interactor's one page model: each row, column,
// panel and text view holds its own part of it, never a copy, so a large page is
// held once however deep its rows nest, in each of the page's layouts.
TEST_F(MarkupPageScreenTest, TheDrawnPageSharesTheInteractorsModelDownToItsPanels) {
    // Two top rows, the second with a row nested in its column. They hold two panels of one panel
    // row and one text each.
    const std::string rows =
        R"(<row id="top"><column><panel id="p1" componentId="c1"><panelRow><panelColumn id="a">)"
        R"(<element type="Text" id="t1" value="one"/></panelColumn></panelRow></panel></column></row>)"
        R"(<row id="outer"><column><row id="inner"><column><panel id="p2" componentId="c2"><panelRow>)"
        R"(<panelColumn id="b"><element type="Text" id="t2" value="two"/></panelColumn></panelRow>)"
        R"(</panel></column></row></column></row>)";
    const std::string single =
        R"(<row id="only"><column><panel id="p3" componentId="c3"><panelRow><panelColumn id="c">)"
        R"(<element type="Text" id="t3" value="alone"/></panelColumn></panelRow></panel></column></row>)";
    // The parts for "rows" add up so: the first row gives row, column, panel row and text, 4; the
    // second gives row, column, nested row, its column, panel row and text, 6; together 10. One by
    // one, the two top rows are not drawn as rows, which leaves 8.
    struct Case {
        const char* name;
        std::string markup;
        std::vector<std::string> texts;
        // Row, column, panel row (a panel of one row is drawn as that row)
        // and text views drawn.
        std::size_t parts;
    } cases[] = {
        {"rows", "<page>" + rows + "</page>", {"one", "two"}, 10},
        // Both top columns stacked; the nested row stays inside its column.
        {"one by one", R"(<page oneByOne="true">)" + rows + "</page>", {"one", "two"}, 8},
        {"one component", R"(<page oneComponent="true">)" + single + "</page>", {"alone"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->server = ScriptedPageService::markup(c.markup, "A");
        open();
        driver->advance(1);
        for (const auto& text : c.texts) EXPECT_TRUE(showsText(text)) << text;
        const auto& model = screen->presenter()->interactor()->page();
        ASSERT_TRUE(model && screen->pageView());
        // Compares addresses, not contents: an equal copy of the page would fail here.
        EXPECT_EQ(&screen->pageView()->page(), model.get());

        // Holds the address of each model part that a view may refer to. The model must stay
        // unchanged while the set is used, as moved parts would have new addresses.
        std::set<const void*> inModel;
        std::function<void(const OMLKit::PanelRow&)> collectPanelRow = [&](const OMLKit::PanelRow& row) {
            inModel.insert(&row);
            for (const auto& column : row.columns) {
                // Takes the address of the text inside its optional, because that is what a
                // TextView refers to, not the element around it.
                if (column.element && column.element->text) inModel.insert(&*column.element->text);
                if (column.rows)
                    for (const auto& nested : *column.rows) collectPanelRow(nested);
            }
        };
        std::function<void(const OMLKit::PageRow&)> collect = [&](const OMLKit::PageRow& row) {
            inModel.insert(&row);
            for (const auto& column : row.columns) {
                inModel.insert(&column);
                if (const auto* panel =
                        column.component ? column.component->as<OMLKit::PagePanel>() : nullptr) {
                    inModel.insert(panel);
                    for (const auto& panelRow : panel->rows) collectPanelRow(panelRow);
                }
                if (column.rows)
                    for (const auto& nested : *column.rows) collect(nested);
            }
        };
        for (const auto& row : model->rows) collect(row);

        std::size_t parts = 0;
        // Goes through the drawn views and looks up the part each one refers to. Views of other
        // types leave `part` null and are not counted, but their subviews are still visited.
        std::function<void(UIKit::UIView&)> walk = [&](UIKit::UIView& view) {
            const void* part = nullptr;
            if (auto* row = dynamic_cast<PageRowView*>(&view)) part = &row->pageRow();
            if (auto* column = dynamic_cast<PageColumnView*>(&view)) part = &column->pageColumn();
            if (auto* panel = dynamic_cast<PagePanelView*>(&view)) part = &panel->pagePanel();
            if (auto* panelRow = dynamic_cast<PanelRowView*>(&view)) part = &panelRow->panelRow();
            if (auto* text = dynamic_cast<TextView*>(&view)) part = &text->textable();
            if (part) {
                ++parts;
                EXPECT_TRUE(inModel.count(part))
                    << view.className() << " holds a copy of its part of the page";
            }
            for (const auto& child : view.subviews()) walk(*child);
        };
        walk(*screen->pageView());
        // The exact number guards against an empty walk: if no view of these types were found, no
        // address would have been compared.
        EXPECT_EQ(parts, c.parts);
        driver.reset();
        screen.reset();
    }
}

// A page inside another screen tells it each new content height, and only
// a new one.
TEST_F(MarkupPageScreenTest, AnEmbeddedPageReportsEachNewContentHeight) {
    // Keeps the heights in the order they were told, so the test can look at the last one and at
    // how many there were.
    class Embedding final : public ComponentUIDelegate {
    public:
        void updateOML(double height) override { heights.push_back(height); }
        std::vector<double> heights;
    };
    auto embedding = std::make_shared<Embedding>();
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open(dashboard(), {}, embedding);
    driver->advance(1);
    ASSERT_FALSE(embedding->heights.empty());
    EXPECT_EQ(embedding->heights.back(), screen->scrollView().contentSize().height);
    const auto reported = embedding->heights.size();
    // The texts are short enough to need no new lines in the wider window, so the content keeps
    // its height. The layout runs again, but the number of reports must not grow.
    ASSERT_TRUE(driver->resizeWindow({500, 844}));
    driver->advance(1);
    EXPECT_EQ(embedding->heights.size(), reported) << "a wider page of the same height is no news";
}

// The page's name becomes the PDF's file name only when it is a plain file
// name; anything else is saved under the default name, inside the caches.
TEST_F(MarkupPageScreenTest, APdfOfAPageWhoseNameIsNoPlainFileNameKeepsTheDefaultName) {
    const auto caches = std::filesystem::path(Foundation::FileManager::defaultManager().cachesDirectory());
    struct Case {
        const char* displayName;
        const char* file;
    };
    // "../outside" used as a path would leave the caches folder, and "a/b" would point into a
    // folder below it. Both fall back to the default name.
    const Case cases[] = {
        {"Orders", "Orders.pdf"}, {"../outside", "Page_temp.pdf"}, {"a/b", "Page_temp.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayName);
        service->server = ScriptedPageService::markup(
            std::string(R"(<page pdf="true" displayName=")") + c.displayName +
                R"("><row><column><panel id="p" componentId="c"><title text="T"/></panel></column></row></page>)",
            "A");
        open();
        driver->advance(1);
        ASSERT_TRUE(driver->tapBarButton("ic_pdf"));
        driver->advance(1);
        EXPECT_TRUE(std::filesystem::exists(caches / c.file));
        // The parent folder is checked too, because that is where the first of the two odd names
        // would have put its file.
        EXPECT_FALSE(std::filesystem::exists(caches.parent_path() / "outside.pdf"));
        // Closing the preview removes the file. Two cases expect the same default name, so without
        // this step the third could pass on the file left by the second.
        ASSERT_TRUE(driver->tapButton("Done"));
        driver->advance(1);
        driver.reset();
        screen.reset();
    }
}

// A PDF that could not be written is said in an alert over the page, and no
// preview opens.
void expectTheFailedPdfSaid(UIKit::TestDriver& driver, UIKit::UIViewController& screen) {
    // The alert is itself a presented controller, so the last check asks for the kind of the
    // presented screen and not merely whether there is one.
    const auto alert = driver.alert();
    ASSERT_TRUE(alert) << "the failed write is said";
    EXPECT_EQ(alert->message, "Error writing PDF data to file.");
    EXPECT_FALSE(std::dynamic_pointer_cast<QuickLook::QLPreviewController>(screen.presentedViewController()));
}

// A page's long name is shortened to a file name the caches folder takes
// (at a character's end, ".pdf" kept); a PDF that cannot be written is said
// in an alert, and no preview opens.
TEST_F(MarkupPageScreenTest, APdfOfALongNameIsWrittenAndAFailedWriteIsSaid) {
    const auto caches = std::filesystem::path(Foundation::FileManager::defaultManager().cachesDirectory());
    const auto pdfPage = [](const std::string& name) {
        return std::string(R"(<page pdf="true" displayName=")") + name +
               R"("><row><column><panel id="p" componentId="c"><title text="T"/></panel></column></row></page>)";
    };
    // The phrase is 30 bytes long, so ten of them make exactly 300, more than a file name may
    // have. It mixes one-byte letters with UTF-8 characters of two and three bytes, so a cut
    // counted in bytes may fall inside a character.
    std::string name;
    while (name.size() < 300) name += "Rapport trimestriel \xC3\xA9t\xC3\xA9 \xE4\xB8\xAD ";
    service->server = ScriptedPageService::markup(pdfPage(name), "A");
    open();
    driver->advance(1);
    ASSERT_TRUE(driver->tapBarButton("ic_pdf"));
    driver->advance(1);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(caches))
        if (entry.path().extension() == ".pdf") written.push_back(entry.path().filename().string());
    ASSERT_EQ(written.size(), 1u);
    // 255 bytes is the usual limit for one file name on common file systems, and the ".pdf" at the
    // end counts towards it.
    EXPECT_LE(written[0].size(), 255u);
    // rfind with position 0 tests just the beginning: the written name without its four bytes of
    // ".pdf" has to be a prefix of the page's name.
    EXPECT_EQ(name.rfind(written[0].substr(0, written[0].size() - 4), 0), 0u) << written[0];
    EXPECT_GT(std::filesystem::file_size(caches / written[0]), 0u);
    ASSERT_TRUE(driver->tapButton("Done"));
    driver->advance(1);
    driver.reset();
    screen.reset();

    // A folder where the file goes.
    std::filesystem::create_directories(caches / "Orders.pdf" / "inside");
    service->server = ScriptedPageService::markup(pdfPage("Orders"), "A");
    open();
    driver->advance(1);
    ASSERT_TRUE(driver->tapBarButton("ic_pdf"));
    driver->advance(1);
    expectTheFailedPdfSaid(*driver, *screen);
    // The folder holds another one, so it needs remove_all; left in place it would block a later
    // PDF of the same name.
    std::filesystem::remove_all(caches / "Orders.pdf");
}

// The page's PDF takes the place of the file of its name only once it is
// whole: a disk that fills up, or a process that dies, mid-write leaves the
// earlier file as it was (and the full disk is said, with no preview).
TEST_F(MarkupPageScreenTest, APdfWriteThatStopsHalfwayLeavesTheEarlierFileWhole) {
    const auto caches = std::filesystem::path(Foundation::FileManager::defaultManager().cachesDirectory());
    const auto path = caches / "Dashboard.pdf";
    // Far smaller than the room of 1024 bytes, so the limit stops the new PDF but does not concern
    // this file.
    const std::string earlier = "%PDF-1.4 the earlier export of the page, whole\n%%EOF\n";
    // Reads the file afresh on each call. A missing file gives an empty string, which differs from
    // the earlier text, so a deleted file fails the check as well.
    const auto fileText = [&] {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // Room for the earlier file, not for the page's PDF.
    constexpr rlim_t room = 1024;
    for (const bool dies : {false, true}) {
        SCOPED_TRACE(dies ? "the process dies" : "the disk is full");
        // Written anew for each round, so the second does not depend on how the first left the
        // file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << earlier;
        service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
        open();
        driver->advance(1);
        if (dies) {
            // The page opened again and its PDF written in a process of its own over this
            // sandbox, which the kernel ends past the room as a power cut would.
            driver.reset();
            screen.reset();
            // Starts this test program again for the single test named here. The sandbox and the
            // room travel as environment variables, and that test skips itself when either is
            // missing.
            const auto end = plx::test::runThisProgramAgain(
                "MarkupPageScreenTest.APdfWriteDiesPastItsRoom",
                {"PLX_PAGE_PDF_SANDBOX=" + Foundation::FileManager::sandboxRoot(),
                 "PLX_PAGE_PDF_ROOM=" + std::to_string(room)});
            // The kernel sends SIGXFSZ to a process that writes past its file-size limit. Ending
            // by this very signal proves that the death came during the write; a normal exit or
            // another signal fails.
            ASSERT_TRUE(end.signal == SIGXFSZ) << "it died while writing";
        } else {
            {
                // The limit holds for the whole process, so it is kept to this block: the alert,
                // the clean-up and the next round run without it.
                const plx::test::FileSizeLimit full(room);
                ASSERT_TRUE(driver->tapBarButton("ic_pdf"));
                driver->advance(1);
            }
            expectTheFailedPdfSaid(*driver, *screen);
            ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.done")));
            driver->advance(1);
            // Checked only when the write failed in a living process, which can clean up after
            // itself; one that was killed has no chance to remove its temporary file.
            for (const auto& entry : std::filesystem::directory_iterator(caches))
                EXPECT_EQ(entry.path().filename().string().find("Dashboard.pdf.tmp"), std::string::npos)
                    << "no half-written file stays behind: " << entry.path();
        }
        // Compared byte for byte: a PDF written straight over the old file would have cut or
        // changed it before it hit the limit.
        EXPECT_EQ(fileText(), earlier);
        driver.reset();
        screen.reset();
    }
    std::filesystem::remove(path);
}

// The page's PDF written under a file-size limit in this sandbox
// (PLX_PAGE_PDF_SANDBOX): run alone by the test above, which the kernel ends
// mid-write.
TEST_F(MarkupPageScreenTest, APdfWriteDiesPastItsRoom) {
    const char* sandbox = std::getenv("PLX_PAGE_PDF_SANDBOX");
    const char* room = std::getenv("PLX_PAGE_PDF_ROOM");
    if (!sandbox || !room) GTEST_SKIP() << "run by APdfWriteThatStopsHalfwayLeavesTheEarlierFileWhole";
    // Points this process at the parent's sandbox, so the PDF goes to the same path where the
    // parent put the earlier file.
    Foundation::FileManager::setSandboxRoot(sandbox);
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    driver->advance(1);
    // Restores the default action, which ends the process. If the signal were ignored the write
    // would just return an error and the process would live on.
    std::signal(SIGXFSZ, SIG_DFL);
    // Set only after the page is open, so it is the PDF that meets the limit and not something
    // written while opening. The soft and hard limits are the same, so an ordinary process cannot
    // raise it again.
    const rlimit limit{rlim_t(std::atol(room)), rlim_t(std::atol(room))};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    (void)driver->tapBarButton("ic_pdf");
    driver->advance(1);
    // Reached only if the write did not kill the process. It leaves at once, without teardown, and
    // the parent then sees an exit without a signal and fails.
    _exit(0);
}

// An AR viewer that turns its camera on is announced to the page's others.
TEST_F(MarkupPageScreenTest, TheActiveARViewerIsAnnouncedByItsIdentifier) {
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    std::vector<std::string> heard;
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Listens to notifications from any sender and takes the identifier from the notification's
    // object.
    auto token = center.addObserver(Foundation::Notification::Name(activeARViewNotificationName), nullptr,
                                    [&heard](const Foundation::Notification& note) {
                                        if (auto id = note.object.as<std::string>()) heard.push_back(*id);
                                    });
    screen->presenter()->arViewBecameActive("viewer_1");
    screen->presenter()->arViewBecameActive("viewer_2");
    EXPECT_EQ(heard, (std::vector<std::string>{"viewer_1", "viewer_2"}));
    // The presenter remembers the last viewer only, so the second call takes the place of the
    // first.
    EXPECT_EQ(screen->presenter()->activeARViewIdentifier(), "viewer_2");
    center.removeObserver(token);
}

// A chart whose data nests 60,000 deep (a 120 KB attribute) once took the process down as the
// page opened; it now says so in place of its chart, in the page and full screen, and the
// page's other chart draws as ever.
TEST_F(MarkupPageScreenTest, AChartWhoseDataNestsTooDeepSaysSoInsteadOfDrawing) {
    const std::string deep =
        plxtest::gunzippedReproducer("page-chart-data-60000-deep-stack-overflow.json.gz");
    // Guards the sample itself: a short one would draw as a normal chart and test nothing.
    ASSERT_GT(deep.size(), 100'000u);
    // The data attributes stand in single quotes because the JSON inside them uses double quotes.
    service->server = ScriptedPageService::markup(
        R"(<page displayName="Charts"><row id="r1"><column><chart id="deep" componentId="c1" data=')" + deep +
            R"('/></column></row><row id="r2"><column><chart id="sales" componentId="c2" data='{"type":"bar"}'/>)"
            R"(</column></row></page>)",
        "A");
    open();
    driver->advance(1);
    const auto said = [this] {
        const auto texts = driver->visibleTexts();
        // The count tells the two charts apart: 1 means that the deep one says so and the other
        // does not.
        return std::count(texts.begin(), texts.end(), "The chart's data nests more than 512 deep.");
    };
    EXPECT_EQ(said(), 1) << "only the deep chart says so";
    EXPECT_FALSE(isLoading());

    auto* chart = dynamic_cast<PageChartView*>(driver->findViewByClass("PageChartView"));
    ASSERT_TRUE(chart);
    // The search by class gives the first chart it meets. Comparing the data's length makes sure
    // that the tap below goes to the deep one.
    ASSERT_EQ(chart->pageChart().data.value_or("").size(), deep.size()) << "the first chart is the deep one";
    ASSERT_TRUE(driver->tap(*chart));
    driver->advance(1);
    auto presented = std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController());
    ASSERT_TRUE(presented);
    // Full screen, the chart sits in a navigation controller of its own, so the charts screen is
    // the first controller on that stack.
    auto charts = std::dynamic_pointer_cast<ChartsViewController>(presented->viewControllers().front());
    ASSERT_TRUE(charts && charts->chartView());
    const auto& message = charts->chartView()->messageLabel();
    EXPECT_FALSE(message.isHidden()) << "full screen it says so too";
    EXPECT_EQ(message.text(), "The chart's data nests more than 512 deep.");
}

// A tap on a chart or on a gauge's face opens it full screen over the page,
// drawn from the element's data; its cancel button brings the page back. A
// tap on a gauge's band only reads the value under the finger.
TEST_F(MarkupPageScreenTest, ATapOnAChartOrAGaugeOpensItFullScreen) {
    const std::string chartData = R"({"type":"bar"})";
    const std::string gaugeData = R"({"gaugeType": "type4", "maxValue": "100", "currentValue": "25"})";
    service->server = ScriptedPageService::markup(
        R"(<page displayName="Charts"><row id="r1"><column><chart id="sales" componentId="c1" data=')" +
            chartData + R"('/></column></row><row id="r2"><column><gauge id="load" componentId="c2" data=')" +
            gaugeData + R"('/></column></row></page>)",
        "A");
    open();
    // Gives the first screen of the presented navigation stack, or null when nothing is presented,
    // so the caller's cast fails as a plain assertion.
    auto fullScreen = [this]() -> std::shared_ptr<UIKit::UIViewController> {
        auto presented =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController());
        if (!presented || presented->viewControllers().empty()) return nullptr;
        return presented->viewControllers().front();
    };

    auto* chart = driver->findViewByClass("PageChartView");
    ASSERT_TRUE(chart);
    ASSERT_TRUE(driver->tap(*chart));
    driver->advance(1);
    auto charts = std::dynamic_pointer_cast<ChartsViewController>(fullScreen());
    ASSERT_TRUE(charts) << "the chart opens full screen";
    // The full screen gets the element's data string as it stood in the markup, not something read
    // back from the drawn chart.
    EXPECT_EQ(charts->dataString(), chartData);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);
    EXPECT_FALSE(driver->presentedController());

    // The class is looked up by the page's own gauge view and used as the GaugeView it derives
    // from, which gives the drawing's measures.
    auto* gauge = dynamic_cast<GaugeView*>(driver->findViewByClass("PageGaugeView"));
    ASSERT_TRUE(gauge);
    // The measures below come from gaugeInfo(), so it must be there before the points to tap are
    // worked out.
    ASSERT_TRUE(gauge->gaugeInfo()) << "the gauge is drawn";
    const auto centre = gauge->gaugeInfo()->circleCenter;
    // A point in the middle of the band, straight above the centre. With an outer radius of 100
    // and a thickness of 20 it would lie 90 points up: 100 to the outer edge, then half the band
    // back.
    const auto onBand = UIKit::CGPoint{centre.x, centre.y - gauge->gaugeInfo()->outerMostLayerRadius +
                                                     gauge->gaugeInfo()->lineThickness / 2};
    ASSERT_TRUE(driver->tapAt(*gauge, onBand));
    driver->advance(1);
    EXPECT_FALSE(driver->presentedController()) << "a tap on the band shows its value in place";
    ASSERT_TRUE(driver->tapAt(*gauge, centre));
    driver->advance(1);
    auto gauges = std::dynamic_pointer_cast<GaugeViewController>(fullScreen());
    ASSERT_TRUE(gauges) << "the gauge opens full screen";
    EXPECT_EQ(gauges->dataString(), gaugeData);
    ASSERT_TRUE(gauges->gaugeView());
    // The full-screen gauge has another size, so its own centre is used and not the one from the
    // page.
    ASSERT_TRUE(driver->tapAt(*gauges->gaugeView(), gauges->gaugeView()->gaugeInfo()->circleCenter));
    driver->advance(1);
    EXPECT_EQ(fullScreen(), gauges) << "full screen, a tap opens nothing more";
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);
    EXPECT_FALSE(driver->presentedController());
}

// A page search puts the encoded text in place of the action's placeholder;
// a report search replaces the action's query with the bar's report query
// and the text; a bar without a target does nothing.
TEST_F(MarkupPageScreenTest, SearchesFillTheBarsActionWithTheEncodedText) {
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    open();
    struct Case {
        const char* name;
        const char* attributes;
        const char* query;
        std::optional<std::string> expectedQuery;
    };
    // In the page search both placeholders are filled. The report search drops the action's
    // "dropped=1" and joins the bar's query with searchText. A missing report query or an unknown
    // target means that no task runs at all.
    const Case cases[] = {
        {"page search", R"(searchTarget="1")", "q=${searchText}&also=${searchText}", "q=a b&also=a b"},
        {"page search without the key", R"(searchTarget="3")", "q=fixed", "q=fixed"},
        {"report search", R"(searchTarget="2" reportSearchQueryString="status=open")", "dropped=1",
         "status=open&searchText=a b"},
        {"report search without a report query", R"(searchTarget="2")", "q=1", std::nullopt},
        {"no target", R"(searchTarget="255")", "q=${searchText}", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ranTasks.clear();
        const auto parsed = OMLKit::NSXMLParser::parsePage(
            std::string(R"(<page><row><column><searchBar id="s" componentId="c" )") + c.attributes +
            R"(><action type="report" appLinkName="field_service" componentLinkName="All_Work_Orders" queryString=")" +
            c.query + R"("/></searchBar></column></row></page>)");
        ASSERT_TRUE(parsed.hasValue());
        // The bar is parsed from markup of its own and handed to the presenter directly; it does
        // not have to stand on the page that is open.
        const auto* bar = parsed->rows[0].columns[0].component->as<OMLKit::PageSearchBar>();
        ASSERT_NE(bar, nullptr);
        screen->presenter()->performSearch(*bar, "a b");
        driver->pump();
        ASSERT_EQ(ranTasks.size(), c.expectedQuery ? 1u : 0u);
        // Without an expected query no task ran, so there is no first task to look at.
        if (!c.expectedQuery) continue;
        EXPECT_THAT(ranTasks[0].urlString, HasSubstr("#Report:All_Work_Orders?" + *c.expectedQuery))
            << "the encoded text is decoded once in the URL";
        EXPECT_TRUE(ranTasks[0].isToRetainQuery) << "a search keeps its query";
        // The search works on a copy of the action. If it filled in the bar's own query, the
        // placeholder would be gone and the next search would repeat the old text.
        EXPECT_EQ(bar->action->queryString, c.query) << "the bar's own action is unchanged";
    }
}

// What a person types is one query value, whatever it holds: its "&" and
// "=" add no parameter to the search, in the page's query or the report's.
TEST_F(MarkupPageScreenTest, TypedDelimitersStayInsideTheSearchValue) {
    struct Case {
        const char* attributes;
        const char* query;
        const char* expected;
    };
    // The typed "&", "=", "#", "+", ";" and "%" come out as %26, %3D, %23, %2B, %3B and %25, while
    // the space is readable. The "&" that parts the parameters stays as it is; in the first case
    // it is written "&amp;" because it stands in an XML attribute.
    const Case cases[] = {
        {R"(searchTarget="1")", "Title=${searchText}&amp;Status=Open",
         "?Title=pump%26Status%3DClosed%23x%2By%3Bz%25 b&Status=Open"},
        {R"(searchTarget="2" reportSearchQueryString="Status=Open")", "ignored=1",
         "?Status=Open&searchText=pump%26Status%3DClosed%23x%2By%3Bz%25 b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        service->server = ScriptedPageService::markup(
            std::string(R"(<page><row><column><searchBar id="find" componentId="c" type="2" )") +
                c.attributes +
                R"(><action type="report" appLinkName="field_service" componentLinkName="All_Work_Orders" )"
                R"(queryString=")" +
                c.query + R"("/></searchBar></column></row></page>)",
            "A");
        ranTasks.clear();
        open();
        auto* field = dynamic_cast<UIKit::UITextField*>(driver->findViewByClass("UITextField"));
        ASSERT_NE(field, nullptr) << driver->dump();
        ASSERT_TRUE(driver->tap(*field));
        ASSERT_TRUE(driver->typeInto(*field, "pump&Status=Closed#x+y;z% b"));
        ASSERT_TRUE(driver->tapButton("Search"));
        driver->pump();
        ASSERT_EQ(ranTasks.size(), 1u);
        EXPECT_THAT(ranTasks[0].urlString, HasSubstr(std::string("#Report:All_Work_Orders") + c.expected));
        // The typed text holds "&Status=Closed". Found unencoded in the address, it would be a
        // second Status parameter beside the page's own.
        EXPECT_THAT(ranTasks[0].urlString, Not(HasSubstr("&Status=Closed")));
        driver.reset();
        screen.reset();
    }
}

// A person types into the page's search bar and submits: the bar's action
// runs with the text; a tap on the bar ends the editing.
TEST_F(MarkupPageScreenTest, ASearchBarOnThePageSearchesWhatIsTyped) {
    service->server = ScriptedPageService::markup(
        R"(<page><row><column><searchBar id="find" componentId="c" type="2" hAlign="center" searchTarget="1">)"
        R"(<action type="report" appLinkName="field_service" componentLinkName="All_Work_Orders" )"
        R"(queryString="Title=${searchText}"/></searchBar></column></row></page>)",
        "A");
    open();
    auto* field = dynamic_cast<UIKit::UITextField*>(driver->findViewByClass("UITextField"));
    ASSERT_NE(field, nullptr) << driver->dump();
    ASSERT_TRUE(driver->tap(*field));
    ASSERT_TRUE(driver->typeInto(*field, "pump valve"));
    ASSERT_TRUE(driver->tapButton("Search"));
    driver->pump();
    ASSERT_EQ(ranTasks.size(), 1u);
    EXPECT_THAT(ranTasks[0].urlString, HasSubstr("#Report:All_Work_Orders?Title=pump valve"));
    // Submitting does not end the editing by itself; this is checked first so that the tap below
    // has something to change.
    EXPECT_TRUE(field->isFirstResponder());
    auto* bar = driver->findViewByClass("PageSearchBarView");
    ASSERT_NE(bar, nullptr);
    // The gesture is fired on the bar's own view, not on the field, since a tap on the field would
    // keep it in editing.
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*bar));
    EXPECT_FALSE(field->isFirstResponder()) << "a tap on the bar ends editing on the page";
}

}  // namespace
// The page's two calls of its own, each under each fault: a page function
// run from its button after the confirmation, and the related elements
// fetched again once a form of the page's relationship is submitted. No
// loader outlives the time-out, a function's failure is told, the elements
// keep what they showed, and the same step works once the server answers.
TEST_F(MarkupPageScreenTest, AFunctionOrARefreshThatGoesWrongEndsToldWithThePageStillThere) {
    using faults::Trial;
    // Counts over the navigation controller's view, not just the page, so a loader laid beside the
    // page is found too. An indicator that is animating but cannot be seen does not count.
    const auto spinning = [this] {
        int count = 0;
        const std::function<void(UIKit::UIView&)> walk = [&](UIKit::UIView& view) {
            if (auto* indicator = dynamic_cast<UIKit::UIActivityIndicatorView*>(&view))
                count += indicator->isAnimating() && !indicator->isHidden() && driver->isVisible(view);
            for (const auto& sub : view.subviews()) walk(*sub);
        };
        walk(*navigation->view());
        return count;
    };
    RR::ComponentInfo form;
    form.applinkName = "field_service";
    form.appOwner = "plexora_demo";
    form.componentLinkName = "Add_Work_Order";
    // An ASSERT inside the lambda returns from the lambda alone. The loop therefore asks
    // HasFatalFailure() after the step before it goes on.
    const auto runFunction = [this] {
        ASSERT_TRUE(tapAction("Close day"));
        driver->advance(1);
        ASSERT_TRUE(driver->tapAlertAction("Close"));
    };
    const auto submitForm = [this, &form] { screen->presenter()->didSubmitComponent(form); };
    struct Road {
        const char* name;
        const char* call;
        std::function<void()> step;
    };
    // Each road ties a step to the service call it leads to; the call's name is the key for the
    // fault, for the count of calls and for the checks that apply to functions only.
    const Road roads[] = {{"a page function", "KQPageAPIService::executeFunction", runFunction},
                          {"a refresh after a submit", "KQPageAPIService::fetchUpdatedOML", submitForm}};
    service->server = ScriptedPageService::markup(pageMarkup("server"), "A");
    service->function = RR::ExecuteFuctionResult{RR::ExecuteFuctionResult::Kind::message, std::nullopt,
                                                 "Three visits closed.", std::nullopt};
    service->updated =
        std::map<std::string, std::string>{{"count", R"(<element type="Text" id="count" value="4 open"/>)"}};
    for (const auto& road : roads) {
        for (const auto trial : {Trial::fail, Trial::stall, Trial::late, Trial::garbage, Trial::empty}) {
            SCOPED_TRACE(std::string(road.name) + " under " + faults::trialName(trial));
            faults::FaultyCore core;
            const std::string call = road.call;
            // The answer given here must have the type of the planned call: an empty function
            // result for the one, an empty map for the other. The lambda picks it by the call's
            // name.
            faults::plan(core, call, trial, [&] {
                if (call == "KQPageAPIService::executeFunction")
                    return core.answerWith<RR::ExecuteFuctionResult>(call, RR::ExecuteFuctionResult{});
                core.answerWith<std::map<std::string, std::string>>(call,
                                                                    std::map<std::string, std::string>{});
            });
            open();
            ASSERT_TRUE(showsText("3 open"));
            road.step();
            if (HasFatalFailure()) return;
            driver->advance(61);
            // One call and no more: the page does not repeat a failed or stalled request behind
            // the person's back.
            EXPECT_EQ(core.calls(call), 1);
            EXPECT_EQ(spinning(), 0) << "a loader past the time-out";
            EXPECT_FALSE(showsText("Loading…"));
            const bool function = call == "KQPageAPIService::executeFunction";
            // An empty answer counts as a success with nothing to say, so the failure text is not
            // asked for in that trial.
            if (function && trial != Trial::empty) {
                EXPECT_THAT(driver->visibleTexts(), Contains(HasSubstr("The action could not be completed.")))
                    << ::testing::PrintToString(driver->visibleTexts());
            }
            // An alert is allowed but not required. If there is one it must say something, and it
            // is closed through its first action so that the later steps meet a free page.
            if (auto alert = driver->alert()) {
                EXPECT_FALSE(alert->title.empty() && alert->message.empty()) << "a blank alert";
                ASSERT_TRUE(driver->tapAlertAction(alert->actions.front()));
            }
            if (showsText("Dismiss")) {
                ASSERT_TRUE(driver->tapButton("Dismiss"));
            }
            driver->advance(3);
            // Lets the late answer arrive after the page has given up on it. The element may then
            // show the old or the new text, but not lose both.
            core.releaseLate();
            driver->advance(1);
            EXPECT_TRUE(showsText("3 open") || showsText("4 open")) << "the element lost what it showed";
            // The same step once the server answers.
            core.set(call, faults::Fault::none);
            // Runs the very same step again on the same screen, which shows that the failure left
            // nothing blocked.
            road.step();
            driver->advance(2);
            if (function) {
                auto answer = driver->alert();
                ASSERT_TRUE(answer) << "the function's answer";
                EXPECT_EQ(answer->message, "Three visits closed.");
            } else {
                EXPECT_TRUE(showsText("4 open"));
            }
            driver.reset();
            screen.reset();
            navigation.reset();
        }
    }
}

namespace {
// Writes the frames of a view tree as nested brackets, six decimals each. Two equal strings thus
// mean the same frames and also the same nesting and order of views.
std::string framesBelow(const UIKit::UIView& view) {
    const auto f = view.frame();
    char text[96];
    std::snprintf(text, sizeof text, "(%.6f %.6f %.6f %.6f", f.minX(), f.minY(), f.width(), f.height());
    std::string out = text;
    for (const auto& sub : view.subviews()) out += framesBelow(*sub);
    return out + ")";
}
}  // namespace

// Measured by arithmetic where the views allow it, a page of panels of many
// shapes (titles, padding, alignments, shares of a row, cards, wrapping
// text, an element loading) is laid out and drawn exactly as by solvers only.
TEST_F(MarkupPageScreenTest, APageLaidOutByArithmeticLooksAsOneLaidOutBySolvers) {
    // Nine rows go through the nine pairs of vertical and horizontal alignment. Width, padding and
    // height change along: row 4 is middle and center, 50% wide, with padding 8 and height "fill".
    // Rows 0, 3 and 6 have the long text that wraps.
    std::string markup = R"(<page displayName="Shapes" cardLayout="true">)";
    const char* vertical[] = {"top", "middle", "bottom"};
    const char* horizontal[] = {"left", "center", "right"};
    for (int i = 0; i < 9; ++i) {
        const auto n = std::to_string(i);
        const std::string text =
            i % 3 == 0 ? "Row " + n + " of the page, long enough to wrap over several lines" : "Row " + n;
        markup += R"(<row id="r)" + n + R"("><column width=")" + std::to_string(30 + 5 * i) +
                  R"(%"><panel id="p)" + n + R"(" componentId="c)" + n + R"("><title text="Panel )" + n +
                  R"("/><panelRow height=")" + (i % 2 ? "auto" : "fill") + R"("><panelColumn id="pc)" + n +
                  R"(" padding=")" + std::to_string(2 * i) + R"(" vAlign=")" + vertical[i % 3] +
                  R"(" hAlign=")" + horizontal[(i / 3) % 3] + R"("><element type="Text" id="t)" + n +
                  R"(" value=")" + text +
                  R"("/></panelColumn></panelRow></panel></column><column><panel id="q)" + n +
                  R"(" componentId="d)" + n + R"("><panelRow><panelColumn id="qc)" + n +
                  R"("><element type="Text" id="u)" + n + R"(" value="Beside )" + n +
                  R"("/></panelColumn></panelRow></panel></column></row>)";
    }
    markup += "</page>";
    service->server = ScriptedPageService::markup(markup, "A");
    // The switch is global and must be set before open(), which already lays the page out. It goes
    // back to arithmetic before the function returns, so later pages are not laid out by solvers.
    auto look = [&](bool arithmetic) {
        UIKit::layout::setMeasuresByArithmetic(arithmetic);
        open();
        driver->pump();
        const auto shot = driver->snapshot();
        auto png = shot ? shot->pngData() : std::nullopt;
        const std::string frames = framesBelow(*screen->view());
        UIKit::layout::setMeasuresByArithmetic(true);
        return std::pair{frames, png ? png->vector() : std::vector<std::uint8_t>{}};
    };
    // The counter runs on for the whole process, so its growth is what shows that arithmetic was
    // really used. Without this check both looks could come from solvers and agree trivially.
    const std::uint64_t before = UIKit::layout::measuredByArithmetic();
    const auto fast = look(true);
    EXPECT_GT(UIKit::layout::measuredByArithmetic(), before) << "arithmetic measured none of the page";
    const auto solved = look(false);
    EXPECT_TRUE(showsText("Beside 0"));
    EXPECT_EQ(fast.first, solved.first);
    EXPECT_FALSE(fast.second.empty());
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print the bytes of both pictures on a
    // failure.
    EXPECT_TRUE(fast.second == solved.second) << "the two pages are drawn differently";
}

// A plain page of one titled panel a row (each column its title label above
// its bordered content), some untitled, in the looks a reader may pick: laid
// out and drawn by arithmetic exactly as by solvers only.
TEST_F(MarkupPageScreenTest, TitledColumnsLaidOutByArithmeticLookAsSolvedInEveryLook) {
    // Rows 3 and 7 have no title and the odd rows have the long text, so titled and untitled
    // columns both occur with wrapping, and titled ones without it too.
    std::string markup = R"(<page displayName="Columns">)";
    for (int i = 0; i < 8; ++i) {
        const auto n = std::to_string(i);
        const std::string title = i % 4 == 3 ? "" : R"(<title text="Panel )" + n + R"("/>)";
        const std::string text =
            i % 2 ? "Row " + n + " of the page, long enough to wrap over several lines" : "Row " + n;
        markup += R"(<row id="r)" + n + R"("><column><panel id="p)" + n + R"(" componentId="c)" + n +
                  R"(">)" + title + R"(<panelRow><panelColumn id="pc)" + n +
                  R"(" padding="8"><element type="Text" id="t)" + n + R"(" value=")" + text +
                  R"("/></panelColumn></panelRow></panel></column></row>)";
    }
    markup += "</page>";
    struct Look {
        const char* name;
        UIKit::UIUserInterfaceStyle style;
        UIKit::UIContentSizeCategory category;
        bool tablet;
        bool rightToLeft;
    };
    // The three looks change what the arithmetic depends on: the direction of the layout, the size
    // of the text, and the width of the screen together with the tablet idiom.
    const Look looks[] = {
        {"phone", UIKit::UIUserInterfaceStyle::light, UIKit::UIContentSizeCategory::large, false, false},
        {"phone, dark, right to left", UIKit::UIUserInterfaceStyle::dark, UIKit::UIContentSizeCategory::large,
         false, true},
        {"tablet, largest text", UIKit::UIUserInterfaceStyle::light,
         UIKit::UIContentSizeCategory::accessibilityExtraExtraExtraLarge, true, false},
    };
    service->server = ScriptedPageService::markup(markup, "A");
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        // Lives for one turn of the loop, so the settings of one look do not reach the next. They
        // are set before open(), so the page is built under them.
        UIKit::ScopedPlatformSettings settings;
        UIKit::PlatformSettings::setInterfaceStyle(l.style);
        UIKit::PlatformSettings::setContentSizeCategory(l.category);
        if (l.rightToLeft)
            UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
        if (l.tablet) {
            UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
            UIKit::PlatformSettings::setMainScreenSize({820, 1180});
        }
        auto look = [&](bool arithmetic) {
            UIKit::layout::setMeasuresByArithmetic(arithmetic);
            open();
            const auto shot = driver->snapshot();
            auto png = shot ? shot->pngData() : std::nullopt;
            const std::string frames = framesBelow(*screen->view());
            UIKit::layout::setMeasuresByArithmetic(true);
            return std::pair{frames, png ? png->vector() : std::vector<std::uint8_t>{}};
        };
        // Read anew for each look, since the pages before it have already raised the counter.
        const std::uint64_t before = UIKit::layout::measuredByArithmetic();
        const auto fast = look(true);
        // Right to left, the solver measures.
        if (!l.rightToLeft) {
            EXPECT_GT(UIKit::layout::measuredByArithmetic(), before)
                << "arithmetic measured none of the page";
        }
        const auto solved = look(false);
        // Proves that the page itself was drawn; two equal error views would pass the comparisons
        // below.
        EXPECT_TRUE(showsText("Panel 0"));
        EXPECT_EQ(fast.first, solved.first);
        EXPECT_FALSE(fast.second.empty());
        EXPECT_TRUE(fast.second == solved.second) << "the two pages are drawn differently";
    }
}

}  // namespace markuppagescreentest
