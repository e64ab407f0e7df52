// The action card: where it goes, how each outcome ends it, and what
// happens when actions, hides and shows overlap.

#include "BuildPaths.h"
#include "Parent/ParentNavigationController.h"
#include "Parent/ParentViewController.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "PluginController/Views/IndefiniteLoadingView.h"
#include "Utilities/Translator.h"

#include "support/RuntimeFixture.h"
#include "support/TextContrast.h"

#include "Foundation/Bundle.h"
#include "UIKit/CAAnimation.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFeedbackGenerator.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora::testing {
namespace {

using UIKit::CGRect;
using UIKit::CGSize;
using UIKit::UIViewController;

// A screen gets the card's methods by inheriting the mixin with itself as the template argument,
// and needs no members of its own.
class ActionScreen : public ParentViewController, public ActionLoading<ActionScreen> {
public:
    ~ActionScreen() override = default;
};

// Stands in for a screen that opens a record in a popover. The tablet test uses it to see whether
// the card goes over the popover or over the shell.
class CalendarLikeScreen : public ActionScreen, public RecordPopoverPresenting {
public:
    ~CalendarLikeScreen() override = default;
};

// Counts how often, and records in what order, completions ran.
struct Calls {
    std::vector<std::string> log;
    // The closure keeps a pointer to this object, so the object must outlive any completion still
    // pending.
    ActionLoadingProtocol::Completion add(std::string name) {
        return [this, name] { log.push_back(name); };
    }
};

class ActionLoadingTest : public RuntimeFixture {
protected:
    // The resource folder is set before any screen exists, because the localized texts and the
    // icons are looked up there. Recorded haptics are shared by the process and would otherwise
    // carry over from an earlier test. The last pump lets the first layout settle, so frames can
    // be compared.
    void SetUp() override {
        RuntimeFixture::SetUp();
        settings.emplace();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        UIKit::UIFeedbackGenerator::clearRecordedHaptics();
        screen = UIViewController::make<ActionScreen>();
        navigation = UIViewController::make<ParentNavigationController>(screen);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        driver->pump();
    }
    // Takes things down in the reverse order of SetUp: the driver goes before the screens it
    // shows, and the platform settings after them.
    void TearDown() override {
        driver.reset();
        navigation.reset();
        screen.reset();
        settings.reset();
        RuntimeFixture::TearDown();
    }

