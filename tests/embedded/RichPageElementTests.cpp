// Charts, gauges and widgets in a page: their heights, the page's
// relationship refreshes, a widget's navigation messages, private-scheme
// requests, new windows and script alerts.

#include "embedded/EmbeddedFixture.h"
#include "embedded/PageElementFakes.h"

#include "OML/ARViewer/PageARViewerView.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageViews/PageChartView.h"
#include "OML/OMLPageViews/PageGaugeView.h"
#include "OML/Widget/PageWidgetView.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIWindow.h"
#include "Utilities/Translator.h"
#include "WebKit/WKWebView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace plexora::embeddedtests {
namespace {

using WebKit::WKNavigationActionPolicy;
using WebKit::WKNavigationType;

// A text body as the page posts it: a script string.
std::string nlohmannString(const std::string& text) {
    // dump() puts quotes round the text and escapes those inside it, so {"a":1} goes out as
    // "{\"a\":1}": a script string whose text happens to be JSON. The widget tests lean on that
    // difference, since the same JSON posted without this wrapping arrives as a script object and
    // is expected to do nothing.
    return nlohmann::json(text).dump();
}

// Gives each test a new ElementPage, which plays two parts: it is the page handed to the views
// when they are made, and it records what they ask of it. Tests fill its inputs first (related,
// viewerToActivate, arData), then build a view, place it, and read back charts, navigations or
// alerts. The engine and network fakes come from EmbeddedFixture.
class RichPageElementTest : public EmbeddedFixture {
protected:
    void TearDown() override {
        // Dropped before the base fixture is taken down, because a member would otherwise live on
        // until the fixture object itself is destroyed. A test may already have reset it, and a
        // second reset does nothing.
        page.reset();
        EmbeddedFixture::TearDown();
    }
    void place(const std::shared_ptr<UIKit::UIView>& view) {
        // Left on, the autoresizing mask would add constraints of its own that compete with the
        // ones activated below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        const auto& root = page->parent->view();
        root->addSubview(view);
        // The height is left open on purpose: with top and sides pinned, the height a test reads
        // is the one the view chose for itself. The view must already be a subview here, since a
        // constraint needs a common ancestor of both its items.
        UIKit::NSLayoutConstraint::activate({
            view->topAnchor().constraintEqualTo(root->topAnchor()),
            view->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
            view->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        });
        // Tests read frames as soon as place() returns, so the layout pass is forced here instead
        // of being left for later.
        root->layoutIfNeeded();
    }
    // Sends an action the way a relationship refresh reaches a view: by a notification named after
    // the id, "sales" giving "relationship_sales". The action is copied into a shared pointer, so
    // callers may pass a temporary.
    static void post(const std::string& id, const PageNotificationActionType& action) {
        Foundation::NotificationCenter::defaultCenter().post(
            Foundation::Notification::Name(relationshipNotificationName(id)),
            Foundation::AnyObject(std::make_shared<PageNotificationActionType>(action)));
    }
    // The parse result is dereferenced unchecked, so callers must pass well-formed markup.
    static OMLKit::XMLNode node(const std::string& markup) { return *OMLKit::XMLNode::node(markup); }

