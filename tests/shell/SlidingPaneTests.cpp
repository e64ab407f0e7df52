/*
 * Drives the sliding-pane shell through a UI test driver and checks which screen it hosts, how its
 * pane opens and closes, and what it keeps or releases. A typical test builds a list from a text
 * shape, makes a pane, hosts it and advances the driver before reading the result. The view
 * hierarchy starts as initial, becomes animatedHierarchy while the pane is open and
 * defaultHierarchy once it has closed. Server replies come only when a test asks for them, so a
 * reload has to be started before it is answered. Screen size, layout direction and the service
 * delegate are process-wide and are put back after use.
 */
#include "ShellFixture.h"

#include "Constants/UserDefaultKeys.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "Shell/ApplicationSettings/LanguageSettingsViewController.h"
#include "Shell/SlidingPaneLayout/SlidingPaneListViewController.h"
#include "Shell/SlidingPaneLayout/SlidingPaneNavigationBar.h"
#include "Shell/SlidingPaneLayout/SlidingPanePresenter.h"
#include "Shell/SlidingPaneLayout/SlidingPaneViewController.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/StateRestoration/StateRestoration.h"
#include "UISDK/UISDKWrapper.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIVisualEffectView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plexora;
using RIRavaRodidirov::ApplicatioLayout;
using Hierarchy = SlidingPaneViewController::ViewHierarchy;

namespace {

// Asks for the notification bell. It has to be configured before the pane is made; the other tests
// run without it.
class BellHost final : public KQUIServiceDelegate {
public:
    bool shouldShowNotificationBellIconInSlidingPaneView() const override { return true; }
    void handleOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>&) override {}
};

// Reads which module the registry was asked for from the placeholder on screen. "none" covers both
// an empty pane and a real screen, such as the language settings.
std::string hostedModule(SlidingPaneViewController& pane) {
    auto* shown = dynamic_cast<PlaceholderViewController*>(pane.currentActiveComponentController().get());
    return shown ? shown->moduleName() : std::string("none");
}

class SlidingPaneTest : public ShellFixture {
protected:
    void TearDown() override {
        // The delegate and the appearance setting are global. Resetting them here, rather than at
        // the end of a test, also covers a test that stops at a failed ASSERT.
        plexora::Plexora::configure(nullptr);
        UIKit::UIView::appearance().setSemanticContentAttribute(
            UIKit::UISemanticContentAttribute::unspecified);
        ShellFixture::TearDown();
    }
    std::shared_ptr<SlidingPaneViewController> makePane(const RIRavaRodidirov::SectionList& sectionList,
                                                        bool fetch = false,
                                                        RIRavaRodidirov::OptionalEnvironmentInfo environment = {}) {
        // The cast is unchecked and relies on createModule returning this very type. With fetch
        // left false the pane works from the given list, so a test can count later requests from
        // zero.
        return std::static_pointer_cast<SlidingPaneViewController>(
            SlidingPaneRouter::createModule(sectionList, fetch, environment));
    }
    // The button the hosted screen shows to open the pane.
    static void tapPaneButton(SlidingPaneViewController& pane) {
        // The button belongs to the hosted screen and not to the pane, so a component must already
        // be shown. A failed ASSERT leaves only this helper, not the test.
        auto item = holder(*pane.currentActiveComponentController()).reservedLeftBarButtonItem();
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->image());
        EXPECT_FALSE(item->image()->bitmap().empty()) << "the button shows its picture";
        item->tap();
    }
};