    // Looks only at the host's direct subviews, so a card placed deeper does not count as hosted
    // there. The pointers own nothing and are valid only while the card stays in the view tree.
    std::vector<ActionLoadingView*> cardsIn(UIViewController& host) {
        std::vector<ActionLoadingView*> found;
        for (const auto& view : host.view()->subviews()) {
            if (auto* card = dynamic_cast<ActionLoadingView*>(view.get())) found.push_back(card);
        }
        return found;
    }
    // Null means that the navigation controller has no card. A card that is still fading out is
    // found as well, since it remains a subview until the fade ends.
    ActionLoadingView* card() {
        auto cards = cardsIn(*navigation);
        return cards.empty() ? nullptr : cards.front();
    }
    std::vector<std::string> haptics() {
        std::vector<std::string> kinds;
        for (const auto& event : UIKit::UIFeedbackGenerator::recordedHaptics()) kinds.push_back(event.kind);
        return kinds;
    }

    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<ActionScreen> screen;
    std::shared_ptr<ParentNavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> driver;
    Calls calls;
};

TEST_F(ActionLoadingTest, CardCoversTheWholeNavigationControllerAndASecondShowReplacesTheFirst) {
    screen->showActionLoader("Saving");
    driver->pump();
    ASSERT_EQ(cardsIn(*navigation).size(), 1u);
    // A weak pointer shows whether the first card was destroyed, not merely removed from its
    // parent.
    std::weak_ptr<UIKit::UIView> first = card()->sharedView();
    EXPECT_EQ(card()->frame(), navigation->view()->bounds()) << "bar included";
    EXPECT_EQ(driver->visibleTexts().back(), "Saving");
    EXPECT_TRUE(screen->view()->subviews().empty() || !dynamic_cast<ActionLoadingView*>(screen->view()->subviews().back().get()));

    // Nothing is pumped or advanced before the checks that follow, so the replacement must be
    // complete when the call returns.
    screen->showActionLoader("Deleting");
    ASSERT_EQ(cardsIn(*navigation).size(), 1u);
    EXPECT_TRUE(first.expired()) << "the first card went at once, without a fade";
    EXPECT_EQ(card()->textLabel().text(), "Deleting");
    // The card on screen and the one in the screen's slot must be the same, because a later hide
    // starts from the slot.
    EXPECT_EQ(holder(*screen).actionLoadingView().get(), card());

    // The card takes every touch: the bar under it cannot be reached.
    EXPECT_FALSE(driver->tapBack());
}

TEST_F(ActionLoadingTest, AScreenWithoutAParentHostsItsOwnCardAndTheDefaultTextIsLoading) {
    // This screen has no navigation controller around it, so the card goes into its own view.
    auto alone = UIViewController::make<ActionScreen>();
    UIKit::TestDriver own(alone);
    alone->showActionLoader();
    own.pump();
    ASSERT_EQ(cardsIn(*alone).size(), 1u);
    EXPECT_EQ(cardsIn(*alone)[0]->textLabel().text(), KQLocalizedString("ui.label.loading"));
    // A failed lookup could return the key itself and still pass the line above, so the text must
    // also differ from the key.
    EXPECT_NE(cardsIn(*alone)[0]->textLabel().text(), "ui.label.loading");
}

TEST_F(ActionLoadingTest, HidingWithoutAnimationCompletesAtOnceAndWithAnimationAfterTheFade) {
    screen->showActionLoader("One");
    screen->hideActionLoader(false, calls.add("instant"));
    EXPECT_EQ(calls.log, std::vector<std::string>{"instant"}) << "before the call returns";
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(holder(*screen).actionLoadingView());

    screen->showActionLoader("Two");
    screen->hideActionLoader(true, calls.add("faded"));
    // The fade lasts 0.3 s. At 0.29 s the alpha already reads 0, because it is set when the
    // animation starts, yet the card is still a subview. Only removal, not alpha, tells that the
    // fade is over.
    advance(0.29);
    EXPECT_NE(card(), nullptr);
    EXPECT_EQ(card()->alpha(), 0.0);
    advance(0.01);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(calls.log.back(), "faded");

    // Nothing on screen: the completion still runs, at once.
    screen->hideActionLoader(true, calls.add("nothing"));
    EXPECT_EQ(calls.log.back(), "nothing");
}

TEST_F(ActionLoadingTest, AHideDuringAFadeOutIsDroppedAndAShowDuringItKeepsTheNewCard) {
    screen->showActionLoader("Old");
    screen->hideActionLoader(true, calls.add("fade"));
    advance(0.1);
    // This hide comes 0.1 s into the fade. It completes at once and leaves the running fade alone,
    // so its completion is logged before the first one's, which follows at 0.3 s.
    screen->hideActionLoader(true, calls.add("second hide"));
    EXPECT_EQ(calls.log, std::vector<std::string>{"second hide"}) << "no card of its own to take down";
    advance(0.2);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"second hide", "fade"})) << "the fade ends once";

    screen->showActionLoader("Old again");
    screen->hideActionLoader(true, calls.add("old gone"));
    advance(0.1);
    // The new card arrives while the old one still has 0.2 s to fade. By 0.6 s the old fade has
    // ended, and its cleanup must have removed only its own card.
    screen->showActionLoader("New");
    advance(0.5);
    ASSERT_EQ(cardsIn(*navigation).size(), 1u);
    EXPECT_EQ(card()->textLabel().text(), "New");
    EXPECT_EQ(holder(*screen).actionLoadingView().get(), card()) << "the old fade left the new card in the slot";
    screen->hideActionLoader(false);
    EXPECT_EQ(card(), nullptr);
}

