// The image field's manager: the action sheet by the field's state and
// input kind, the camera and the photo library behind their permission
// checks, a picked photo's way to the delegate, the link alert and the
// removal confirmations.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/Interactor/FormAnalyticsHandler.h"
#include "Form/LiveForm/Managers/FormQuickLookManager.h"
#include "Form/LiveForm/Managers/ManagerSupport.h"
#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/MediaCapture/ImageAnnotationController.h"
#include "Form/MediaCapture/ScribblerController.h"
#include "Report/DetailView/FilePreview/PreviewItem.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/StringUtils.h"
#include "Foundation/URL.h"
#include "ImageCrop/ImageCropViewController.h"
#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImagePickerController.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITextField.h"

#include <filesystem>

namespace plexora {

namespace {

using UIKit::UIAlertAction;
using UIKit::UIAlertActionStyle;
using UIKit::UIAlertController;
using UIKit::UIImagePickerControllerSourceType;

// Whether the input kind offers capture, the link, or only the link.
bool imageLinkOnly(RIRavaRodidirov::ImageInputType type) {
    return type == 0;
}
bool imageCaptureAndLink(RIRavaRodidirov::ImageInputType type) {
    // A kind that is neither of these offers the camera without a link, and present() may then
    // open the camera directly.
    return type == 2 || type == 4 || type == 6;
}

template <typename T>
const T* pickerInfoValue(const std::map<std::string, std::any>& info, const char* key) {
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // a missing key and an unexpected type look the same to the caller. The result points into
    // `info` and is valid no longer than that map.
    auto found = info.find(key);
    return found == info.end() ? nullptr : std::any_cast<T>(&found->second);
}

}  // namespace

// The pickers', the link field's and the editing screens' delegate: the
// manager is no shared object, so this part of it is, and it lives exactly
// as long.
class FormImageManager::PickerDelegate : public UIKit::UIImagePickerControllerDelegate,
                                         public UIKit::UITextFieldDelegate,
                                         public PreviewDelegate,
                                         public ImageCrop::ImageCropViewControllerDelegate,
                                         public ImageAnnotationControllerDelegate,
                                         public ScribblerControllerDelegate {
public:
    explicit PickerDelegate(FormImageManager& manager) : m_manager(manager) {}
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const override {
        return m_manager.previewActionItems();
    }
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIKit::UIImagePickerController& picker,
                                                            const UIKit::ImagePickerInfo& info) override {
        m_manager.picked(picker, info);
    }
    void imagePickerControllerDidCancel(UIKit::UIImagePickerController& picker) override {
        m_manager.pickCancelled(picker);
    }
    // OK is enabled while the edited link holds more than blanks.
    bool textFieldShouldChangeCharactersIn(UIKit::UITextField& field, UIKit::NSRange range,
                                           const std::string& replacement) override {
        auto ok = okAction.lock();
        if (ok) ok->setEnabled(false);
        // UIKit asks before it applies the edit, so field.text() is still the old text and the new
        // one is worked out here. Deleting the "a" of a field that holds just "a" gives "", and OK
        // goes off. A range that does not fit falls back to the current text.
        const auto edited = Foundation::Strings::replacingCharacters(field.text(), range, replacement);
        const auto trimmed = Foundation::Strings::trimmingCharacters(
            edited.value_or(field.text()), Foundation::CharacterSet::whitespacesAndNewlines());
        if (ok) ok->setEnabled(!trimmed.empty());
        return true;
    }
    void cropViewControllerDidCrop(ImageCrop::ImageCropViewController& screen,
                                   const std::shared_ptr<UIKit::UIImage>& image, UIKit::CGRect,
                                   int) override {
        m_manager.cropDone(screen, image);
    }
    void cropViewControllerDidCancel(ImageCrop::ImageCropViewController& screen) override {
        m_manager.cropCancelled(screen);
    }
    FormViewMode viewMode() const override {
        auto owner = m_manager.delegate.lock();
        return owner ? owner->viewMode() : FormViewMode::compact;
    }
    void annotatedImage(const std::shared_ptr<UIKit::UIImage>& rendered,
                        const std::shared_ptr<UIKit::UIImage>& picture,
                        const std::optional<RIRavaRodidirov::JSONDictionary>& annotation) override {
        m_manager.annotatedImage(rendered, picture, annotation);
    }
    void annotationRemoved() override { m_manager.annotationRemoved(); }
    void downloadAnnotationInfo() override { m_manager.downloadAnnotationInfo(); }
    void completedAnnotating() override { m_manager.completedAnnotating(); }
    void scribbled(const std::shared_ptr<UIKit::UIImage>& drawing,
                   const RIRavaRodidirov::Bytes& data) override {
        m_manager.scribbled(drawing, data);
    }
    void scribblerControllerDidDismiss() override { m_manager.scribblerControllerDidDismiss(); }

