/*
 * Checks what a loading screen shows for an error: nothing, a retry screen, a general screen with
 * a button, a plain message or a usage-limit sheet. Tests pass an error to the screen's handle
 * method, then look among its child controllers, or at its presented controller for the sheet. The
 * fixture records log texts and sets the network as available; both are static state, which
 * teardown puts back. Buttons are pressed through the driver, so that a busy one can refuse the
 * press.
 */
#include "LoadingScreenFixture.h"
#include "support/TextContrast.h"

#include "Constants/HelperColorConstants.h"
#include "PluginController/FormClientError.h"
#include "PluginController/Views/ContentLabelViewController.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "PluginController/Views/LumoUsageLimitViewController.h"
#include "Presentation/DraggableTransitionDelegate.h"
#include "Reachability/NetworkMonitor.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "UIKit/CALayer.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <string>

namespace plexora::testing {
namespace {

namespace PE = RIRavaRodidirov::PlexoraError;
using Common = PE::CommonError;

class ErrorHandlingTest : public LoadingScreenFixture {
protected:
    void SetUp() override {
        LoadingScreenFixture::SetUp();
        // The sink captures the fixture, so teardown has to remove it before the fixture is
        // destroyed. The text is copied into a string because a string_view does not own its
        // characters.
        RIRavaRodidirov::Logger::shared().setSink([this](std::string_view text) { logged.emplace_back(text); });
        // The retry button does nothing without a network, so tests start with one and switch it
        // off where they need to.
        NetworkMonitor::setNetworkAvailable(true);
    }
    void TearDown() override {
        RIRavaRodidirov::Logger::shared().setSink(nullptr);
        NetworkMonitor::setNetworkAvailable(true);
        LoadingScreenFixture::TearDown();
    }
    std::vector<std::string> logged;
};

// What handle is expected to leave among the screen's children. The usage-limit sheet is presented
// instead of added as a child and has tests of its own.
enum class Shown { nothing, networkFailure, general, message };

struct ErrorCase {
    const char* name;
    Base::Error error;
    Shown shown;
    std::string text;  // the message, or the general screen's header
    // In this table the errors that end on the general screen are logged. A cancelled request, a
    // retry screen and a plain message leave no entry.
    bool logged;
};

TEST_F(ErrorHandlingTest, EachErrorKindGetsItsPresentation) {
    // The error type alone does not decide the outcome. A connection error gives the retry screen
    // with detail 0 or 3 and the general screen with 1. Carrying a text is not enough either: the
    // form error accessDenied shows its text, while ruleFailed has one too and still gets the
    // general screen.
    const ErrorCase cases[] = {
        {"cancelled request", Base::makeError<Common>(Common::Case::request, 1), Shown::nothing, "", false},
        {"not connected", Base::makeError<Common>(Common::Case::connection, 0), Shown::networkFailure,
         "No network connection.", false},
        // No answer in time is not a missing network: the retry screen says which.
        {"timed out", Base::makeError<Common>(Common::Case::connection, 3), Shown::networkFailure,
         "The request timed out. Please try again.", false},
        {"server unreachable", Base::makeError<Common>(Common::Case::connection, 1), Shown::general,
         "An error occurred", true},
        {"form access",
         Base::makeError<PE::FormError>(PE::FormError::Case::accessDenied, "No access to this form"),
         Shown::message, "No access to this form", false},
        {"form rule", Base::makeError<PE::FormError>(PE::FormError::Case::ruleFailed, "rule"), Shown::general,
         "An error occurred", true},
        {"report message", Base::makeError<PE::ReportError>(7, "Report is private"), Shown::message,
         "Report is private", false},
        {"report missing", Base::makeError<PE::ReportError>(PE::ReportError::Case::reportNotFound),
         Shown::general, "An error occurred", true},
        {"sections",
         Base::makeError<RIRavaRodidirov::SectionListError>(RIRavaRodidirov::SectionListError::Case::noAccess,
                                                            "No sections"),
         Shown::message, "No sections", false},
        {"environment", Base::makeError<PE::EnvironmentError>(PE::EnvironmentError::Case::notPublished),
         Shown::general, "An error occurred", true},
        {"authorize",
         Base::makeError<RIRavaRodidirov::AuthorizeConnectionError>(
             RIRavaRodidirov::AuthorizeConnectionError::Case::notAuthorized, "Authorise first"),
         Shown::message, "Authorise first", false},
        {"notification", Base::makeError<PE::NotificationError>("Gone"), Shown::message, "Gone", false},
        {"closed form", Base::makeError<FormClientError>(FormClientError::Case::ClosedForm), Shown::general,
         "An error occurred", true},
        {"platform", Base::makeError<Base::GenericError>("disk full"), Shown::general, "An error occurred",
         true},
    };
    const std::string header = KQLocalizedString("commonerror.erroroccured");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, as the count further down is about this one error.
        logged.clear();
        screen->showContentMessage("stale");  // every handle starts by removing the previous presentation
        screen->handle(c.error);
        auto failures = childrenOf<NetworkFailureViewController>();
        auto generals = childrenOf<ContentButtonViewController>();
        auto messages = childrenOf<ContentLabelViewController>();
        // The sum shows that the presentations exclude each other and that the stale message is
        // gone, even for the cancelled request, where nothing takes its place.
        EXPECT_EQ(failures.size() + generals.size() + messages.size(), c.shown == Shown::nothing ? 0u : 1u);
        switch (c.shown) {
        case Shown::nothing: break;
        case Shown::networkFailure:
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(failures[0]->messageLabel().text(), c.text);
            break;
        case Shown::general:
            ASSERT_EQ(generals.size(), 1u);
            EXPECT_EQ(generals[0]->titleLabel().text(), header);
            EXPECT_EQ(generals[0]->reportButton().currentTitle(), KQLocalizedString("ui.label.reporterror"));
            EXPECT_FALSE(generals[0]->reportButton().isHidden());
            break;
        case Shown::message:
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0]->messageLabel().text(), c.text);
            break;
        }
        ASSERT_EQ(logged.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix check. The entry may go on after the call stack heading, where the content
            // depends on the run.
            EXPECT_EQ(logged[0].rfind("\nERROR OCCURRED :\n\nERROR DESCRIPTION - " + c.error->localizedDescription() +
                                          "\nTHREAD CALL STACK :\n",
                                      0),
                      0u);
        }
        screen->hideErrorMessage();
    }
}

