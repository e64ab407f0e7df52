// Tab bar and split view containers: selection by tap and by code, the
// delegate's refusal, badges, and columns that collapse on compact widths.
#include "ControllerTestSupport.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UISplitViewController.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UIView.h"

#include <gmock/gmock.h>

using namespace UIKit;
using ::testing::ElementsAre;

namespace {

// Refuses the one tab whose title equals refuse and records the titles of tabs selected by tap. An
// empty refuse blocks no tab that has a title.
class TabDelegate : public UITabBarControllerDelegate {
public:
    std::string refuse;
    std::vector<std::string> selected;
    bool shouldSelect(UITabBarController&, UIViewController& vc) override { return vc.title() != refuse; }
    void didSelect(UITabBarController&, UIViewController& vc) override { selected.push_back(vc.title()); }
};

class TabSplitTests : public ControllerFixture {};

TEST_F(TabSplitTests, TabTapsAskTheDelegateAndSwitchAppearance) {
    auto tabs = UIViewController::make<UITabBarController>();
    auto a = make("A");
    auto b = make("B");
    auto c = make("C");
    a->setTitle("A");
    b->setTitle("B");
    c->setTitle("C");
    tabs->setViewControllers({a, b, c});
    show(tabs);
    // Drops the appearance events from showing the tabs, so the later check sees just those of the
    // tap.
    take();
    auto delegate = std::make_shared<TabDelegate>();
    delegate->refuse = "C";
    tabs->setDelegate(delegate);

    EXPECT_TRUE(tabs->tabBar().tapItem(1));
    EXPECT_EQ(tabs->selectedViewController(), b);
    // B's view is loaded at its first selection, not when the tabs are set. The "will" calls of
    // both screens come before the "did" calls, and the leaving screen goes first in each pair.
    EXPECT_THAT(take(), ElementsAre("B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear",
                                    "B.viewDidAppear"));
    // Either answer from tapItem is accepted for a refused tab; what counts is that index 2 is not
    // selected.
    EXPECT_FALSE(tabs->tabBar().tapItem(2) && tabs->selectedIndex() == 2);
    EXPECT_EQ(tabs->selectedIndex(), 1u) << "the delegate refused C";
    EXPECT_THAT(delegate->selected, ElementsAre("B"));

    // The delegate still refuses C here, so reaching it shows that this path does not ask.
    tabs->setSelectedIndex(2);  // by code the delegate is not asked
    EXPECT_EQ(tabs->selectedViewController(), c);
    EXPECT_EQ(tabs->tabBar().selectedItem(), c->tabBarItemPtr());
    EXPECT_EQ(c->tabBarController(), tabs);
}

TEST_F(TabSplitTests, BadgesAndTitlesReachTheTabBar) {
    auto tabs = UIViewController::make<UITabBarController>();
    auto a = make("A");
    a->setTitle("Inbox");
    tabs->setViewControllers({a});
    // The badge is set after the tabs were handed over, so the bar must follow the controller's
    // item and not a snapshot of it.
    a->tabBarItem().setBadgeValue(std::string("3"));
    ASSERT_EQ(tabs->tabBar().items().size(), 1u);
    EXPECT_EQ(tabs->tabBar().items()[0]->title(), "Inbox");
    EXPECT_EQ(tabs->tabBar().items()[0]->badgeValue(), std::optional<std::string>("3"));
}

TEST_F(TabSplitTests, PushedScreenThatAsksHidesTheTabBar) {
    auto tabs = UIViewController::make<UITabBarController>();
    auto nav = UIViewController::make<UINavigationController>(make("Root"));
    tabs->setViewControllers({nav});
    show(tabs);
    auto detail = make("Detail");
    // Set before the push, as the flag is read for the screen being pushed.
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, false);
    // The bar's visibility is checked after a layout pass, both here and after the pop.
    window->layoutNow();
    EXPECT_TRUE(tabs->tabBar().isHidden());
    nav->popViewController(false);
    window->layoutNow();
    EXPECT_FALSE(tabs->tabBar().isHidden());
}

// Gives a fixed answer about folding the secondary column away and counts how often it was asked.
// True leaves the primary column showing, false the secondary.
class CollapseDelegate : public UISplitViewControllerDelegate {
public:
    bool answer = false;
    int asked = 0;
    bool collapseSecondary(UISplitViewController&, UIViewController&, UIViewController&) override {
        ++asked;
        return answer;
    }
};

