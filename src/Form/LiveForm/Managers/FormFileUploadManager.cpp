// The file field's manager: the options sheet, the photo library, the
// document picker and the removal confirmation. Every file is held to
// 52,428,800 bytes by its size on disk before a byte of it is read, so a
// huge pick is refused without filling memory.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Form/LiveForm/Managers/FormQuickLookManager.h"

#include "Form/LiveForm/Managers/ManagerSupport.h"
#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Report/DetailView/FilePreview/PreviewItem.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/URL.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIDocumentPickerViewController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImagePickerController.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIPopoverPresentationController.h"

#include <filesystem>

namespace plexora {

namespace {

using UIKit::UIAlertAction;
using UIKit::UIAlertActionStyle;
using UIKit::UIAlertController;

// A file URL's name and extension: the extension after the last "." of
// the last path part, the name without any "." + extension in it.
std::pair<std::string, std::string> fileNaming(const std::string& lastPathComponent) {
    // When the parser finds no name, the whole last path part stands in for it, and a missing
    // extension becomes an empty string, so callers always get a usable pair.
    const auto extension = FileStringParser::fileExtension(lastPathComponent);
    const auto name = FileStringParser::fileName(lastPathComponent);
    return {name.value_or(lastPathComponent), extension.value_or("")};
}

}  // namespace

// One object takes the callbacks of the photo picker, the document picker, the scanner and the
// preview, and passes them to the manager. It doubles as a liveness token: callbacks that capture
// the manager as a raw pointer hold a weak pointer to this object and check it first. That works
// as long as nothing keeps this object alive longer than the manager.
class FormFileUploadManager::PickerDelegate : public UIKit::UIImagePickerControllerDelegate,
                                              public UIKit::UIDocumentPickerDelegate,
                                              public FormDocumentScanManagerDelegate,
                                              public PreviewDelegate {
public:
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const override {
        return m_manager.previewActionItems();
    }
    // Recognised text is no file: only a PDF is taken.
    using FormDocumentScanManagerDelegate::scanned;
    // Overriding one overload would hide the base's others by name, hence the using declaration
    // above. The field argument is dropped because the manager works from its own viewModel.
    void scanned(const RIRavaRodidirov::Bytes& pdf, const FieldViewModel&) override {
        m_manager.scanned(pdf);
    }
    explicit PickerDelegate(FormFileUploadManager& manager) : m_manager(manager) {}
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIKit::UIImagePickerController& picker,
                                                            const UIKit::ImagePickerInfo& info) override {
        // Closing the picker is left to picked(), unlike in the other callbacks here, which
        // dismiss it themselves.
        m_manager.picked(picker, info);
    }
    void imagePickerControllerDidCancel(UIKit::UIImagePickerController& picker) override {
        picker.dismiss(true);
    }
    void documentPickerDidPickDocumentsAt(UIKit::UIDocumentPickerViewController& picker,
                                          const std::vector<Foundation::URL>& urls) override {
        // The picker is told to close before the file is handled, because pickDocument may put up
        // an alert of its own.
        picker.dismiss(true);
        // An empty list becomes nullopt, which pickDocument ignores. Taking just the first URL
        // fits the picker, which is set to single selection in openFiles().
        m_manager.pickDocument(urls.empty() ? std::nullopt : std::optional(urls.front().path()));
    }
    void documentPickerWasCancelled(UIKit::UIDocumentPickerViewController& picker) override {
        picker.dismiss(true);
    }

private:
    // A plain reference that does not keep the manager alive, so no callback may come through here
    // once the manager is gone.
    FormFileUploadManager& m_manager;
};

// The delegate receives *this while the manager is still being built, so its constructor may store
// the reference but must not call through it.
FormFileUploadManager::FormFileUploadManager() : m_pickerDelegate(std::make_shared<PickerDelegate>(*this)) {}
FormFileUploadManager::~FormFileUploadManager() = default;