    // The action and the field belong to the alert that importUrl() builds and are replaced when
    // the link is asked for again, so both pointers are weak and may be empty.
    std::weak_ptr<UIAlertAction> okAction;
    std::weak_ptr<UIKit::UITextField> textField;

private:
    // A plain reference, valid because the manager owns this object. The manager in turn uses weak
    // pointers to this object as its sign of life: openCamera(), openPhotos() and importUrl() lock
    // one before they touch the manager from a later callback.
    FormImageManager& m_manager;
};

std::shared_ptr<FormImageManager::PickerDelegate> FormImageManager::makePickerDelegate(
    FormImageManager& manager) {
    // The class is complete in this file alone, so the constructor, which is defined elsewhere,
    // gets its object from here.
    return std::make_shared<PickerDelegate>(manager);
}

std::shared_ptr<ImageCrop::ImageCropViewControllerDelegate> FormImageManager::cropScreenDelegate() const {
    // The same object serves the crop screen, the annotation editor and the scribbler. The
    // conversion to a base needs the complete class, which is why these three functions stand
    // here.
    return m_pickerDelegate;
}
std::shared_ptr<ImageAnnotationControllerDelegate> FormImageManager::annotationEditorDelegate() const {
    return m_pickerDelegate;
}
std::shared_ptr<ScribblerControllerDelegate> FormImageManager::scribblerDelegate() const {
    return m_pickerDelegate;
}

std::optional<std::string> FormImageManager::toolTip() const {
    auto owner = delegate.lock();
    return sheetTitle(viewModel, owner ? owner->viewMode() : FormViewMode::compact);
}