// One row of the column test: the device and the delegate's answer go in, the collapsed state and
// the names of the columns on screen come out.
struct SplitCase {
    UIUserInterfaceIdiom idiom;
    bool delegateTakesSecondary;
    bool collapsed;
    std::vector<std::string> shown;
};

class SplitTests : public ControllerFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTests, ColumnsFollowTheWidthClass) {
    const auto& param = GetParam();
    PlatformSettings::setIdiom(param.idiom);
    auto split = UIViewController::make<UISplitViewController>(UISplitViewControllerStyle::doubleColumn);
    auto delegate = std::make_shared<CollapseDelegate>();
    delegate->answer = param.delegateTakesSecondary;
    split->setDelegate(delegate);
    auto primary = make("Primary");
    auto secondary = make("Secondary");
    split->setViewControllers({primary, secondary});
    show(split, {1024, 768});
    EXPECT_EQ(split->isCollapsed(), param.collapsed);
    std::vector<std::string> shown;
    // A column counts as shown when its view is loaded and in a window. The isViewLoaded check
    // comes first because asking for view() would load it.
    for (auto& c : {primary, secondary}) {
        if (c->isViewLoaded() && c->view()->window()) shown.push_back(c->name());
        // Appearance has to agree with that in both directions: a column that is not in the window
        // must not believe it has appeared.
        EXPECT_EQ(c->appearance() == UIViewControllerAppearance::appeared, c->isViewLoaded() && c->view()->window() != nullptr);
    }
    EXPECT_EQ(shown, param.shown);
    // The delegate is asked once when the columns collapse and not at all while they stand side by
    // side.
    EXPECT_EQ(delegate->asked, param.collapsed ? 1 : 0);
}

// The window is 1024 points wide in all three cases, so the idiom decides whether the split
// collapses. The two phone cases differ only in the delegate's answer, which picks the column that
// remains.
INSTANTIATE_TEST_SUITE_P(
    Widths, SplitTests,
    ::testing::Values(SplitCase{UIUserInterfaceIdiom::pad, false, false, {"Primary", "Secondary"}},
                      SplitCase{UIUserInterfaceIdiom::phone, false, true, {"Secondary"}},
                      SplitCase{UIUserInterfaceIdiom::phone, true, true, {"Primary"}}));

TEST_F(TabSplitTests, PrimaryColumnWidthFollowsFractionWithinBounds) {
    PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
    auto split = UIViewController::make<UISplitViewController>();
    auto primary = make("Primary");
    split->setViewControllers({primary, make("Secondary")});
    show(split, {1000, 700});
    EXPECT_EQ(split->displayMode(), UISplitViewControllerDisplayMode::oneBesideSecondary);
    // 400 of the 1000 points, which is still under the default maximum.
    EXPECT_DOUBLE_EQ(split->primaryColumnWidth(), 400);
    split->setPreferredPrimaryColumnWidthFraction(0.6);
    EXPECT_DOUBLE_EQ(split->primaryColumnWidth(), 420) << "capped by the default maximum";
    split->setMaximumPrimaryColumnWidth(700);
    window->layoutNow();
    // A fraction of 0.6 asks for 600 points. The first maximum held it at 420; with 700 allowed
    // the full width is used, and the layout pass gives it to the column's view.
    EXPECT_DOUBLE_EQ(primary->view()->frame().width(), 600);
}

TEST_F(TabSplitTests, DetailOnACollapsedSplitIsPushedOntoThePrimaryStack) {
    auto split = UIViewController::make<UISplitViewController>();
    auto nav = UIViewController::make<UINavigationController>(make("List"));
    auto delegate = std::make_shared<CollapseDelegate>();
    delegate->answer = true;
    split->setDelegate(delegate);
    split->setViewControllers({nav});
    show(split);
    auto detail = make("Detail");
    // The list asks for the detail without knowing about the split. The collapsed split takes the
    // request and has it pushed on the navigation stack it shows.
    nav->topViewController()->showDetailViewController(detail, nullptr);
    // Lets the time of the push animation pass before the stack is checked.
    advance(0.3);
    EXPECT_EQ(nav->topViewController(), detail);
    EXPECT_EQ(detail->splitViewController(), split);
}

}  // namespace