// The failure message reads on the screen's ground in either look, on a
// phone and on a tablet.
TEST_F(ErrorHandlingTest, TheFailureMessageReadsInLightAndDarkOnPhoneAndTablet) {
    // On the screen's own ground, as the library's screens stand.
    screen->view()->setBackgroundColor(UIKit::UIColor::systemBackground());
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        for (const auto style : {UIKit::UIUserInterfaceStyle::light, UIKit::UIUserInterfaceStyle::dark}) {
            SCOPED_TRACE(std::string(idiom == UIKit::UIUserInterfaceIdiom::pad ? "tablet" : "phone") +
                         (style == UIKit::UIUserInterfaceStyle::dark ? ", dark" : ", light"));
            // Idiom and style are both set before the error is handled, so the failure screen is
            // created under the combination being measured.
            UIKit::PlatformSettings::setIdiom(idiom);
            driver->setTraits({.interfaceStyle = style});
            screen->handle(Base::makeError<Common>(Common::Case::connection, Common::notConnectedDetail));
            // The contrast is measured on what was drawn, so a frame has to be pumped first.
            driver->pump();
            auto failures = childrenOf<NetworkFailureViewController>();
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_GE(plexora::test::textContrast(*driver, &failures[0]->messageLabel()), 4.5);
            // Without this, the next round would start with the previous failure screen still in
            // place.
            screen->hideErrorMessage();
        }
    }
    // The idiom is a static setting, and the loop ends with the tablet.
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
}

TEST_F(ErrorHandlingTest, AFailingLoadShowsTheNetworkFailureScreenAndItsRetryReloads) {
    // Plays a reload that succeeds: the failure screen goes and content appears. It is installed
    // before the offline press, so an unwanted reload would also show on the screen.
    screen->onReload = [](StatefulScreen& s) {
        s.hideErrorMessage();
        s.showContentMessage("Loaded");
    };
    screen->showContentLoader();
    screen->hideContentLoader();
    screen->handle(Base::makeError<Common>(Common::Case::connection, Common::notConnectedDetail));
    driver->pump();
    auto* failure = childrenOf<NetworkFailureViewController>().at(0);
    auto& button = failure->networkButton();

    // Without a network the press must end before the reload: the counter stays at 0 and the
    // button does not start to turn.
    NetworkMonitor::setNetworkAvailable(false);
    ASSERT_TRUE(driver->tap(button));
    EXPECT_EQ(screen->reloads, 0);
    EXPECT_FALSE(button.layer().animation(NetworkFailureViewController::rotationKey));

    NetworkMonitor::setNetworkAvailable(true);
    // With no handler the failure screen stays up, as it would during a load that has not
    // finished, and the same button can be pressed twice.
    screen->onReload = nullptr;
    ASSERT_TRUE(driver->tap(button));
    ASSERT_TRUE(driver->tap(button));
    // Both presses reach the screen, yet the layer carries a single animation under the rotation
    // key, so repeated presses do not pile up animations.
    EXPECT_EQ(screen->reloads, 2);
    auto turning = button.layer().animation(NetworkFailureViewController::rotationKey);
    ASSERT_TRUE(turning);
    EXPECT_EQ(button.layer().animationKeys().size(), 1u);

    screen->onReload = [](StatefulScreen& s) {
        s.hideErrorMessage();
        s.showContentMessage("Loaded");
    };
    // The reload removes the failure screen while its own button is still handling the press. The
    // failure pointer and the button reference must not be used after this.
    ASSERT_TRUE(driver->tap(button));
    EXPECT_TRUE(childrenOf<NetworkFailureViewController>().empty());
    EXPECT_EQ(childrenOf<ContentLabelViewController>().at(0)->messageLabel().text(), "Loaded");
}

