#pragma once
// The field input managers a form router owns, one per kind of input, each
// made on first use and pointed at a field before every use; the drafts
// list's manager; and the payment page's. Their pickers, capture screens,
// previews and confirmations belong to the media, contacts, AR, drafts and
// payment modules: until those modules fill these classes in, each entry
// only records what it was asked (`calls`), so a router's work can be read
// back, and reports what a device without that input would.

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Managers/FormManagerDelegates.h"
#include "Form/LiveForm/Managers/FormMediaFunctions.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/MediaDataState.h"
#include "UIKit/Forward.h"

#include "Foundation/Forward.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/Forward.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Contacts {
struct CNContact;
}
namespace ImageCrop {
class ImageCropViewControllerDelegate;
}
namespace UIKit {
enum class UIImagePickerControllerSourceType;
}  // namespace UIKit

namespace plexora {

class FormCellDelegate;
class ImageAnnotationCallBackDelegate;
class ImageAnnotationControllerDelegate;
class ScribblerControllerDelegate;
struct PaymentOutcome;

// The action asked for on a media field that holds a value (a tap on it
// asks for view, its remove button for delete), and on an AR field that
// holds a model.
enum class MediaOutputType : unsigned char { view, delete_, edit };
enum class AROutputType : unsigned char { edit, delete_ };

// An image's annotation as the engine downloaded it.
using FormImageAnnotation = FormDataSource::AnnotationHelper;

// What every manager keeps of the field it last served.
class FormFieldManager {
public:
    virtual ~FormFieldManager();

    FieldViewModel viewModel;
    std::weak_ptr<UIKit::UIView> referenceView;
    std::weak_ptr<UIKit::UIViewController> viewController;
    // What the manager was asked, in order (the stand-in's record).
    std::vector<std::string> calls;

    virtual void present();
    // The peek preview of the field's value; none without one.
    virtual std::shared_ptr<UIKit::UIViewController> previewingController();
    // The actions of the value's context menu; none by default.
    virtual std::shared_ptr<UIKit::UIMenu> menu();
    // A media field's long-press menu: none without a stored file; else the
    // preview (its navigation bar hidden) and menu() as they are when shown.
    virtual std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuConfiguration();

    // The size alert of a file over the limit ("The file exceeds 50 MB"),
    // shown later on the main queue.
    void showAlert(std::int64_t forSizeInBytes);

protected:
    void record(std::string call) { calls.push_back(std::move(call)); }
    // Lives exactly as long as the manager, for callbacks that must not
    // outlive it.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }
    // Shows a screen over the form (full screen unless it is a popover or a
    // form sheet) once the form's editing has ended; nothing once the form
    // is gone.
    void presentScreen(const std::shared_ptr<UIKit::UIViewController>& screen);
    // A sheet or confirmation, a popover on the reference view on tablets.
    void showSheet(const std::shared_ptr<UIKit::UIAlertController>& sheet);

private:
    std::shared_ptr<const void> m_lifetime = std::make_shared<char>(0);
};

// The whole-unit size text of the size alert: 52,428,800 → "50 MB".
std::string intSizeString(std::int64_t bytes);

// The signature field's manager: the signature screen for an empty field,
// the view and delete sheet for a drawn one, the removal confirmation, and
// the drawing handed over as a PNG with its JPEG preview
// (FormSignatureManager.cpp).
class FormSignatureManager : public FormFieldManager {
public:
    FormSignatureManager();
    ~FormSignatureManager() override;

    std::weak_ptr<FormSignatureManagerDelegate> delegate;
    void present() override;
    virtual void present(MediaOutputType type);
    virtual void sign();
    virtual void quickLook();
    virtual void showDeleteSignatureAlert();
    // The stored signature's preview and the actions under it (view,
    // delete), for a drawn signature only.
    std::shared_ptr<UIKit::UIViewController> previewingController() override;
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;
    // The context menu's one action (delete), for a drawn signature only.
    std::shared_ptr<UIKit::UIMenu> menu() override;
    // The delegate's view mode; compact without one.
    FormViewMode viewMode() const;
    // What the signature screen hands back, with the user info it was
    // opened with: nothing is stored without a drawing or a delegate.
    void signatureControllerDidDismiss(
        const std::shared_ptr<UIKit::UIImage>& image,
        const std::optional<std::unordered_map<std::string, std::any>>& userInfo);

private:
    class ScreenDelegate;
    std::optional<std::string> toolTip() const;

