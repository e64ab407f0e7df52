/*
 * Drives a pop-up row of action buttons through UIKit: a test opens the menu beside a button in a
 * grid screen, pumps the driver, and then reads frames, colours and parents. The action handlers
 * and the delegate callback write to one shared log, so a single vector shows which ran and in
 * what order. Closing is animated, so tests advance the driver by the menu's animation duration
 * before they expect it to be gone. The fixture keeps one menu for the whole test, which lets
 * several tests open it again and catch leftovers.
 */
#include "BuildPaths.h"
#include "ActionMenu/CustomMenuAction.h"
#include "ActionMenu/CustomMenuView.h"
#include "Constants/ColorConstants.h"

#include "support/RuntimeFixture.h"

#include "Foundation/Bundle.h"
#include "UIKit/CALayer.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIViewController.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora::testing {
namespace {

using UIKit::CGRect;
using UIKit::UIAlertActionStyle;

// Plays two parts: it supplies the source button and cell that the menu is placed against, and it
// is the delegate that hears about closing. The cell and button exist only once viewDidLoad has
// run.
class GridScreen : public UIKit::UIViewController, public CustomMenuViewDelegate {
public:
    ~GridScreen() override;
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        cell = UIKit::UIView::make(CGRect{0, 200, 390, 60});
        // Green is what an ordinary action's title is expected to take from the cell, and it is
        // easy to tell from the red of a destructive one.
        cell->setTintColor(UIKit::UIColor::green());
        // The frame is relative to the cell: x 20, y 10 here is x 20, y 210 in the screen's view,
        // with the middle at y 230.
        overflow = UIKit::UIView::make<UIKit::UIButton>(CGRect{20, 10, 40, 40});
        cell->addSubview(overflow);
        view()->addSubview(cell);
    }
    void removeCustomMenuViewInParent() override { log.push_back("delegate told"); }

    std::shared_ptr<UIKit::UIView> cell;
    std::shared_ptr<UIKit::UIButton> overflow;
    std::vector<std::string> log;
};
GridScreen::~GridScreen() = default;

class ActionMenuTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Made before the first change to the static platform settings, so that resetting it in
        // TearDown ends this test's changes.
        settings.emplace();
        // Expected positions below depend on this width: 370 is 390 less 20, and 380 is 390 less
        // 10.
        UIKit::PlatformSettings::setMainScreenSize({390, 844});
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        screen = UIKit::UIViewController::make<GridScreen>();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        // Lets the screen load its view, which fills the cell and overflow pointers that the tests
        // hand to the menu.
        driver->pump();
        menu = UIKit::UIViewController::make<CustomMenuView>();
        menu->setDelegate(screen);
    }

    void TearDown() override {
        // The driver goes first because it was built on the navigation controller, and the
        // settings go after the controllers that were laid out under them.
        driver.reset();
        menu.reset();
        navigation.reset();
        screen.reset();
        settings.reset();
        RuntimeFixture::TearDown();
    }

    std::shared_ptr<CustomMenuAction> action(const std::string& title, UIAlertActionStyle style = UIAlertActionStyle::default_) {
        // The menu's parent is looked up when the handler runs, not when the action is made, so
        // the log line tells whether the menu was still attached: "ran Delete while open". The
        // title is copied in, but the fixture is held by plain pointer, so an action must not run
        // after the test ends.
        return std::make_shared<CustomMenuAction>(title, style, [this, title](CustomMenuAction&) {
            screen->log.push_back("ran " + title + (menu->parent() ? " while open" : " after closing"));
        });
    }

    void open(std::vector<std::shared_ptr<CustomMenuAction>> actions) {
        menu->addCustomActionMenu(screen->overflow, screen->cell, std::move(actions), *screen);
        driver->pump();
    }

    // The menu attaches itself to the navigation controller, not to the screen given to open().
    // Both the parent and the superview are checked, since a half-finished close could leave one
    // of them set.
    bool isOpen() { return menu->parent() == navigation && menu->view()->superview(); }

    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<GridScreen> screen;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<CustomMenuView> menu;
};