TEST_F(ErrorHandlingTest, DeniedLocationOpensSettingsWithoutTurningBusy) {
    screen->handle(Base::makeError<FormClientError>(FormClientError::Case::LocationAccessDenied));
    driver->pump();
    auto* general = childrenOf<ContentButtonViewController>().at(0);
    EXPECT_EQ(general->messageLabel().text(), KQLocalizedString("form.disabledmessage.geolocation"));
    EXPECT_EQ(general->reportButton().currentTitle(), KQLocalizedString("ui.label.settings"));
    EXPECT_EQ(general->style(), ContentButtonViewController::Style::tinted);
    // The list of opened addresses belongs to the shared application, so it is emptied first and
    // the one entry found later comes from this press.
    UIKit::UIApplication::shared().clearOpenedURLs();
    ASSERT_TRUE(driver->tap(general->reportButton()));
    EXPECT_EQ(UIKit::UIApplication::shared().openedURLs().size(), 1u);
    // Going to the settings is not a report: the button stays usable and the screen is not asked
    // to report anything.
    EXPECT_TRUE(general->reportButton().isUserInteractionEnabled());
    EXPECT_EQ(screen->reports, 0);
}

TEST_F(ErrorHandlingTest, ReportButtonTurnsBusyAndAsksTheScreenOnce) {
    screen->handle(Base::makeError<FormClientError>(FormClientError::Case::ClosedForm));
    driver->pump();
    auto* general = childrenOf<ContentButtonViewController>().at(0);
    ASSERT_TRUE(driver->tap(general->reportButton()));
    EXPECT_EQ(screen->reports, 1);
    // The title gives way to the spinner while the button is busy. The fallback makes a missing
    // title and an empty one count the same.
    EXPECT_EQ(general->reportButton().currentTitle().value_or(""), "");
    EXPECT_TRUE(general->reportButton().loader().isAnimating());
    // The driver refuses this second press because the busy button takes no touches, which keeps
    // the report count at 1.
    EXPECT_FALSE(driver->tap(general->reportButton()));
    EXPECT_EQ(screen->reports, 1);
}

// Without a screen's own answer the press ends: the person reads that the
// error cannot be reported from here, and the button is a button again.
TEST_F(ErrorHandlingTest, ReportingWithoutAReporterSaysSoAndEndsTheBusyButton) {
    screen->defaultReport = true;
    screen->handle(Base::makeError<FormClientError>(FormClientError::Case::ClosedForm));
    driver->pump();
    auto* general = childrenOf<ContentButtonViewController>().at(0);
    // Read before the press, because the press rewrites the message below the header and must
    // leave the header as it was.
    const auto header = general->titleLabel().text();
    ASSERT_TRUE(driver->tap(general->reportButton()));
    EXPECT_EQ(screen->reports, 1);
    EXPECT_FALSE(general->reportButton().loader().isAnimating());
    EXPECT_TRUE(general->reportButton().isUserInteractionEnabled());
    EXPECT_EQ(general->reportButton().currentTitle(), KQLocalizedString("ui.label.reporterror"));
    EXPECT_EQ(general->messageLabel().text(), KQLocalizedString("commonerror.cannotreport"));
    EXPECT_EQ(general->titleLabel().text(), header) << "the header still says what happened";
    // The label's text alone would not show that the message can be seen, so the visible texts are
    // searched as well.
    const auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), KQLocalizedString("commonerror.cannotreport")),
              texts.end());
    ASSERT_TRUE(driver->tap(general->reportButton())) << "it answers again";
    EXPECT_EQ(screen->reports, 2);
}