    std::shared_ptr<ScreenDelegate> m_screenDelegate;
};

// The audio field's manager: the start sheet of an empty field (or the
// recorder at once in the regular view mode), play, record again and remove
// for a stored recording, the removal confirmation, and a finished take
// (at most 52,428,800 bytes) handed to the field the recorder was opened
// for; a take recorded again replaces the old one only once it arrives
// (FormAudioManager.cpp).
class FormAudioManager : public FormFieldManager {
public:
    FormAudioManager();
    ~FormAudioManager() override;

    std::weak_ptr<FormAudioManagerDelegate> delegate;
    void present() override;
    virtual void present(MediaOutputType type);
    virtual void showRecordAgainAlert();
    virtual void showRemoveRecordingAlert();
    virtual void quickLook();
    std::shared_ptr<UIKit::UIViewController> previewingController() override;
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;
    // Record again and remove, for a stored recording only.
    std::shared_ptr<UIKit::UIMenu> menu() override;
    FormViewMode viewMode() const;

private:
    class ScreenDelegate;
    class Recording;
    // The permission check, then the recorder for the field as it is now.
    void startRecording(bool replacing);
    std::optional<std::string> toolTip() const;

    std::shared_ptr<ScreenDelegate> m_screenDelegate;
    std::shared_ptr<Recording> m_recording;
};

// The video field's manager: take or choose for an empty field, play and
// delete for a stored video, the removal confirmation, and a picked movie
// copied into MPEG-4 in a folder of its own, held to 52,428,800 bytes,
// given a JPEG thumbnail and its length, and handed to the field the
// picker was opened for (FormVideoManager.cpp).
class FormVideoManager : public FormFieldManager {
public:
    FormVideoManager();
    ~FormVideoManager() override;

    std::weak_ptr<FormVideoManagerDelegate> delegate;
    void present() override;
    virtual void present(MediaInputType type);
    virtual void present(MediaOutputType type);
    // The permission check, then the camera or the library.
    virtual void recordVideo();
    virtual void openVideos();
    virtual void quickLook();
    virtual void showDeleteVideoAlert();
    std::shared_ptr<UIKit::UIViewController> previewingController() override;
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;
    // Delete, for a stored video only.
    std::shared_ptr<UIKit::UIMenu> menu() override;
    FormViewMode viewMode() const;
    const std::shared_ptr<UIKit::UIImagePickerController>& picker();

    // A video's picture half a second in, turned the way it is shown; none
    // for a file without a decodable picture.
    static std::shared_ptr<UIKit::UIImage> imageForVideo(const std::string& path);

private:
    class PickerDelegate;
    struct Export;
    void picked(UIKit::UIImagePickerController& picker, const std::map<std::string, std::any>& info);
    // Runs off the main queue: the copy, its size and its name.
    static void convert(std::shared_ptr<Export> job);
    void exported(const std::shared_ptr<Export>& job);
    void pickerFailed();
    std::optional<std::string> toolTip() const;

    std::shared_ptr<PickerDelegate> m_pickerDelegate;
    std::shared_ptr<UIKit::UIImagePickerController> m_picker;
};

// The image field's manager: the field's action sheet by its state and
// input kind, the camera (with its shutter, countdowns and turn button laid
// over the picker) and the photo library after their permission checks,
// the picked photo normalised, turned, cropped to the field's ratio,
// compressed to 5,242,880 bytes (its library location kept in its GPS tags)
// and handed to the delegate, the annotation editor and the scribbler with
// their results, and the link and removal entries (FormImageManager.cpp,
// FormImageManager+Camera.cpp, FormImageManager+Editing.cpp).
class FormImageManager : public FormFieldManager {
public:
    FormImageManager();
    ~FormImageManager() override;