TEST_F(ActionLoadingTest, CompletingWithoutACardCallsTheCompletionAtOnce) {
    // With no card there is no ending to play: the completion runs before the call returns and no
    // haptic is given.
    screen->completeLoading("Done", LoaderCompletionType::success, calls.add("done"));
    EXPECT_EQ(calls.log, std::vector<std::string>{"done"});
    EXPECT_TRUE(haptics().empty());
}

// One row for each ending that finishes by itself. Success has no icon image because its tick is
// drawn by a layer, and the error is tested apart because it waits for the user.
struct OutcomeCase {
    LoaderCompletionType type;
    bool hasIcon;
    const char* haptic;
    double removedAfter;  // seconds from completeLoading to the completion
};

class ActionOutcomeTest : public ActionLoadingTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ActionOutcomeTest, EachOutcomeEndsTheCardOnItsOwnTimeline) {
    const auto param = GetParam();
    screen->showActionLoader("Working");
    screen->completeLoading("Finished", param.type, calls.add("done"));
    ASSERT_NE(card(), nullptr);
    // The spinner belongs to the card, so this reference must not be used once the card has gone;
    // the checks after the removal leave it alone.
    auto& spinner = card()->activityIndicator();
    EXPECT_EQ(card()->textLabel().text(), "Finished");
    EXPECT_EQ(haptics(), std::vector<std::string>{param.haptic});
    // The ring stops as soon as the outcome is known. The image view is shown even for success,
    // where it holds no image.
    EXPECT_TRUE(spinner.outerRingLayer().isHidden());
    EXPECT_FALSE(spinner.imageView().isHidden());
    EXPECT_EQ(spinner.imageView().image() != nullptr, param.hasIcon);
    double elapsed = 0;
    if (param.hasIcon) {
        // A template image is drawn in the tint colour, not its own, so the contrast measured
        // below depends on the tint chosen for the disc.
        EXPECT_EQ(spinner.imageView().image()->renderingMode(), UIKit::UIImageRenderingMode::alwaysTemplate);
        // The icon pops in for 0.3 s, so its contrast is measured after that. The time spent is
        // kept in elapsed to keep the end time right.
        advance(0.3);
        elapsed = 0.3;
        EXPECT_GT(test::textContrast(*driver, &spinner.imageView(), spinner.imageView().bounds().width() / 4),
                  2)
            << "the icon is drawn on its disc";
    }

    // Both paths stop at 1.59 s: success advances 1.6 - 0 - 0.01 = 1.59, and an icon 1.6 - 0.3 -
    // 0.01 = 1.29 after the 0.3 already spent. The last 0.01 s must then bring the removal and the
    // completion together.
    advance(param.removedAfter - elapsed - 0.01);
    EXPECT_TRUE(calls.log.empty());
    EXPECT_NE(card(), nullptr);
    if (param.type == LoaderCompletionType::success) {
        EXPECT_FALSE(spinner.tickLayer().isHidden());
    }
    advance(0.01);
    EXPECT_EQ(calls.log, std::vector<std::string>{"done"});
    EXPECT_EQ(card(), nullptr);
}

// Success: 1.3 s then a 0.3 s fade. Icons: 0.3 s pop, 1.0 s pause, fade.
INSTANTIATE_TEST_SUITE_P(Outcomes, ActionOutcomeTest,
                         ::testing::Values(OutcomeCase{LoaderCompletionType::success, false, "notification.success", 1.6},
                                           OutcomeCase{LoaderCompletionType::print, true, "notification.success", 1.6},
                                           OutcomeCase{LoaderCompletionType::duplicate, true, "notification.success", 1.6},
                                           OutcomeCase{LoaderCompletionType::delete_, true, "notification.success", 1.6}));

