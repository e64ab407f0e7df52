// Bar button items: weak targets, closures, primary actions, enabled state
// and the system items' titles.
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIMenu.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// Lives in a shared_ptr in the test, because the item takes a weak target and the test must decide
// when it dies.
struct Target {
    int taps = 0;
    void tapped() { ++taps; }
};

TEST(BarButtonItemTests, WeakTargetDoesNothingOnceGone) {
    auto item = UIBarButtonItem::withTitle("Save");
    auto target = std::make_shared<Target>();
    item->setTarget(target, &Target::tapped);
    EXPECT_TRUE(item->tap());
    EXPECT_EQ(target->taps, 1);
    // One owner after both setTarget and a tap means neither left a shared_ptr behind, so the
    // reset below really destroys the target.
    EXPECT_EQ(target.use_count(), 1) << "the item must not own its target";
    target.reset();
    EXPECT_FALSE(item->tap());
    EXPECT_FALSE(item->hasTarget());
}

TEST(BarButtonItemTests, TapRunsWhatTheItemHoldsUnlessDisabledOrASpace) {
    int closure = 0, primary = 0;
    auto item = UIBarButtonItem::withSystemItem(UIBarButtonSystemItem::done, [&](UIBarButtonItem&) { ++closure; });
    EXPECT_EQ(item->title(), "Done");
    EXPECT_EQ(item->style(), UIBarButtonItemStyle::done);
    item->setEnabled(false);
    // The refused tap must leave the closure unrun as well: the count of 1 checked after
    // re-enabling would otherwise be 2.
    EXPECT_FALSE(item->tap());
    item->setEnabled(true);
    EXPECT_TRUE(item->tap());
    EXPECT_EQ(closure, 1);

    auto action = UIAction::make("Share", nullptr, {}, UIMenuElementAttributes::none, UIMenuElementState::off,
                                 [&](UIAction&) { ++primary; });
    auto actionItem = UIBarButtonItem::withPrimaryAction(action);
    EXPECT_EQ(actionItem->title(), "Share");
    EXPECT_TRUE(actionItem->tap());
    EXPECT_EQ(primary, 1);

    EXPECT_FALSE(UIBarButtonItem::flexibleSpace()->tap());
    // Twelve is simply read back as the width, while the flexible space above is there to show
    // that a space refuses taps.
    EXPECT_EQ(UIBarButtonItem::fixedSpace(12)->width(), 12);
    auto menuOnly = UIBarButtonItem::withMenu("More", UIMenu::make("More", {}));
    EXPECT_FALSE(menuOnly->tap()) << "a menu item opens its menu, no action runs";
}

}  // namespace