    std::weak_ptr<FormImageManagerDelegate> delegate;
    void present() override;
    virtual void present(MediaInputType type);
    virtual void present(MediaOutputType type);
    // The permission check, then the camera (or the capture given up).
    virtual void openCamera();
    // The camera step once access is answered: the camera picker when
    // granted and the device has a camera, else the capture is given up.
    virtual void cameraAccessAnswered(bool granted);
    // The permission check, then the photo library.
    virtual void openPhotos();
    virtual void importUrl();
    virtual void showScribbler();
    virtual void showDeletePhotoAlert();
    virtual void showDeletePhotoUrlAlert();
    virtual void quickLook();
    virtual void reload(const FormImageAnnotation& annotation);
    // The annotation editor on the field's own picture.
    virtual void annotate();
    // The peek of a stored image: its file, or for an image the person may
    // mark up, its preview (the picture with the marks drawn in).
    std::shared_ptr<UIKit::UIViewController> previewingController() override;
    // Under a peek: view (edit where marks are allowed) and delete; none
    // until the image is loaded.
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;
    // Edit (where marks are allowed) and delete; none until loaded.
    std::shared_ptr<UIKit::UIMenu> menu() override;
    // A committed peek: the previewed screen shown full screen, or for an
    // image the person may mark up, the annotation editor instead.
    virtual void commitController(const std::shared_ptr<UIKit::UIViewController>& controller);

    // The two pickers, made on first use and kept.
    const std::shared_ptr<UIKit::UIImagePickerController>& photoPicker();
    const std::shared_ptr<UIKit::UIImagePickerController>& cameraPicker();

    // --- Editing results
    // The annotation editor's save: the rendering with the marks, the
    // picture they were drawn on, and the marks.
    void annotatedImage(const std::shared_ptr<UIKit::UIImage>& rendered,
                        const std::shared_ptr<UIKit::UIImage>& picture,
                        const std::optional<RIRavaRodidirov::JSONDictionary>& annotation);
    // Every mark taken away: the field's own file, without marks.
    void annotationRemoved();
    // The editor opened before the field's file arrived asks for it.
    void downloadAnnotationInfo();
    void completedAnnotating();
    // A new file for the field with its marks (none removes them).
    void reset(const MediaMetaData& image, const std::optional<RIRavaRodidirov::JSONDictionary>& annotation);
    // The scribbler's done: the drawing and its strokes' data.
    void scribbled(const std::shared_ptr<UIKit::UIImage>& drawing,
                   const RIRavaRodidirov::Bytes& scribbledData);
    void scribblerControllerDidDismiss();

    // --- The camera overlay
    static constexpr const char* imageViewClassName = "PLImageView";
    virtual void cameraButtonTapped(UIKit::UIControl& sender);
    virtual void captureTimerTriggered(Foundation::Timer& timer);
    virtual void captured();
    virtual void previewTimerTriggered(Foundation::Timer& timer);
    virtual void rotateButtonTapped(UIKit::UIControl& sender);
    virtual void retake();
    virtual void resetCustomisables();
    // The countdown strip: `limit` down to 1, `time` bright, three spaces apart.
    virtual void setTimerLabelTime(int time, int limit);
    int captureTime() const { return m_captureTime; }
    int previewTime() const { return m_previewTime; }
    int noOfRotations() const { return m_noOfRotations; }
    // The overlay's views, made on first use.
    const std::shared_ptr<UIKit::UIButton>& cameraButton();
    const std::shared_ptr<UIKit::UILabel>& captureTimerLabel();
    const std::shared_ptr<UIKit::UIButton>& rotateButton();
    const std::shared_ptr<UIKit::UILabel>& previewTimerLabel();
    const std::shared_ptr<UIKit::UIView>& timerBackground();
    const std::shared_ptr<UIKit::UILabel>& timerLabel();
    // The picker's image view showing the captured photo; none when the
    // picker shows none.
    std::shared_ptr<UIKit::UIImageView> getImagePickerImageView();
    static std::vector<std::shared_ptr<UIKit::UIImageView>> getAllImageViewsInsideImageViewController(
        const UIKit::UIView& sourceView);
    // The photo the picker is showing; none when it shows none.
    std::shared_ptr<UIKit::UIImage> extractImage();

private:
    class PickerDelegate;
    struct Overlay;
    static std::shared_ptr<PickerDelegate> makePickerDelegate(FormImageManager& manager);
    // The editing screens' delegate: the picker delegate, as each screen sees it.
    std::shared_ptr<ImageCrop::ImageCropViewControllerDelegate> cropScreenDelegate() const;
    std::shared_ptr<ImageAnnotationControllerDelegate> annotationEditorDelegate() const;
    std::shared_ptr<ScribblerControllerDelegate> scribblerDelegate() const;
    using PickerInfo = std::map<std::string, std::any>;
    void picked(UIKit::UIImagePickerController& picker, const PickerInfo& info);
    void pickCancelled(UIKit::UIImagePickerController& picker);
    void upload(RIRavaRodidirov::Bytes data, std::optional<RIRavaRodidirov::Bytes> preview, bool fromCamera,
                const PickerInfo& info, bool useJpgFormat);
    void handOver(const MediaMetaData& image, const std::optional<RIRavaRodidirov::Bytes>& scribbledData);
    // The field takes the file as its image; the field as it was before,
    // none for a field that is no image.
    std::optional<ImageViewModel> takeImage(const MediaMetaData& image);
    // The capture's screen goes; then the picture opens to be marked when the
    // field asks for marks, or else the owner hears the capture is complete.
    void finishCapture(UIKit::UIViewController& screen, const ImageViewModel& field,
                       const std::shared_ptr<UIKit::UIImage>& picture);
    // The sheet's title: the tool tip, in the compact view mode only.
    std::optional<std::string> toolTip() const;
    void confirmRemoval(const char* titleKey, const char* actionKey);