TEST_F(ActionLoadingTest, AnErrorWaitsForDismissThenFadesAndCompletes) {
    screen->showActionLoader("Submitting");
    driver->pump();
    // Taken after a pump, so it is the laid-out size of the loading card, which the error card
    // must match although it adds a button and a separator.
    const CGSize loadingCard = card()->backgroundView().frame().size;
    screen->completeLoading("Could not submit", LoaderCompletionType::error, calls.add("dismissed"));
    EXPECT_EQ(haptics(), std::vector<std::string>{"notification.error"});
    // Far beyond the 1.6 s of the other outcomes, so no timer can be what ends an error.
    advance(30);
    ASSERT_NE(card(), nullptr) << "an error stays until the user answers";
    EXPECT_TRUE(calls.log.empty());
    auto& spinner = card()->activityIndicator();
    EXPECT_FALSE(spinner.isHidden()) << "the icon stays on the card";
    EXPECT_NE(spinner.imageView().image(), nullptr);
    EXPECT_GT(test::textContrast(*driver, &spinner.imageView(), spinner.imageView().bounds().width() / 4), 2)
        << "the icon is drawn on its disc";
    EXPECT_EQ(card()->alertButton().frame().size.height, 44);
    EXPECT_EQ(card()->separator().frame().size.height, 0.5);
    EXPECT_EQ(card()->backgroundView().frame().size, loadingCard) << "the spacings give way to the button";
    EXPECT_EQ(spinner.frame().minY(), 18);

    auto tapped = driver->tapButton(KQLocalizedString("ui.label.dismiss"));
    ASSERT_TRUE(tapped) << tapped.message();
    // The tap only starts the fade. The completion follows when the card has gone, 0.3 s later.
    EXPECT_TRUE(calls.log.empty());
    advance(0.3);
    EXPECT_EQ(calls.log, std::vector<std::string>{"dismissed"});
    EXPECT_EQ(card(), nullptr);
}

// A 200,000-character error from a server: the card stays within the
// screen, shows the message's start, and Dismiss is on screen to tap.
TEST_F(ActionLoadingTest, AHugeErrorMessageKeepsTheCardAndItsDismissOnTheScreen) {
    std::string huge;
    while (huge.size() < 200000) huge += "The server could not read the request. ";
    // The sentence and its space are 39 characters, so the loop stops after 5,129 copies, at
    // 200,031 characters.
    screen->showActionLoader("Submitting");
    screen->completeLoading(huge, LoaderCompletionType::error, calls.add("dismissed"));
    advance(1);
    ASSERT_NE(card(), nullptr);
    const CGRect screenBounds = navigation->view()->bounds();
    // Converting to a null view gives window coordinates, which makes the card's frame comparable
    // with the bounds of the screen.
    const CGRect shown = card()->backgroundView().convert(card()->backgroundView().bounds(),
                                                          static_cast<const UIKit::UIView*>(nullptr));
    EXPECT_GE(shown.minY(), screenBounds.minY());
    EXPECT_LE(shown.maxY(), screenBounds.maxY()) << "the card is " << shown.height() << " points tall";
    // The text itself is shortened, not just clipped by the label. The check after this one, a
    // search anchored at position 0, requires that the beginning is the part that is kept.
    EXPECT_LT(card()->textLabel().text().size(), 2000u);
    EXPECT_EQ(card()->textLabel().text().rfind("The server could not read the request.", 0), 0u);
    auto tapped = driver->tapButton(KQLocalizedString("ui.label.dismiss"));
    ASSERT_TRUE(tapped) << tapped.message();
    advance(0.3);
    EXPECT_EQ(calls.log, std::vector<std::string>{"dismissed"});
}

