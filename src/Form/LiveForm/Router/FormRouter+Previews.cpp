// Peek and pop and context menus of media and AR fields. The field's kind
// picks its manager (made on first use), which is pointed at the field, the
// delegate and the form screen before it builds the preview or the menu; on
// a commit the router presents the preview itself, except for images, whose
// manager decides. Every miss ends quietly.
#include "Form/LiveForm/Router/FormRouter.h"

#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "UIKit/UIContextMenuInteraction.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

using RIRavaRodidirov::FieldType;

namespace {

template <typename ViewModel, typename Delegate, typename Manager>
FormFieldManager* pointPreviewManager(Manager& manager, const FieldViewModel& viewModel,
                                      const std::shared_ptr<FormCellDelegate>& delegate,
                                      const std::weak_ptr<UIKit::UIViewController>& screen,
                                      const std::shared_ptr<UIKit::UIView>* referenceView) {
    if (!viewModel.as<ViewModel>()) return nullptr;
    manager.viewModel = viewModel;
    // A delegate of another kind leaves the manager without one, never with the last field's.
    manager.delegate = std::dynamic_pointer_cast<Delegate>(delegate);
    manager.viewController = screen;
    if (referenceView) manager.referenceView = *referenceView;
    return &manager;
}

// The kinds whose committed preview the router presents itself.
bool presentsOwnPreview(FieldType kind) {
    return kind == FieldType::fileUpload || kind == FieldType::signature || kind == FieldType::audio ||
           kind == FieldType::video;
}

FieldType previewKind(const FieldViewModel& viewModel) {
    return viewModel ? viewModel->fieldType() : FieldType::unknown;
}

}  // namespace

FormFieldManager* FormRouter::previewManager(const FieldViewModel& viewModel,
                                             const std::shared_ptr<FormCellDelegate>& delegate,
                                             const View* referenceView) {
    switch (previewKind(viewModel)) {
        case FieldType::image:
            return pointPreviewManager<ImageViewModel, FormImageManagerDelegate>(
                imageManager(), viewModel, delegate, m_viewController, referenceView);
        case FieldType::fileUpload:
            return pointPreviewManager<FileUploadViewModel, FormFileUploadManagerDelegate>(
                fileManager(), viewModel, delegate, m_viewController, referenceView);
        case FieldType::signature:
            return pointPreviewManager<SignatureViewModel, FormSignatureManagerDelegate>(
                signatureManager(), viewModel, delegate, m_viewController, referenceView);
        case FieldType::audio:
            return pointPreviewManager<AudioViewModel, FormAudioManagerDelegate>(
                audioManager(), viewModel, delegate, m_viewController, referenceView);
        case FieldType::video:
            return pointPreviewManager<VideoViewModel, FormVideoManagerDelegate>(
                videoManager(), viewModel, delegate, m_viewController, referenceView);
        case FieldType::ar:
            return pointPreviewManager<ARViewModel, FormARPickerManagerDelegate>(
                arManager(), viewModel, delegate, m_viewController, referenceView);
        default:
            return nullptr;
    }
}

std::shared_ptr<UIKit::UIViewController> FormRouter::previewviewingController(
    const FieldViewModel& viewModel, const std::shared_ptr<FormCellDelegate>& delegate) {
    // AR fields have a menu but no peek.
    if (previewKind(viewModel) == FieldType::ar) return nullptr;
    auto* manager = previewManager(viewModel, delegate, nullptr);
    return manager ? manager->previewingController() : nullptr;
}

void FormRouter::commitImagePreview(const ScreenPtr& controller, const FieldViewModel& viewModel,
                                    const std::shared_ptr<FormCellDelegate>& delegate) {
    if (!previewManager(viewModel, delegate, nullptr)) return;
    imageManager().commitController(controller);
}

void FormRouter::commitPreviewviewingController(const ScreenPtr& controller, const FieldViewModel& viewModel,
                                                const std::shared_ptr<FormCellDelegate>& delegate) {
    const FieldType kind = previewKind(viewModel);
    if (presentsOwnPreview(kind))
        present(controller, true);
    else if (kind == FieldType::image)
        commitImagePreview(controller, viewModel, delegate);
}

void FormRouter::commitContextConfiguration(
    const std::shared_ptr<UIKit::UIContextMenuConfiguration>&,
    const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator,
    const FieldViewModel& viewModel, const std::shared_ptr<FormCellDelegate>& delegate) {
    if (!viewModel || !animator) return;
    // Runs once the commit animation has ended; holds nothing of the form
    // strongly, so a form closed meanwhile opens nothing.
    std::weak_ptr<UIKit::UIContextMenuInteractionCommitAnimating> weakAnimator = animator;
    std::weak_ptr<FormRouter> router = weak_from_this();
    std::weak_ptr<FormCellDelegate> weakDelegate = delegate;
    animator->addCompletion([weakAnimator, router, weakDelegate, viewModel] {
        auto self = router.lock();
        auto committing = weakAnimator.lock();
        auto preview = committing ? committing->previewViewController() : nullptr;
        if (!self || !preview) return;
        if (auto* navigation = dynamic_cast<UIKit::UINavigationController*>(preview.get()))
            navigation->setNavigationBarHidden(false, false);
        const FieldType kind = previewKind(viewModel);
        if (presentsOwnPreview(kind)) {
            self->present(preview, true);
        } else if (kind == FieldType::image) {
            self->commitImagePreview(preview, viewModel, weakDelegate.lock());
        } else if (kind == FieldType::ar) {
            if (self->previewManager(viewModel, weakDelegate.lock(), nullptr)) self->present(preview, true);
        }
    });
}

std::shared_ptr<UIKit::UIContextMenuConfiguration> FormRouter::contextMenuInteraction(
    const std::shared_ptr<UIKit::UIContextMenuInteraction>&, UIKit::CGPoint, const FieldViewModel& viewModel,
    const std::shared_ptr<FormCellDelegate>& delegate, const View& referenceView) {
    auto* manager = previewManager(viewModel, delegate, &referenceView);
    return manager ? manager->contextMenuConfiguration() : nullptr;
}

}  // namespace plexora
