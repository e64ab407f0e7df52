// Alerts and action sheets as a person meets them: the handler runs only
// once the alert has gone, one cancel action, text fields for alerts, and
// action sheets as popovers on regular widths.
#include "ControllerTestSupport.h"

#include "ViewTestFixture.h"

#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityViewController.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIAlertControllerLayout.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using namespace UIKit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class AlertTests : public ControllerFixture {
protected:
    // Presenting the root leaves entries in the journal. The closing take() empties it, so a later
    // take() shows only what the test itself caused.
    void SetUp() override {
        ControllerFixture::SetUp();
        root = make("Root");
        show(root);
        take();
    }
    std::shared_ptr<JournalingController> root;
};

TEST_F(AlertTests, HandlerRunsAfterTheAlertHasGoneAndTheAlertIsFreed) {
    std::vector<std::string> events;
    // A weak pointer lets the test see the alert being freed without keeping it alive. The inner
    // scope ends the test's own hold, so from then on the presentation has to own the alert.
    std::weak_ptr<UIViewController> weakAlert;
    {
        auto alert = UIViewController::make<UIAlertController>(std::string("Delete?"), std::string("It cannot be undone."),
                                                               UIAlertControllerStyle::alert);
        weakAlert = alert;
        alert->addAction(UIAlertAction::make(std::string("Cancel"), UIAlertActionStyle::cancel));
        // The handler captures the alert weakly. A strong capture would form a ring of alert,
        // action and handler, and the alert would never be freed.
        alert->addAction(UIAlertAction::make(std::string("Delete"), UIAlertActionStyle::destructive,
                                             [&, weak = std::weak_ptr<UIViewController>(alert)](UIAlertAction&) {
                                                 // Either an alert that is already freed or one that
                                                 // has no presenter any more counts as gone.
                                                 auto a = weak.lock();
                                                 events.push_back(a && a->presentingViewController() ? "handler while shown"
                                                                                                     : "handler after");
                                             }));
        root->present(alert, true);
    }
    advance(0.3);
    EXPECT_TRUE(root->view()->window()) << "an alert leaves the screen under it in place";
    // An empty journal means the root got no disappearing calls: the alert covers it without
    // replacing it.
    EXPECT_THAT(take(), ElementsAre());

    auto alert = std::static_pointer_cast<UIAlertController>(weakAlert.lock());
    // A title that matches no action is refused and does not use up the one tap, as the next line
    // shows.
    EXPECT_FALSE(alert->tapAction("Nope"));
    EXPECT_TRUE(alert->tapAction("Delete"));
    EXPECT_FALSE(alert->tapAction("Cancel")) << "one tap per alert";
    // The pointer locked above would keep the alert alive, so it is dropped before the check that
    // the alert has been freed.
    alert.reset();
    // The tap only starts the closing. The handler runs once time has been moved on, so a handler
    // may present something new without meeting the old alert.
    EXPECT_TRUE(events.empty());
    advance(0.3);
    EXPECT_THAT(events, ElementsAre("handler after"));
    EXPECT_TRUE(weakAlert.expired());
}