void FormImageManager::present() {
    record("present()");
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return;
    auto option = [this](const char* key, void (FormImageManager::*step)()) {
        return sheetOption(key, m_pickerDelegate, [this, step] { (this->*step)(); });
    };
    // On iPad an action sheet must point at a view, and UIKit raises an exception without one, so
    // the alert style is used when there is no reference view.
    const auto style = referenceView.lock() ? UIKit::UIAlertControllerStyle::actionSheet
                                            : UIKit::UIAlertControllerStyle::alert;
    auto sheet = std::make_shared<UIAlertController>(toolTip(), std::nullopt, style);
    auto cancel = UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel);
    const bool scribbles = UIKit::UIDevice::isSystemVersionAtLeast(13);
    switch (image->dataState) {
        case MediaDataState::fetching:
            // While the file is being fetched there is nothing to choose, so the sheet built so
            // far is dropped unseen.
            return;
        case MediaDataState::empty: {
            const auto type = image->inputType();
            const bool gallery = image->cameraProperties.allowPhotoLibrary;
            // The title is the field's tip, so a sheet with one choice still opens when there is a
            // tip to read.
            const bool titled = toolTip().has_value();
            sheet->addAction(cancel);
            if (imageLinkOnly(type)) {
                // A link-only field without a title has one choice, so the link alert opens
                // directly.
                if (!titled) return importUrl();
                sheet->addAction(option("form.photofield.choosefromurl", &FormImageManager::importUrl));
                break;
            }
            const bool link = imageCaptureAndLink(type);
            // With no link, no gallery and no title the camera opens at once; the scribbler is not
            // counted here. Gallery allowed, for example, gives a sheet with the camera, the
            // library and, from iOS 13, the scribbler.
            if (!link && !gallery && !titled) return openCamera();
            if (link) sheet->addAction(option("form.photofield.choosefromurl", &FormImageManager::importUrl));
            sheet->addAction(option("form.label.takephoto", &FormImageManager::openCamera));
            if (gallery) sheet->addAction(option("ui.label.choosephoto", &FormImageManager::openPhotos));
            if (scribbles) sheet->addAction(option("form.media.scribble", &FormImageManager::showScribbler));
            break;
        }
        case MediaDataState::image:
        case MediaDataState::native:
            // The order of the tests decides: a linked picture is viewed, a scribble reopens in
            // the scribbler even on a field that allows annotation, and a stored photo is edited
            // if annotation is on and viewed if not.
            if (image->isUrl())
                sheet->addAction(option("form.label.viewphoto", &FormImageManager::quickLook));
            else if (image->scribbledData)
                sheet->addAction(option("form.media.scribble", &FormImageManager::showScribbler));
            else if (image->isAnnotateEnabled())
                sheet->addAction(option("form.label.editphoto", &FormImageManager::annotate));
            else
                sheet->addAction(option("form.label.viewphoto", &FormImageManager::quickLook));
            sheet->addAction(option("form.label.deletephoto", &FormImageManager::showDeletePhotoAlert));
            sheet->addAction(cancel);
            break;
        case MediaDataState::corrupted:
            // There is no picture to show or mark, so removal is the one choice.
            sheet->addAction(option("form.label.deletephotourl", &FormImageManager::showDeletePhotoUrlAlert));
            sheet->addAction(cancel);
            break;
    }
    showSheet(sheet);
}

void FormImageManager::present(MediaInputType type) {
    record("present(input: " + std::to_string(int(type)) + ")");
    switch (type) {
        case MediaInputType::camera:
            return openCamera();
        case MediaInputType::gallery:
            return openPhotos();
        case MediaInputType::link:
            return importUrl();
        case MediaInputType::scribbler:
            return showScribbler();
        case MediaInputType::files:
        case MediaInputType::scanner:
            // These two kinds have no screen of their own for an image field, so the person
            // chooses from the sheet.
            return present();
    }
}

void FormImageManager::present(MediaOutputType type) {
    record("present(output: " + std::to_string(int(type)) + ")");
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return;
    const bool corrupted = image->dataState == MediaDataState::corrupted;
    switch (type) {
        case MediaOutputType::view:
            // A corrupted field has no picture to open, so the request ends here.
            if (corrupted) return;
            if (image->scribbledData) return showScribbler();
            if (image->isUrl()) return quickLook();
            if (image->isAnnotateEnabled()) return annotate();
            return quickLook();
        case MediaOutputType::delete_:
            return corrupted ? showDeletePhotoUrlAlert() : showDeletePhotoAlert();
        case MediaOutputType::edit:
            return present();
    }
}

void FormImageManager::openCamera() {
    record("openCamera()");
    if (!viewModel.as<ImageViewModel>()) return;
    // The answer may come much later, when the person has dealt with the system's question, and
    // the manager may be gone by then. The callback holds a bare `this`, so it tests the weak
    // pointer first.
    std::weak_ptr<PickerDelegate> alive = m_pickerDelegate;
    // iOS grants the camera under the video media type for still photos too.
    canOpenCamera(
        CaptureMediaType::video,
        [this, alive](bool granted) {
            if (alive.lock()) cameraAccessAnswered(granted);
        },
        viewController.lock().get());
}