TEST_F(SlidingPaneTest, FirstListShowsItsFirstComponentAndTheListOpensOthers) {
    // The numbers are raw component types: 1 leads to the report module and 10 to the maps module,
    // as the checks below show.
    auto pane = makePane(list(ApplicatioLayout::slidingPane, "Sales:Leads/1,Orders/0;Field:Route Map/10"));
    UIKit::TestDriver driver(host(pane));
    driver.advance(1);
    EXPECT_EQ(hostedModule(*pane), "QuickViewRouter.createReportModule");
    // The first row is marked as selected although nobody tapped it.
    EXPECT_EQ(pane->listViewController()->tableView()->indexPathForSelectedRow(), Foundation::IndexPath(0, 0));
    // A pane that was never opened stays in initial; defaultHierarchy appears only after it has
    // been closed.
    EXPECT_EQ(pane->viewHierarchy(), Hierarchy::initial);
    EXPECT_FALSE(driver.isVisible(*pane->leftPaneView()));

    tapPaneButton(*pane);
    driver.advance(1);
    EXPECT_EQ(pane->viewHierarchy(), Hierarchy::animatedHierarchy);
    EXPECT_TRUE(driver.isVisible(*pane->leftPaneView()));
    // One tap both swaps the hosted screen and closes the pane.
    EXPECT_TRUE(driver.tapRow("Route Map"));
    driver.advance(1);
    EXPECT_EQ(hostedModule(*pane), "MapsRouter.createMapsModule");
    EXPECT_EQ(pane->viewHierarchy(), Hierarchy::defaultHierarchy);
    EXPECT_EQ(pane->selectedComponent()->linkName(), "route_map");
    // Opening a component also records it for restoration. std::get throws if the last record is
    // of another kind.
    EXPECT_EQ(std::get<StateRestoration::ComponentState>(*StateRestoration::shared().lastState()).component->linkName(),
              "route_map");
}

TEST_F(SlidingPaneTest, TapOnTheDimmedScreenHidesThePane) {
    auto pane = makePane(list(ApplicatioLayout::slidingPane, "Sales:Leads/1"));
    UIKit::TestDriver driver(host(pane));
    driver.advance(1);
    pane->showLeftPane();
    driver.advance(1);
    ASSERT_EQ(pane->viewHierarchy(), Hierarchy::animatedHierarchy);
    // The pane covers the middle; a person taps the dimmed strip beside it.
    const auto& recognizers = pane->blurView()->gestureRecognizers();
    ASSERT_EQ(recognizers.size(), 1u);
    // On a screen 390 points wide the pane takes 390 - 75 = 315, so x = 370 falls on the dimmed
    // strip.
    ASSERT_TRUE(recognizers.front()->simulateRecognized({370, 400}));
    driver.advance(1);
    EXPECT_EQ(pane->viewHierarchy(), Hierarchy::defaultHierarchy);
    // Closing must also take the effect off, or the component would stay dimmed.
    EXPECT_FALSE(pane->blurView()->effect());
}

TEST_F(SlidingPaneTest, PaneWidthAndDragSettleFollowTheScreensShorterSide) {
    // drag is the distance to the left, settled the state after release, and panStays tells
    // whether the pan recognizer is still attached to the view.
    struct Case {
        UIKit::CGSize window;
        double drag;
        Hierarchy settled;
        bool panStays;
    };
    const Case cases[] = {
        {{375, 812}, 1, Hierarchy::defaultHierarchy, false},   // W 300: any release closes
        {{1024, 768}, 30, Hierarchy::animatedHierarchy, true},  // W 340: a short drag reopens
        {{1024, 768}, 50, Hierarchy::defaultHierarchy, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drag);
        // Set before the pane and the driver are made, so that both start with this size.
        UIKit::PlatformSettings::setMainScreenSize(c.window);
        auto fresh = makePane(list(ApplicatioLayout::slidingPane, "Sales:Leads/1"));
        UIKit::TestDriver driver(host(fresh));
        driver.advance(1);
        // For 375 x 812 the shorter side is 375, not above 420, so the width is 375 - 75 = 300.
        // For 1024 x 768 it is 768, so the width is fixed at 340.
        const double expectedWidth = std::min(c.window.width, c.window.height) > 420 ? 340 : c.window.width - 75;
        EXPECT_EQ(fresh->viewConstructor().leftPaneWidth, expectedWidth);
        fresh->showLeftPane();
        driver.advance(1);
        // A negative x pulls the pane towards the left edge, its closing direction.
        ASSERT_TRUE(driver.drag(*fresh->view(), {-c.drag, 0}, {0, 0}));
        driver.advance(1);
        EXPECT_EQ(fresh->viewHierarchy(), c.settled);
        const auto& attached = fresh->view()->gestureRecognizers();
        // The pan recognizer stays attached only while the pane is open, so a closed pane leaves
        // drags to the hosted screen.
        const bool panAttached = std::find(attached.begin(), attached.end(), fresh->panGesture()) != attached.end();
        EXPECT_EQ(panAttached, c.panStays);
    }
    // The teardown of SlidingPaneTest and ShellFixture does not touch the screen size, so it is
    // put back here for the tests that follow.
    UIKit::PlatformSettings::setMainScreenSize({390, 844});
}

