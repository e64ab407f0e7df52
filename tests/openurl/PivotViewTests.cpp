// The pivot screen: it loads the address it was given, else the one the
// report service names for its component, behind a loader that goes when the
// page has finished; a failed look-up shows its error; on tablets the page
// sees the host application and the device in its browser identity; an
// embedded pivot sets or clears the bar title of the page around it; the
// screen is freed once dismissed.

#include "openurl/UrlTaskFixture.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/UIDevice+ModelName.h"
#include "OpenUrl/PivotComponent/PivotViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "PluginController/Views/NetworkFailureViewController.h"

#include "Base/Error.h"
#include "Foundation/Bundle.h"
#include "Foundation/PropertyListSerialization.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITraitCollection.h"
#include "WebKit/FakeWebEngine.h"

#include "RIRavaRodidirov/PlexoraError.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace urltasks_test {
namespace {

using namespace plexora;

constexpr const char* engineIdentity = "Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15";

class TitleRecorder final : public ComponentUIDelegate {
public:
    void updateTitleItem(std::optional<PageComponentTitleItem> item) override {
        items.push_back(std::move(item));
    }
    std::vector<std::optional<PageComponentTitleItem>> items;
};

class PivotViewTest : public UrlTaskTest {
protected:
    void SetUp() override {
        UrlTaskTest::SetUp();
        m_mainRoot = Foundation::Bundle::main().bundlePath();
        host({{"CFBundleName", "Field Sales"}, {"CFBundleShortVersionString", "4.2"}});
    }
    void TearDown() override {
        Foundation::Bundle::main().setRoot(m_mainRoot);
        UrlTaskTest::TearDown();
    }
    // The host application's bundle information.
    void host(Foundation::PropertyListValue::Dictionary info) {
        const auto folder = sandbox() / ("host" + std::to_string(m_hosts++));
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(Foundation::PropertyListSerialization::write(info, (folder / "Info.plist").string()));
        Foundation::Bundle::main().setRoot(folder.string());
    }
    std::shared_ptr<PivotViewController> pivot(std::optional<std::string> url,
                                               std::optional<OMLKit::EmbedProperties> embed = std::nullopt,
                                               std::shared_ptr<ComponentUIDelegate> delegate = nullptr) {
        ReportModuleArguments arguments;
        arguments.component = component("sales_pivot", RR::ComponentType::pivotTable, "Sales by Region");
        arguments.reportURLString = std::move(url);
        arguments.embedProperties = std::move(embed);
        arguments.componentUIDelegate = delegate;
        auto screen = std::dynamic_pointer_cast<PivotViewController>(
            ModuleRegistry::build(ScreenModule::pivot, arguments));
        page()->setEvaluator([](const std::string& script) -> Base::Expected<WebKit::JSValue, Base::Error> {
            if (script == "navigator.userAgent") return WebKit::JSValue::string(engineIdentity);
            return WebKit::JSValue();
        });
        return screen;
    }
    WebKit::FakeWebPage* page() { return WebKit::FakeWebEngine::shared()->lastPage(); }
    bool showsLoader(UIKit::UIViewController& screen) {
        return firstChildOf<ContentLoadingController>(screen) != nullptr;
    }

private:
    std::string m_mainRoot;
    int m_hosts = 0;
};

TEST_F(PivotViewTest, TheGivenAddressLoadsBehindALoaderUntilThePageHasFinished) {
    auto screen = pivot("https://reports.example.com/pivot/sales?view=1");
    ASSERT_TRUE(screen);
    show(screen);
    EXPECT_EQ(screen->title(), "Sales by Region");
    EXPECT_TRUE(service->pivotRequests.empty());
    EXPECT_EQ(page()->loadedURLs(),
              std::vector<std::string>{"https://reports.example.com/pivot/sales?view=1"});
    EXPECT_TRUE(showsLoader(*screen));
    EXPECT_EQ(screen->webView()->alpha(), 0);
    page()->finishLoad(400);
    driver->pump();
    EXPECT_FALSE(showsLoader(*screen));
    EXPECT_EQ(screen->webView()->alpha(), 1);
}

// Once the page has loaded no loader stays in the window, hidden under it or
// not, and a finger swiping across a table wider than the screen scrolls the
// page sideways until its last column is in sight; a swipe up or down on a
// page no taller than the view leaves it still. Phone and tablet, both
// reading directions.
TEST_F(PivotViewTest, ALoadedPageLeavesNoLoaderAndASwipeReachesTheColumnsPastTheEdge) {
    struct Case {
        UIKit::UIUserInterfaceIdiom idiom;
        UIKit::UIUserInterfaceLayoutDirection direction;
    };
    using Idiom = UIKit::UIUserInterfaceIdiom;
    using Direction = UIKit::UIUserInterfaceLayoutDirection;
    for (const auto& c :
         {Case{Idiom::phone, Direction::leftToRight}, Case{Idiom::phone, Direction::rightToLeft},
          Case{Idiom::pad, Direction::leftToRight}, Case{Idiom::pad, Direction::rightToLeft}}) {
        SCOPED_TRACE(std::string(c.idiom == Idiom::pad ? "tablet" : "phone") +
                     (c.direction == Direction::rightToLeft ? ", right to left" : ", left to right"));
        UIKit::PlatformSettings::setIdiom(c.idiom);
        UIKit::PlatformSettings::setMainScreenSize(c.idiom == Idiom::pad ? UIKit::CGSize{1180, 820}
                                                                         : UIKit::CGSize{390, 844});
        UIKit::PlatformSettings::setLayoutDirection(c.direction);
        auto screen = pivot("https://reports.example.com/pivot/stock");
        ASSERT_TRUE(screen);
        show(screen);
        auto& web = *screen->webView();
        const double width = web.bounds().width();
        ASSERT_GT(width, 0);
        const double documentWidth = width * 2 + 300;
        page()->finishLoad(documentWidth, web.bounds().height() - 100);
        driver->pump();
        EXPECT_FALSE(showsLoader(*screen));
        for (const char* part : {"loader_bg_view", "loader_indicator"})
            EXPECT_FALSE(driver->findViewByAccessibilityId(part)) << part << " left in the window";
        EXPECT_EQ(web.scrollView().contentSize().width, documentWidth);

        // Across the middle of the page, as a person swipes: the page moves by the finger's way.
        const auto middle = web.convert(UIKit::CGPoint{width / 2, web.bounds().height() / 2}, nullptr);
        auto swiped = driver->swipe(middle, {-width * 0.6, 0});
        ASSERT_TRUE(swiped) << swiped.message();
        driver->pump();
        EXPECT_NEAR(web.scrollView().contentOffset().x, width * 0.6, 1);
        EXPECT_NEAR(page()->documentScroll().first, web.scrollView().contentOffset().x, 0.5)
            << "the page is scrolled with its view";
        // On to the last column: the page's end stands at the view's edge, no further.
        for (int more = 0; more < 4; ++more) ASSERT_TRUE(driver->swipe(middle, {-width * 0.6, 0}));
        driver->pump();
        EXPECT_NEAR(web.scrollView().contentOffset().x + width, documentWidth, 1);
        EXPECT_NEAR(page()->documentScroll().first, documentWidth - width, 1);
        // Up and down there is nothing to scroll.
        EXPECT_EQ(web.scrollView().contentOffset().y, 0);
        EXPECT_EQ(page()->documentScroll().second, 0);
    }
}

TEST_F(PivotViewTest, ThePageStartsBelowTheBarAndEndsAboveTheHomeIndicator) {
    auto screen = pivot("https://reports.example.com/pivot/sales");
    ASSERT_TRUE(screen);
    show(screen);
    page()->finishLoad(400);
    driver->pump();
    const auto& web = *screen->webView();
    const auto inWindow = web.convert(web.bounds(), nullptr);
    const auto bar = navigation->navigationBar().convert(navigation->navigationBar().bounds(), nullptr);
    EXPECT_GE(inWindow.minY(), bar.maxY());
    const auto& view = *screen->view();
    EXPECT_EQ(inWindow.maxY(), view.convert(view.bounds(), nullptr).maxY() - view.safeAreaInsets().bottom);
    EXPECT_GT(inWindow.height(), 0);
}

TEST_F(PivotViewTest, InDarkAppearanceThePageStaysLight) {
    auto screen = pivot("https://reports.example.com/pivot/7");
    show(screen);
    driver->setTraits({.interfaceStyle = UIKit::UIUserInterfaceStyle::dark});
    driver->pump();
    ASSERT_EQ(root->view()->traitCollection().userInterfaceStyle, UIKit::UIUserInterfaceStyle::dark);
    EXPECT_EQ(screen->view()->traitCollection().userInterfaceStyle, UIKit::UIUserInterfaceStyle::light);
    EXPECT_EQ(screen->webView()->traitCollection().userInterfaceStyle, UIKit::UIUserInterfaceStyle::light);
}

TEST_F(PivotViewTest, WithoutAUsableAddressTheServiceNamesThePageOrTheError) {
    for (const std::optional<std::string>& given :
         {std::optional<std::string>(), std::optional<std::string>("not a url"),
          std::optional<std::string>("javascript:alert(1)"),
          std::optional<std::string>("file:///etc/passwd")}) {
        service->pivotRequests.clear();
        service->pivotURLs.clear();
        auto screen = pivot(given);
        show(screen);
        ASSERT_EQ(service->pivotRequests.size(), 1u);
        const auto& asked = service->pivotRequests[0];
        EXPECT_EQ(asked.linkName, "sales_pivot");
        EXPECT_EQ(asked.appOwner, "acme");
        EXPECT_EQ(asked.appLinkName, "crm");
        EXPECT_EQ(asked.type, RR::ComponentType::pivotTable);
        EXPECT_EQ(asked.displayName, "Sales by Region");
        EXPECT_TRUE(page()->loadedURLs().empty());
        service->pivotURLs[0](std::string("https://reports.example.com/pivot/42"));
        driver->pump();
        EXPECT_EQ(page()->loadedURLs(), std::vector<std::string>{"https://reports.example.com/pivot/42"});
    }

    auto failing = pivot(std::nullopt);
    show(failing);
    service->pivotURLs.back()(Base::makeUnexpected(Base::makeError<Base::GenericError>("Pivot not found")));
    driver->pump();
    EXPECT_FALSE(showsLoader(*failing));
    EXPECT_TRUE(page()->loadedURLs().empty());
    const auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "An error occurred. Please try again."), texts.end())
        << ::testing::PrintToString(texts);

    // A server answer that is no web page ends in the same error, and nothing loads.
    for (const char* answer : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x"}) {
        SCOPED_TRACE(answer);
        auto refused = pivot(std::nullopt);
        show(refused);
        service->pivotURLs.back()(std::string(answer));
        driver->pump();
        EXPECT_FALSE(showsLoader(*refused));
        EXPECT_TRUE(page()->loadedURLs().empty());
        const auto shown = driver->visibleTexts();
        EXPECT_NE(std::find(shown.begin(), shown.end(), "An error occurred. Please try again."), shown.end())
            << ::testing::PrintToString(shown);
    }
}