TEST_F(ActionLoadingTest, ASecondErrorEndingOnTheCardReplacesItsKeptCompletion) {
    // The card is made directly instead of through the screen, so both errors are sure to end on
    // the same card. The local name hides the fixture's card().
    auto card = ActionLoadingView::make(screen);
    navigation->view()->addSubview(card);
    card->setFrame(navigation->view()->bounds());
    card->completeAnimating(nullptr, ImageAnimationType::vibrate, LoaderCompletionType::error, calls.add("first"));
    card->completeAnimating(nullptr, ImageAnimationType::vibrate, LoaderCompletionType::error, calls.add("second"));
    driver->pump();
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ui.label.dismiss")));
    // No time is advanced, so the button is still there for a second tap. The completion given
    // directly to a card runs on the tap itself, without the 0.3 s fade that completeLoading puts
    // before its own, and it is used up by the first tap.
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ui.label.dismiss")));
    EXPECT_EQ(calls.log, std::vector<std::string>{"second"}) << "one tap, the last completion, once";
}

TEST_F(ActionLoadingTest, TwoActionsInFlightEndWithTheLastToFinish) {
    // Success first, then an error before the tick's pause is over: the
    // error card stays, and the success's caller still hears back.
    screen->showActionLoader("Saving");
    screen->completeLoading("Saved", LoaderCompletionType::success, calls.add("saved"));
    // The success would take the card down at 1.6 s, so at 0.5 s its ending is still pending when
    // the error arrives. By 5.5 s its completion has run, but the removal must have been given up
    // in favour of the error.
    advance(0.5);
    screen->completeLoading("Upload failed", LoaderCompletionType::error, calls.add("failed"));
    advance(5);
    ASSERT_NE(card(), nullptr);
    EXPECT_FALSE(card()->alertButton().isHidden());
    EXPECT_EQ(card()->textLabel().text(), "Upload failed");
    EXPECT_EQ(calls.log, std::vector<std::string>{"saved"});
    ASSERT_TRUE(driver->tapButton(KQLocalizedString("ui.label.dismiss")));
    advance(0.3);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"saved", "failed"}));
    EXPECT_EQ(card(), nullptr);

    // Error first, then a success: the tick wins and the card goes by itself.
    calls.log.clear();
    screen->showActionLoader("Deleting");
    screen->completeLoading("Failed", LoaderCompletionType::error, calls.add("error"));
    // Replacing the waiting error hides its button, so no tap could ever complete it. Its
    // completion therefore runs inside this call, before any time passes.
    screen->completeLoading("Deleted", LoaderCompletionType::delete_, calls.add("deleted"));
    EXPECT_EQ(calls.log, std::vector<std::string>{"error"}) << "the error's caller is not left waiting";
    EXPECT_TRUE(card()->alertButton().isHidden());
    // The new ending keeps its full 1.6 s, counted from its own start.
    advance(1.6);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"error", "deleted"}));
    EXPECT_EQ(card(), nullptr);
}

TEST_F(ActionLoadingTest, AnEndingOfAReplacedCardDoesNotTakeDownTheNewOne) {
    screen->showActionLoader("First");
    screen->completeLoading("First done", LoaderCompletionType::success, calls.add("first"));
    // The first ending is due at 1.6 s, and its card is replaced at 0.5 s. By 3.5 s the first
    // caller has heard back once, while the second card is still there.
    advance(0.5);
    screen->showActionLoader("Second");
    advance(3);
    EXPECT_EQ(calls.log, std::vector<std::string>{"first"});
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->textLabel().text(), "Second");
    // Completing a card hides its ring, so a visible ring shows that the first ending did not
    // touch this card at all.
    EXPECT_FALSE(card()->activityIndicator().outerRingLayer().isHidden()) << "still spinning";
}