// Also supplies the title of the options sheet in present(). With no delegate left to ask, the
// view mode falls back to compact.
std::optional<std::string> FormFileUploadManager::toolTip() const {
    auto owner = delegate.lock();
    return sheetTitle(viewModel, owner ? owner->viewMode() : FormViewMode::compact);
}

void FormFileUploadManager::present() {
    record("present()");
    const auto* file = viewModel.as<FileUploadViewModel>();
    if (!file) return;
    // Pairs a text key with the member function to run, so each sheet entry below is one line. The
    // step captures the raw this, which is why the picker delegate is handed over with it.
    auto option = [this](const char* key, void (FormFileUploadManager::*step)()) {
        return sheetOption(key, m_pickerDelegate, [this, step] { (this->*step)(); });
    };
    // UIKit needs an anchor for an action sheet on iPad and raises an exception without one, so a
    // plain alert is used when there is no reference view.
    const auto style = referenceView.lock() ? UIKit::UIAlertControllerStyle::actionSheet
                                            : UIKit::UIAlertControllerStyle::alert;
    auto sheet = std::make_shared<UIAlertController>(toolTip(), std::nullopt, style);
    switch (file->dataState) {
        case MediaDataState::fetching:
            // Leaves the whole method, not just the switch: the sheet already built is dropped and
            // nothing appears while the file is still being fetched.
            return;
        case MediaDataState::empty:
            // Offline, the choice is skipped and the photo library opens at once.
            if (!RIRavaRodidirov::isNetworkAvailable()) return openPhotos();
            sheet->addAction(option("ui.label.choosephoto", &FormFileUploadManager::openPhotos));
            sheet->addAction(option("ui.label.browse", &FormFileUploadManager::openFiles));
            if (UIKit::UIDevice::isSystemVersionAtLeast(13))
                sheet->addAction(
                    option("form.documentscanner.scandocument", &FormFileUploadManager::showScanner));
            break;
        case MediaDataState::image:
        case MediaDataState::native:
            sheet->addAction(option("form.label.viewfile", &FormFileUploadManager::quickLook));
            sheet->addAction(option("form.label.deletefile", &FormFileUploadManager::showRemoveFileAlert));
            break;
        // A corrupted file can be removed but not viewed; present(MediaOutputType) keeps to the
        // same rule.
        case MediaDataState::corrupted:
            sheet->addAction(option("form.label.deletefile", &FormFileUploadManager::showRemoveFileAlert));
            break;
    }
    // Added after the switch, so every state that shows a sheet also gets a way to back out.
    sheet->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    showSheet(sheet);
}

void FormFileUploadManager::present(MediaInputType type) {
    record("present(input: " + std::to_string(int(type)) + ")");
    switch (type) {
        case MediaInputType::scanner:
            // On systems before 13 the request ends here without any screen, just as the sheet
            // leaves the scan entry out.
            if (UIKit::UIDevice::isSystemVersionAtLeast(13)) showScanner();
            return;
        case MediaInputType::gallery:
            return openPhotos();
        case MediaInputType::files:
            return openFiles();
        // Any other input type falls back to the full options sheet.
        default:
            return present();
    }
}

void FormFileUploadManager::present(MediaOutputType type) {
    record("present(output: " + std::to_string(int(type)) + ")");
    const auto* file = viewModel.as<FileUploadViewModel>();
    if (!file) return;
    switch (type) {
        case MediaOutputType::view:
            // The other states get through, including empty, but quickLook() returns by itself
            // when the field has no data.
            if (file->dataState != MediaDataState::corrupted) quickLook();
            return;
        case MediaOutputType::delete_:
            return showRemoveFileAlert();
        case MediaOutputType::edit:
            return present();
    }
}