    // Editing.
    void crop(const std::shared_ptr<UIKit::UIImage>& picture);
    void cropDone(UIKit::UIViewController& screen, const std::shared_ptr<UIKit::UIImage>& cropped);
    void cropCancelled(UIKit::UIViewController& screen);
    void annotate(std::shared_ptr<UIKit::UIImage> picture);

    // Camera overlay steps.
    Overlay& overlayViews();
    void stopCountdowns();
    void addCameraObservers();
    void removeCameraObservers();
    void configureCameraViews();
    void configureCaptureTimerViews();
    void configurePreviewTimerViews();
    void configureTimerViews();
    void configureRotateButtonView();
    // Whether the countdowns show in the banner (regular) or on the picture.
    bool regularLayout() const;
    // The preview countdown asked for: both flags and at least a second.
    bool previewCountdownAsked() const;

    std::shared_ptr<PickerDelegate> m_pickerDelegate;
    std::shared_ptr<UIKit::UIImagePickerController> m_photoPicker;
    std::shared_ptr<UIKit::UIImagePickerController> m_cameraPicker;
    // Where the picked photo was taken and where it came from, between its
    // pick and its hand-over (or the crop screen's end).
    std::optional<std::pair<double, double>> m_assetLocation;
    std::optional<UIKit::UIImagePickerControllerSourceType> m_assetSourceType;
    // An annotation editor waiting for the field's picture.
    std::weak_ptr<ImageAnnotationCallBackDelegate> m_imageAnnotationCallBack;
    std::unique_ptr<Overlay> m_overlay;
    int m_captureTime = 3;
    int m_previewTime = 0;
    int m_noOfRotations = 0;
};

// The document camera for a field: the scanned pages become text, read one
// page after another on "TextRecognitionQueue" under the form's loader, or
// one PDF of pages of at most 2,097,152 bytes each; either goes to the
// delegate with the field the camera was used for. The loader goes away
// however the reading ends (FormDocumentScanManager.cpp).
class FormDocumentScanManager : public FormFieldManager {
public:
    enum class Type : unsigned char { text, pdf };
    FormDocumentScanManager();
    ~FormDocumentScanManager() override;

    std::weak_ptr<FormDocumentScanManagerDelegate> delegate;
    Type type = Type::text;
    // Shows the document camera.
    virtual void scan();

private:
    class CameraDelegate;
    struct Reader;
    struct Run;
    void finished(UIKit::UIViewController& camera, std::vector<std::shared_ptr<UIKit::UIImage>> pages);
    static void recognizeText(std::weak_ptr<Reader> reader, std::shared_ptr<Run> run);
    static void endRun(const std::shared_ptr<Run>& run, std::optional<std::string> text);
    void generatePdf(const std::vector<std::shared_ptr<UIKit::UIImage>>& pages, const FieldViewModel& field);

    std::shared_ptr<CameraDelegate> m_cameraDelegate;
    // The recognition queue and its one request, shared with the pages in
    // flight so that they end quietly once the manager is gone.
    std::shared_ptr<Reader> m_reader;
};

// The file field's manager: the options sheet by the field's state, the
// photo library, the document picker and the scanner, each file checked
// against 52,428,800 bytes before it is read, pictures compressed to that
// limit, and the removal confirmation (FormFileUploadManager.cpp).
class FormFileUploadManager : public FormFieldManager {
public:
    FormFileUploadManager();
    ~FormFileUploadManager() override;