TEST_F(ActionLoadingTest, OnATabletThePopoverCardCoversTheRecordPopoverAndAPlainHideFindsIt) {
    // The idiom is set before the popover is presented, because on a phone UIKit may turn a
    // popover into a full-screen presentation.
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    auto calendar = UIViewController::make<CalendarLikeScreen>();
    auto shell = UIViewController::make<ParentNavigationController>(calendar);
    UIKit::TestDriver tablet(shell);
    auto record = UIViewController::make<ParentViewController>();
    auto popover = UIViewController::make<ParentNavigationController>(record);
    // The style is set before the popover controller is asked for, since that controller belongs
    // to the popover style.
    popover->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
    popover->popoverPresentationController()->setSourceView(calendar->view());
    calendar->present(popover, false);
    tablet.pump();

    calendar->showActionLoaderForPopOver("Duplicating");
    tablet.pump();
    // The card goes into the popover's own navigation controller, above the record. A card in the
    // shell would lie underneath the popover.
    EXPECT_EQ(cardsIn(*popover).size(), 1u);
    EXPECT_TRUE(cardsIn(*shell).empty());

    calendar->hideActionLoader(false, calls.add("hidden"));
    EXPECT_TRUE(cardsIn(*popover).empty()) << "found through the screen's slot";
    EXPECT_EQ(calls.log, std::vector<std::string>{"hidden"});

    calendar->showActionLoaderForPopOver("Again");
    // The popover's own hide works too, on a second card. It shows that the plain hide before it
    // left the slot ready for use.
    calendar->hideActionLoaderForPopOver(false);
    EXPECT_TRUE(cardsIn(*popover).empty());

    // Without an open popover the popover card goes over the shell.
    popover->dismiss(false);
    // The dismissal is allowed to finish first, so the next card cannot still find the popover
    // open.
    tablet.pump();
    calendar->showActionLoaderForPopOver();
    EXPECT_EQ(cardsIn(*shell).size(), 1u);
}

// The grows flag marks a message too long for the card's base height of 144 points.
struct CardSizeCase {
    std::optional<std::string> message;
    bool grows;
};

class ActionCardSizeTest : public ActionLoadingTest, public ::testing::WithParamInterface<CardSizeCase> {};

TEST_P(ActionCardSizeTest, TheCardIs250WideAndGrowsWithItsMessage) {
    screen->showActionLoader(GetParam().message);
    driver->pump();
    const CGRect cardFrame = card()->backgroundView().frame();
    const CGRect label = card()->textLabel().frame();
    // The label has a margin of 20 on each side: 20 + 210 + 20 = 250. The width is fixed, so a
    // longer message can only add height.
    EXPECT_EQ(cardFrame.size.width, 250);
    EXPECT_EQ(label.size.width, 210);
    EXPECT_EQ(label.minX(), 20);
    if (GetParam().grows) {
        // Growing by more than 20 points rules out a mere rounding difference; the label must have
        // gained real height.
        EXPECT_GT(cardFrame.size.height, 144 + 20);
        EXPECT_GT(label.size.height, 20) << "wraps onto several lines";
    } else {
        EXPECT_EQ(cardFrame.size.height, 144);
    }
    EXPECT_TRUE(card()->alertButton().isHidden());
}

// No message and an empty one both keep the base height, so neither may collapse the card. The
// long sentence does not fit into 210 points and has to wrap.
INSTANTIATE_TEST_SUITE_P(
    Messages, ActionCardSizeTest,
    ::testing::Values(CardSizeCase{std::nullopt, false}, CardSizeCase{std::string(), false},
                      CardSizeCase{std::string("Submitting the form with all of its sub-form rows, images and "
                                               "signatures to the server, please wait"),
                                   true}));

TEST_F(ActionLoadingTest, TheErrorMixinIsAnActionLoadingScreen) {
    // The class names only the error mixin as a source of card methods. Binding it to the protocol
    // reference below compiles only if that mixin brings the action loading protocol with it,
    // exactly once.
    class ErrorScreen : public ParentViewController, public ErrorHandling<ErrorScreen> {};
    auto errorScreen = UIViewController::make<ErrorScreen>();
    UIKit::TestDriver own(errorScreen);
    ActionLoadingProtocol& loading = *errorScreen;
    loading.showActionLoader("Approving");
    // With no navigation controller around it, this screen hosts the card itself.
    EXPECT_EQ(cardsIn(*errorScreen).size(), 1u);
}

}  // namespace
}  // namespace plexora::testing
