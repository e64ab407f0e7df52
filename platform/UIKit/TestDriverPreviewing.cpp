/*
 * Asks the preview contexts of a view, one after another, for a controller to show at the pressed
 * point, and stops at the first that gives one. A commit goes to that same context and delegate,
 * after the caller has received the preview.
 */
#include "UIKit/TestDriverPreviewing.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIViewControllerPreviewing.h"

namespace UIKit {

DriverResult pressFirmly(TestDriver& driver, UIView& view, CGPoint point, bool commit,
                         std::shared_ptr<UIViewController>* previewed) {
    if (!PlatformSettings::current().forceTouchAvailable)
        return DriverResult::failure("this device has no pressure-sensitive touch");
    const auto contexts = UIViewControllerPreviewing::contexts(view);
    if (contexts.empty())
        return DriverResult::failure("no screen previews what lies under " + view.className());
    for (const auto& context : contexts) {
        auto delegate = context->delegate();
        auto source = context->sourceView();
        if (!delegate || !source) continue;
        // Each context has its own source view, so the point is converted anew for each.
        auto preview = delegate->previewingContext(*context, view.convert(point, source.get()));
        if (!preview) continue;
        if (previewed) *previewed = preview;
        if (commit) delegate->previewingContextCommit(*context, preview);
        driver.pump();
        return DriverResult::success();
    }
    return DriverResult::failure("a firm press on " + view.className() + " previews nothing");
}

}  // namespace UIKit