void FormFileUploadManager::openPhotos() {
    record("openPhotos()");
    std::weak_ptr<PickerDelegate> alive = m_pickerDelegate;
    // The controller is passed as a raw pointer taken from a temporary shared pointer, which holds
    // it just until this call returns. It is null if the controller is already gone.
    canOpenPhotos(
        [this, alive](bool granted) {
            // The token must be tested before any member is touched, because this is captured raw
            // and the permission answer may arrive after the manager is destroyed.
            if (!granted || !alive.lock()) return;
            // The picker is built on the first granted request and kept for later ones.
            if (!m_imagePicker) {
                m_imagePicker = std::make_shared<UIKit::UIImagePickerController>();
                m_imagePicker->setDelegate(m_pickerDelegate);
                m_imagePicker->setSourceType(UIKit::UIImagePickerControllerSourceType::photoLibrary);
                m_imagePicker->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
                m_imagePicker->setPreferredContentSize({414, 440});
            }
            // Done on each opening, not just at creation, because the cached picker may be shown
            // again from a different reference view.
            if (auto anchor = referenceView.lock())
                if (auto popover = m_imagePicker->popoverPresentationController()) {
                    popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                                         UIKit::UIPopoverArrowDirection::down);
                    popover->setSourceView(anchor);
                    popover->setSourceRect(anchor->bounds());
                }
            presentScreen(m_imagePicker);
        },
        viewController.lock().get());
}

void FormFileUploadManager::openFiles() {
    record("openFiles()");
    // "public.item" is the system's base type for files, so the picker does not filter by kind;
    // pickDocument sorts images from other files afterwards.
    if (!m_documentPicker) {
        m_documentPicker =
            std::make_shared<UIKit::UIDocumentPickerViewController>(std::vector<std::string>{"public.item"});
        m_documentPicker->setDelegate(m_pickerDelegate);
        m_documentPicker->setAllowsMultipleSelection(false);
    }
    if (referenceView.lock())
        m_documentPicker->setModalPresentationStyle(UIKit::UIModalPresentationStyle::pageSheet);
    presentScreen(m_documentPicker);
}

void FormFileUploadManager::pickDocument(const std::optional<std::string>& path) {
    const auto* file = viewModel.as<FileUploadViewModel>();
    if (!path || !file) return;
    // The size on disk first: a file over the limit is never read.
    std::error_code error;
    // The error_code overload reports failure without throwing, but then returns the largest
    // uintmax_t. The error must therefore be tested before the size, or an unreadable file would
    // be reported as too large.
    const auto size = std::filesystem::file_size(*path, error);
    // The limit itself is allowed: 52,428,800 bytes pass and 52,428,801 are refused.
    if (!error && size > std::uintmax_t(kFileFieldSizeLimit)) return showAlert(kFileFieldSizeLimit);
    // A failed size query is treated like a failed read, so both end in the one general error
    // alert below.
    auto bytes = error ? std::nullopt : Foundation::FileManager::defaultManager().contents(*path);
    if (!bytes) {
        auto alert =
            std::make_shared<UIAlertController>(std::nullopt, KQLocalizedString("commonerror.erroroccured"),
                                                UIKit::UIAlertControllerStyle::alert);
        alert->addAction(
            UIAlertAction::make(KQLocalizedString("ui.label.done"), UIAlertActionStyle::default_));
        presentScreen(alert);
        return;
    }
    // The file may have grown since its size was read.
    if (bytes->vector().size() > std::size_t(kFileFieldSizeLimit)) return showAlert(kFileFieldSizeLimit);
    const auto [name, extension] = fileNaming(Foundation::URL::fileURLWithPath(*path).lastPathComponent());
    std::optional<MediaMetaData> picked;
    // Whether the file is an image is decided by decoding its bytes, not by its extension. A
    // picture with an unusual extension is still handled as an image and keeps that extension.
    if (auto picture = UIKit::imageWithData(*bytes)) {
        // Images are uploaded in the form compress returns, not as the bytes on disk. Without a
        // result the pick ends here and nothing is uploaded.
        auto data = compress(picture.get(), kFileFieldSizeLimit);
        if (!data) return;
        picked = MediaMetaData(name, extension, std::move(*data), jpegPreview(*picture),
                               MediaMetaData::MediaType::image);
    } else {
        // Anything that does not decode goes up with its bytes unchanged and no preview, its type
        // worked out from the file URL.
        picked = MediaMetaData(name, extension, bytes->vector(), std::nullopt,
                               mediaType(Foundation::URL::fileURLWithPath(*path).absoluteString()));
    }
    if (auto owner = delegate.lock()) owner->upload(*picked, *file);
}

