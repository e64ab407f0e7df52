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
#include "Form/LiveForm/ViewModel/MediaDataState.h"

#include "Promise/Promise.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace RIRavaRodidirov {
class ComponentProtocol;
}
namespace UIKit {
class UIAlertController;
class UIBarButtonItem;
class UIContextMenuConfiguration;
class UIImagePickerController;
class UIView;
class UIViewController;
}  // namespace UIKit

namespace plexora {

class FormCellDelegate;
struct PaymentOutcome;

// The action asked for on a media field that holds a value, and on an AR
// field that holds a model.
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
    virtual std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuConfiguration();

protected:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

class FormSignatureManager : public FormFieldManager {
public:
    std::weak_ptr<FormSignatureManagerDelegate> delegate;
    virtual void quickLook();
    virtual void showDeleteSignatureAlert();
};

class FormAudioManager : public FormFieldManager {
public:
    std::weak_ptr<FormAudioManagerDelegate> delegate;
    using FormFieldManager::present;
    virtual void present(MediaOutputType type);
};

class FormVideoManager : public FormFieldManager {
public:
    std::weak_ptr<FormVideoManagerDelegate> delegate;
    virtual void openVideoLibrary();
    virtual void openRecorder();
    virtual void quickLook();
    virtual void showDeleteVideoAlert();
};

// The image field's manager: the field's action sheet by its state and
// input kind, the camera and the photo library after their permission
// checks, the picked photo normalised, compressed to 5,242,880 bytes (its
// library location kept in its GPS tags) and handed to the delegate, and
// the link, scribble and removal entries (FormImageManager.cpp).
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
    virtual void annotate();
    // Shows a preview screen over the form.
    virtual void presentPreview(const std::shared_ptr<UIKit::UIViewController>& controller);

    // The two pickers, made on first use and kept.
    const std::shared_ptr<UIKit::UIImagePickerController>& photoPicker();
    const std::shared_ptr<UIKit::UIImagePickerController>& cameraPicker();

private:
    class PickerDelegate;
    using PickerInfo = std::map<std::string, std::any>;
    void picked(UIKit::UIImagePickerController& picker, const PickerInfo& info);
    void pickCancelled(UIKit::UIImagePickerController& picker);
    void upload(RIRavaRodidirov::Bytes data, std::optional<RIRavaRodidirov::Bytes> preview, bool fromCamera,
                const PickerInfo& info, bool useJpgFormat);
    void handOver(const MediaMetaData& image, const std::optional<RIRavaRodidirov::Bytes>& scribbledData);
    // The sheet's title: the tool tip, in the compact view mode only.
    std::optional<std::string> toolTip() const;
    void showSheet(const std::shared_ptr<UIKit::UIAlertController>& sheet);
    void presentScreen(const std::shared_ptr<UIKit::UIViewController>& screen);

    std::shared_ptr<PickerDelegate> m_pickerDelegate;
    std::shared_ptr<UIKit::UIImagePickerController> m_photoPicker;
    std::shared_ptr<UIKit::UIImagePickerController> m_cameraPicker;
    // Where the picked photo was taken, between its pick and its hand-over.
    std::optional<std::pair<double, double>> m_assetLocation;
};

class FormFileUploadManager : public FormFieldManager {
public:
    std::weak_ptr<FormFileUploadManagerDelegate> delegate;
    virtual void showScanner();
    virtual void openPhotos();
    virtual void openFiles();
    virtual void quickLook();
    virtual void showRemoveFileAlert();
};

class FormContactsManager : public FormFieldManager {
public:
    std::weak_ptr<FormCellDelegate> delegate;
    virtual void openContactPicker();
};

class FormDocumentScanManager : public FormFieldManager {
public:
    enum class Type : unsigned char { text, pdf };
    std::weak_ptr<FormDocumentScanManagerDelegate> delegate;
    Type type = Type::text;
    virtual void presentScanner();
};

class FormARPickerManager : public FormFieldManager {
public:
    std::weak_ptr<FormARPickerManagerDelegate> delegate;
    virtual void editModel();
    virtual void showDeleteModelAlert();
};

// The hosted payment page after a submission.
class PaymentsManager {
public:
    PaymentsManager(std::string url, std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component,
                    std::weak_ptr<UIKit::UIViewController> router);
    virtual ~PaymentsManager();
    std::string url;
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component;
    std::weak_ptr<UIKit::UIViewController> router;
    std::shared_ptr<UIKit::UIViewController> paymentController;
    // Shows the page and settles the resolver when the page is done.
    virtual void pay(Promises::Resolver<PaymentOutcome> resolver);
};

}  // namespace plexora
