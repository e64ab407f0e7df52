// The video field's manager: take or choose for an empty field, play and
// delete for a stored one, removal asks first, and a picked movie is copied
// into MPEG-4 off the main queue, held to 52,428,800 bytes, given its
// thumbnail and length, and handed to the field the picker was opened for.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Form/LiveForm/Managers/FormQuickLookManager.h"
#include "Form/LiveForm/Managers/ManagerSupport.h"
#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"
#include "Report/DetailView/FilePreview/PreviewItem.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "AVFoundation/AVAsset.h"
#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/URL.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImagePickerController.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIPopoverPresentationController.h"

#include <unistd.h>
#include <atomic>
#include <filesystem>

namespace plexora {

namespace {

// A folder of its own for each export, so two exports never share a file
// and a field's link name never steers where it is written.
std::string newVideoExportFolder() {
    static std::atomic<unsigned> counter{0};
    auto& files = Foundation::FileManager::defaultManager();
    // Process id plus a counter: process 812 gets "812-1" for its first export and "812-2" for the
    // next. The counter is atomic, so simultaneous calls still get different numbers.
    const auto path = (std::filesystem::path(files.cachesDirectory()) / "VideoExports" /
                       (std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                          .string();
    // Process ids are reused, so a folder left by an earlier run may carry the same name; it is
    // cleared before the new one is made.
    files.removeItem(path);
    // An empty path stands for failure, which picked() turns into an alert.
    if (!files.createDirectory(path, true)) return {};
    return path;
}

// Zero when the field sets no duration, the same value both picker paths use when there is no
// video field at all.
double videoMaximumDuration(const VideoViewModel& video) {
    return video.mediaDuration.value_or(0);
}

}  // namespace

// The picker's and the previews' side of the manager: the manager is no
// shared object, so this part of it is, and it lives exactly as long.
class FormVideoManager::PickerDelegate : public UIKit::UIImagePickerControllerDelegate,
                                         public PreviewDelegate {
public:
    explicit PickerDelegate(FormVideoManager& manager) : m_manager(manager) {}
    // Lets work that holds only a weak pointer to this object reach the manager after locking it.
    FormVideoManager& owner() const { return m_manager; }
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIKit::UIImagePickerController& picker,
                                                            const UIKit::ImagePickerInfo& info) override {
        m_manager.picked(picker, info);
    }
    void imagePickerControllerDidCancel(UIKit::UIImagePickerController& picker) override {
        // Cancelling only closes the picker; the manager is not told, and the field keeps its
        // value.
        picker.dismiss(true);
    }
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const override {
        return m_manager.previewActionItems();
    }

private:
    FormVideoManager& m_manager;
};

// One picked movie on its way: what it was picked for, and what the copy gave.
struct FormVideoManager::Export {
    explicit Export(VideoViewModel picked) : field(std::move(picked)) {}
    // A copy taken at the moment of picking, so the result goes to this field even if the manager
    // serves another one before the copy is done.
    VideoViewModel field;
    std::string source;
    // Belongs to this job alone and is deleted on the main queue after the outcome was handled,
    // whatever it was.
    std::string folder;
    // Weak, so a running export does not keep the manager's delegate alive after the form is
    // closed.
    std::weak_ptr<PickerDelegate> manager;