void FormImageManager::cameraAccessAnswered(bool granted) {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return;
    // A device without a camera ends in the same way as a refusal, and before cameraPicker() is
    // reached: UIKit raises an exception if a picker gets a source type that is not available.
    if (!granted || !UIKit::PlatformSettings::current().cameraAvailable) {
        if (auto owner = delegate.lock()) owner->cancelledCapturing(*image);
        return;
    }
    const bool front = image->cameraProperties.useFrontCamera;
    // The reset comes before configureCameraViews(), which shows the shutter that the reset hides.
    // It also loads the countdowns for this opening.
    resetCustomisables();
    const auto& picker = cameraPicker();
    // The device may be set because cameraPicker() has already given the picker the camera as its
    // source; UIKit rejects it for other sources.
    picker->setCameraDevice(front ? UIKit::UIImagePickerControllerCameraDevice::front
                                  : UIKit::UIImagePickerControllerCameraDevice::rear);
    configureCameraViews();
    addCameraObservers();
    presentScreen(picker);
}

void FormImageManager::openPhotos() {
    record("openPhotos()");
    std::weak_ptr<PickerDelegate> alive = m_pickerDelegate;
    canOpenPhotos(
        [this, alive](bool granted) {
            if (!granted || !alive.lock()) return;
            const auto& picker = photoPicker();
            // The picker is kept between openings while the reference view can change, so the
            // popover is anchored anew each time.
            if (auto anchor = referenceView.lock())
                if (auto popover = picker->popoverPresentationController()) {
                    popover->setSourceView(anchor);
                    popover->setSourceRect(anchor->bounds());
                }
            presentScreen(picker);
        },
        viewController.lock().get());
}

const std::shared_ptr<UIKit::UIImagePickerController>& FormImageManager::photoPicker() {
    if (!m_photoPicker) {
        m_photoPicker = std::make_shared<UIKit::UIImagePickerController>();
        m_photoPicker->setDelegate(m_pickerDelegate);
        // The popover style has to be set before popoverPresentationController() is asked for
        // below, as UIKit provides that controller for this style.
        m_photoPicker->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
        m_photoPicker->setPreferredContentSize({414, 440});
        if (auto popover = m_photoPicker->popoverPresentationController())
            popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                                 UIKit::UIPopoverArrowDirection::down);
        m_photoPicker->setSourceType(UIImagePickerControllerSourceType::photoLibrary);
    }
    return m_photoPicker;
}

const std::shared_ptr<UIKit::UIImagePickerController>& FormImageManager::cameraPicker() {
    // The same picker serves each opening. The overlay's views therefore stay in its view, where
    // addOnce() finds them instead of adding them again.
    if (!m_cameraPicker) {
        m_cameraPicker = std::make_shared<UIKit::UIImagePickerController>();
        m_cameraPicker->setDelegate(m_pickerDelegate);
        m_cameraPicker->setSourceType(UIImagePickerControllerSourceType::camera);
    }
    return m_cameraPicker;
}

void FormImageManager::pickCancelled(UIKit::UIImagePickerController& picker) {
    // Both pickers end here when cancelled. For the photo library the camera steps below find no
    // observers and change nothing that is on screen.
    m_assetLocation.reset();
    m_assetSourceType.reset();
    removeCameraObservers();
    resetCustomisables();
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return picker.dismiss(true);
    // Copied because the view model may change while the picker is leaving; the delegate gets the
    // field this cancel was about.
    const ImageViewModel copy = *image;
    std::weak_ptr<FormImageManagerDelegate> owner = delegate;
    picker.dismiss(true, Base::weakCallback(owner, [copy](FormImageManagerDelegate& alive) {
                       alive.cancelledCapturing(copy);
                   }));
}