// A tap while the alert slides in is lost, as on the platform; it must not
// use up the alert's one tap, or the alert could never be closed.
TEST_F(AlertTests, ATapWhileTheAlertSlidesInIsLostAndTheNextClosesIt) {
    auto alert = UIViewController::make<UIAlertController>(
        std::nullopt, std::string("Close order: 1 record."), UIAlertControllerStyle::alert);
    int ran = 0;
    alert->addAction(UIAlertAction::make(std::string("Done"), UIAlertActionStyle::default_,
                                         [&](UIAlertAction&) { ++ran; }));
    root->present(alert, true);
    // Short enough to land in the middle of the slide. The assertion after it makes sure of that,
    // so that the refused tap is refused for this reason.
    advance(0.1);
    ASSERT_TRUE(alert->isBeingPresented());
    EXPECT_FALSE(alert->tapAction("Done"));
    advance(0.3);
    EXPECT_TRUE(alert->tapAction("Done"));
    advance(0.3);
    // One run, not two: the early tap is dropped, not stored and played back when the alert has
    // arrived.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(root->presentedViewController());

    // The driver's finger waits for the alert to be there.
    auto again = UIViewController::make<UIAlertController>(std::nullopt, std::string("Again"),
                                                           UIAlertControllerStyle::alert);
    again->addAction(UIAlertAction::make(std::string("Done"), UIAlertActionStyle::default_));
    // No time is advanced between presenting and tapping, so the driver itself has to wait out the
    // slide before it taps.
    root->present(again, true);
    TestDriver driver(window);
    auto tapped = driver.tapAlertAction("Done");
    EXPECT_TRUE(tapped) << tapped.message();
    advance(0.3);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(AlertTests, AlertRulesRefuseWhatThePlatformRefuses) {
    auto sheet = UIViewController::make<UIAlertController>(std::nullopt, std::nullopt, UIAlertControllerStyle::actionSheet);
    sheet->addAction(UIAlertAction::make(std::string("Cancel"), UIAlertActionStyle::cancel));
    sheet->addAction(UIAlertAction::make(std::string("Close"), UIAlertActionStyle::cancel));
    // The second cancel action is refused with a debug message and the test goes on. "Close" is
    // also absent from the titles below, so the action was not added.
    EXPECT_THAT(UIViewController::debugMessages().back(), HasSubstr("only have one action with a style of"));
    sheet->addAction(UIAlertAction::make(std::string("Copy"), UIAlertActionStyle::default_));
    // Cancel was added before Copy, so the list shows order by role, not order of adding.
    EXPECT_THAT(sheet->actionTitles(), ElementsAre("Copy", "Cancel")) << "cancel goes last on a sheet";
    // On a sheet the request for a text field has no effect; the list stays empty.
    sheet->addTextField();
    EXPECT_TRUE(sheet->textFields().empty());

    auto alert = UIViewController::make<UIAlertController>(std::string("Name"), std::nullopt, UIAlertControllerStyle::alert);
    // The closure sets up the new field, and its placeholder can be read back from the alert's
    // list.
    alert->addTextField([](UITextField& field) { field.setPlaceholder(std::string("Your name")); });
    ASSERT_EQ(alert->textFields().size(), 1u);
    EXPECT_EQ(alert->textFields()[0]->placeholder(), std::optional<std::string>("Your name"));
    auto disabled = UIAlertAction::make(std::string("OK"), UIAlertActionStyle::default_);
    disabled->setEnabled(false);
    alert->addAction(disabled);
    EXPECT_FALSE(alert->tapAction("OK"));
}

// An idiom paired with the presentation style a sheet must get under it.
struct SheetCase {
    UIUserInterfaceIdiom idiom;
    UIModalPresentationStyle expected;
};

class ActionSheetTests : public ControllerFixture, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(ActionSheetTests, ActionSheetIsAPopoverOnlyOnRegularWidths) {
    // The idiom is set before the screen and the sheet are made, so both are built under it.
    PlatformSettings::setIdiom(GetParam().idiom);
    auto root = make("Root");
    // The window has the same size for both idioms, so the idiom alone decides the outcome.
    show(root, {1024, 768});
    auto sheet = UIViewController::make<UIAlertController>(std::nullopt, std::nullopt, UIAlertControllerStyle::actionSheet);
    sheet->addAction(UIAlertAction::make(std::string("Copy"), UIAlertActionStyle::default_));
    auto source = UIView::make(CGRect{100, 100, 40, 40});
    root->view()->addSubview(source);
    // A popover needs a view to point at. The anchor is set on the phone as well, where the sheet
    // covers the screen and does not need it, so callers can use one path for both.
    sheet->popoverPresentationController()->setSourceView(source);
    // Presented without animation, so the style can be read at once, with no time advanced.
    root->present(sheet, false);
    EXPECT_EQ(sheet->presentationController()->presentationStyle(), GetParam().expected);
    EXPECT_TRUE(root->view()->window()) << "the screen stays under the sheet either way";
}

INSTANTIATE_TEST_SUITE_P(Idioms, ActionSheetTests,
                         ::testing::Values(SheetCase{UIUserInterfaceIdiom::phone, UIModalPresentationStyle::overFullScreen},
                                           SheetCase{UIUserInterfaceIdiom::pad, UIModalPresentationStyle::popover}));

// On a regular width an action sheet in a popover shows no cancel row: a
// tap outside the popover cancels, running the cancel action's handler
// (nothing runs without one). On a phone the row shows and takes the tap.
TEST_F(AlertTests, AnActionSheetInAPopoverHidesItsCancelAndATapOutsideCancels) {
    struct Case {
        const char* name;
        UIUserInterfaceIdiom idiom;
        bool withCancel;
    };
    // The middle case has no cancel action: the tap outside must still close the sheet, but has no
    // handler to run.
    for (const Case& c : {Case{"tablet", UIUserInterfaceIdiom::pad, true},
                          Case{"tablet, no cancel action", UIUserInterfaceIdiom::pad, false},
                          Case{"phone", UIUserInterfaceIdiom::phone, true}}) {
        SCOPED_TRACE(c.name);
        PlatformSettings::setIdiom(c.idiom);
        auto screen = make("Screen");
        show(screen, {1024, 768});
        TestDriver driver(window);
        auto source = UIView::make(CGRect{500, 100, 44, 44});
        screen->view()->addSubview(source);
        // A fresh list for each case, so the check at the end sees only this sheet's handlers.
        std::vector<std::string> ran;
        auto sheet = UIViewController::make<UIAlertController>(std::nullopt, std::nullopt,
                                                               UIAlertControllerStyle::actionSheet);
        sheet->addAction(UIAlertAction::make(std::string("Share"), UIAlertActionStyle::default_,
                                             [&](UIAlertAction&) { ran.push_back("Share"); }));
        if (c.withCancel)
            sheet->addAction(UIAlertAction::make(std::string("Cancel"), UIAlertActionStyle::cancel,
                                                 [&](UIAlertAction&) { ran.push_back("Cancel"); }));
        sheet->popoverPresentationController()->setSourceView(source);
        screen->present(sheet, true);
        advance(0.5);
        window->layoutIfNeeded();
        const bool popover = c.idiom == UIUserInterfaceIdiom::pad;
        const auto texts = driver.visibleTexts();
        // A cancel row is expected just once, on the phone. On the tablet the count is 0 whether
        // or not the action was added.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Cancel"), popover || !c.withCancel ? 0 : 1);
        if (popover) {
            EXPECT_FALSE(driver.tapAlertAction("Cancel")) << "no row to tap";
            ASSERT_TRUE(driver.tapOutsidePopover());
        } else {
            // With no popover on the phone the outside tap is refused, which leaves the sheet open
            // for the tap on its cancel row.
            EXPECT_FALSE(driver.tapOutsidePopover());
            ASSERT_TRUE(driver.tapAlertAction("Cancel"));
        }
        advance(0.5);
        EXPECT_EQ(screen->presentedViewController(), nullptr);
        // Share must not run in any case: closing from outside counts as cancelling, not as
        // choosing the first action.
        EXPECT_EQ(ran, c.withCancel ? std::vector<std::string>{"Cancel"} : std::vector<std::string>{});
    }
}

// A sheet in a popover is as tall as its texts and actions: nothing blank
// under the last action, however few; a size the caller asks for holds.
TEST_F(AlertTests, ASheetInAPopoverIsAsTallAsItsContent) {
    struct Case {
        const char* name;
        std::optional<std::string> title;
        std::vector<std::string> actions;
        CGSize asked;
    };
    // An empty size means that the caller asks for nothing. The last case asks for 300 by 200,
    // more than its single action is there to fill, so that the wish can be told from the natural
    // height.
    const std::vector<Case> cases = {
        {"three actions", std::nullopt, {"Edit", "Copy link", "Delete"}, {}},
        {"one action and a cancel", std::nullopt, {"Share", "Cancel"}, {}},
        {"a title over the actions", std::string("Record"), {"Edit", "Delete"}, {}},
        {"asked for by the caller", std::nullopt, {"Edit"}, {300, 200}},
    };
    PlatformSettings::setIdiom(UIUserInterfaceIdiom::pad);
    auto screen = make("Screen");
    show(screen, {1024, 768});
    auto source = UIView::make(CGRect{900, 40, 44, 44});
    screen->view()->addSubview(source);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = UIViewController::make<UIAlertController>(c.title, std::nullopt,
                                                               UIAlertControllerStyle::actionSheet);
        for (const auto& title : c.actions)
            sheet->addAction(UIAlertAction::make(
                title, title == "Cancel" ? UIAlertActionStyle::cancel : UIAlertActionStyle::default_));
        // A preferred size is set only when asked for; otherwise the sheet has to work out its own
        // height.
        if (c.asked.height > 0) sheet->setPreferredContentSize(c.asked);
        sheet->popoverPresentationController()->setSourceView(source);
        screen->present(sheet, false);
        advance(0.5);
        window->layoutIfNeeded();
        // The measurements below hold for popovers only, so any other style ends the test here.
        ASSERT_EQ(sheet->presentationController()->presentationStyle(), UIModalPresentationStyle::popover);
        // Converting to a null view gives window coordinates, in which the sheet's frame is
        // compared with those of its actions.
        const CGRect frame =
            sheet->view()->convert(sheet->view()->bounds(), static_cast<const UIView*>(nullptr));
        if (c.asked.height > 0) {
            EXPECT_EQ(frame.height(), c.asked.height);
            EXPECT_EQ(frame.width(), c.asked.width);
        } else {
            // A popover shows no cancel row.
            const auto shown = sheet->actionTitles();
            ASSERT_FALSE(shown.empty());
            // With Share and Cancel, the last title listed here has to be Share, since the cancel
            // action has no row whose frame could end the popover.
            const auto last = alertActionFrame(*sheet, shown.back());
            ASSERT_TRUE(last);
            EXPECT_EQ(last->maxY(), frame.maxY()) << "the last action ends the popover";
            const auto first = alertActionFrame(*sheet, c.actions.front());
            ASSERT_TRUE(first);
            EXPECT_GE(first->minY(), frame.minY());
            // Compares two truths, so it works both ways: with a title the first action starts
            // below the top edge, without one it starts exactly at it.
            EXPECT_EQ(c.title.has_value(), first->minY() > frame.minY())
                << "a title takes room above the actions";
            EXPECT_LT(frame.height(), 480);
        }
        // The same screen presents each sheet, so this one has to be gone before the next round.
        sheet->dismiss(false);
        advance(0.5);
    }
}

