// The report action chooser as the report screens open it: which menu shows,
// where its popover points on a tablet, and what a tap hands back.

#include "Report/Actions/ReportActionRouter.h"
#include "Report/ViewElements/Grid/UIGridViewCell.h"
#include "Utilities/Translator.h"

#include "../support/RuntimeFixture.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace plexora {
namespace {

using UIKit::UIPopoverArrowDirection;

// The router under test with its two screen-dependent answers replaced: which controller to
// present from, and whether the screen centres a record's menu. While `screen` is null the router
// has nothing to present from, which the last test of this file relies on.
class ScreenRouter : public ReportActionRouter {
public:
    explicit ScreenRouter(bool centred = false) : m_centred(centred) {}
    UIKit::UIViewController* actionPresentingController() const override { return screen.get(); }
    bool isCalendarOrMapScreen() const override { return m_centred; }
    std::shared_ptr<UIKit::UIViewController> screen;

private:
    bool m_centred;
};

// The idiom is process-wide state, so it is put back to phone both before and after each test;
// otherwise a tablet test would change how the next test's menus are presented.
class ReportActionChooserTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    }
    void TearDown() override {
        // The driver goes first, while the runtime that the base fixture set up is still there for
        // the screens it holds.
        driver.reset();
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
        RuntimeFixture::TearDown();
    }
    // Opens the chooser on `router`. A screen is made when there is no driver yet, so a second
    // call in one test opens on the same screen. To use a new router, reset the driver first, or
    // that router's `screen` stays null and nothing can be presented.
    void show(ScreenRouter& router, const std::vector<ReportAction>& actions, const ActionAnchor& anchor,
              bool onRecord) {
        if (!driver) {
            router.screen = UIKit::UIViewController::make();
            driver = std::make_unique<UIKit::TestDriver>(router.screen);
            driver->pump();
        }
        // The callback appends instead of overwriting, so a tap answered twice shows up as two
        // entries in `chosen`.
        router.showActionChooser(
            actions, std::nullopt, anchor, [this](const ReportAction& action) { chosen.push_back(action); },
            onRecord);
        driver->advance(1);
    }
    // Null both when nothing is presented and when the presented controller is not an alert
    // controller, so callers assert on it before reading it.
    std::shared_ptr<UIKit::UIAlertController> sheet() {
        return std::dynamic_pointer_cast<UIKit::UIAlertController>(driver->presentedController());
    }

    std::unique_ptr<UIKit::TestDriver> driver;
    // Grows over the whole test and is not cleared by show(); a test that loops over cases and
    // counts answers clears it itself.
    std::vector<ReportAction> chosen;
};

TEST_F(ReportActionChooserTest, NoActionsShowNothingAndATapHandsBackTheEntrysOwnAction) {
    ScreenRouter router;
    show(router, {}, {}, false);
    EXPECT_FALSE(driver->alert()) << "an empty list opens no menu";

    // The copy-link entry is listed twice on purpose: the menu must keep entries in order,
    // duplicates included, and put Cancel after them. Three actions therefore give four rows.
    show(router,
         {ReportAction::more(2), ReportAction::ofKind(ReportAction::Kind::copyLink),
          ReportAction::ofKind(ReportAction::Kind::copyLink)},
         {}, false);
    auto menu = driver->alert();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions,
              (std::vector<std::string>{
                  KQLocalizedString("ui.label.more"), KQLocalizedString("recordlisting.label.copylink"),
                  KQLocalizedString("recordlisting.label.copylink"), KQLocalizedString("ui.label.cancel")}));
    EXPECT_EQ(sheet()->preferredStyle(), UIKit::UIAlertControllerStyle::actionSheet)
        << "a phone's bottom sheet";
    // The tap finds its row by title, so it uses "more", whose title occurs once here, and not the
    // doubled copy-link title.
    auto tapped = driver->tapAlertAction(KQLocalizedString("ui.label.more"));
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], ReportAction::more(2));
}