    std::shared_ptr<ElementPage> page = std::make_shared<ElementPage>();
};

TEST_F(RichPageElementTest, AChartFollowsItsRelationshipAndOpensFullScreenThroughThePage) {
    // The related ids are in place before the chart is built. Here the match is the markup id
    // "sales" and not the component id "c3"; the gauge test sets no markup id and is observed
    // under its component id.
    page->related = {"sales"};
    OMLKit::PageChart model;
    model.markupId = "sales";
    model.componentId = "c3";
    model.data = R"({"type":"bar"})";
    auto chart = UIKit::UIView::make<PageChartView>(model, page);
    place(chart);
    EXPECT_EQ(chart->addedRelationshipObserverName(), "relationship_sales");
    // 300.02 has no exact binary form, so an equality check could fail on rounding alone. The
    // widget heights, 300 and 120, are exact and are compared directly.
    EXPECT_NEAR(chart->frame().height(), 300.02, 0.001);
    // The chart does not open anything itself: it hands its data string to the page, which is
    // expected to receive it unchanged and once.
    chart->showDetailView();
    EXPECT_EQ(page->charts, (std::vector<std::string>{R"({"type":"bar"})"}));

    // The steps from here on build on each other. The loader state set now is what the two updates
    // are judged against: the gauge markup has to leave it standing and the chart markup has to
    // end it.
    post("sales", PageNotificationActionType::showLoader());
    EXPECT_TRUE(chart->webView()->isHidden());
    EXPECT_TRUE(chart->activityIndicator().isAnimating());
    // Markup of another kind leaves the chart as it is, behind its loader.
    post("sales",
         PageNotificationActionType::update(node(R"(<gauge id="sales" componentId="c3" data="{}"/>)")));
    EXPECT_EQ(chart->dataString(), R"({"type":"bar"})");
    EXPECT_TRUE(chart->webView()->isHidden());
    // The id and component id are the same as in the gauge markup above, so the element's kind is
    // what separates the update that is ignored from the one that is taken.
    post("sales", PageNotificationActionType::update(
                      node(R"(<chart id="sales" componentId="c3" data='{"type":"pie"}'/>)")));
    EXPECT_EQ(chart->dataString(), R"({"type":"pie"})");
    EXPECT_FALSE(chart->webView()->isHidden());
    // The data string could change without a redraw, so the markup given to the web view is
    // searched as well.
    EXPECT_NE(engine->lastPage()->html()->find(R"({"type":"pie"})"), std::string::npos);
}

TEST_F(RichPageElementTest, AGaugeIsRedrawnFromNewMarkupAndThenOpensFullScreen) {
    page->related = {"c5"};
    OMLKit::PageGauge model;
    model.componentId = "c5";
    model.data = R"({"gaugeType": "type4", "maxValue": "100", "currentValue": "25"})";
    auto gauge = UIKit::UIView::make<PageGaugeView>(model, page);
    place(gauge);
    EXPECT_FALSE(gauge->showsDetailView()) << "built with the page it does not open";
    EXPECT_EQ(gauge->addedRelationshipObserverName(), "relationship_c5");
    post(
        "c5",
        PageNotificationActionType::update(node(
            R"(<gauge componentId="c5" data='{"gaugeType": "type4", "maxValue": "10", "currentValue": "9"}'/>)")));
    // This is the same view object that answered false above, and nothing was tapped in between,
    // so the update alone turned the answer.
    EXPECT_TRUE(gauge->showsDetailView());
    EXPECT_EQ(gauge->dataString(), R"({"gaugeType": "type4", "maxValue": "10", "currentValue": "9"})");
    // The model has to follow the drawn data; otherwise a reader of pageGauge() would still find a
    // maxValue of 100 and a currentValue of 25.
    EXPECT_EQ(gauge->pageGauge().data, gauge->dataString());
}

TEST_F(RichPageElementTest, AWidgetIsAsHighAsItsMarkupSaysElse300) {
    struct Case {
        std::optional<double> height;
        UIKit::CGFloat expected;
    };
    for (const auto& c : std::vector<Case>{{std::nullopt, 300}, {120, 120}}) {
        OMLKit::PageWidget model;
        model.componentId = "w";
        model.url = "https://widgets.example.com/summary";
        model.height = c.height;
        auto widget = PageParentView::make<PageWidgetView>(model, page);
        place(widget);
        EXPECT_EQ(widget->webView()->frame().height(), c.expected);
        // The whole list is compared, so a second load of the same address would fail here just as
        // a missing one would.
        EXPECT_EQ(engine->lastPage()->loadedURLs(),
                  (std::vector<std::string>{"https://widgets.example.com/summary"}));
        // Each round pins its widget to the same root, so the old one is taken out before the next
        // is placed.
        widget->removeFromSuperview();
    }
}

class WidgetElementTest : public RichPageElementTest {
protected:
    void SetUp() override {
        // RichPageElementTest has no SetUp of its own, so this reaches the one of EmbeddedFixture.
        // It runs first because the widget is built on the engine used below.
        RichPageElementTest::SetUp();
        OMLKit::PageWidget model;
        model.componentId = "w";
        model.url = "https://widgets.example.com/summary";
        widget = PageParentView::make<PageWidgetView>(model, page);
        place(widget);
        // lastPage() names the newest page, so it is read straight after the widget is made;
        // another web view created in between would leave this pointer on the wrong page. The
        // pointer is borrowed, not owned.
        webPage = engine->lastPage();
    }
    std::shared_ptr<PageWidgetView> widget;
    WebKit::FakeWebPage* webPage = nullptr;
};

TEST_F(WidgetElementTest, NavigationMessagesBecomeThePagesNavigations) {
    using Action = WidgetNavigationConstants::Action;
    struct Case {
        std::string body;
        std::optional<std::string> url;  // none: no navigation
        // The defaults serve the rows without a url: the loop leaves such a row before it reads
        // action or sameWindow.
        Action action = Action::open;
        bool sameWindow = false;
    };
    // close, closeAll, reload and back need neither url nor window and override those given: the
    // first row passes "x" and "new", yet expects "#Script:dialog.close" in the same window. open
    // needs both, and among these rows just the texts "same" and "same window" count as the same
    // window; "Same" does not. Action names are case-sensitive too, so "Close" leads nowhere.
    const std::vector<Case> cases = {
        {R"({"navigation_configuration":{"action":"close","url":"x","window":"new"}})",
         "#Script:dialog.close", Action::close, true},
        {R"({"navigation_configuration":{"action":"closeAll"}})", "#Script:dialog.closeAll", Action::closeAll,
         true},
        {R"({"navigation_configuration":{"action":"reload"}})", "reload", Action::reload, true},
        {R"({"navigation_configuration":{"action":"back"}})", "#Script:page.back", Action::back, true},
        {R"({"navigation_configuration":{"action":"open","url":"#Form:Add_Deal","window":"same"}})",
         "#Form:Add_Deal", Action::open, true},
        {R"({"navigation_configuration":{"action":"open","url":"u","window":"same window"}})", "u",
         Action::open, true},
        {R"({"navigation_configuration":{"action":"open","url":"u","window":"Same"}})", "u", Action::open,
         false},
        {R"({"navigation_configuration":{"action":"open","url":"u","window":"new"}})", "u", Action::open,
         false},
        {R"({"navigation_configuration":{"action":"open","window":"same"}})", std::nullopt},
        {R"({"navigation_configuration":{"action":"open","url":"u"}})", std::nullopt},
        {R"({"navigation_configuration":{"action":"Close"}})", std::nullopt},
        {R"({"navigation_configuration":"close"})", std::nullopt},
        {R"({"action":"close"})", std::nullopt},
        {R"(not json)", std::nullopt},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the count below belongs to this message alone.
        page->navigations.clear();
        webPage->postMessage(OMLWidgetWebView::messageHandlerName, nlohmannString(c.body));
        if (!c.url) {
            EXPECT_TRUE(page->navigations.empty()) << c.body;
            continue;
        }
        // This has to be an ASSERT, since the next line reads element 0.
        ASSERT_EQ(page->navigations.size(), 1u) << c.body;
        const auto& asked = page->navigations[0];
        EXPECT_EQ(asked.urlString, *c.url) << c.body;
        EXPECT_EQ(asked.action, c.action) << c.body;
        EXPECT_EQ(asked.windowType == RIRavaRodidirov::WindowType::sameWindow(), c.sameWindow) << c.body;
    }
    // A body that is not text, and a message under another name, do nothing.
    webPage->postMessage(OMLWidgetWebView::messageHandlerName,
                         R"({"navigation_configuration":{"action":"back"}})");
    // Handed straight to the handler, past the fake page, so that the handler's own look at the
    // name is tested. The body is proper text this time, which leaves the name as the one reason
    // to ignore it; in the message above it is the other way round.
    widget->webView()->userContentControllerDidReceive(
        {"otherHandler", WebKit::JSValue::string(R"({"navigation_configuration":{"action":"back"}})"), {}});
    // The last row of the table expects no navigation, so the list was already empty when these
    // two messages were sent.
    EXPECT_TRUE(page->navigations.empty());
    EXPECT_NE(std::find(debugLines().begin(), debugLines().end(), "Invalid Script Message"),
              debugLines().end());
}

TEST_F(WidgetElementTest, PrivateSchemeNavigationsNeverLoadAndOthersDo) {
    const std::string s = WidgetNetworkHandler::separator;
    // Six parts joined by the separator: the scheme with its host, the identifier, the kind, the
    // path, the method and a Base64 body.
    const auto request = "kqprotocol://x" + s + "1" + s + "data" + s + "/api/deals" + s + "GET" + s + "e30=";
    // Cancelled does not mean ignored. The web view stays on its document while the address is
    // read as a request, which is why the network holds one exchange right after this.
    EXPECT_EQ(webPage->navigate(request, WKNavigationType::other), WKNavigationActionPolicy::cancel);
    ASSERT_EQ(network->exchanges.size(), 1u) << "it became a bridge request";
    EXPECT_EQ(network->exchanges[0].request.path, "/api/deals");
    EXPECT_EQ(webPage->navigate("https://example.com/next", WKNavigationType::linkActivated),
              WKNavigationActionPolicy::allow);
    // A link for a new window opens in the widget's own view.
    webPage->requestNewWindow("https://example.com/popup");
    EXPECT_EQ(webPage->loadedURLs().back(), "https://example.com/popup");
    EXPECT_EQ(engine->pages().size(), 1u) << "no second web view";
}

// Without the person's tap the widget never loads an address again: its
// first page and a redirect load, a refresh back to an address, a reload or
// a script's click on a link back never do; the person's tap always does.
// Its frames load their first page and then only by a tap, never by a
// script's click.
TEST_F(WidgetElementTest, TheWidgetLoadsAnAddressAgainOnlyByATap) {
    using Follower = WebKit::FakeWebPage::Follower;
    const auto allow = WKNavigationActionPolicy::allow;
    const auto cancel = WKNavigationActionPolicy::cancel;
    // The steps share one widget and its history, so their order is part of the test. SetUp
    // already asked the web view to load this address, yet its first navigation is still allowed;
    // the refusals further down depend on it having taken place.
    EXPECT_EQ(webPage->navigate("https://widgets.example.com/summary", WKNavigationType::other), allow);
    EXPECT_EQ(webPage->navigate("https://widgets.example.com/login", WKNavigationType::other), allow)
        << "a redirect on the way";
    // The type is the same as in the two allowed calls above. What has changed is that this
    // address has been visited.
    EXPECT_EQ(webPage->navigate("https://widgets.example.com/summary", WKNavigationType::other), cancel)
        << "a refresh back";
    EXPECT_EQ(webPage->navigate("https://widgets.example.com/login", WKNavigationType::reload), cancel);
    // After the type come the main-frame flag, the address the frame already shows, and who
    // followed the link. With the follower left out the call stands for a person's tap.
    EXPECT_EQ(webPage->navigate("https://widgets.example.com/summary", WKNavigationType::linkActivated, true,
                                {}, Follower::script),
              cancel)
        << "a script's click on a link back";
    // Address, type and frame equal those of the refused call before it. Just the follower
    // differs, so a linkActivated type on its own is not enough to load an address again.
    EXPECT_EQ(webPage->navigate("https://widgets.example.com/summary", WKNavigationType::linkActivated),
              allow)
        << "the person's tap";
    // No current address is passed, which marks the frame as one that shows nothing yet.
    EXPECT_EQ(webPage->navigate("https://frames.example/a", WKNavigationType::other, false), allow)
        << "a frame's first page";
    for (const auto type : {WKNavigationType::other, WKNavigationType::reload})
        EXPECT_EQ(webPage->navigate("https://frames.example/a", type, false, "https://frames.example/a"),
                  cancel);
    // The frame has not shown this address before, so the refusal comes from the script's click
    // and not from a repeat. The next call changes nothing but the follower.
    EXPECT_EQ(webPage->navigate("https://frames.example/b", WKNavigationType::linkActivated, false,
                                "https://frames.example/a", Follower::script),
              cancel);
    EXPECT_EQ(webPage->navigate("https://frames.example/b", WKNavigationType::linkActivated, false,
                                "https://frames.example/a"),
              allow);
}

// The bridge answers the widget's own document only: not a frame inside it,
// not another site the widget went to, and it answers again once the widget
// is back on its own origin. Nothing but web pages ever loads.
TEST_F(WidgetElementTest, OnlyTheWidgetsOwnMainFrameReachesTheBridge) {
    const std::string s = WidgetNetworkHandler::separator;
    const auto bridge = "kqprotocol://x" + s + "1" + s + "data" + s + "/api/deals" + s + "GET" + s + "e30=";
    const std::string back = nlohmannString(R"({"navigation_configuration":{"action":"back"}})");
    struct Case {
        const char* name;
        std::string documentURL;
        bool mainFrame;
        bool answers;
    };
    // The first row carries the widget's own address, so only the frame flag speaks against it.
    // The later refusals differ from the widget's origin in host, port or scheme. The path does
    // not count: "/other" in the last row is answered. That row has to stay behind the refusals to
    // show that they do not last.
    const std::vector<Case> cases = {
        {"a frame inside the widget", "https://widgets.example.com/summary", false, false},
        {"another site in the main frame", "https://evil.example/summary", true, false},
        {"the same host on another port", "https://widgets.example.com:8443/summary", true, false},
        {"the same host over http", "http://widgets.example.com/summary", true, false},
        {"a local file", "file:///etc/passwd", true, false},
        {"back on the widget's origin", "https://widgets.example.com/other", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network->exchanges.clear();
        page->navigations.clear();
        // Set straight on the fake page, so the navigation rules have no say in where the widget
        // stands.
        webPage->setDocumentURL(c.documentURL);
        // A frame asks once it shows its page (its first is asked for by the widget's document).
        EXPECT_EQ(webPage->navigate(bridge, WKNavigationType::other, c.mainFrame,
                                    c.mainFrame ? std::string() : c.documentURL),
                  WKNavigationActionPolicy::cancel);
        webPage->postMessage(OMLWidgetWebView::messageHandlerName, back, c.mainFrame);
        settle();
        // The bridge address is cancelled in each row, so the policy cannot tell the rows apart.
        // These counts can: one request from the address and one navigation from the back message,
        // or none of either.
        EXPECT_EQ(network->exchanges.size(), c.answers ? 1u : 0u);
        EXPECT_EQ(page->navigations.size(), c.answers ? 1u : 0u);
    }
    for (const char* address : {"file:///etc/passwd", "tel:+15550100", "javascript:alert(1)",
                                "data:text/html,<b>x</b>", "x-app://open"}) {
        SCOPED_TRACE(address);
        // No follower is given, so this is a person's tap. Even a tap, which may load a web
        // address again, does not open these schemes.
        EXPECT_EQ(webPage->navigate(address, WKNavigationType::linkActivated),
                  WKNavigationActionPolicy::cancel);
        // Counted just before the request, because the page has loads from SetUp behind it and
        // only a change matters.
        const auto loads = webPage->loadedURLs().size();
        webPage->requestNewWindow(address);
        EXPECT_EQ(webPage->loadedURLs().size(), loads) << "no new window of it either";
    }
}

TEST_F(RichPageElementTest, AWidgetOfNoWebAddressLoadsNothing) {
    for (const char* address :
         {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "tel:+1555"}) {
        SCOPED_TRACE(address);
        OMLKit::PageWidget model;
        model.componentId = "w";
        model.url = address;
        auto widget = PageParentView::make<PageWidgetView>(model, page);
        place(widget);
        auto* web = engine->lastPage();
        // Two outcomes are accepted: no web page was made, or one was made and asked to load
        // nothing.
        EXPECT_TRUE(!web || web->loadedURLs().empty());
        widget->removeFromSuperview();
    }
}

TEST_F(WidgetElementTest, ScriptAlertsShowAsThePagesAndTheScriptGoesOnWhenDismissed) {
    // The result is a shared flag that turns true when the script may go on, so the same pointer
    // is read before and after the alert is dismissed.
    auto dismissed = webPage->runJavaScriptAlert("Saved");
    EXPECT_EQ(page->alerts, (std::vector<std::string>{"Saved"}));
    EXPECT_FALSE(*dismissed) << "the script waits for the person";
    ASSERT_EQ(page->alertCompletions.size(), 1u);
    // Calling the stored completion stands for the person dismissing the alert.
    page->alertCompletions[0]();
    EXPECT_TRUE(*dismissed);

    // With the page gone the script goes on at once.
    page.reset();
    // The flag is read without settling first, so the completion has to run inside the call. Were
    // it left out when there is no page, the script would wait for good.
    EXPECT_TRUE(*webPage->runJavaScriptAlert("Again"));
}

}  // namespace
}  // namespace plexora::embeddedtests

