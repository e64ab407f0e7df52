/*
 * Chooses how an error is presented and presents it. The handler clears the previous error screen,
 * has the error sorted by type and case, and then shows nothing, a network screen, a plain
 * message, a usage-limit sheet or the general screen with a button. For the general screen the
 * texts and style are worked out separately, and a press on its button comes back here, to open
 * the settings or to be reported. The tests run in a fixed order and the first match wins, so
 * moving one can change what a person sees.
 */
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "Parent/ParentNavigationController.h"
#include "PluginController/FormClientError.h"
#include "PluginController/Views/ContentLabelViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/LumoUsageLimitViewController.h"
#include "Presentation/DraggableTransitionDelegate.h"
#include "Utilities/Translator.h"

#include "Foundation/URL.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "UIKit/UIApplication.h"

#include <execinfo.h>

#include <cstdlib>

namespace plexora {

using UIKit::UIViewController;
namespace Core = RIRavaRodidirov;
namespace PE = RIRavaRodidirov::PlexoraError;

namespace {

// One wrapper serves all screens. It starts out empty, which selects the built-in bottom sheet.
ErrorHandlingProtocol::UsageLimitSheetWrapper& sheetWrapper() {
    static ErrorHandlingProtocol::UsageLimitSheetWrapper wrapper;
    return wrapper;
}

// Gives the calling thread's stack, one frame per line and 64 frames at most; anything deeper is
// dropped.
std::string callStack() {
    void* frames[64];
    int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    // backtrace_symbols returns null when it cannot allocate; the loop is then skipped and the
    // text stays empty, and freeing null does nothing.
    for (int i = 0; i < count && symbols; ++i) {
        if (i) text += '\n';
        text += symbols[i];
    }
    std::free(symbols);  // NOLINT(cppcoreguidelines-no-malloc): backtrace_symbols allocates with malloc
    return text;
}

// The usage-limit sheet's navigation controller keeps the transition
// delegate of its bottom sheet: the platform holds that delegate weakly,
// and it holds the sheet only weakly, so the two go together.
class UsageLimitSheetNavigationController : public ParentNavigationController {
public:
    explicit UsageLimitSheetNavigationController(std::shared_ptr<UIViewController> root)
        : ParentNavigationController(std::move(root)), transition(std::make_shared<DraggableTransitionDelegate>()) {}
    ~UsageLimitSheetNavigationController() override = default;
    std::shared_ptr<DraggableTransitionDelegate> transition;
};

// What handle(error:) does with an error.
enum class Presentation { none, networkFailure, general, message, usageLimit };

// The defaults matter: each `return {}` in decide means the general screen with no message.
struct Decision {
    Presentation presentation = Presentation::general;
    std::string message;
};

// Sorts by type first and by case second. A type or case without a branch of its own ends at the
// general screen, so a newly added error is shown there until it gets a rule here.
Decision decide(const Base::Error& error) {
    if (const auto* common = Base::errorAs<PE::CommonError>(error)) {
        // Handled before the other cases, so a cancelled request puts up no screen at all.
        if (isCancelled(error)) return {Presentation::none, {}};
        // Both parts must match: case index 2 with detail 3 gives the network screen, while the
        // same index with detail 1 goes on to the general one.
        if (common->caseIndex() == 2 && (common->detail() == 0 || common->detail() == 3)) {
            return {Presentation::networkFailure, {}};
        }
        return {};
    }
    if (const auto* form = Base::errorAs<PE::FormError>(error)) {
        // Indexes up to 5 show the error's own message and 8 leads to the usage-limit sheet; 6, 7
        // and anything from 9 up take the general screen. These are positions of cases, so
        // reordering the cases of FormError would change the outcome without a compile error.
        if (form->caseIndex() <= 5) return {Presentation::message, form->message().value_or("")};
        if (form->caseIndex() == 8) return {Presentation::usageLimit, {}};
        return {};
    }
    if (const auto* report = Base::errorAs<PE::ReportError>(error)) {
        if (report->caseIndex() == 1) return {Presentation::message, report->message().value_or("")};
        return {};
    }
    // No case is looked at here: the whole type is shown by its message.
    if (const auto* sections = Base::errorAs<Core::SectionListError>(error)) {
        return {Presentation::message, sections->message().value_or("")};
    }
    if (Base::errorAs<PE::EnvironmentError>(error)) return {};
    if (const auto* authorize = Base::errorAs<Core::AuthorizeConnectionError>(error)) {
        return {Presentation::message, authorize->message().value_or("")};
    }
    if (const auto* notification = Base::errorAs<PE::NotificationError>(error)) {
        return {Presentation::message, notification->message().value_or("")};
    }
    return {};
}

}  // namespace

ErrorScreenConfiguration configuration(const Base::Error& error) {
    using Style = ContentButtonViewController::Style;
    // Input refused, or a resource the device cannot use, with its reason (a
    // form that cannot be opened, a data folder that cannot be written to):
    // the reason is told, not a request to try again.
    // A report another program is still preparing: what is there shows once it is done.
    if (const auto* common = Base::errorAs<PE::CommonError>(error);
        common && common->errorCase() == PE::CommonError::Case::client &&
        common->detail() == PE::CommonError::preparingDetail)
        return {KQLocalizedString("report.label.beingprepared"), KQLocalizedString("ui.label.reporterror"),
                std::nullopt, Style::plain};
    // Has to follow the test for a report in preparation, which is a client case too and would
    // otherwise show its own message here. An error whose message is missing or empty does not
    // stop here and goes on to the tests below.
    if (const auto* common = Base::errorAs<PE::CommonError>(error);
        common &&
        (common->errorCase() == PE::CommonError::Case::data ||
         common->errorCase() == PE::CommonError::Case::client) &&
        common->message() && !common->message()->empty())
        return {common->message(), KQLocalizedString("ui.label.reporterror"), std::nullopt, Style::plain};
    if (const auto* client = Base::errorAs<FormClientError>(error)) {
        switch (client->errorCase()) {
        case FormClientError::Case::CaptchaForm:
            return {KQLocalizedString("form.containscaptcha.error"), std::nullopt, std::nullopt, Style::plain};
        // The settings button works together with contentButtonViewController, which checks for
        // this same case and opens the settings. It is the one tinted configuration.
        case FormClientError::Case::LocationAccessDenied:
            return {KQLocalizedString("form.disabledmessage.geolocation"), KQLocalizedString("ui.label.settings"),
                    std::nullopt, Style::tinted};
        case FormClientError::Case::OutOfGeoFence:
            return {client->message(), std::nullopt, std::nullopt, Style::plain};
        case FormClientError::Case::LocationUnavailable:
            return {client->localizedDescription(), std::nullopt, std::nullopt, Style::plain};
        // Leaves the switch to share the general texts at the end of the function.
        case FormClientError::Case::ClosedForm: break;
        }
    }
    return {std::nullopt, KQLocalizedString("ui.label.reporterror"), KQLocalizedString("commonerror.erroroccured"),
            Style::plain};
}

// A timeout can arrive in two forms: as a case of NetworkError, or as a connection case of
// CommonError with the matching detail. A NetworkError is settled by its case alone, so
// notConnected gives false without a look at the second form.
bool isTimedOut(const Base::Error& error) {
    if (const auto* network = Base::errorAs<PE::NetworkError>(error))
        return network->errorCase() == PE::NetworkError::Case::timedOut;
    const auto* common = Base::errorAs<PE::CommonError>(error);
    return common && common->errorCase() == PE::CommonError::Case::connection &&
           common->detail() == PE::CommonError::timedOutDetail;
}

bool isUnreadableAnswer(const Base::Error& error) {
    const auto* response = Base::errorAs<PE::ResponseError>(error);
    return response && response->errorCase() == PE::ResponseError::Case::decodingFailed;
}

// Tells just two situations apart: whatever is not an unreadable answer gets the timeout text. The
// result therefore fits only an error already known to be one of the two.
std::string mayBeMadeText(const Base::Error& error) {
    return KQLocalizedString(isUnreadableAnswer(error) ? "commonerror.unreadable.edit"
                                                       : "commonerror.timedout.edit");
}

bool isCancelled(const Base::Error& error) {
    const auto* common = Base::errorAs<PE::CommonError>(error);
    return common && common->errorCase() == PE::CommonError::Case::request &&
           common->detail() == PE::CommonError::cancelledDetail;
}

std::string failureText(const Base::Error& error) {
    // A null error has to end here, because the code below reads through the pointer.
    if (!error) return KQLocalizedString("commonerror.erroroccured");
    if (isTimedOut(error)) return KQLocalizedString("commonerror.requesttimedout");
    if (const auto* network = Base::errorAs<PE::NetworkError>(error);
        network && network->errorCase() == PE::NetworkError::Case::notConnected)
        return KQLocalizedString("commonerror.nonetwork");
    if (const auto* common = Base::errorAs<PE::CommonError>(error);
        common && common->errorCase() == PE::CommonError::Case::connection &&
        common->detail() == PE::CommonError::notConnectedDetail)
        return KQLocalizedString("commonerror.nonetwork");
    // A core error without a message of its own gets the general text; its localized description
    // is not used. Other errors are asked for their description, with the same general text when
    // that is empty.
    if (const auto* core = dynamic_cast<const Core::CoreError*>(error.get())) {
        const auto& own = core->message();
        return own && !own->empty() ? *own : KQLocalizedString("commonerror.erroroccured");
    }
    const auto described = error->localizedDescription();
    return described.empty() ? KQLocalizedString("commonerror.erroroccured") : described;
}

// Does nothing when the settings address cannot be built or the system cannot open it.
void openSettings() {
    auto url = Foundation::URL::make(UIKit::UIApplication::openSettingsURLString());
    if (!url) return;
    auto& application = UIKit::UIApplication::shared();
    if (application.canOpenURL(*url)) application.open(*url);
}

ErrorHandlingProtocol::~ErrorHandlingProtocol() = default;

// Passing an empty wrapper brings back the built-in sheet.
void ErrorHandlingProtocol::setUsageLimitSheetWrapper(UsageLimitSheetWrapper wrapper) {
    sheetWrapper() = std::move(wrapper);
}

void ErrorHandlingProtocol::handle(const Base::Error& error) {
    // Comes before the decision, so even a cancelled error, which shows nothing itself, takes down
    // the error screen that was there.
    hideErrorMessage();
    Decision decision = decide(error);
    switch (decision.presentation) {
    case Presentation::none: return;
    case Presentation::networkFailure: handleNetworkError(error); return;
    case Presentation::message: showContentMessage(decision.message); return;
    case Presentation::usageLimit:
        // The decision carries only a kind and a text, so the limit is fetched from the error
        // again. Without one, no sheet is presented.
        if (const auto* form = Base::errorAs<PE::FormError>(error); form && form->lumoUsageLimit()) {
            showLumoAPILimitExhaustedMessage(*form->lumoUsageLimit());
        }
        return;
    case Presentation::general:
        // Of the five outcomes this is the only one that writes to the log. The default
        // reportError counts on that entry when it tells the person that there is nowhere else to
        // send the error.
        log(error);
        handleGeneralError(error);
        return;
    }
}

// The plain message screen is in the list because handle shows some errors through it, so a
// message put up by showContentMessage for another reason can be removed too. One call detaches
// one screen at most.
void ErrorHandlingProtocol::hideErrorMessage() {
    detachFirstChild(errorHandlingScreen(), [](const UIViewController& child) {
        return dynamic_cast<const ContentButtonViewController*>(&child) ||
               dynamic_cast<const NetworkFailureViewController*>(&child) ||
               dynamic_cast<const ContentLabelViewController*>(&child);
    });
}

// The default does nothing; a screen that can fetch again overrides it to give the reload button
// an effect.
void ErrorHandlingProtocol::networkFailureReloadData() {}

void ErrorHandlingProtocol::reportError(const Base::Error&, ContentButtonViewController& controller) {
    // The error went to the core library's log when it was shown; there is
    // nowhere else to send it, so the person is told and the button ends.
    controller.finishPress(KQLocalizedString("commonerror.cannotreport"));
}

void ErrorHandlingProtocol::handleNetworkError(const Base::Error& error) {
    auto& screen = errorHandlingScreen();
    auto failure = UIViewController::make<NetworkFailureViewController>();
    attachOverlayChild(screen, failure);
    // The screen is known here only as a view controller, so its delegate side is found by a cast.
    // If it does not have that side the cast gives null, and the failure screen is left without a
    // delegate.
    failure->setDelegate(std::dynamic_pointer_cast<NetworkFailureControllerDelegate>(screen.sharedController()));
    // A call that got no answer in time is not a missing network: saying so
    // would send the person to their settings for nothing.
    failure->setMessage(
        KQLocalizedString(isTimedOut(error) ? "commonerror.requesttimedout" : "commonerror.nonetwork"));
}

void ErrorHandlingProtocol::handleGeneralError(const Base::Error& error) {
    auto& screen = errorHandlingScreen();
    ErrorScreenConfiguration config = configuration(error);
    // The screen is given the error itself, so that a press can hand the same error back to the
    // delegate.
    auto general = UIViewController::make<ContentButtonViewController>(error);
    attachOverlayChild(screen, general);
    general->setDelegate(std::dynamic_pointer_cast<ContentButtonViewControllerDelegate>(screen.sharedController()));
    general->setMessage(config.message);
    general->setButtonText(config.buttonText);
    general->setHeaderText(config.headerText);
    general->setStyle(config.style);
}

void ErrorHandlingProtocol::showLumoAPILimitExhaustedMessage(const Core::LumoUsageLimitModel& model) {
    auto screen = UIViewController::make<LumoUsageLimitViewController>(model);
    // A wrapper takes over the whole set-up: it receives the bare limit screen and returns what is
    // presented, and none of the navigation and transition steps below are run.
    if (const auto& wrap = sheetWrapper()) {
        errorHandlingScreen().present(wrap(screen), true);
        return;
    }
    // By default: in a navigation controller, as a draggable bottom sheet.
    auto navigation = UIViewController::make<UsageLimitSheetNavigationController>(screen);
    screen->setChoiceSelectionNavigationController(navigation);
    navigation->setTransitioningDelegate(navigation->transition);
    // UIKit asks the transitioning delegate for a presentation controller only with the custom
    // style, so both must be set, and both before presenting.
    navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::custom);
    errorHandlingScreen().present(navigation, true);
}

// The stack is taken where the error is logged, so it shows the path to the handler and not the
// place where the error arose. A null error is logged with an empty description.
void ErrorHandlingProtocol::log(const Base::Error& error) {
    std::string text = "\nERROR OCCURRED :\n\nERROR DESCRIPTION - ";
    text += error ? error->localizedDescription() : std::string();
    text += "\nTHREAD CALL STACK :\n";
    text += callStack();
    Core::Logger::shared().log(text);
}

void ErrorHandlingProtocol::contentButtonViewController(ContentButtonViewController& controller, UIKit::UIButton&,
                                                        const Base::Error& error) {
    const auto* client = Base::errorAs<FormClientError>(error);
    // Returns without finishPress because a denied location does not put the button into its busy
    // state.
    if (client && client->errorCase() == FormClientError::Case::LocationAccessDenied) {
        openSettings();
        return;
    }
    // In the remaining cases the button is spinning, so an override of reportError has to call
    // finishPress once it has an answer; until then the button stays busy.
    reportError(error, controller);
}

void ErrorHandlingProtocol::didTapReloadButton(UIKit::UIButton&) { networkFailureReloadData(); }

}  // namespace plexora
