// Alerts as a person meets them: read what they say, tap one of their actions.

#include "UIKit/TestDriver.h"

#include "UIKit/TestDriverInternal.h"

#include "UIKit/UIAlertController.h"
#include "UIKit/UIAlertControllerLayout.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

namespace {

// Null stands for nothing presented, for a presented controller of another kind and for an alert
// already on its way out, so a closing alert can be neither read nor tapped.
std::shared_ptr<UIAlertController> alertOnTop(const std::shared_ptr<UIViewController>& presented) {
    auto alert = std::dynamic_pointer_cast<UIAlertController>(presented);
    if (!alert || alert->isBeingDismissed()) return nullptr;
    return alert;
}

}  // namespace

std::optional<AlertInfo> TestDriver::alert() {
    auto shown = alertOnTop(presentedController());
    if (!shown) return std::nullopt;
    // A missing title or message comes back as an empty string, the same as one set to empty.
    return AlertInfo{shown->alertTitle().value_or(""), shown->message().value_or(""), shown->actionTitles()};
}

DriverResult TestDriver::tapAlertAction(const std::string& title) {
    auto shown = alertOnTop(presentedController());
    if (!shown) return DriverResult::failure("no alert is showing");
    auto action = shown->action(title);
    if (!action) {
        std::string titles;
        // The first title opens with a bare quote and later ones with a comma before it, giving
        // "Save", "Cancel".
        for (auto& t : shown->actionTitles()) titles += (titles.empty() ? "\"" : ", \"") + t + "\"";
        return DriverResult::failure("the alert has no action \"" + title + "\" (actions: " + titles + ")");
    }
    if (!action->isEnabled()) return DriverResult::failure("the alert action \"" + title + "\" is disabled");
    // A finger reaches only what is on the screen.
    if (const auto frame = alertActionFrame(*shown, title); frame && m_window) {
        const CGRect screen = m_window->bounds();
        // Even a part beyond the top or bottom refuses the tap. With a screen from 0 to 800, an
        // action at 756 to 800 passes and one at 760 to 804 does not.
        if (frame->minY() < screen.minY() || frame->maxY() > screen.maxY())
            return DriverResult::failure("the alert action \"" + title + "\" is off the screen");
    }
    // A person taps the alert once it is there, not while it slides in.
    for (int step = 0; step < 20 && shown->isBeingPresented(); ++step) advance(0.05);
    // The wait above spends at most 20 steps of 0.05, one second of manual time. The tap is tried
    // even if the alert is still arriving then, and its own answer decides.
    if (!shown->tapAction(title)) return DriverResult::failure("the alert did not take the tap on \"" + title + "\"");
    pump();
    return DriverResult::success();
}

// Unlike alert(), this takes any controller, null included, and leaves out an empty title or
// message.
std::vector<std::string> alertTexts(const UIViewController* controller) {
    auto* shown = dynamic_cast<const UIAlertController*>(controller);
    if (!shown || shown->isBeingDismissed()) return {};
    std::vector<std::string> texts;
    if (shown->alertTitle() && !shown->alertTitle()->empty()) texts.push_back(*shown->alertTitle());
    if (shown->message() && !shown->message()->empty()) texts.push_back(*shown->message());
    for (auto& t : shown->actionTitles()) texts.push_back(t);
    return texts;
}

}  // namespace UIKit
