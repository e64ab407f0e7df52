/*
 * Wraps a picker in a navigation controller and, on a tablet, sets up and anchors its popover;
 * presenting it is left to the caller.
 */
#include "Report/ExportSettings/ExportOptionPresentation.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Parent/ParentNavigationController.h"

#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using namespace UIKit;

std::shared_ptr<ParentNavigationController> exportOptionNavigation(
    std::shared_ptr<UIViewController> root, const std::shared_ptr<UIView>& sourceView,
    const std::shared_ptr<UIBarButtonItem>& barButton) {
    auto navigation = UIViewController::make<ParentNavigationController>(std::move(root));
    if (!isPadIdiom()) return navigation;
    navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
    // Asked for after the style is set, because UIKit provides a popover controller only for the
    // popover style.
    if (auto popover = navigation->popoverPresentationController()) {
        // When both anchors are given the bar button wins.
        if (barButton) {
            popover->setBarButtonItem(barButton);
        } else if (sourceView) {
            popover->setSourceView(sourceView);
            // The bounds are read now, so the source view should already be laid out.
            popover->setSourceRect(sourceView->bounds());
        }
        popover->setPermittedArrowDirections(UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
    }
    return navigation;
}

}  // namespace plexora