    // The fields from here on are filled on the background queue and read afterwards on the main
    // queue. The main-queue block is queued only when convert() has returned, so the two never
    // overlap and no lock is needed.
    bool failed = false;
    bool tooLarge = false;
    std::optional<RIRavaRodidirov::Bytes> data;
    std::optional<RIRavaRodidirov::Bytes> preview;
    // Empty when the duration could not be read or turned into minutes and seconds.
    std::optional<RecordLimit> length;
};

// The manager holds this object for its whole life; permission answers, exports and menu actions
// test a weak pointer to it before they touch the manager.
FormVideoManager::FormVideoManager() : m_pickerDelegate(std::make_shared<PickerDelegate>(*this)) {}
FormVideoManager::~FormVideoManager() = default;

FormViewMode FormVideoManager::viewMode() const {
    auto owner = delegate.lock();
    return owner ? owner->viewMode() : FormViewMode::compact;
}

std::optional<std::string> FormVideoManager::toolTip() const {
    return sheetTitle(viewModel, viewMode());
}

const std::shared_ptr<UIKit::UIImagePickerController>& FormVideoManager::picker() {
    // Made on first use and then shared by camera and library. Whatever differs between the two
    // (source, presentation style, maximum duration) must therefore be set again at each opening,
    // or the previous use would show through.
    if (!m_picker) {
        m_picker = std::make_shared<UIKit::UIImagePickerController>();
        m_picker->setDelegate(m_pickerDelegate);
        // Limits the picker to moving pictures, so a still photo cannot be chosen for this field.
        m_picker->setMediaTypes({UIKit::kUTTypeMovie, UIKit::kUTTypeVideo});
        m_picker->setVideoQuality(UIKit::UIImagePickerControllerQualityType::medium);
        m_picker->setAllowsEditing(true);
    }
    return m_picker;
}

// Chooses the actions by data state. An empty field offers ways to get a movie, a native one play
// and delete, a corrupted one only delete; while fetching, or for an image, nothing is shown.
void FormVideoManager::present() {
    record("present()");
    const auto* video = viewModel.as<VideoViewModel>();
    if (!video) return;
    // Ties a title key to a member function, so each state adds its action in one line.
    auto option = [this](const char* key, void (FormVideoManager::*step)()) {
        return sheetOption(key, m_pickerDelegate, [this, step] { (this->*step)(); });
    };
    // UIKit needs an anchor view for an action sheet on an iPad; without a reference view the
    // choices appear as an alert instead.
    const auto style = referenceView.lock() ? UIKit::UIAlertControllerStyle::actionSheet
                                            : UIKit::UIAlertControllerStyle::alert;
    const auto title = toolTip();
    auto sheet = std::make_shared<UIKit::UIAlertController>(title, std::nullopt, style);
    switch (video->dataState) {
        case MediaDataState::empty:
            // With no gallery the camera is the only choice, so the sheet is skipped. It is still
            // shown when there is a title, because the sheet is what displays it.
            if (!video->showGallery && !title) return recordVideo();
            sheet->addAction(option("form.label.takevideo", &FormVideoManager::recordVideo));
            if (video->showGallery)
                sheet->addAction(option("form.label.choosevideo", &FormVideoManager::openVideos));
            break;
        case MediaDataState::native:
            sheet->addAction(option("form.label.playvideo", &FormVideoManager::quickLook));
            sheet->addAction(option("form.label.deletevideo", &FormVideoManager::showDeleteVideoAlert));
            break;
        case MediaDataState::corrupted:
            sheet->addAction(option("form.label.deletevideo", &FormVideoManager::showDeleteVideoAlert));
            break;
        case MediaDataState::fetching:
        case MediaDataState::image:
            return;
    }
    sheet->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel));
    showSheet(sheet);
}

void FormVideoManager::present(MediaInputType type) {
    record("present(input: " + std::to_string(int(type)) + ")");
    switch (type) {
        case MediaInputType::gallery:
            return openVideos();
        case MediaInputType::camera:
            return recordVideo();
        // Any other input type falls back to the sheet for the field's current state.
        default:
            return present();
    }
}

void FormVideoManager::present(MediaOutputType type) {
    record("present(output: " + std::to_string(int(type)) + ")");
    const auto* video = viewModel.as<VideoViewModel>();
    if (!video) return;
    switch (type) {
        case MediaOutputType::view:
            // A field without a value needs no test here; quickLook() stops by itself.
            if (video->dataState != MediaDataState::corrupted) quickLook();
            return;
        case MediaOutputType::delete_:
            return showDeleteVideoAlert();
        case MediaOutputType::edit:
            return present();
    }
}

void FormVideoManager::recordVideo() {
    record("recordVideo()");
    // The permission answer comes later, when the manager may be gone, so the callback checks this
    // weak pointer before it uses `this`.
    std::weak_ptr<PickerDelegate> alive = m_pickerDelegate;
    canOpenCamera(
        CaptureMediaType::video,
        [this, alive](bool granted) {
            // The order matters: the manager is known to exist before picker() or viewModel is
            // touched. The camera test guards setSourceType() below, which raises an exception in
            // UIKit for a source the device lacks.
            if (!granted || !alive.lock() || !UIKit::PlatformSettings::current().cameraAvailable) return;
            const auto& camera = picker();
            camera->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
            camera->setSourceType(UIKit::UIImagePickerControllerSourceType::camera);
            // Read when the answer arrives, not when permission was asked, so the limit is that of
            // the field the manager serves now.
            const auto* video = viewModel.as<VideoViewModel>();
            camera->setVideoMaximumDuration(video ? videoMaximumDuration(*video) : 0);
            presentScreen(camera);
        },
        viewController.lock().get());
}