TEST_F(ErrorHandlingTest, GeneralScreenButtonFollowsItsText) {
    // Created apart from the loading screen, so no error handling has given it a button text yet
    // and the button starts hidden.
    auto general = UIKit::UIViewController::make<ContentButtonViewController>(
        Base::makeError<Base::GenericError>("x"));
    EXPECT_TRUE(general->reportButton().isHidden());
    general->setButtonText("Retry");
    EXPECT_FALSE(general->reportButton().isHidden());
    EXPECT_EQ(general->reportButton().currentTitle(), "Retry");
    // An empty text counts as no text: the button is hidden again instead of standing there blank.
    general->setButtonText("");
    EXPECT_TRUE(general->reportButton().isHidden());
}

TEST_F(ErrorHandlingTest, UsageLimitErrorPresentsTheSheetSizedByUsage) {
    RIRavaRodidirov::LumoUsageLimitModel model;
    // The heights checked below differ on the two sides of full usage: 99 percent gives 260 points
    // and 100 percent gives 200.
    model.usagePercentage = 99;
    // The form error is built straight from the model, which carries the usage figures to the
    // sheet.
    screen->handle(Base::makeError<PE::FormError>(model));
    driver->pump();
    auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
    ASSERT_TRUE(navigation) << "the sheet comes in its own navigation controller";
    auto sheet = std::dynamic_pointer_cast<LumoUsageLimitViewController>(navigation->topViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(navigation->modalPresentationStyle(), UIKit::UIModalPresentationStyle::custom);
    EXPECT_TRUE(std::dynamic_pointer_cast<DraggableTransitionDelegate>(navigation->transitioningDelegate()))
        << "as a draggable bottom sheet";
    EXPECT_EQ(sheet->nominalHeight(), 260);
    EXPECT_EQ(sheet->title(), KQLocalizedString("lumo.usagelimit.title"));
    // The sheet takes the place of the child error screens and does not come on top of one.
    EXPECT_TRUE(screen->children().empty());
    model.usagePercentage = 100;
    EXPECT_EQ(LumoUsageLimitViewController(model).nominalHeight(), 200);
}

class UsageLimitSheetTest : public ErrorHandlingTest {
protected:
    // Takes the same way as a real error, through handle, and advances the clock so the sheet has
    // arrived and its buttons can be tapped. Returns null if no navigation controller with a sheet
    // on top was presented, so callers assert the result first.
    std::shared_ptr<LumoUsageLimitViewController> present(const std::string& url) {
        RIRavaRodidirov::LumoUsageLimitModel model;
        model.usagePercentage = 100;
        model.message = "You have used all of this month's requests.";
        model.urlString = url;
        screen->handle(Base::makeError<PE::FormError>(model));
        driver->advance(1);
        auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
        return navigation ? std::dynamic_pointer_cast<LumoUsageLimitViewController>(navigation->topViewController())
                          : nullptr;
    }
};

TEST_F(UsageLimitSheetTest, TheSheetStylesItsBarAndDoneClosesTheWholeSheet) {
    auto sheet = present("https://example.com/upgrade");
    ASSERT_TRUE(sheet);
    auto navigation = sheet->choiceSelectionNavigationController();
    ASSERT_TRUE(navigation);
    auto done = sheet->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), "Done");
    EXPECT_EQ(done->style(), UIKit::UIBarButtonItemStyle::done);
    // The fallback is part of the expectation: if the framework bundle has no such colour, the bar
    // should be white.
    EXPECT_EQ(navigation->navigationBar().backgroundColor(),
              UIKit::UIColor::named("clr_lumo_navigationbar_bg", frameworkBundle()).value_or(UIKit::UIColor::white()));
    EXPECT_TRUE(driver->findView("You have used all of this month's requests."));

    sheet->setTitle("Limit reached");
    // A title set later has to reach the bar too, not just the one present when the sheet was
    // built.
    EXPECT_EQ(navigation->navigationBar().topItem()->title(), "Limit reached");

    std::weak_ptr<UIKit::UIViewController> weakSheet = sheet;
    sheet.reset();
    // The navigation controller owns the sheet, so this reference must go along with the sheet's
    // own. Either one would keep the sheet alive and fail the expired() check.
    navigation.reset();
    auto tapped = driver->tapBarButton("Done");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    // Done closes the whole navigation controller; the sheet is its only content and could not be
    // popped from it.
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_TRUE(weakSheet.expired()) << "the dismissed sheet and its transition delegate are freed";
}

