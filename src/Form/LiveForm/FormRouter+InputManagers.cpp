// The form's media, contact, scanner and AR inputs: each request points the
// manager of its kind at the field, then picks the manager's entry, asking
// the permission first for the direct camera, library and contact inputs.

#include "Form/LiveForm/FormRouter.h"

#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "UIKit/UIDevice.h"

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

void FormRouter::presentSignatureController(const SignatureViewModel& viewModel, const View& referenceView,
                                            std::weak_ptr<FormSignatureManagerDelegate> delegate) {
    prepare(signatureManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present();
}

void FormRouter::presentOutputSignatureController(const SignatureViewModel& viewModel, MediaOutputType type,
                                                  const View& referenceView,
                                                  std::weak_ptr<FormSignatureManagerDelegate> delegate) {
    prepare(signatureManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present(type);
}

void FormRouter::presentAudioController(const AudioViewModel& viewModel, const View& referenceView,
                                        std::weak_ptr<FormAudioManagerDelegate> delegate) {
    prepare(audioManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present();
}

void FormRouter::presentOutputAudioController(const AudioViewModel& viewModel, MediaOutputType type,
                                              const View& referenceView,
                                              std::weak_ptr<FormAudioManagerDelegate> delegate) {
    prepare(audioManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present(type);
}

void FormRouter::presentVideoController(const VideoViewModel& viewModel, const View& referenceView,
                                        std::weak_ptr<FormVideoManagerDelegate> delegate) {
    prepare(videoManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present();
}

void FormRouter::presentVideoController(const VideoViewModel& viewModel, MediaInputType type,
                                        const View& referenceView,
                                        std::weak_ptr<FormVideoManagerDelegate> delegate) {
    prepare(videoManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present(type);
}

void FormRouter::presentOutputVideoController(const VideoViewModel& viewModel, MediaOutputType type,
                                              const View& referenceView,
                                              std::weak_ptr<FormVideoManagerDelegate> delegate) {
    prepare(videoManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present(type);
}

void FormRouter::presentImageController(const ImageViewModel& viewModel, const View& referenceView,
                                        std::weak_ptr<FormImageManagerDelegate> delegate) {
    prepare(imageManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present();
}

void FormRouter::presentImageController(const ImageViewModel& viewModel, MediaInputType type,
                                        const View& referenceView,
                                        std::weak_ptr<FormImageManagerDelegate> delegate) {
    prepare(imageManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present(type);
}

void FormRouter::presentOutputImageController(const ImageViewModel& viewModel, MediaOutputType type,
                                              const View& referenceView,
                                              std::weak_ptr<FormImageManagerDelegate> delegate) {
    prepare(imageManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present(type);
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

void FormRouter::presentFileUploadController(const FileUploadViewModel& viewModel, const View& referenceView,
                                             std::weak_ptr<FormFileUploadManagerDelegate> delegate) {
    prepare(fileManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present();
}

void FormRouter::presentFileUploadController(const FileUploadViewModel& viewModel, MediaInputType type,
                                             const View& referenceView,
                                             std::weak_ptr<FormFileUploadManagerDelegate> delegate) {
    prepare(fileManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present(type);
}

void FormRouter::presentOutputFileUploadController(const FileUploadViewModel& viewModel, MediaOutputType type,
                                                   const View& referenceView,
                                                   std::weak_ptr<FormFileUploadManagerDelegate> delegate) {
    prepare(fileManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present(type);
}

void FormRouter::presentARController(const ARViewModel& viewModel, const View& referenceView,
                                     std::weak_ptr<FormARPickerManagerDelegate> delegate) {
    prepare(arManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present();
}

void FormRouter::presentOutputARController(const ARViewModel& viewModel, AROutputType type,
                                           const View& referenceView,
                                           std::weak_ptr<FormARPickerManagerDelegate> delegate) {
    prepare(arManager(), FieldViewModel(viewModel), referenceView, std::move(delegate)).present(type);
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
