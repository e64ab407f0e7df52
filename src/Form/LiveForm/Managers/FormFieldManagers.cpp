#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/PlatformSettings.h"

namespace plexora {

FormSignatureManagerDelegate::~FormSignatureManagerDelegate() = default;
FormAudioManagerDelegate::~FormAudioManagerDelegate() = default;
FormVideoManagerDelegate::~FormVideoManagerDelegate() = default;
FormImageManagerDelegate::~FormImageManagerDelegate() = default;
FormFileUploadManagerDelegate::~FormFileUploadManagerDelegate() = default;
FormDocumentScanManagerDelegate::~FormDocumentScanManagerDelegate() = default;
FormARPickerManagerDelegate::~FormARPickerManagerDelegate() = default;
DraftManagerDelegate::~DraftManagerDelegate() = default;

FormFieldManager::~FormFieldManager() = default;
void FormFieldManager::present() {
    record("present()");
}
std::shared_ptr<UIKit::UIViewController> FormFieldManager::previewingController() {
    record("previewingController()");
    return nullptr;
}
std::shared_ptr<UIKit::UIContextMenuConfiguration> FormFieldManager::contextMenuConfiguration() {
    record("contextMenuConfiguration()");
    return nullptr;
}

void FormSignatureManager::quickLook() {
    record("quickLook()");
}
void FormSignatureManager::showDeleteSignatureAlert() {
    record("showDeleteSignatureAlert()");
}

void FormAudioManager::present(MediaOutputType type) {
    record("present(type: " + std::to_string(int(type)) + ")");
}

void FormVideoManager::openVideoLibrary() {
    record("openVideoLibrary()");
}
void FormVideoManager::openRecorder() {
    record("openRecorder()");
}
void FormVideoManager::quickLook() {
    record("quickLook()");
}
void FormVideoManager::showDeleteVideoAlert() {
    record("showDeleteVideoAlert()");
}

void FormFileUploadManager::showScanner() {
    record("showScanner()");
}
void FormFileUploadManager::openPhotos() {
    record("openPhotos()");
}
void FormFileUploadManager::openFiles() {
    record("openFiles()");
}
void FormFileUploadManager::quickLook() {
    record("quickLook()");
}
void FormFileUploadManager::showRemoveFileAlert() {
    record("showRemoveFileAlert()");
}

void FormContactsManager::openContactPicker() {
    record("openContactPicker()");
}

void FormDocumentScanManager::presentScanner() {
    record("presentScanner()");
}

void FormARPickerManager::editModel() {
    record("editModel()");
}
void FormARPickerManager::showDeleteModelAlert() {
    record("showDeleteModelAlert()");
}

PaymentsManager::PaymentsManager(std::string url_,
                                 std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component_,
                                 std::weak_ptr<UIKit::UIViewController> router_)
    : url(std::move(url_)), component(std::move(component_)), router(std::move(router_)) {}
PaymentsManager::~PaymentsManager() = default;
// No payment page exists yet: the flow ends at once with nothing to run.
void PaymentsManager::pay(Promises::Resolver<PaymentOutcome> resolver) {
    resolver.fulfill(PaymentOutcome{});
}

}  // namespace plexora