void FormFileUploadManager::picked(UIKit::UIImagePickerController& picker,
                                   const std::map<std::string, std::any>& info) {
    picker.dismiss(true);
    const auto* file = viewModel.as<FileUploadViewModel>();
    if (!file) return;
    const auto found = info.find(UIKit::UIImagePickerControllerOriginalImage);
    // The pointer form of any_cast gives null for a value of another type instead of throwing. The
    // test below therefore covers a missing entry, a wrong type and an empty image pointer.
    const auto* original =
        found == info.end() ? nullptr : std::any_cast<std::shared_ptr<UIKit::UIImage>>(&found->second);
    if (!original || !*original) return;
    // Both the upload data and the preview are made from this redrawn copy, not from the original
    // image.
    const auto picture = opaqueRedraw(*original);
    auto data = compress(picture.get(), kFileFieldSizeLimit);
    if (!data) return;
    // Every picked photo is handed on: the old HEIF test passed everything
    // but one byte, and HEIF photos arrive here as JPEG anyway.
    std::string name = file->linkName();
    // The field's link name and an empty extension are the defaults; they stay in place when the
    // picker gives no reference URL or one of an unexpected type.
    std::string extension;
    const auto reference = info.find(UIKit::UIImagePickerControllerReferenceURL);
    if (reference != info.end())
        if (const auto* url = std::any_cast<Foundation::URL>(&reference->second))
            std::tie(name, extension) = fileNaming(url->lastPathComponent());
    auto owner = delegate.lock();
    if (!owner) return;
    owner->upload(MediaMetaData(name, extension, std::move(*data), jpegPreview(*picture),
                                MediaMetaData::MediaType::image),
                  *file);
}

void FormFileUploadManager::showScanner() {
    record("showScanner()");
    // The system version is tested again here, so the method holds to the rule whichever way it is
    // reached.
    if (!viewModel.as<FileUploadViewModel>() || !UIKit::UIDevice::isSystemVersionAtLeast(13)) return;
    if (!m_documentScanManager) m_documentScanManager = std::make_unique<FormDocumentScanManager>();
    auto& scanner = *m_documentScanManager;
    // The scanner object is reused, so the current field, controller and anchor are copied in
    // before every scan; otherwise it would go on working with those of an earlier one.
    scanner.viewModel = viewModel;
    scanner.delegate = m_pickerDelegate;
    scanner.viewController = viewController;
    scanner.referenceView = referenceView;
    // Asks for a PDF because the delegate takes up just the overload that delivers PDF bytes.
    scanner.type = FormDocumentScanManager::Type::pdf;
    scanner.scan();
}

void FormFileUploadManager::scanned(const RIRavaRodidirov::Bytes& pdf) {
    const auto* file = viewModel.as<FileUploadViewModel>();
    if (!file) return;
    // A scan arrives in memory, so its byte count is checked directly. Unlike an image it is not
    // compressed to fit, but refused with the alert.
    if (pdf.size() > std::size_t(kFileFieldSizeLimit)) return showAlert(kFileFieldSizeLimit);
    auto owner = delegate.lock();
    if (!owner) return;
    owner->upload(MediaMetaData(file->linkName(), "pdf", pdf, std::nullopt, MediaMetaData::MediaType::pdf),
                  *file);
}