void FormVideoManager::openVideos() {
    record("openVideos()");
    std::weak_ptr<PickerDelegate> alive = m_pickerDelegate;
    canOpenPhotos(
        [this, alive](bool granted) {
            // As in recordVideo(), nothing of the manager is used until the weak pointer has
            // locked.
            if (!granted || !alive.lock()) return;
            const auto& library = picker();
            // Has to come before popoverPresentationController() is asked for below, as UIKit
            // hands one out only for the popover style.
            library->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
            library->setPreferredContentSize({414, 440});
            library->setSourceType(UIKit::UIImagePickerControllerSourceType::photoLibrary);
            const auto* video = viewModel.as<VideoViewModel>();
            library->setVideoMaximumDuration(video ? videoMaximumDuration(*video) : 0);
            if (auto popover = library->popoverPresentationController()) {
                popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                                     UIKit::UIPopoverArrowDirection::down);
                // Without the tapped view the popover points at the form itself.
                auto anchor = referenceView.lock();
                if (!anchor)
                    if (auto screen = viewController.lock()) anchor = screen->view();
                // Source view and rectangle go together: the rectangle is in that view's own
                // coordinates, so its bounds make the arrow point at the whole view.
                if (anchor) {
                    popover->setSourceView(anchor);
                    popover->setSourceRect(anchor->bounds());
                }
            }
            presentScreen(library);
        },
        viewController.lock().get());
}

// Collects everything the export needs into one job, closes the picker and starts the copy from
// the completion. Each way out dismisses the picker.
void FormVideoManager::picked(UIKit::UIImagePickerController& picker,
                              const std::map<std::string, std::any>& info) {
    record("picked()");
    const auto* video = viewModel.as<VideoViewModel>();
    const auto found = info.find(UIKit::UIImagePickerControllerMediaURL);
    // The pointer form of any_cast gives null when the entry holds something other than a URL, so
    // a wrong type is treated like a missing entry.
    const auto* url = found == info.end() ? nullptr : std::any_cast<Foundation::URL>(&found->second);
    if (!video || !url) return picker.dismiss(true);
    auto job = std::make_shared<Export>(*video);
    job->source = url->path();
    job->manager = m_pickerDelegate;
    job->folder = newVideoExportFolder();
    // The alert waits for the dismissal to finish, because a screen cannot be presented while the
    // picker is still closing over it.
    if (job->folder.empty())
        return picker.dismiss(true, Base::weakCallback(job->manager, [](PickerDelegate& alive) {
                                  alive.owner().pickerFailed();
                              }));
    // The copy starts once the picker has gone, so its outcome (an alert)
    // has the form to show on.
    picker.dismiss(true, [job] {
        // The job is captured by shared pointer in each closure, which keeps it alive across both
        // queue changes. The manager is not captured, so the background part cannot touch it.
        Dispatch::DispatchQueue::global().async([job] {
            convert(job);
            Dispatch::DispatchQueue::main().async([job] {
                // When the manager has gone the result is dropped, but the folder below is still
                // deleted. That deletion must stay after exported(), and outside the test.
                if (auto alive = job->manager.lock()) alive->owner().exported(job);
                deleteData(job->folder);
            });
        });
    });
}

// Runs on the background queue and works only on the job; outcomes are recorded in its fields, and
// the alerts are left to exported() on the main queue.
void FormVideoManager::convert(std::shared_ptr<Export> job) {
    const auto destination = (std::filesystem::path(job->folder) /
                              (FormQuickLookManager::cacheFileName(job->field.linkName()) + ".mp4"))
                                 .string();
    if (!AVFoundation::exportMPEG4(job->source, destination)) {
        job->failed = true;
        return;
    }
    // The size is read before the bytes: a copy over the limit is never loaded.
    std::error_code error;
    const auto size = std::filesystem::file_size(destination, error);
    if (error) return;
    // The limit itself is allowed: a copy of 52,428,800 bytes goes on, one of 52,428,801 is marked
    // too large.
    if (std::int64_t(size) > kFileFieldSizeLimit) {
        job->tooLarge = true;
        return;
    }
    auto bytes = Foundation::FileManager::defaultManager().contents(destination);
    if (!bytes) return;
    job->data = bytes->vector();
    // The length is taken from the picked movie, while the stored bytes and the thumbnail come
    // from the copy.
    const auto seconds = AVFoundation::duration(job->source);
    job->length = seconds ? RecordLimit::fromDuration(*seconds) : std::nullopt;
    // The thumbnail is optional: without it the preview stays empty and the movie is still
    // uploaded.
    if (auto thumbnail = imageForVideo(destination)) job->preview = jpegPreview(*thumbnail);
}

// Back on the main queue, turns the job's outcome into an alert or an upload. The two flags are
// tested before the data, because both leave the data empty and would otherwise end without a
// message.
void FormVideoManager::exported(const std::shared_ptr<Export>& job) {
    if (job->failed) return pickerFailed();
    if (job->tooLarge) return showAlert(kFileFieldSizeLimit);
    if (!job->data) return;
    const auto extension = FileStringParser::fileExtension(job->source);
    if (!extension) return;
    // A movie whose length cannot be read is not stored with a made-up one.
    if (!job->length) return pickerFailed();
    auto owner = delegate.lock();
    if (!owner) return;
    const auto name = FileStringParser::fileName(job->source).value_or("");
    // Moves the bytes out of the job instead of copying up to 50 MB, so the job's data and preview
    // must not be read after this line.
    MediaMetaData file(name, *extension, std::move(job->data), std::move(job->preview),
                       mediaType(job->source));
    // The length goes out in seconds: 1 minute and 30 seconds become 1 * 60.0 + 30 = 90.0. The
    // field is the job's own copy, not the manager's current one.
    owner->upload(file, job->length->minutes * 60.0 + job->length->seconds, job->field);
}