void FormImageManager::picked(UIKit::UIImagePickerController& picker, const PickerInfo& info) {
    m_assetLocation.reset();
    m_assetSourceType = picker.sourceType();
    // Read before resetCustomisables() below sets the count to 0. After a preview countdown it is
    // 0 already, as that image carries its turns.
    const int turns = m_noOfRotations;
    const bool fromCamera = picker.sourceType() == UIImagePickerControllerSourceType::camera;
    // When the info names a library asset, its location is kept for upload() or cropDone(),
    // whichever finishes the photo.
    if (const auto* asset = pickerInfoValue<UIKit::PHAssetInfo>(info, UIKit::UIImagePickerControllerPHAsset))
        m_assetLocation = asset->location;
    if (fromCamera) {
        // The overlay is put away before anything can fail, so the early returns below leave no
        // observer or countdown running.
        removeCameraObservers();
        resetCustomisables();
    }
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return picker.dismiss(true);
    const ImageViewModel copy = *image;
    const auto* original =
        pickerInfoValue<std::shared_ptr<UIKit::UIImage>>(info, UIKit::UIImagePickerControllerOriginalImage);
    if (!original || !*original) {
        // A photo the picker could not read is never stored as a blank: the
        // field stays as it was and the person is told.
        std::weak_ptr<FormImageManagerDelegate> owner = delegate;
        // Two lifetimes are tested apart: the delegate is told even if the manager has gone, while
        // the alert needs the manager to present it.
        std::weak_ptr<const void> alive = lifetime();
        picker.dismiss(true, [this, alive, owner, copy] {
            if (auto listener = owner.lock()) listener->cancelledCapturing(copy);
            if (!alive.lock()) return;
            auto alert = std::make_shared<UIAlertController>(std::nullopt,
                                                             KQLocalizedString("commonerror.erroroccured"),
                                                             UIKit::UIAlertControllerStyle::alert);
            alert->addAction(
                UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIAlertActionStyle::cancel));
            presentScreen(alert);
        });
        return;
    }
    auto picture = opaqueRedraw(*original);
    // The quarter turns asked for on the camera's preview, drawn into the
    // pixels so that every later step sees the photo upright.
    if (turns >= 1 && turns <= 3 && !picture->bitmap().empty()) {
        // The entries follow turned() from up: one tap gives left, two give down, three give
        // right. With turns at 2 the index is 1, so the photo is drawn turned by half a circle.
        static constexpr UIKit::UIImageOrientation turned[] = {UIKit::UIImageOrientation::left,
                                                               UIKit::UIImageOrientation::down,
                                                               UIKit::UIImageOrientation::right};
        // An orientation is only a tag on the pixels; the second redraw applies it to them.
        picture = opaqueRedraw(
            std::make_shared<UIKit::UIImage>(picture->bitmap(), picture->scale(), turned[turns - 1]));
    }

    // A field with a fixed ratio stores nothing yet: crop() opens and cropDone() hands the cropped
    // picture over. m_assetLocation and m_assetSourceType are left set for it.
    if (copy.imageDimension() != RIRavaRodidirov::ImageDimensionType::original) {
        if (auto owner = delegate.lock())
            FormAnalyticsHandler::tractAspectRatioEvent(
                imageRatio(copy.imageDimension()).name,
                fromCamera ? FormAnalyticsHandler::ImageSourceType::camera
                           : FormAnalyticsHandler::ImageSourceType::photoLibrary,
                owner->formAnalyticsInfo());
        // The next screen opens once the picker has gone: a screen cannot
        // present while its last presentation is still leaving.
        std::weak_ptr<const void> alive = lifetime();
        picker.dismiss(true, [this, alive, picture] {
            if (alive.lock()) crop(picture);
        });
        return;
    }

    const auto* fileURL = pickerInfoValue<Foundation::URL>(info, UIKit::UIImagePickerControllerImageURL);
    if (fileURL && !fromCamera) {
        // Only a file within the limit is read: a larger one is compressed
        // from the picture instead.
        std::error_code error;
        // The overload with an error code does not throw. On failure it returns the largest
        // unsigned value, which becomes -1 in the cast below and would pass as small, so the error
        // is tested before the size.
        const auto size = std::filesystem::file_size(fileURL->path(), error);
        std::optional<Foundation::Data> bytes;
        if (!error && std::int64_t(size) <= kImageFieldSizeLimit)
            bytes = Foundation::FileManager::defaultManager().contents(fileURL->path());
        // Three outcomes follow. A file that cannot be measured or read is replaced by a JPEG of
        // the picture, a file that was read goes out with its own bytes, and one over the limit is
        // compressed from the picture.
        if (error || (!bytes && std::int64_t(size) <= kImageFieldSizeLimit)) {
            RIRavaRodidirov::printOnDebug("picked photo: cannot read " + fileURL->path());
            if (auto data = compress(picture.get(), kImageFieldSizeLimit))
                upload(std::move(*data), jpegPreview(*picture), fromCamera, info, true);
        } else if (bytes) {
            // The original bytes keep their own format, so upload() is told to look for the real
            // extension instead of using "jpg".
            upload(bytes->vector(), jpegPreview(*picture), fromCamera, info, false);
        } else if (auto data = compress(picture.get(), kImageFieldSizeLimit)) {
            upload(std::move(*data), jpegPreview(*picture), fromCamera, info, true);
        }
    } else if (auto data = compress(picture.get(), kImageFieldSizeLimit)) {
        upload(std::move(*data), jpegPreview(*picture), fromCamera, info, true);
    }
    // Reached even if no file could be made, so that the picker still closes. `copy` is the field
    // from before the new photo.
    finishCapture(picker, copy, picture);
}