namespace plexora::embeddedtests {
namespace {

// Prepares what a viewer needs to get as far as its camera: a set "s1" that the page can deliver
// and a camera permission already granted. Tests that want another outcome replace these values
// before they build a viewer.
class ARViewerElementTest : public RichPageElementTest {
protected:
    void SetUp() override {
        RichPageElementTest::SetUp();
        RIRavaRodidirov::ARSet set;
        set.id = "s1";
        set.name = "Showroom";
        page->arData->arSets = RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARSet>>(std::vector{set});
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::camera,
                                               UIKit::AuthorizationStatus::authorized);
    }
    // Builds and places a viewer for the set from SetUp. For "first" the markup id is "first" and
    // the component id "ar-first"; the markup id is the one viewerToActivate is matched with.
    std::shared_ptr<PageARViewerView> viewer(const std::string& id) {
        OMLKit::PageARViewer model;
        model.markupId = id;
        model.componentId = "ar-" + id;
        model.arSetIds = "s1";
        auto view = PageParentView::make<PageARViewerView>(model, page);
        place(view);
        return view;
    }
};

TEST_F(ARViewerElementTest, HeightsFollowTheRuleWithAMinimum) {
    struct Case {
        std::optional<double> height;
        bool automatic;
        UIKit::CGFloat expected;
    };
    // The automatic row depends on this window: it expects 560 in a height of 800, which is seven
    // tenths. The other rows do not: 250 is raised to 400, 900 stays, and a missing height gives
    // 400.
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 390, 800});
    window->makeKeyAndVisible();
    for (const auto& c : std::vector<Case>{
             {250, false, 400}, {900, false, 900}, {std::nullopt, false, 400}, {std::nullopt, true, 560}}) {
        OMLKit::PageARViewer model;
        model.componentId = "ar";
        model.height = c.height;
        model.automaticHeight = c.automatic;
        auto view = PageParentView::make<PageARViewerView>(model, page);
        EXPECT_EQ(view->getHeight(), c.expected);
        // The number reported and the one the layout uses are checked separately, as they have to
        // agree. The viewer is never placed, because neither check needs a layout pass.
        EXPECT_EQ(view->heightConstraint()->constant(), c.expected);
    }
    // Seven tenths of 500 would be 350, less than 400, so the lower bound takes over. A new viewer
    // is built after the change instead of reusing an earlier one.
    window->setFrame({0, 0, 390, 500});
    OMLKit::PageARViewer model;
    model.componentId = "ar";
    model.automaticHeight = true;
    EXPECT_EQ(PageParentView::make<PageARViewerView>(model, page)->getHeight(), 400) << "the minimum wins";
}