TEST_F(UsageLimitSheetTest, TheLinkOpensAnInAppBrowserOnlyForAValidAddress) {
    auto sheet = present("https://example.com/upgrade");
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->linkButton().isHidden());
    ASSERT_TRUE(driver->tap(sheet->linkButton()));
    driver->advance(1);
    // The browser is presented by the sheet and not by the screen. That is why the closing below
    // runs backwards, browser first and then sheet.
    auto browser = sheet->presentedViewController();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->modalPresentationStyle(), UIKit::UIModalPresentationStyle::overFullScreen);
    EXPECT_EQ(browser->title(), "https://example.com/upgrade");
    browser->dismiss(false);
    driver->advance(1);
    sheet->dismiss(false);
    driver->advance(1);
    // The screen has to be free again, or the second sheet could not be presented on it.
    ASSERT_FALSE(screen->presentedViewController());

    auto broken = present("not a url at all");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->linkButton().isHidden());
    // The hidden button cannot be tapped, so the handler is called directly. It has to check the
    // address itself and must not rely on the button being hidden.
    broken->clickHereTapped();
    driver->advance(1);
    EXPECT_FALSE(broken->presentedViewController());
}

TEST_F(ErrorHandlingTest, WithoutANavigationControllerTheSheetAddsNoBarOrDone) {
    RIRavaRodidirov::LumoUsageLimitModel model;
    auto bare = UIKit::UIViewController::make<LumoUsageLimitViewController>(model);
    // Loads the view before the checks, so that the missing Done button is not merely the result
    // of a view that was never set up.
    bare->loadViewIfNeeded();
    EXPECT_FALSE(bare->navigationItem().rightBarButtonItem());
    EXPECT_FALSE(bare->choiceSelectionNavigationController());
}

// Both sides of the system-version branches of the loading and error
// screens: the spinner style and the border recolour on appearance change.
struct VersionCase {
    const char* version;
    UIKit::UIActivityIndicatorViewStyle spinner;
    // Whether a change of appearance sets the border colour again. If false, a colour set on the
    // layer from outside stays there.
    bool recoloursBorder;
};

// Joins the error fixture with a test parameter, so the test runs once for each version case with
// a new screen.
class ErrorScreenVersionTest : public ErrorHandlingTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ErrorScreenVersionTest, SpinnersAndBorderFollowTheSystemVersion) {
    // Set before anything is shown, so both the loader and the error screen are created under the
    // version being tested.
    UIKit::PlatformSettings::setSystemVersion(GetParam().version);
    screen->showContentLoader("Loading");
    EXPECT_EQ(childrenOf<ContentLoadingController>().at(0)->activityIndicator().style(), GetParam().spinner);
    screen->hideContentLoader();

    screen->handle(Base::makeError<FormClientError>(FormClientError::Case::ClosedForm));
    driver->pump();
    auto* general = childrenOf<ContentButtonViewController>().at(0);
    // The press makes the button busy, which brings in the second spinner, the one inside the
    // button.
    ASSERT_TRUE(driver->tap(general->reportButton()));
    EXPECT_EQ(general->reportButton().loader().style(), GetParam().spinner);

    // The marker replaces the real border colour, so the later comparison can tell the two
    // outcomes apart: marker still there means not recoloured. This works as long as the real
    // colour is not red.
    const auto marker = UIKit::UIColor::red();
    general->reportButton().layer().setBorderColor(marker);
    // Only the style is given; the two empty values leave the other traits unspecified. The change
    // of appearance is what triggers the recolouring.
    driver->setTraits({UIKit::UIUserInterfaceStyle::dark, std::nullopt, std::nullopt});
    const auto border = general->reportButton().layer().borderColor();
    if (GetParam().recoloursBorder) {
        EXPECT_EQ(border, HelperColorConstants::contentButtonBorderColor());
    } else {
        EXPECT_EQ(border, marker);
    }
}

// 12.4 covers the older branch and 13.0 the newer one, at the first version expected to take it.
// 16.0 confirms that later versions stay on the newer side.
INSTANTIATE_TEST_SUITE_P(
    Versions, ErrorScreenVersionTest,
    ::testing::Values(VersionCase{"12.4", UIKit::UIActivityIndicatorViewStyle::gray, false},
                      VersionCase{"13.0", UIKit::UIActivityIndicatorViewStyle::medium, true},
                      VersionCase{"16.0", UIKit::UIActivityIndicatorViewStyle::medium, true}));

}  // namespace
}  // namespace plexora::testing