void FormImageManager::finishCapture(UIKit::UIViewController& screen, const ImageViewModel& field,
                                     const std::shared_ptr<UIKit::UIImage>& picture) {
    // The editor opens from the completion, after the picker or crop screen has gone, and gets the
    // picture directly. completedCapturing() is not called on this path; completedAnnotating()
    // does that when the editor reports that it is done.
    if (field.isAnnotateEnabled()) {
        std::weak_ptr<const void> alive = lifetime();
        screen.dismiss(true, [this, alive, picture] {
            if (alive.lock()) annotate(picture);
        });
        return;
    }
    std::weak_ptr<FormImageManagerDelegate> owner = delegate;
    screen.dismiss(true, Base::weakCallback(owner, [copy = field](FormImageManagerDelegate& alive) {
                       alive.completedCapturing(copy);
                   }));
}

void FormImageManager::upload(RIRavaRodidirov::Bytes data, std::optional<RIRavaRodidirov::Bytes> preview,
                              bool fromCamera, const PickerInfo& info, bool useJpgFormat) {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return;
    // The tags are written without encoding the picture again, so the
    // photo stays within the limit it was compressed to.
    if (m_assetLocation && !fromCamera)
        data = insertLocationMetaData(data, m_assetLocation->first, m_assetLocation->second);
    // What was noted for this photo is used up and must not be written into the next.
    m_assetLocation.reset();
    m_assetSourceType.reset();
    std::string extension = "jpg";
    // A file sent with its own bytes takes its extension from the reference URL. "jpg" remains if
    // the URL is missing or gives no extension.
    if (!useJpgFormat)
        if (const auto* reference =
                pickerInfoValue<Foundation::URL>(info, UIKit::UIImagePickerControllerReferenceURL))
            if (auto found = FileStringParser::fileExtension(reference->lastPathComponent());
                found && !found->empty())
                extension = *found;
    // A photo carries no strokes; the empty value makes handOver() clear those of an earlier
    // scribble.
    handOver(MediaMetaData(image->linkName(), extension, std::move(data), std::move(preview),
                           MediaMetaData::MediaType::image),
             std::nullopt);
}