TEST_F(ARViewerElementTest, OnlyOneViewerOfAPageKeepsItsCameraOn) {
    // Set before either viewer exists, so the choice is there whenever they look for it.
    page->viewerToActivate = "first";
    auto first = viewer("first");
    auto second = viewer("second");
    UIKit::TestDriver driver(page->parent);
    driver.advance(1);
    // Both holders are dereferenced below, so the test has to stop here if one is absent. They are
    // looked for after the driver has advanced.
    ASSERT_TRUE(first->arHolderView());
    ASSERT_TRUE(second->arHolderView());
    EXPECT_TRUE(first->arHolderView()->controller()) << "the page's viewer to activate opens without a tap";
    EXPECT_FALSE(second->arHolderView()->controller());

    // Opening the second's camera switches the first off.
    second->enabledCamera(*second->arHolderView());
    driver.advance(1);
    EXPECT_FALSE(first->arHolderView()->controller());
    EXPECT_FALSE(first->arHolderView()->openCameraView().isHidden()) << "the first shows its prompt again";
    EXPECT_TRUE(second->arHolderView()->controller());
}

TEST_F(ARViewerElementTest, AFailedSetFetchSaysSoInRed) {
    // Replaces the successful result from SetUp and has to come before the viewer is built.
    page->arData->arSets = RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARSet>>(
        Base::makeUnexpected(Base::makeError<Base::GenericError>("offline")));
    auto view = viewer("broken");
    EXPECT_FALSE(view->arHolderView());
    // The person reads the translated text; the error's own "offline" is not what is shown.
    EXPECT_EQ(view->failureLabel()->text(), KQLocalizedString("ar.viewer.unabletoload"));
    // A label with the right text would still be unseen inside a hidden container, so that is
    // checked too.
    EXPECT_FALSE(view->containerView()->isHidden());
}

}  // namespace
}  // namespace plexora::embeddedtests