void FormFileUploadManager::quickLook() {
    record("quickLook()");
    const auto* file = viewModel.as<FileUploadViewModel>();
    if (!file || !file->data) return;
    // No delegate is passed, so this preview does not ask the manager for action items;
    // previewingController() does pass one.
    auto look = FormQuickLookManager::make(*file->data, {});
    if (!look) return;
    look->viewController = viewController;
    look->title = file->displayName();
    look->downloadPermission = true;
    look->quickLook();
}

namespace {
// Shared by previewActionItems() and menu(). A null pointer gives false, so callers can pass the
// result of the view model cast unchecked.
bool holdsShownFile(const FileUploadViewModel* file) {
    return file && (file->dataState == MediaDataState::image || file->dataState == MediaDataState::native);
}
}  // namespace

// Prepares the same preview as quickLook() but returns its controller for the caller to show, or
// null when there is no data or no preview can be made.
std::shared_ptr<UIKit::UIViewController> FormFileUploadManager::previewingController() {
    record("previewingController()");
    const auto* file = viewModel.as<FileUploadViewModel>();
    if (!file || !file->data) return nullptr;
    auto look = FormQuickLookManager::make(*file->data, m_pickerDelegate);
    if (!look) return nullptr;
    look->viewController = viewController;
    look->title = file->displayName();
    look->downloadPermission = true;
    return look->quickLookController();
}

std::vector<std::shared_ptr<UIKit::UIAction>> FormFileUploadManager::previewActionItems() const {
    if (!holdsShownFile(viewModel.as<FileUploadViewModel>())) return {};
    std::weak_ptr<const void> alive = m_pickerDelegate;
    // The steps are non-const members while this method is const. The cast is valid as long as the
    // manager object itself was not created const.
    auto* self = const_cast<FormFileUploadManager*>(this);
    auto action = [self, alive](const char* key, void (FormFileUploadManager::*step)()) {
        return UIKit::UIAction::make(KQLocalizedString(key), nullptr, {},
                                     UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
                                     [self, alive, step](UIKit::UIAction&) {
                                         // The action can be chosen long after this method has
                                         // returned, so the token is checked before the raw
                                         // pointer is used.
                                         if (alive.lock()) (self->*step)();
                                     });
    };
    return {action("form.label.viewfile", &FormFileUploadManager::quickLook),
            action("form.label.deletefile", &FormFileUploadManager::showRemoveFileAlert)};
}

// Returns null when the field holds no image or native file, so no menu is offered. It carries
// just the removal, which still goes through the confirmation.
std::shared_ptr<UIKit::UIMenu> FormFileUploadManager::menu() {
    if (!holdsShownFile(viewModel.as<FileUploadViewModel>())) return nullptr;
    std::weak_ptr<const void> alive = m_pickerDelegate;
    auto remove = UIKit::UIAction::make(KQLocalizedString("form.label.deletefile"),
                                        UIKit::UIImage::systemNamed("trash"), {},
                                        UIKit::UIMenuElementAttributes::destructive,
                                        UIKit::UIMenuElementState::off, [this, alive](UIKit::UIAction&) {
                                            if (alive.lock()) showRemoveFileAlert();
                                        });
    return UIKit::UIMenu::make("", {remove});
}

void FormFileUploadManager::showRemoveFileAlert() {
    record("showRemoveFileAlert()");
    const auto* file = viewModel.as<FileUploadViewModel>();
    if (!file) return;
    std::weak_ptr<FormFileUploadManagerDelegate> owner = delegate;
    // The view model is copied when the question is asked, so the confirmed deletion concerns the
    // file shown then, even if the field changes while the sheet is open. The callback reaches the
    // delegate through a weak pointer and does not capture the manager, so it needs no liveness
    // token.
    showSheet(removalConfirmation(
        "form.fileremoval.conformation", "form.label.deletefile", referenceView.lock() != nullptr,
        Base::weakCallback(
            owner, [copy = *file](FormFileUploadManagerDelegate& alive) { alive.deleteFile(copy); })));
}

}  // namespace plexora
