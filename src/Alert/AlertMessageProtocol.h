#pragma once
// Routers show the messages that scripts and workflows return through this
// protocol. Every alert goes to one process-wide queue that presents them
// one after another on the top-most screen (once no screen there slides in
// or away), each over the one before, so the user reads the last first; a
// call's promise is fulfilled once every alert of the call has been
// acknowledged.

#include "RIRavaRodidirov/Application.h"

#include "Promise/Promise.h"
#include "UIKit/Forward.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class AlertMessageProtocol {
public:
    virtual ~AlertMessageProtocol();
    // The router's screen; the alerts themselves go to the top-most screen.
    virtual UIKit::UIViewController* viewController() = 0;

    // A plain alert with the message as it stands; the closure runs when the
    // user acknowledges it.
    void showAlert(const std::string& message, std::function<void()> acknowledged = nullptr);
    // One alert per message: an HTML alert for markup when an application is
    // given, else a plain alert of the message with its entities decoded.
    Promises::Promise<bool> showAlerts(const std::vector<std::string>& messages,
                                       const std::optional<RIRavaRodidirov::Application>& application);
    // The same for the application of the router's screen.
    virtual Promises::Promise<bool> showAlerts(const std::vector<std::string>& messages);
};

}  // namespace plexora
