/*
 * Reports the outcome of a sharing sheet once the sheet has gone, or at once if it is not
 * presented.
 */
#include "UIKit/UIActivityViewController.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIPopoverPresentationController.h"

#include <algorithm>

namespace UIKit {

UIActivityViewController::UIActivityViewController(std::vector<UIActivityItem> activityItems)
    : m_items(std::move(activityItems)) {
    setModalPresentationStyle(UIModalPresentationStyle::popover);
}

UIActivityViewController::~UIActivityViewController() = default;

std::shared_ptr<UIPresentationController> UIActivityViewController::makePresentationController(
    UIModalPresentationStyle style, UIViewController* presenting) {
    auto pc = UIViewController::makePresentationController(style, presenting);
    if (auto popover = std::dynamic_pointer_cast<UIPopoverPresentationController>(pc)) {
        // Reached when the base made a popover; another kind of controller goes back unchanged.
        popover->setCompactAdaptiveStyle(UIModalPresentationStyle::pageSheet);
    }
    return pc;
}

bool UIActivityViewController::simulateActivity(const std::optional<std::string>& activityType, bool completed) {
    if (activityType && std::find(m_excluded.begin(), m_excluded.end(), *activityType) != m_excluded.end()) return false;
    // The closure holds copies, so it can run after the dismissal even if the handler has been
    // replaced by then.
    auto handler = m_completion;
    auto report = [handler, activityType, completed] {
        // Closing without an activity counts as not completed, whatever the caller passed:
        // (nullopt, true) reports false.
        if (handler) handler(activityType, activityType ? completed : false);
    };
    if (presentingViewController()) {
        dismiss(true, report);
    } else {
        report();
    }
    return true;
}

}  // namespace UIKit