// A swipe in from the leading edge opens the pane; in a right-to-left
// layout the leading edge is the right one. A short brush does not, and on a
// screen pushed over the component the edge swipe goes back instead.
TEST_F(SlidingPaneTest, ASwipeInFromTheLeadingEdgeOpensThePane) {
    using UIKit::UIRectEdge;
    // from is the physical screen edge, not the leading one, so the same edge opens the pane in
    // one language and does nothing in the other. pushed puts a second screen over the component
    // first.
    struct Case {
        const char* name;
        bool arabic;
        UIRectEdge from;
        double distance;
        bool pushed;
        bool opens;
    };
    const Case cases[] = {
        {"left to right, from the left", false, UIRectEdge::left, 120, false, true},
        {"left to right, from the right", false, UIRectEdge::right, 120, false, false},
        {"a short brush", false, UIRectEdge::left, 12, false, false},
        {"right to left, from the right", true, UIRectEdge::right, 120, false, true},
        {"right to left, from the left", true, UIRectEdge::left, 120, false, false},
        {"over a pushed screen: back", false, UIRectEdge::left, 300, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sectionList = list(ApplicatioLayout::slidingPane, "Sales:Leads/1,Orders/0");
        if (c.arabic) {
            // The language belongs to the application, so a changed copy goes into a new
            // SectionList with the same sections.
            auto app = sectionList.application();
            RIRavaRodidirov::Language arabic;
            arabic.languages = {{"ar", true}};
            arabic.type = RIRavaRodidirov::Language::LanguageType::fixed;
            arabic.layout = RIRavaRodidirov::Language::Layout::rightToLeft;
            app.language = arabic;
            sectionList = RIRavaRodidirov::SectionList(app, sectionList.sections(), std::nullopt, false);
        }
        auto pane = makePane(sectionList);
        // As the layout builder does for the application's language.
        setLanguageLayout(*pane, sectionList.language().layout);
        UIKit::TestDriver driver(host(pane));
        driver.advance(1);
        // The component sits in a navigation controller of its own inside the pane, and this is
        // the stack the back swipe acts on.
        auto* hosted = dynamic_cast<UIKit::UINavigationController*>(pane->componentController().get());
        ASSERT_TRUE(hosted);
        if (c.pushed) {
            hosted->pushViewController(UIKit::UIViewController::make(), false);
            driver.advance(1);
        }
        // The driver's own result is checked only where the pane should open; the other cases are
        // judged by the state afterwards.
        auto swiped = driver.swipeFromEdge(c.from, c.distance);
        if (c.opens) {
            EXPECT_TRUE(swiped) << swiped.message();
        }
        driver.advance(1);
        EXPECT_EQ(driver.isVisible(*pane->leftPaneView()), c.opens);
        // Visibility and state are compared separately, so a pane that is drawn but not marked
        // open, or the reverse, fails.
        EXPECT_EQ(pane->viewHierarchy() == Hierarchy::animatedHierarchy, c.opens);
        if (c.opens) {
            EXPECT_TRUE(driver.tapRow("Orders")) << "the opened pane is the list";
            driver.advance(1);
            EXPECT_EQ(pane->selectedComponent()->linkName(), "orders");
        }
        if (c.pushed) {
            // The push made two controllers, so a count of one proves the swipe popped the upper
            // one.
            EXPECT_EQ(hosted->viewControllers().size(), 1u) << "the swipe went back";
        }
    }
}

TEST_F(SlidingPaneTest, PaneWidthComesFromTheShorterSideOfTheScreen) {
    struct Case {
        UIKit::CGSize size;
        double width;
    };
    // One pane serves all sizes, which shows that the width is worked out again from the current
    // frame and not kept from the first layout.
    auto pane = makePane(list(ApplicatioLayout::slidingPane, "Sales:Leads/1"));
    // The sizes sit on both sides of the limit: 420 is not above it and gives 420 - 75 = 345,
    // while 421 gives the fixed 340. In the 900 x 421 case the height is the shorter side.
    for (const auto& c : {Case{{420, 900}, 345}, Case{{900, 421}, 340}, Case{{375, 812}, 300}}) {
        pane->view()->setFrame({0, 0, c.size.width, c.size.height});
        EXPECT_EQ(pane->leftPaneWidth(), c.width);
    }
}

TEST_F(SlidingPaneTest, EmptyListOfflineKeepsTheShownListAndOnlineLeavesForTheNoComponentScreen) {
    auto pane = makePane(list(ApplicatioLayout::slidingPane, "Sales:Leads/1"));
    auto navigation = host(pane);
    UIKit::TestDriver driver(navigation);
    driver.advance(1);
    // This changes only the global network state; the pane learns of it from the networkDidChange
    // call below.
    RIRavaRodidirov::setNetworkAvailable(false);
    // Must be set before networkDidChange, because the server's promise takes the value at the
    // moment of the request. "Sales:" is a section without components.
    server->offlineList = list(ApplicatioLayout::slidingPane, "Sales:");
    pane->networkDidChange(false);
    driver.advance(1);
    EXPECT_EQ(server->offlineRequests, 1);
    EXPECT_EQ(hostedModule(*pane), "QuickViewRouter.createReportModule");
    auto* presenter = dynamic_cast<SlidingPanePresenter*>(pane->presenter().get());
    // The list from the start is still held, so the empty offline answer did not replace it.
    ASSERT_TRUE(presenter && presenter->preLoadedSectionList());

    RIRavaRodidirov::setNetworkAvailable(true);
    pane->reloadView();
    // Exactly one request is waiting, so the answer below belongs to this reload.
    ASSERT_EQ(server->pending.size(), 1u);
    server->answer(list(ApplicatioLayout::slidingPane, "Sales:"));
    driver.advance(1);
    // A count of one means the pane was replaced in the host's stack and not merely covered by
    // another screen.
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->viewControllers().front()->className(), "NoComponentHolderController");
}