TEST_F(ActionMenuTest, RowHasOneButtonPerActionWithSeparatorsBetween) {
    struct Case {
        std::vector<std::string> titles;
        size_t separators;
    };
    // Separators stand only between buttons, so three titles need two and a single title needs
    // none.
    for (const Case& c : {Case{{"Edit", "Duplicate", "Delete"}, 2}, Case{{"Edit"}, 0}}) {
        SCOPED_TRACE(c.titles.size());
        std::vector<std::shared_ptr<CustomMenuAction>> actions;
        for (const auto& t : c.titles) actions.push_back(action(t));
        open(actions);
        std::vector<std::string> buttons;
        size_t separators = 0;
        for (const auto& v : menu->horiontalStack().arrangedSubviews()) {
            if (auto* b = dynamic_cast<UIKit::UIButton*>(v.get())) {
                buttons.push_back(b->currentTitle().value_or(""));
            } else {
                ++separators;
                EXPECT_EQ(v->frame().size, (UIKit::CGSize{1, 19}));
            }
        }
        EXPECT_EQ(buttons, c.titles);
        EXPECT_EQ(separators, c.separators);
        menu->removeCustomMenuView();
        // The close must finish before the next round opens the same menu. Three buttons and two
        // separators left behind would spoil the count for the single title.
        driver->advance(CustomMenuView::animationDuration);
        EXPECT_TRUE(menu->horiontalStack().arrangedSubviews().empty());
    }
}

TEST_F(ActionMenuTest, OpensAsACapsuleBesideTheSourceWithDestructiveTitlesInRed) {
    open({action("Edit"), action("Delete", UIAlertActionStyle::destructive)});
    ASSERT_TRUE(isOpen());
    const auto& arranged = menu->horiontalStack().arrangedSubviews();
    // The row holds Edit, a separator and Delete, so both ends are buttons. A cast to a reference
    // throws if that stops being true.
    auto& edit = dynamic_cast<UIKit::UIButton&>(*arranged.front());
    auto& remove = dynamic_cast<UIKit::UIButton&>(*arranged.back());
    EXPECT_EQ(edit.titleColor(UIKit::UIControlState::normal), UIKit::UIColor::green());
    EXPECT_EQ(remove.titleColor(UIKit::UIControlState::normal), UIKit::UIColor::red());

    const CGRect frame = menu->view()->frame();
    // 10 points right of the source's left edge, centred on its middle.
    const CGRect source = screen->cell->convert(screen->overflow->frame(), screen->view().get());
    // With the source at x 20 and its middle at y 230, the menu starts at x 30 and, being 49 high,
    // at y 205.5.
    EXPECT_EQ(frame.minX(), source.minX() + 10);
    EXPECT_EQ(frame.midY(), source.midY());
    EXPECT_EQ(frame.height(), 49);
    EXPECT_GT(frame.width(), 75);
    // Half of the 49-point height, which makes the ends full semicircles.
    EXPECT_EQ(menu->view()->layer().cornerRadius(), 24.5);
    EXPECT_FALSE(menu->backGroundView().isScrollEnabled());
    ASSERT_TRUE(UIKit::UIView::lastAnimation());
    EXPECT_EQ(UIKit::UIView::lastAnimation()->duration, 0.1);
    EXPECT_TRUE(driver->isVisible(edit));
}

TEST_F(ActionMenuTest, BackgroundFollowsTheInterfaceStyle) {
    open({action("Edit")});
    EXPECT_EQ(menu->view()->backgroundColor(), ColorConstants::groupedBackground());
    driver->setTraits({.interfaceStyle = UIKit::UIUserInterfaceStyle::dark});
    EXPECT_EQ(menu->view()->backgroundColor(), ColorConstants::secondaryGroupedBackground());
    // Switching back shows that the colour is chosen anew on each change while the menu stays
    // open, not just once on going dark.
    driver->setTraits({.interfaceStyle = UIKit::UIUserInterfaceStyle::light});
    EXPECT_EQ(menu->view()->backgroundColor(), ColorConstants::groupedBackground());
}

TEST_F(ActionMenuTest, RowWiderThanTheWindowScrollsInAMenuTwentyPointsNarrower) {
    std::vector<std::shared_ptr<CustomMenuAction>> actions;
    for (const char* t : {"Edit record", "Duplicate record", "Delete record", "Print record", "Export record"}) {
        actions.push_back(action(t));
    }
    open(actions);
    EXPECT_EQ(menu->view()->frame().width(), 370);
    EXPECT_TRUE(menu->backGroundView().isScrollEnabled());
}