// One message for three cases: no export folder, a failed copy, and a movie whose length cannot be
// read. It must run on the main queue, with the picker already dismissed.
void FormVideoManager::pickerFailed() {
    record("pickerFailed()");
    auto alert = std::make_shared<UIKit::UIAlertController>(std::nullopt,
                                                            KQLocalizedString("form.videofield.uploadfailed"),
                                                            UIKit::UIAlertControllerStyle::alert);
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.ok"), UIKit::UIAlertActionStyle::default_));
    presentScreen(alert);
}

// Called from convert() on the background queue, so it must not touch views or the manager's
// state.
std::shared_ptr<UIKit::UIImage> FormVideoManager::imageForVideo(const std::string& path) {
    return AVFoundation::thumbnail(path, 0.5);
}

void FormVideoManager::quickLook() {
    record("quickLook()");
    const auto* video = viewModel.as<VideoViewModel>();
    if (!video || !video->data) return;
    // Gives none when the value holds neither data nor preview data, and then nothing opens. No
    // preview delegate is passed, so this screen asks for no action items.
    auto look = FormQuickLookManager::make(*video->data, {});
    if (!look) return;
    look->viewController = viewController;
    look->downloadPermission = false;
    look->title = video->displayName();
    look->quickLook();
}

void FormVideoManager::showDeleteVideoAlert() {
    record("showDeleteVideoAlert()");
    const auto* video = viewModel.as<VideoViewModel>();
    if (!video) return;
    std::weak_ptr<FormVideoManagerDelegate> owner = delegate;
    showSheet(removalConfirmation(
        "form.videofield.removalconformation", "form.label.deletevideo", referenceView.lock() != nullptr,
        Base::weakCallback(owner,
                           [copy = *video](FormVideoManagerDelegate& alive) { alive.deleteVideo(copy); })));
}

// Returns the preview for the caller to show instead of presenting it. Passing the picker delegate
// lets the preview fetch its actions from previewActionItems().
std::shared_ptr<UIKit::UIViewController> FormVideoManager::previewingController() {
    record("previewingController()");
    const auto* video = viewModel.as<VideoViewModel>();
    if (!video || !video->data) return nullptr;
    auto look = FormQuickLookManager::make(*video->data, m_pickerDelegate);
    if (!look) return nullptr;
    look->viewController = viewController;
    look->downloadPermission = false;
    look->title = video->displayName();
    return look->quickLookController();
}

std::vector<std::shared_ptr<UIKit::UIAction>> FormVideoManager::previewActionItems() const {
    const auto* video = viewModel.as<VideoViewModel>();
    // Only a stored movie can be played, so the other states get no actions; a corrupted one is
    // deleted through present().
    if (!video || video->dataState != MediaDataState::native) return {};
    std::weak_ptr<const void> alive = m_pickerDelegate;
    auto* self = const_cast<FormVideoManager*>(this);
    auto action = [self, alive](const char* key, void (FormVideoManager::*step)()) {
        return UIKit::UIAction::make(KQLocalizedString(key), nullptr, {},
                                     UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
                                     [self, alive, step](UIKit::UIAction&) {
                                         // An action can outlive the manager, so the raw pointer
                                         // is followed only after the weak one locks.
                                         if (alive.lock()) (self->*step)();
                                     });
    };
    return {action("form.label.playvideo", &FormVideoManager::quickLook),
            action("form.label.deletevideo", &FormVideoManager::showDeleteVideoAlert)};
}

std::shared_ptr<UIKit::UIMenu> FormVideoManager::menu() {
    const auto* video = viewModel.as<VideoViewModel>();
    // Same condition as previewActionItems(), but the menu holds only the removal, which leads to
    // the confirmation and not straight to the deletion.
    if (!video || video->dataState != MediaDataState::native) return nullptr;
    std::weak_ptr<const void> alive = m_pickerDelegate;
    auto remove = UIKit::UIAction::make(KQLocalizedString("form.label.deletevideo"),
                                        UIKit::UIImage::systemNamed("trash"), {},
                                        UIKit::UIMenuElementAttributes::destructive,
                                        UIKit::UIMenuElementState::off, [this, alive](UIKit::UIAction&) {
                                            if (alive.lock()) showDeleteVideoAlert();
                                        });
    return UIKit::UIMenu::make("", {remove});
}

}  // namespace plexora
