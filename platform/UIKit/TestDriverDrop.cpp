/*
 * Delivers a drag session to a view on screen and runs the main loop whatever the answer; only a
 * copy or move proposal counts as success, and other operations read as refused.
 */
#include "UIKit/TestDriverDrop.h"

#include "UIKit/UIDropInteraction.h"
#include "UIKit/UIView.h"

namespace UIKit {

DriverResult drop(TestDriver& driver, UIView& view, const std::shared_ptr<UIDropSession>& session) {
    if (!view.window()) return DriverResult::failure("the view is not on screen");
    const UIDropProposal proposal = UIDropInteraction::deliver(view, session);
    driver.pump();
    if (proposal.operation == UIDropOperation::copy || proposal.operation == UIDropOperation::move)
        return DriverResult::success();
    return DriverResult::failure("the drop was refused");
}

}  // namespace UIKit