// The pivot's page failing to load ends the spinner in the failure, whose
// reload asks for the page again.
TEST_F(PivotViewTest, APageThatFailsToLoadShowsTheFailureAndItsReloadLoadsItAgain) {
    auto screen = pivot("https://reports.example.com/pivot/sales?view=1");
    show(screen);
    page()->failLoad(Base::makeError<RR::PlexoraError::CommonError>(
        RR::PlexoraError::CommonError::Case::connection, RR::PlexoraError::CommonError::notConnectedDetail,
        std::string("offline")));
    driver->pump();
    EXPECT_FALSE(showsLoader(*screen)) << "no spinner left turning";
    auto failure = firstChildOf<NetworkFailureViewController>(*screen);
    ASSERT_TRUE(failure);
    ASSERT_TRUE(driver->tap(failure->networkButton()));
    driver->pump();
    EXPECT_TRUE(showsLoader(*screen));
    EXPECT_EQ(page()->loadedURLs().back(), "https://reports.example.com/pivot/sales?view=1");
    page()->finishLoad(400);
    driver->pump();
    EXPECT_FALSE(showsLoader(*screen));
    EXPECT_EQ(screen->webView()->alpha(), 1);
}

TEST_F(PivotViewTest, OnlyATabletWithTheHostsNameAndVersionSendsItsOwnIdentity) {
    using Info = Foundation::PropertyListValue::Dictionary;
    const Info full{{"CFBundleName", "Field Sales"}, {"CFBundleShortVersionString", "4.2"}};
    struct Case {
        const char* name;
        UIKit::UIUserInterfaceIdiom idiom;
        Info info;
        std::optional<std::string> identity;
    };
    const std::vector<Case> cases = {
        {"tablet", UIKit::UIUserInterfaceIdiom::pad, full,
         "Field Sales/4.2 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15; D:" + modelName() + ";"},
        {"phone", UIKit::UIUserInterfaceIdiom::phone, full, std::nullopt},
        {"no version", UIKit::UIUserInterfaceIdiom::pad, Info{{"CFBundleName", "Field Sales"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIKit::PlatformSettings::setIdiom(c.idiom);
        host(c.info);
        auto screen = pivot("https://reports.example.com/pivot/7");
        show(screen);
        EXPECT_EQ(screen->webView()->customUserAgent(), c.identity);
        EXPECT_EQ(page()->loadedURLs().size(), 1u);
    }
    // An identity of one word is replaced as a whole.
    EXPECT_EQ(PivotViewController::browserIdentity("Engine", "Field Sales/4.2", "iPad Pro"),
              "Field Sales/4.2; D:iPad Pro;");
}

TEST_F(PivotViewTest, AnEmbeddedPivotSetsTheBarTitleOnlyWhenTheTitleAndTheHeaderShow) {
    struct Case {
        const char* query;
        bool titled;
    };
    for (const Case& c : {Case{"zc_Header=true", true}, Case{"kq_MobileViewTitle=false", false},
                          Case{"kq_MobileViewHeaderMenu=false", false}}) {
        SCOPED_TRACE(c.query);
        auto recorder = std::make_shared<TitleRecorder>();
        auto screen =
            pivot("https://reports.example.com/pivot/7", OMLKit::EmbedProperties(c.query, c.query), recorder);
        show(screen);
        ASSERT_EQ(recorder->items.size(), 1u);
        EXPECT_EQ(recorder->items[0].has_value(), c.titled);
        if (c.titled) {
            EXPECT_EQ(recorder->items[0]->title, "Sales by Region");
            EXPECT_FALSE(recorder->items[0]->interaction);
        }
    }
}

TEST_F(PivotViewTest, ADismissedPivotIsFreedWithItsPage) {
    std::weak_ptr<UIKit::UIViewController> weakScreen;
    {
        auto screen = pivot(std::nullopt);
        weakScreen = screen;
        show(screen);
    }
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    EXPECT_TRUE(weakScreen.expired());
    // The late answer finds nothing to load into.
    service->pivotURLs[0](std::string("https://reports.example.com/pivot/42"));
    driver->pump();
    EXPECT_EQ(WebKit::WKWebView::liveViewCount(), 0);
}

}  // namespace
}  // namespace urltasks_test