// Walks through the ways a tablet places the menu. It is an alert when there is no anchor, or when
// a record's menu opens on a centring screen even though an anchor was given; in the other cases
// it is a popover at the anchor.
TEST_F(ReportActionChooserTest, OnATabletTheMenuIsAPopoverAtItsAnchorOrACentredAlert) {
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    auto item = std::make_shared<UIKit::UIBarButtonItem>();
    auto view = UIKit::UIView::make(UIKit::CGRect{{0, 0}, {120, 40}});
    const auto upOrDown = UIPopoverArrowDirection::up | UIPopoverArrowDirection::down;
    struct Case {
        const char* what;
        // Filled in the order bar button, then view; empty braces leave both null, which is the
        // "no anchor" case.
        ActionAnchor anchor;
        bool onRecord;
        bool centred;  // the calendar's record choosers
        // When this is true the popover checks are skipped, so the `arrows` value of that row has
        // no effect.
        bool alert;
        // Arrows are limited to up and down, with one exception among the popovers: a record's
        // menu at a bar button may point any way.
        UIPopoverArrowDirection arrows;
    } cases[] = {
        {"no anchor", {}, false, false, true, UIPopoverArrowDirection::any},
        {"no anchor, a record", {}, true, false, true, UIPopoverArrowDirection::any},
        {"bar button", {item, nullptr}, false, false, false, upOrDown},
        {"bar button, a record", {item, nullptr}, true, false, false, UIPopoverArrowDirection::any},
        {"view", {nullptr, view}, false, false, false, upOrDown},
        {"view, a record", {nullptr, view}, true, false, false, upOrDown},
        {"calendar record at a bar button", {item, nullptr}, true, true, true, UIPopoverArrowDirection::any},
        {"calendar, no record", {item, nullptr}, false, true, false, upOrDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset show() would reuse the old driver and leave this case's router without
        // a screen. Without the clear, the count at the end of the loop would be 2 in the second
        // case.
        driver.reset();
        chosen.clear();
        ScreenRouter router(c.centred);
        show(router, {ReportAction::ofKind(ReportAction::Kind::copyLink)}, c.anchor, c.onRecord);
        auto menu = sheet();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->preferredStyle(), c.alert ? UIKit::UIAlertControllerStyle::alert
                                                  : UIKit::UIAlertControllerStyle::actionSheet);
        if (!c.alert) {
            auto popover = menu->popoverPresentationController();
            ASSERT_TRUE(popover);
            EXPECT_EQ(popover->permittedArrowDirections(), c.arrows);
            // Compared for view anchors too, where both sides must be null.
            EXPECT_EQ(popover->barButtonItem(), c.anchor.barButtonItem);
            if (c.anchor.sourceView) {
                EXPECT_EQ(popover->sourceView(), c.anchor.sourceView);
                // The rectangle is in the view's own coordinates, here {0, 0, 120, 40}. This view
                // sits in no grid, so even a record's menu gets the full bounds.
                EXPECT_EQ(popover->sourceRect(), view->bounds());
            }
        }
        // Even a centred alert hands back where it was opened from.
        ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("recordlisting.label.copylink")));
        driver->advance(1);
        EXPECT_EQ(chosen.size(), 1u);
    }
}

