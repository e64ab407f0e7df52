/*
 * Gives the preview, menu and batch calls defaults that do nothing or return null, so a cell must
 * be ready for a null answer.
 */
#include "Form/Cells/FormCellPreviewDelegate.h"

namespace plexora {

FormCellPreviewDelegate::~FormCellPreviewDelegate() = default;

std::shared_ptr<UIKit::UIViewControllerPreviewing> FormCellPreviewDelegate::registerForPreviewing(
    const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>&, const View&) {
    // Null means no registration took place, so there is no context to hand to
    // unregisterForPreviewing later.
    return nullptr;
}
void FormCellPreviewDelegate::unregisterForPreviewing(
    const std::shared_ptr<UIKit::UIViewControllerPreviewing>&) {}
std::shared_ptr<UIKit::UIViewController> FormCellPreviewDelegate::previewviewingController(FieldRef) {
    return nullptr;
}
void FormCellPreviewDelegate::commitPreviewviewingController(const std::shared_ptr<UIKit::UIViewController>&,
                                                             FieldRef) {}
void FormCellPreviewDelegate::commitContextConfiguration(
    const std::shared_ptr<UIKit::UIContextMenuConfiguration>&,
    const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>&, FieldRef) {}
std::shared_ptr<UIKit::UIContextMenuConfiguration> FormCellPreviewDelegate::contextMenuInteraction(
    const std::shared_ptr<UIKit::UIContextMenuInteraction>&, UIKit::CGPoint, FieldRef, const View&) {
    // FieldContextMenuTarget returns this null unchanged, and UIKit then shows no menu for the
    // long press.
    return nullptr;
}
// Override this together with endUpdates: a table batch opened here stays open unless the other
// call closes it.
void FormCellPreviewDelegate::beginUpdates() {}
void FormCellPreviewDelegate::endUpdates() {}

}  // namespace plexora
