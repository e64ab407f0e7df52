/*
 * Keeps one process-wide list of preview registrations and finds those that apply to a view.
 * Registering and looking up both purge entries whose controller has died before they touch the
 * list, while unregistering removes a context directly. The list owns its contexts, and each
 * context refers to its controller, delegate and source view weakly, so a registration keeps none
 * of them alive.
 */
#include "UIKit/UIViewControllerPreviewing.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <algorithm>

namespace UIKit {

namespace {

// Every registration of the process; a context whose controller is gone is
// dropped the next time the list is read.
std::vector<std::shared_ptr<UIViewControllerPreviewing>>& previewingRegistrations() {
    static std::vector<std::shared_ptr<UIViewControllerPreviewing>> registered;
    return registered;
}

void dropDeadRegistrations() {
    auto& registered = previewingRegistrations();
    // `owner()` locks a weak pointer, so it is null once the controller has been destroyed. A dead
    // delegate or source view does not remove the entry.
    registered.erase(std::remove_if(registered.begin(), registered.end(),
                                    [](const auto& context) { return !context->owner(); }),
                     registered.end());
}

}  // namespace

UIViewControllerPreviewingDelegate::~UIViewControllerPreviewingDelegate() = default;

UIViewControllerPreviewing::UIViewControllerPreviewing(
    std::weak_ptr<UIViewController> owner, std::weak_ptr<UIViewControllerPreviewingDelegate> delegate,
    std::weak_ptr<UIView> sourceView)
    : m_owner(std::move(owner)), m_delegate(std::move(delegate)), m_sourceView(std::move(sourceView)) {}

std::shared_ptr<UIViewControllerPreviewing> UIViewControllerPreviewing::registerForPreviewing(
    UIViewController& controller, std::weak_ptr<UIViewControllerPreviewingDelegate> delegate,
    const std::shared_ptr<UIView>& sourceView) {
    dropDeadRegistrations();
    auto context = std::make_shared<UIViewControllerPreviewing>(controller.weakController(),
                                                                std::move(delegate), sourceView);
    previewingRegistrations().push_back(context);
    return context;
}

void UIViewControllerPreviewing::unregisterForPreviewing(
    const std::shared_ptr<UIViewControllerPreviewing>& context) {
    auto& registered = previewingRegistrations();
    // Matches by pointer identity; a context that is not in the list, or was already removed,
    // changes nothing.
    registered.erase(std::remove(registered.begin(), registered.end(), context), registered.end());
}

std::vector<std::shared_ptr<UIViewControllerPreviewing>> UIViewControllerPreviewing::contexts(
    const UIView& view) {
    dropDeadRegistrations();
    std::vector<std::shared_ptr<UIViewControllerPreviewing>> found;
    // Starting at the pressed view and climbing through superviews gives the innermost-first
    // order. Two contexts on the same view come out in registration order.
    for (const UIView* holder = &view; holder; holder = holder->superview()) {
        for (const auto& context : previewingRegistrations()) {
            // `holder` is non-null here, so a context whose source view has died never matches.
            if (context->sourceView().get() == holder) found.push_back(context);
        }
    }
    return found;
}

}  // namespace UIKit