// On a tablet the menu in its popover shows no Cancel row; a tap beside
// the popover closes it and chooses nothing.
TEST_F(ReportActionChooserTest, OnATabletATapBesideThePopoverMenuClosesItInsteadOfACancelRow) {
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    ScreenRouter router;
    // The screen and driver are built here because the window size and the anchor view must be in
    // place before the menu opens. show() then finds a driver and goes straight to the chooser.
    router.screen = UIKit::UIViewController::make();
    driver = std::make_unique<UIKit::TestDriver>(router.screen);
    ASSERT_TRUE(driver->resizeWindow({1024, 768}));
    // Covers x 400 to 520 and y 300 to 340 in a 1024 by 768 window, which leaves room around it
    // for the popover and for a tap beside it.
    auto view = UIKit::UIView::make(UIKit::CGRect{{400, 300}, {120, 40}});
    router.screen->view()->addSubview(view);
    driver->pump();
    show(router, {ReportAction::ofKind(ReportAction::Kind::copyLink)}, {nullptr, view}, true);
    auto menu = driver->alert();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions, (std::vector<std::string>{KQLocalizedString("recordlisting.label.copylink")}));
    // The drawn texts are searched as well as the menu's list of actions, so a Cancel row that is
    // shown but not listed would still be found.
    const auto texts = driver->visibleTexts();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), KQLocalizedString("ui.label.cancel")), texts.end());
    ASSERT_TRUE(driver->tapOutsidePopover());
    driver->advance(1);
    EXPECT_FALSE(driver->alert());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ReportActionChooserTest, ARecordsMenuPointsAtThePartOfAWideGridRowThatShows) {
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    // The numbers behind the expected rectangle: the grid is 500 wide with a right inset of 20, so
    // 480 of its content shows, starting at the offset of 300. A 1200-wide row is thus visible
    // from 300 to 780, giving {300, 0, 480, 44}.
    auto grid = UIKit::UIView::make<UIKit::UIScrollView>(UIKit::CGRect{{0, 0}, {500, 300}});
    grid->setContentSize({1200, 300});
    grid->setContentInset({0, 0, 0, 20});
    grid->setContentOffset({300, 0});
    auto cell = std::make_shared<UIGridViewCell>(UIKit::UITableViewCellStyle::default_, "row");
    cell->setTableScrollView(grid);
    auto row = UIKit::UIView::make(UIKit::CGRect{{0, 0}, {1200, 44}});
    cell->addSubview(row);
    // Narrower than the 480 that show, so its own bounds are expected unchanged, whatever the
    // scroll offset.
    auto narrow = UIKit::UIView::make(UIKit::CGRect{{0, 0}, {300, 44}});
    cell->addSubview(narrow);
    // As large as the wide row but not added to the cell, so no grid can be reached from it and
    // nothing is cut off.
    auto outside = UIKit::UIView::make(UIKit::CGRect{{0, 0}, {1200, 44}});
    struct Case {
        const char* what;
        std::shared_ptr<UIKit::UIView> view;
        // Cutting down to the visible part applies to a record's menu; the same row with `false`
        // keeps its full 1200.
        bool onRecord;
        UIKit::CGRect expected;
    } cases[] = {
        {"a wide row", row, true, {{300, 0}, {480, 44}}},
        {"a row that fits", narrow, true, {{0, 0}, {300, 44}}},
        {"a view outside a grid", outside, true, {{0, 0}, {1200, 44}}},
        {"the same row, not a record's menu", row, false, {{0, 0}, {1200, 44}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        driver.reset();
        ScreenRouter router;
        show(router, {ReportAction::ofKind(ReportAction::Kind::copyLink)}, {nullptr, c.view}, c.onRecord);
        auto menu = sheet();
        ASSERT_TRUE(menu);
        auto popover = menu->popoverPresentationController();
        ASSERT_TRUE(popover);
        EXPECT_EQ(popover->sourceRect(), c.expected);
    }
    // Once the grid is gone the row's own bounds are used.
    grid.reset();
    // The test's own reference is already dropped; emptying the cell's as well leaves the row with
    // no scroll view to be measured against.
    cell->setTableScrollView({});
    driver.reset();
    ScreenRouter router;
    show(router, {ReportAction::ofKind(ReportAction::Kind::copyLink)}, {nullptr, row}, true);
    EXPECT_EQ(sheet()->popoverPresentationController()->sourceRect(), (UIKit::CGRect{{0, 0}, {1200, 44}}));
}

// The export sheet is opened through getExportType and not the action chooser, so show() cannot be
// used and each case builds its own screen and driver.
TEST_F(ReportActionChooserTest, TheExportSheetIsAPopoverPointingUpOrDownAtItsAnchorOnlyOnATablet) {
    RIRavaRodidirov::ListReport report;
    report.meta.displayName = "Orders";
    report.baseReport = RIRavaRodidirov::Reports::BaseReport{};
    auto item = std::make_shared<UIKit::UIBarButtonItem>();
    auto view = UIKit::UIView::make(UIKit::CGRect{{0, 0}, {80, 30}});
    struct Case {
        const char* what;
        UIKit::UIUserInterfaceIdiom idiom;
        ActionAnchor anchor;
        bool popover;
    } cases[] = {
        {"tablet, bar button", UIKit::UIUserInterfaceIdiom::pad, {item, nullptr}, true},
        {"tablet, view", UIKit::UIUserInterfaceIdiom::pad, {nullptr, view}, true},
        {"phone, bar button", UIKit::UIUserInterfaceIdiom::phone, {item, nullptr}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the driver and screen are made, so that everything in the case is created and
        // presented under the same idiom.
        UIKit::PlatformSettings::setIdiom(c.idiom);
        driver.reset();
        ScreenRouter router;
        router.screen = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(router.screen);
        driver->pump();
        router.getExportType({}, report, c.anchor, [](const ExportViewModel&) {});
        driver->advance(1);
        auto sheet = driver->presentedController();
        ASSERT_TRUE(sheet);
        if (!c.popover) {
            EXPECT_NE(sheet->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
            // The phone's sheet has no anchor to compare, so the popover checks below are left out
            // for it.
            continue;
        }
        auto popover = sheet->popoverPresentationController();
        ASSERT_TRUE(popover);
        EXPECT_EQ(popover->permittedArrowDirections(),
                  UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
        // Both anchor kinds are compared in each tablet case: the one given must arrive and the
        // other must be null.
        EXPECT_EQ(popover->barButtonItem(), c.anchor.barButtonItem);
        EXPECT_EQ(popover->sourceView(), c.anchor.sourceView);
    }
}

TEST_F(ReportActionChooserTest, WithoutAScreenToPresentFromNothingShowsOrAnswers) {
    // `screen` is left null and no driver is made. The call has to return quietly, without using
    // the missing controller and without calling back.
    ScreenRouter router;
    router.showActionChooser({ReportAction::ofKind(ReportAction::Kind::copyLink)}, std::nullopt, {},
                             [this](const ReportAction& action) { chosen.push_back(action); });
    pump();
    EXPECT_TRUE(chosen.empty());
}

}  // namespace
}  // namespace plexora