    std::weak_ptr<FormFileUploadManagerDelegate> delegate;
    void present() override;
    virtual void present(MediaInputType type);
    virtual void present(MediaOutputType type);
    virtual void showScanner();
    virtual void openPhotos();
    virtual void openFiles();
    virtual void quickLook();
    virtual void showRemoveFileAlert();
    // The stored file's preview (download allowed) with view and delete
    // under it; none without a stored file.
    std::shared_ptr<UIKit::UIViewController> previewingController() override;
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;
    // Delete, for a stored file only (not a corrupted one).
    std::shared_ptr<UIKit::UIMenu> menu() override;
    // A picked document's file (none: nothing was picked).
    void pickDocument(const std::optional<std::string>& path);

    // A scanned PDF, held to 52,428,800 bytes, named after the field.
    void scanned(const RIRavaRodidirov::Bytes& pdf);

private:
    class PickerDelegate;
    void picked(UIKit::UIImagePickerController& picker, const std::map<std::string, std::any>& info);
    std::optional<std::string> toolTip() const;

    std::shared_ptr<PickerDelegate> m_pickerDelegate;
    std::shared_ptr<UIKit::UIImagePickerController> m_imagePicker;
    std::shared_ptr<UIKit::UIDocumentPickerViewController> m_documentPicker;
    std::unique_ptr<FormDocumentScanManager> m_documentScanManager;
};

// A name, address, phone or e-mail field filled from the address book:
// after the contacts permission, the contact picker showing the field's
// kind of detail and offering only contacts that have it; the chosen
// contact's first such detail goes to the cell delegate as a drop would
// (FormContactsManager.cpp).
class FormContactsManager : public FormFieldManager {
public:
    FormContactsManager();
    ~FormContactsManager() override;

    std::weak_ptr<FormCellDelegate> delegate;
    void present() override;
    // The picker's answer, for the field the manager serves then.
    void contactPickerDidSelect(const Contacts::CNContact& contact);

    struct ParsedPhoneNumber {
        std::optional<RIRavaRodidirov::Choice> callingCode;
        std::string phoneNumber;
    };
    // A contact's number split for a phone field: a calling code the number
    // carries is taken out (and returned); without one, the code the field
    // already shows is taken out of the number's normal form; otherwise the
    // number without hyphens. For any other field, the number without
    // hyphens. Keeps no state (FormContactsManager.cpp).
    static ParsedPhoneNumber parse(const std::string& phoneNumber, const FieldViewModel& viewModel);
    // The contact's first number without blanks or line breaks, split for
    // the field; none when it has no number or only blanks.
    static std::optional<ParsedPhoneNumber> firstPhoneNumber(const Contacts::CNContact& contact,
                                                             const FieldViewModel& viewModel);

private:
    class PickerDelegate;
    void presentPicker(const FieldViewModel& field);

    std::shared_ptr<PickerDelegate> m_pickerDelegate;
};

// The AR field's manager: the model library for an empty field, edit and
// remove for a chosen model, the removal confirmation, the context menu and
// peek actions, and the viewer's and library's requests handed to the
// delegate, each for the field the screen was opened for
// (FormARPickerManager.cpp).
class FormARPickerManager : public FormFieldManager {
public:
    FormARPickerManager();
    ~FormARPickerManager() override;

    std::weak_ptr<FormARPickerManagerDelegate> delegate;
    void present() override;
    virtual void present(AROutputType type);
    // The viewer on the field's model, or the limitation banner.
    virtual void editModel();
    virtual void showDeleteModelAlert();
    // Remove, for a field with a model.
    std::shared_ptr<UIKit::UIMenu> menu() override;
    // The menu with the viewer as its preview, for a field with a model.
    std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuConfiguration() override;
    // Edit and remove under a peek, for a field with a model.
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const;
    FormViewMode viewMode() const;

private:
    class ScreenDelegate;
    std::optional<std::string> toolTip() const;
    // The viewer for the field as it is now; none without a model or on a
    // system before 11.3.
    std::shared_ptr<UIKit::UIViewController> arViewer();

    std::shared_ptr<ScreenDelegate> m_screenDelegate;
};

}  // namespace plexora