std::optional<ImageViewModel> FormImageManager::takeImage(const MediaMetaData& file) {
    if (!viewModel.as<ImageViewModel>()) return std::nullopt;
    // Copied before the change, so that handOver() and reset() can give the delegate the field as
    // it was next to the new file.
    std::optional<ImageViewModel> before = *viewModel.as<ImageViewModel>();
    auto* mine = viewModel.mutateAs<ImageViewModel>();
    mine->data = file;
    // From here on present() offers viewing, editing and deletion instead of capture.
    mine->dataState = MediaDataState::image;
    return before;
}

void FormImageManager::handOver(const MediaMetaData& file,
                                const std::optional<RIRavaRodidirov::Bytes>& scribbledData) {
    const auto before = takeImage(file);
    if (!before) return;
    // Stored before the delegate is called, so that a delegate that looks at the manager finds the
    // new state.
    viewModel.mutateAs<ImageViewModel>()->scribbledData = scribbledData;
    if (auto owner = delegate.lock()) owner->upload(file, scribbledData, *before);
}

void FormImageManager::importUrl() {
    record("importUrl()");
    auto alert = std::make_shared<UIAlertController>(KQLocalizedString("form.photofield.choosefromurl"),
                                                     std::nullopt, UIKit::UIAlertControllerStyle::alert);
    std::weak_ptr<PickerDelegate> alive = m_pickerDelegate;
    alert->addTextField([alive](UIKit::UITextField& field) {
        field.setPlaceholder(KQLocalizedString("form.photofield.enterphotourl"));
        field.setKeyboardType(UIKit::UIKeyboardType::URL);
        auto bridge = alive.lock();
        if (!bridge) return;
        // This makes the field report its edits to PickerDelegate, which switches OK on and off.
        field.setDelegate(bridge);
        bridge->textField = std::static_pointer_cast<UIKit::UITextField>(field.shared_from_this());
    });
    // The handler keeps the field: the alert is gone by the time it runs.
    std::shared_ptr<UIKit::UITextField> field =
        alert->textFields().empty() ? nullptr : alert->textFields().front();
    auto ok = UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIAlertActionStyle::default_,
                                  [this, alive, field](UIAlertAction&) {
                                      // The manager, the image field or the delegate may be gone
                                      // by the time OK is tapped, and the link is then dropped.
                                      if (!alive.lock()) return;
                                      const auto* image = viewModel.as<ImageViewModel>();
                                      auto owner = delegate.lock();
                                      if (!image || !owner) return;
                                      owner->upload(field ? field->text() : std::string(), *image);
                                  });
    // The field starts empty and a link is required, so OK starts off and the first edit with more
    // than blanks turns it on.
    ok->setEnabled(false);
    m_pickerDelegate->okAction = ok;
    alert->addAction(ok);
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    presentScreen(alert);
}

void FormImageManager::showDeletePhotoAlert() {
    record("showDeletePhotoAlert()");
    confirmRemoval("form.photoremoval.conformation", "form.label.deletephoto");
}

void FormImageManager::showDeletePhotoUrlAlert() {
    record("showDeletePhotoUrlAlert()");
    confirmRemoval("form.photolinkremoval.conformation", "form.label.deletephotourl");
}

void FormImageManager::confirmRemoval(const char* titleKey, const char* actionKey) {
    // The view model is not changed here. The delegate gets the request to delete, with a copy of
    // the field, once the person confirms.
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image) return;
    // The confirmation removes the field it was opened for.
    std::weak_ptr<FormImageManagerDelegate> owner = delegate;
    showSheet(removalConfirmation(titleKey, actionKey, referenceView.lock() != nullptr,
                                  Base::weakCallback(owner, [copy = *image](FormImageManagerDelegate& alive) {
                                      alive.deleteImage(copy);
                                  })));
}

