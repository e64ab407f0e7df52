#pragma once
// Screens and routers that show a server's messages as plain alerts, one
// after another, each waiting for its OK.

#include "Promise/Promise.h"

#include <string>
#include <vector>

namespace UIKit {
class UIViewController;
}

namespace plexora {

class AlertMessageProtocol {
public:
    virtual ~AlertMessageProtocol();
    // The screen the alerts are presented from; none when it is gone.
    virtual UIKit::UIViewController* viewController() = 0;
    // Shows each message in turn; fulfilled once the last has been closed,
    // at once when there are none or no screen to show them on.
    virtual Promises::Promise<bool> showAlerts(const std::vector<std::string>& messages);
};

}  // namespace plexora