TEST_F(SlidingPaneTest, ChangedListReplacesTheShownScreenOnlyWhenItsContentChanged) {
    auto pane = makePane(list(ApplicatioLayout::slidingPane, "Sales:Leads/1,Orders/0"));
    UIKit::TestDriver driver(host(pane));
    driver.advance(1);
    pane->showLeftPane();
    driver.advance(1);
    ASSERT_TRUE(driver.tapRow("Orders"));
    driver.advance(1);
    // Holding the controller also keeps its address from being reused, so the pointer comparisons
    // below are sound.
    auto shown = pane->currentActiveComponentController();

    // The pull has to come first: it queues the fetch that answer completes.
    pane->listViewController()->refreshControl()->simulatePull();
    // This list is built anew with equal content, so the check shows that the content is compared
    // and not the object.
    server->answer(list(ApplicatioLayout::slidingPane, "Sales:Leads/1,Orders/0"));
    driver.advance(1);
    EXPECT_EQ(pane->currentActiveComponentController(), shown) << "an unchanged list leaves the screen";

    pane->listViewController()->refreshControl()->simulatePull();
    // Orders, the open component, is still in this list. The change from Leads to Deals alone
    // replaces the screen, and the selection returns to the first component.
    server->answer(list(ApplicatioLayout::slidingPane, "Sales:Deals/1,Orders/0"));
    driver.advance(1);
    EXPECT_NE(pane->currentActiveComponentController(), shown);
    EXPECT_EQ(pane->selectedComponent()->linkName(), "deals");
}

TEST_F(SlidingPaneTest, SettingsRowShowsTheLanguageScreenWithoutARestorationRecord) {
    auto sectionList = list(ApplicatioLayout::slidingPane, "Sales:Leads/1");
    auto app = sectionList.application();
    RIRavaRodidirov::Language language;
    // The user may choose between two languages here, which gives the list its Settings row.
    language.type = RIRavaRodidirov::Language::LanguageType::userChoice;
    language.languages = {{"en", false}, {"fr", false}};
    app.language = language;
    auto pane = makePane(RIRavaRodidirov::SectionList(app, sectionList.sections(), std::nullopt, false));
    UIKit::TestDriver driver(host(pane));
    driver.advance(1);
    // Showing the first component has already left a record. Without this flush, the last check
    // could not tell it from one written by the settings screen.
    StateRestoration::shared().flush();
    pane->showLeftPane();
    driver.advance(1);
    ASSERT_TRUE(driver.tapRow("Settings"));
    driver.advance(1);
    EXPECT_TRUE(dynamic_cast<LanguageSettingsViewController*>(pane->currentActiveComponentController().get()));
    // The settings screen is not a component, so opening it clears the selection instead of
    // keeping Leads.
    EXPECT_FALSE(pane->selectedComponent());
    EXPECT_FALSE(StateRestoration::shared().lastState());
}