TEST_F(AlertTests, SharingSheetReportsTheActivityAfterClosing) {
    auto share = UIViewController::make<UIActivityViewController>(std::vector<UIActivityItem>{std::string("hello")});
    share->setExcludedActivityTypes({"com.apple.UIKit.activity.Print"});
    std::vector<std::string> reports;
    // The type is optional, as a sheet can close without an activity; "none" would stand for that
    // in the report.
    share->setCompletionWithItemsHandler([&](const std::optional<std::string>& type, bool completed) {
        reports.push_back(type.value_or("none") + (completed ? " done" : " not done"));
    });
    root->present(share, false);
    // An excluded activity is refused and leaves the sheet open, so the next activity can still be
    // chosen.
    EXPECT_FALSE(share->simulateActivity(std::string("com.apple.UIKit.activity.Print")));
    EXPECT_TRUE(share->simulateActivity(std::string("com.apple.UIKit.activity.CopyToPasteboard")));
    // As with alerts, choosing only starts the closing; the report comes after time has moved on.
    EXPECT_TRUE(reports.empty());
    advance(0.3);
    EXPECT_THAT(reports, ElementsAre("com.apple.UIKit.activity.CopyToPasteboard done"));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// --- What the alert looks like -----------------------------------------------------------------

class AlertPictureTest : public ViewTestFixture {
protected:
    // Pixels of the rectangle (window points) within a small distance of the colour.
    static int near(const UIImage& shot, const CGRect& rect, const UIColor& colour) {
        // Colours are compared by red, green and blue; alpha is read but not used. The rectangle
        // is not clipped, so callers must pass one that lies inside the picture.
        double want[4] = {}, got[4] = {};
        colour.getRed(&want[0], &want[1], &want[2], &want[3]);
        // Window points times the scale give pixels: at a scale of 2, a square of 40 points covers
        // 80 by 80 pixels.
        const double s = shot.scale();
        int count = 0;
        // The far edges are left out, so two rectangles that share an edge do not count the same
        // pixels twice.
        for (int y = int(rect.minY() * s); y < int(rect.maxY() * s); ++y)
            for (int x = int(rect.minX() * s); x < int(rect.maxX() * s); ++x) {
                shot.bitmap().pixel(x, y).getRed(&got[0], &got[1], &got[2], &got[3]);
                // The three channel differences are summed and the sum must stay under 0.2. White
                // against a grey of 0.8 differs by 3 x 0.2 = 0.6, so the two are told apart. The
                // comparison adds 1 or 0 to the count.
                count += std::abs(got[0] - want[0]) + std::abs(got[1] - want[1]) + std::abs(got[2] - want[2]) < 0.2;
            }
        return count;
    }
};

TEST_F(AlertPictureTest, AnAlertShowsItsTextsAndActionsOnACardOverTheDimmedScreen) {
    auto root = UIViewController::make();
    TestDriver driver(root);
    root->view()->setBackgroundColor(UIColor::white());
    driver.pump();
    auto alert = UIViewController::make<UIAlertController>(std::string("Delete this record?"),
                                                           std::string("It cannot be undone."),
                                                           UIAlertControllerStyle::alert);
    alert->addAction(UIAlertAction::make(std::string("Cancel"), UIAlertActionStyle::cancel));
    alert->addAction(UIAlertAction::make(std::string("Delete"), UIAlertActionStyle::destructive));
    root->present(alert, true);
    // Lets the presentation finish, so the picture shows the final dimming and not a step on the
    // way.
    driver.advance(1);

    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    const CGRect screen = driver.window()->bounds();
    // A corner far from the card, so that only the screen's own white and the dimming over it play
    // a part.
    const CGRect corner(0, 0, 40, 40);
    EXPECT_EQ(near(*shot, corner, UIColor::white()), 0) << "the screen under the alert is dimmed";
    EXPECT_GT(near(*shot, corner, UIColor::white(0.8)), 0);
    // The card in the middle: dark title and message text above, the two actions side by side below.
    const CGRect middle(screen.midX() - 135, screen.midY() - 80, 270, 160);
    // The card's area is cut in two at its middle, so the colour found in each half tells which
    // action stands there.
    const CGRect left(middle.minX(), middle.minY(), middle.width() / 2, middle.height());
    const CGRect right(middle.midX(), middle.minY(), middle.width() / 2, middle.height());
    // The thresholds are lower bounds on purpose: how many pixels a text covers depends on the
    // font and on the smoothing of its edges.
    EXPECT_GT(near(*shot, middle, UIColor::black()), 50) << "the title and message are written";
    EXPECT_GT(near(*shot, left, UIColor::systemBlue()), 20) << "Cancel, in the tint";
    // No red on the left, together with red on the right, proves the order of the two actions and
    // not merely their presence.
    EXPECT_EQ(near(*shot, left, UIColor::systemRed()), 0);
    EXPECT_GT(near(*shot, right, UIColor::systemRed()), 20) << "Delete, as a destructive action";

    ASSERT_TRUE(driver.tapAlertAction("Delete"));
    driver.advance(1);
    shot = driver.snapshot();
    // Each pixel of the corner must be white again, 1600 times the square of the scale, so a
    // leftover of the dimming in even one pixel fails.
    EXPECT_EQ(near(*shot, corner, UIColor::white()), int(40 * shot->scale() * 40 * shot->scale()))
        << "the dimming goes with the alert";
}

// A message of 200,000 characters: the card stays on the screen, the message
// scrolls in what room is left and the action is still there to tap.
TEST_F(AlertPictureTest, AHugeMessageScrollsInACardThatKeepsItsActionOnTheScreen) {
    auto root = UIViewController::make();
    TestDriver driver(root);
    driver.pump();
    std::string huge;
    while (huge.size() < 200000) huge += "The server could not read the request. ";
    auto alert =
        UIViewController::make<UIAlertController>(std::string("Error"), huge, UIAlertControllerStyle::alert);
    bool dismissed = false;
    alert->addAction(UIAlertAction::make(std::string("Dismiss"), UIAlertActionStyle::cancel,
                                         [&](UIAlertAction&) { dismissed = true; }));
    root->present(alert, true);
    driver.advance(1);
    // Checked first because the next line reads the message through it.
    ASSERT_TRUE(driver.alert());
    // The card may show only part of the text at a time, but the message must not be shortened to
    // make it fit.
    EXPECT_EQ(driver.alert()->message, huge) << "the whole message is still the alert's";
    auto shot = driver.snapshot();
    ASSERT_TRUE(shot);
    const CGRect screen = driver.window()->bounds();
    // A strip as wide as the card area in the test above, from 120 to 20 points above the screen's
    // lower edge. A card that grew with its message would push the action out of it.
    const CGRect bottom(screen.midX() - 135, screen.maxY() - 120, 270, 100);
    EXPECT_GT(near(*shot, bottom, UIColor::systemBlue()), 20)
        << "Dismiss is drawn near the bottom, on screen";
    // Being drawn is not enough: the action also has to take the tap, close the alert and run its
    // handler.
    ASSERT_TRUE(driver.tapAlertAction("Dismiss"));
    driver.advance(1);
    EXPECT_TRUE(dismissed);
}

}  // namespace
