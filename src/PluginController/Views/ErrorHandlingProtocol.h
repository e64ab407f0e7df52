#pragma once
// A screen's failure path ends in handle(error:): the error becomes the
// network failure screen, the general error screen, a content message or
// the assistant's usage-limit sheet. Each call first removes the previous
// error or message child, so a screen shows at most one. Every screen with
// this mixin is also an action-loading screen.

#include "PluginController/Views/ActionLoadingProtocol.h"
#include "PluginController/Views/ContentButtonViewController.h"
#include "PluginController/Views/ContentLabelProtocol.h"
#include "PluginController/Views/NetworkFailureViewController.h"

#include "Base/Error.h"
#include "RIRavaRodidirov/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

// What the general error screen shows for an error.
struct ErrorScreenConfiguration {
    std::optional<std::string> message;
    std::optional<std::string> buttonText;
    std::optional<std::string> headerText;
    ContentButtonViewController::Style style = ContentButtonViewController::Style::plain;
};
ErrorScreenConfiguration configuration(const Base::Error& error);

// A call the core gave up on for want of an answer in time.
bool isTimedOut(const Base::Error& error);
// An answer that came but could not be read: the call may have been made.
bool isUnreadableAnswer(const Base::Error& error);
// The words for a write whose outcome is unknown: the change may already be
// made (its answer could not be read, or none came in time).
std::string mayBeMadeText(const Base::Error& error);
// A call cancelled under its caller; handle(error:) keeps quiet about it.
bool isCancelled(const Base::Error& error);

// The words for a failed call told over what stays on screen: the error's
// own message when it carries one, else what kind of failure it was (no
// network, no answer in time), else "An error occurred. Please try again." —
// never a bare error name and number.
std::string failureText(const Base::Error& error);

// Opens the application's page in the system settings when it can.
void openSettings();

class ErrorHandlingProtocol : public virtual ActionLoadingProtocol,
                              public ContentButtonViewControllerDelegate,
                              public ContentLabelProtocol,
                              public NetworkFailureControllerDelegate {
public:
    ~ErrorHandlingProtocol() override;

    virtual void handle(const Base::Error& error);
    // Removes the first error, network failure or message child, if any.
    virtual void hideErrorMessage();
    // The answer to the reload button; nothing by default.
    virtual void networkFailureReloadData();
    // The answer to the general error screen's button. By default it says
    // the error cannot be reported from here and ends the button's busy state.
    virtual void reportError(const Base::Error& error, ContentButtonViewController& controller);

    void showLumoAPILimitExhaustedMessage(const RIRavaRodidirov::LumoUsageLimitModel& model);
    // The error and the current call stack, to the core library's logger.
    void log(const Base::Error& error);

    void contentButtonViewController(ContentButtonViewController& controller, UIKit::UIButton& button,
                                     const Base::Error& error) override;
    void didTapReloadButton(UIKit::UIButton& button) override;

    // How the usage-limit screen is wrapped before it is presented; the
    // bottom-sheet containers install theirs. Unset: presented as it is.
    using UsageLimitSheetWrapper =
        std::function<std::shared_ptr<UIKit::UIViewController>(std::shared_ptr<UIKit::UIViewController> screen)>;
    static void setUsageLimitSheetWrapper(UsageLimitSheetWrapper wrapper);

protected:
    UIKit::UIViewController& errorHandlingScreen() { return actionLoadingScreen(); }
    // Its messages go over the same screen.
    UIKit::UIViewController& contentMessageScreen() final { return errorHandlingScreen(); }

private:
    void handleGeneralError(const Base::Error& error);
    void handleNetworkError(const Base::Error& error);
};

// Adopt as `public ErrorHandling<Screen>`: the mixin reaches its screen
// through the adopter's type. A screen whose view interface already carries
// the protocol adopts `ActionLoading<Screen>` beside it instead.
template <class Adopter>
class ErrorHandling : public virtual ErrorHandlingProtocol {
protected:
    UIKit::UIViewController& actionLoadingScreen() final { return static_cast<Adopter&>(*this); }
};

}  // namespace plexora