TEST_F(SlidingPaneTest, BellFollowsTheStoredUnreadCount) {
    // Comes before makePane so that the delegate is in place when the navigation bar is built.
    plexora::Plexora::configure(std::make_shared<BellHost>());
    auto pane = makePane(list(ApplicatioLayout::slidingPane, "Sales:Leads/1"));
    UIKit::TestDriver driver(host(pane));
    driver.advance(1);
    const auto& bell = pane->customNavigationBar()->notificationIconView();
    ASSERT_TRUE(bell->superview());
    struct Case {
        const char* stored;
        const char* image;
        bool dot;
    };
    // The count is stored as text. Only a number above zero shows the badge; zero, a negative
    // number and text that is no number all give the plain bell.
    for (const auto& c : {Case{"7", "ic_bell_withBadge", true}, Case{"0", "ic_bell", false},
                          Case{"-3", "ic_bell", false}, Case{"abc", "ic_bell", false}}) {
        SCOPED_TRACE(c.stored);
        // Stored before the notification is posted, because the notification carries no count and
        // the bell has to read it from the defaults.
        Foundation::UserDefaults::standard().set(Foundation::PropertyListValue(std::string(c.stored)),
                                                 rawValue(UserDefaultKeys::notificationBadgeCount));
        Foundation::NotificationCenter::defaultCenter().post(
            Foundation::Notification{Foundation::Notification::Name("KQNotificationBadgeUpdate"), {}, {}});
        driver.pump();
        ASSERT_TRUE(bell->image(UIKit::UIControlState::normal));
        EXPECT_EQ(bell->image(UIKit::UIControlState::normal)->name(), c.image);
        EXPECT_FALSE(bell->image(UIKit::UIControlState::normal)->bitmap().empty()) << "the bell is drawn";
        EXPECT_EQ(bell->redDot()->isHidden(), !c.dot);
        ASSERT_TRUE(bell->redDot()->image());
        EXPECT_FALSE(bell->redDot()->image()->bitmap().empty()) << "the dot is drawn";
    }
}

TEST_F(SlidingPaneTest, BarWithoutTheBellKeepsShortTitlesCentred) {
    // The limit lies between 24 and 25 characters: in a bar 300 wide the shorter title ends at 300
    // - 50 = 250 and the longer one at 300 - 10 = 290.
    for (const auto& [title, trailing] : {std::pair{std::string(24, 'a'), -50.0}, std::pair{std::string(25, 'a'), -10.0}}) {
        auto bar = UIKit::UIView::make<SlidingPaneNavigationBar>(title, UIKit::UIView::make<UIKit::UIButton>());
        bar->setFrame({0, 0, 300, 60});
        // Forces the layout now, since the bar is in no window and the label's frame is read right
        // after.
        bar->layoutIfNeeded();
        EXPECT_FALSE(bar->notificationIconView()->superview());
        EXPECT_DOUBLE_EQ(bar->titleLabel()->frame().maxX(), 300 + trailing);
    }
}

TEST_F(SlidingPaneTest, DismissedPaneFreesTheWholeModule) {
    // Weak pointers watch the three parts without keeping them alive. A cycle between any of them
    // would leave at least one unexpired.
    std::weak_ptr<SlidingPaneViewController> weakPane;
    std::weak_ptr<SlidingPaneListViewController> weakList;
    std::weak_ptr<OneColumnPresenterProtocol> weakPresenter;
    {
        // Unlike the other tests this one passes true for fetch, so the release is also checked
        // for a pane made to load its list from the server.
        auto pane = makePane(list(ApplicatioLayout::slidingPane, "Sales:Leads/1,Orders/0"), true);
        weakPane = pane;
        weakList = pane->listViewController();
        weakPresenter = pane->presenter();
        // The driver and its host live in this inner block too, so their references end together
        // with the local one.
        UIKit::TestDriver driver(host(pane));
        driver.advance(1);
        pane->showLeftPane();
        driver.advance(1);
        ASSERT_TRUE(driver.tapRow("Orders"));
        driver.advance(1);
    }
    settle();
    // A completion still in the queue could hold part of the module, so the queue is emptied
    // before the pointers are checked.
    server->pending.clear();
    EXPECT_TRUE(weakPane.expired());
    EXPECT_TRUE(weakList.expired());
    EXPECT_TRUE(weakPresenter.expired());
}

}  // namespace