TEST_F(ActionMenuTest, RightToLeftMenuKeepsTenPointsFromTheWindowsRightEdge) {
    // Set before opening, so that the menu is laid out under it. The setting is static and lasts
    // until the fixture resets its scoped settings.
    UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
    open({action("Edit")});
    EXPECT_EQ(menu->view()->frame().maxX(), 390 - 10);
}

TEST_F(ActionMenuTest, ChoosingRunsTheHandlerFirstThenClosesAndTellsTheDelegate) {
    open({action("Edit"), action("Delete", UIAlertActionStyle::destructive)});
    auto tapped = driver->tapButton("Delete");
    ASSERT_TRUE(tapped) << tapped.message() << "\n" << driver->dump();
    EXPECT_EQ(screen->log, (std::vector<std::string>{"ran Delete while open", "delegate told"}));
    // The frame has already collapsed although the clock has not moved; leaving the parent is
    // checked only after the animation time.
    EXPECT_EQ(menu->view()->frame().width(), 0);
    driver->advance(CustomMenuView::animationDuration);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(menu->hiddenView());
    // Closing keeps the list of actions, and a rebuild depends on that because it is given none.
    EXPECT_EQ(menu->customMenuAction().size(), 2u);
}

TEST_F(ActionMenuTest, TapDragOrCloseButtonClosesWithoutRunningAnything) {
    const std::vector<std::string> ways = {"tap outside", "drag outside", "close button"};
    for (const auto& way : ways) {
        SCOPED_TRACE(way);
        screen->log.clear();
        open({action("Edit")});
        ASSERT_TRUE(menu->hiddenView());
        if (way == "tap outside") {
            // The hidden view is fetched anew in each round, because it is gone once the menu has
            // closed.
            ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*menu->hiddenView()));
        } else if (way == "drag outside") {
            ASSERT_TRUE(driver->drag(*menu->hiddenView(), {30, 80}));
        } else {
            ASSERT_TRUE(driver->tap(menu->clearButton()));
        }
        driver->advance(CustomMenuView::animationDuration);
        // Exactly one entry: the delegate hears of the close once, and no "ran Edit" line appears.
        EXPECT_EQ(screen->log, std::vector<std::string>{"delegate told"});
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(ActionMenuTest, RebuildClosesAtOnceAndReopensHalfASecondLaterAtTheNewPlace) {
    open({action("Edit"), action("Share")});
    screen->overflow->setFrame({60, 10, 40, 40});
    // No actions are passed, so the reopened row has to come from the ones stored by open().
    menu->reConstructOverFlowMenu(screen->overflow, screen->cell, *screen);
    driver->advance(CustomMenuView::animationDuration);
    EXPECT_FALSE(isOpen());
    // Only the rest of the delay is added, so the total time since the call is exactly
    // rebuildDelay.
    driver->advance(CustomMenuView::rebuildDelay - CustomMenuView::animationDuration);
    ASSERT_TRUE(isOpen());
    // The button's new x of 60 plus the 10-point offset.
    EXPECT_EQ(menu->view()->frame().minX(), 70);
    // Edit, a separator and Share; more would mean the old row was not cleared. The empty log
    // below shows that a rebuild, unlike a real close, does not tell the delegate.
    EXPECT_EQ(menu->horiontalStack().arrangedSubviews().size(), 3u);
    EXPECT_TRUE(screen->log.empty());
}

TEST_F(ActionMenuTest, WithoutANavigationControllerNothingIsShown) {
    auto bare = UIKit::UIViewController::make<GridScreen>();
    driver = std::make_unique<UIKit::TestDriver>(bare);
    driver->pump();
    // Called directly because open() would pass the fixture's own screen, which does sit in a
    // navigation controller.
    menu->addCustomActionMenu(bare->overflow, bare->cell, {action("Edit")}, *bare);
    driver->pump();
    EXPECT_FALSE(menu->parent());
    EXPECT_FALSE(menu->view()->superview());
    // The row is still built, with one button and no separator; it is just not attached to
    // anything.
    EXPECT_EQ(menu->horiontalStack().arrangedSubviews().size(), 1u);
}

}  // namespace
}  // namespace plexora::testing