void FormImageManager::quickLook() {
    record("quickLook()");
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image || !image->data) return;
    // The empty delegate means that this preview gets no actions from the manager, unlike the one
    // from previewingController().
    auto look = FormQuickLookManager::make(*image->data, {});
    if (!look) return;
    look->viewController = viewController;
    look->downloadPermission = false;
    look->title = image->displayName();
    look->quickLook();
}

namespace {

bool imageLoaded(const ImageViewModel& image) {
    // The other states, empty, fetching and corrupted, offer no peek actions and no menu.
    return image.dataState == MediaDataState::image || image.dataState == MediaDataState::native;
}

// A stored picture the person may mark up: its edits open the editor.
bool imageMarkable(const ImageViewModel& image) {
    return !image.isUrl() && image.isAnnotateEnabled();
}

}  // namespace

std::shared_ptr<UIKit::UIViewController> FormImageManager::previewingController() {
    record("previewingController()");
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image || !image->data) return nullptr;
    // A copy, because the bytes may be dropped below and the field's own file has to keep them.
    MediaMetaData shown = *image->data;
    // A markable picture peeks with its marks: the preview is drawn with them.
    if (imageMarkable(*image)) shown.data.reset();
    // The delegate object is passed along so that the preview can get its actions from
    // previewActionItems().
    auto look = FormQuickLookManager::make(shown, m_pickerDelegate);
    if (!look) return nullptr;
    look->viewController = viewController;
    look->downloadPermission = false;
    look->title = image->displayName();
    return look->quickLookController();
}

std::vector<std::shared_ptr<UIKit::UIAction>> FormImageManager::previewActionItems() const {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image || !imageLoaded(*image)) return {};
    std::weak_ptr<const void> alive = lifetime();
    // The method is const for its callers, while the steps it offers change the manager; they run
    // later, on a tap, and after the test of `alive`.
    auto* self = const_cast<FormImageManager*>(this);
    auto action = [self, alive](const char* key, void (FormImageManager::*step)()) {
        return UIKit::UIAction::make(KQLocalizedString(key), nullptr, {},
                                     UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
                                     [self, alive, step](UIKit::UIAction&) {
                                         if (alive.lock()) (self->*step)();
                                     });
    };
    auto first = imageMarkable(*image) ? action("form.label.editphoto", &FormImageManager::annotate)
                                       : action("form.label.viewphoto", &FormImageManager::quickLook);
    return {first, action("form.label.deletephoto", &FormImageManager::showDeletePhotoAlert)};
}

std::shared_ptr<UIKit::UIMenu> FormImageManager::menu() {
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image || !imageLoaded(*image)) return nullptr;
    std::weak_ptr<const void> alive = lifetime();
    std::vector<UIKit::UIMenuElement> children;
    // Editing is left out of the menu for a link or a field without annotation, while deletion is
    // offered for any loaded picture.
    if (imageMarkable(*image))
        children.push_back(UIKit::UIAction::make(
            KQLocalizedString("form.label.editphoto"), UIKit::UIImage::systemNamed("pencil"), {},
            UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
            [this, alive](UIKit::UIAction&) {
                if (alive.lock()) annotate();
            }));
    children.push_back(UIKit::UIAction::make(KQLocalizedString("form.label.deletephoto"),
                                             UIKit::UIImage::systemNamed("trash"), {},
                                             UIKit::UIMenuElementAttributes::destructive,
                                             UIKit::UIMenuElementState::off, [this, alive](UIKit::UIAction&) {
                                                 if (alive.lock()) showDeletePhotoAlert();
                                             }));
    return UIKit::UIMenu::make("", children);
}

void FormImageManager::commitController(const std::shared_ptr<UIKit::UIViewController>& controller) {
    record("commitController()");
    const auto* image = viewModel.as<ImageViewModel>();
    if (!image || !imageLoaded(*image) || !controller) return;
    // A markable picture opens in the editor and the peeked controller is dropped; otherwise that
    // same controller is presented in full.
    if (imageMarkable(*image)) return annotate();
    presentScreen(controller);
}

}  // namespace plexora
