// The form's media, contact, scanner and AR inputs: each request points the
// manager of its kind at the field, then picks the manager's entry, asking
// the permission first for the direct camera, library and contact inputs.
// Media and AR requests come as one value whose field's kind picks the manager.

#include "Form/LiveForm/Router/FormRouter.h"

#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "UIKit/UIDevice.h"

#include <type_traits>
#include <variant>

namespace plexora {

template <typename Manager, typename Delegate>
Manager& FormRouter::prepare(Manager& manager, const FieldViewModel& viewModel, const View& referenceView,
                             Delegate delegate) {
    manager.viewModel = viewModel;
    manager.referenceView = referenceView;
    manager.delegate = std::move(delegate);
    manager.viewController = m_viewController;
    return manager;
}

namespace {

// The request's action for the manager: the sheet, or the one input or
// action it offers; an action the manager has no entry for (an input of a
// kind that takes none) opens nothing.
template <typename Manager>
void presentRequestedAction(Manager& manager, const MediaRequest::Action& action) {
    std::visit(
        [&manager](const auto& asked) {
            using Asked = std::decay_t<decltype(asked)>;
            if constexpr (std::is_same_v<Asked, MediaRequest::Sheet>)
                manager.present();
            else if constexpr (requires { manager.present(asked); })
                manager.present(asked);
        },
        action);
}

}  // namespace

void FormRouter::presentMediaController(const MediaRequest& request) {
    const FieldViewModel& field = request.field;
    const auto kind = request.managerKind();
    if (!kind || !request.opensManager()) return;
    // A view model of another type than its kind implies opens nothing.
    const auto open = [&](auto& manager, bool typed) {
        if (!typed) return;
        presentRequestedAction(prepare(manager, field, request.referenceView, request.delegate),
                               request.action);
    };
    switch (*kind) {
        case MediaManagerKind::image:
            return open(imageManager(), field.as<ImageViewModel>() != nullptr);
        case MediaManagerKind::file:
            return open(fileManager(), field.as<FileUploadViewModel>() != nullptr);
        case MediaManagerKind::signature:
            return open(signatureManager(), field.as<SignatureViewModel>() != nullptr);
        case MediaManagerKind::audio:
            return open(audioManager(), field.as<AudioViewModel>() != nullptr);
        case MediaManagerKind::video:
            return open(videoManager(), field.as<VideoViewModel>() != nullptr);
        case MediaManagerKind::ar:
            return open(arManager(), field.as<ARViewModel>() != nullptr);
    }
}

void FormRouter::presentImageCameraController(const ImageViewModel& viewModel, const View& referenceView,
                                              const std::shared_ptr<FormImageManagerDelegate>& delegate) {
    auto& manager = prepare(imageManager(), FieldViewModel(viewModel), referenceView,
                            std::weak_ptr<FormImageManagerDelegate>(delegate));
    // The camera step runs whatever the answer: without access it gives up
    // the capture.
    std::weak_ptr<FormRouter> router = weak_from_this();
    canOpenCamera(
        CaptureMediaType::video,
        [router, &manager](bool granted) {
            if (router.lock()) manager.cameraAccessAnswered(granted);
        },
        viewController());
}

void FormRouter::presentContactsController(const FieldViewModel& viewModel, const View& referenceView,
                                           std::weak_ptr<FormCellDelegate> delegate) {
    prepare(contactsManager(), viewModel, referenceView, std::move(delegate)).present();
}

void FormRouter::presentDocumentScanner(const FieldViewModel& viewModel, const View& referenceView,
                                        std::weak_ptr<FormDocumentScanManagerDelegate> delegate) {
    auto* manager = documentScanManager();
    if (!manager) return;
    prepare(*manager, viewModel, referenceView, std::move(delegate));
    manager->type = FormDocumentScanManager::Type::text;
    manager->scan();
}

}  // namespace plexora
