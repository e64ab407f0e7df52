// The audio field's manager: an empty field starts a recording (after a
// sheet in the compact view mode), a stored one offers play, record again
// and remove, removal asks first, and a finished take goes to the field the
// recorder was opened for, refused above 52,428,800 bytes.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/Managers/FormQuickLookManager.h"
#include "Form/LiveForm/Managers/ManagerSupport.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/MediaCapture/AudioRecorderController.h"
#include "Parent/ParentNavigationController.h"
#include "Report/DetailView/FilePreview/PreviewItem.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIMenu.h"

namespace plexora {

// The sheets' and previews' side of the manager: the manager is no shared
// object, so this part of it is, and it lives exactly as long.
class FormAudioManager::ScreenDelegate : public PreviewDelegate {
public:
    // Holds the manager by plain reference, while the manager owns this object. Callbacks
    // elsewhere in the class keep a weak pointer to it and test that before touching the manager,
    // so it doubles as the sign that the manager is still there.
    explicit ScreenDelegate(FormAudioManager& manager) : m_manager(manager) {}
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const override {
        return m_manager.previewActionItems();
    }

private:
    FormAudioManager& m_manager;
};

// One opening of the recorder: the field as it was then, so the take goes
// to it even when the manager has served another field since.
class FormAudioManager::Recording : public AudioRecorderDelegate {
public:
    // The field is taken by value and moved in, so a later change of the manager's viewModel does
    // not alter where this take goes.
    Recording(FormAudioManager& manager, AudioViewModel field)
        : m_manager(manager), m_field(std::move(field)) {}
    FormViewMode viewMode() const override { return m_manager.viewMode(); }
    void audioController(AudioRecorderController&, const RecordLimit& duration,
                         const RIRavaRodidirov::Bytes& audio) override {
        m_manager.record("audioController(duration: " + std::to_string(duration.minutes) + ":" +
                         std::to_string(duration.seconds) + ")");
        // The limit itself still passes: a take of exactly 52,428,800 bytes is uploaded, one byte
        // more shows the alert and leaves the stored recording as it was.
        if (std::int64_t(audio.size()) > kFileFieldSizeLimit) {
            m_manager.showAlert(kFileFieldSizeLimit);
            return;
        }
        // Locked at delivery and not when the recorder opened, because the form may have closed in
        // between; without a delegate the take goes nowhere.
        auto owner = m_manager.delegate.lock();
        if (!owner) return;
        // The new take replaces the stored one: nothing is removed before it exists.
        MediaMetaData file(m_field.linkName(), "m4a", audio, std::nullopt, MediaMetaData::MediaType::audio);
        // The length goes up in seconds as a floating-point number: a RecordLimit of 2 minutes and
        // 5 seconds becomes 125.0.
        owner->upload(file, duration.minutes * 60.0 + duration.seconds, m_field);
    }
    // A take that cannot be read changes nothing: no upload starts and the field keeps what it
    // had.
    void audioControllerDidFailToReadRecording(AudioRecorderController&) override {}

private:
    FormAudioManager& m_manager;
    AudioViewModel m_field;
};

// The delegate is handed a manager still under construction, which works because its constructor
// stores the reference and calls nothing on it.
FormAudioManager::FormAudioManager() : m_screenDelegate(std::make_shared<ScreenDelegate>(*this)) {}
FormAudioManager::~FormAudioManager() = default;

// Without a delegate the answer is compact, so an empty field then gets the sheet and does not go
// straight to the recorder.
FormViewMode FormAudioManager::viewMode() const {
    auto owner = delegate.lock();
    return owner ? owner->viewMode() : FormViewMode::compact;
}

std::optional<std::string> FormAudioManager::toolTip() const {
    return sheetTitle(viewModel, viewMode());
}

// Builds one sheet from the field's data state. Each option leads to another method of the
// manager, and nothing happens when the current field is not an audio field.
void FormAudioManager::present() {
    record("present()");
    const auto* audio = viewModel.as<AudioViewModel>();
    if (!audio) return;
    auto option = [this](const char* key, std::function<void()> step) {
        return sheetOption(key, m_screenDelegate, std::move(step));
    };
    // An action sheet needs a view to point at on iPad, so a reference view that is unset or
    // already gone turns the sheet into a centred alert.
    const auto style = referenceView.lock() ? UIKit::UIAlertControllerStyle::actionSheet
                                            : UIKit::UIAlertControllerStyle::alert;
    auto sheet = std::make_shared<UIKit::UIAlertController>(toolTip(), std::nullopt, style);
    switch (audio->dataState) {
        case MediaDataState::empty:
            // Regular mode skips the question: the recorder opens at once and the sheet built
            // above is dropped without being shown.
            if (viewMode() == FormViewMode::regular) return startRecording(false);
            sheet->addAction(option("form.label.startrecording", [this] { startRecording(false); }));
            break;
        // In these two states nothing is offered, and returning here also avoids showing a sheet
        // with Cancel alone.
        case MediaDataState::fetching:
        case MediaDataState::image:
            return;
        // A playable take falls through to the options of a corrupted one. So native shows play,
        // record again, remove and Cancel, while corrupted shows the last three.
        case MediaDataState::native:
            sheet->addAction(option("form.label.playrecording", [this] { quickLook(); }));
            [[fallthrough]];
        case MediaDataState::corrupted:
            sheet->addAction(option("form.label.recordagain", [this] { showRecordAgainAlert(); }));
            sheet->addAction(option("form.label.removerecording", [this] { showRemoveRecordingAlert(); }));
            break;
    }
    sheet->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel));
    showSheet(sheet);
}

// Serves a caller that has already chosen what to do, so unlike present() it asks about the data
// state just for viewing.
void FormAudioManager::present(MediaOutputType type) {
    record("present(output: " + std::to_string(int(type)) + ")");
    const auto* audio = viewModel.as<AudioViewModel>();
    if (!audio) return;
    switch (type) {
        case MediaOutputType::view:
            // Both tests matter: a corrupted field may still carry data, and a field in another
            // state may have none yet.
            if (audio->dataState != MediaDataState::corrupted && audio->data) quickLook();
            return;
        case MediaOutputType::delete_:
            return showRemoveRecordingAlert();
        // Offers the same two changes as the sheet for a corrupted field, whatever the data state
        // is; playing has its own output type.
        case MediaOutputType::edit: {
            auto sheet = std::make_shared<UIKit::UIAlertController>(
                toolTip(), std::nullopt,
                referenceView.lock() ? UIKit::UIAlertControllerStyle::actionSheet
                                     : UIKit::UIAlertControllerStyle::alert);
            sheet->addAction(
                sheetOption("form.label.recordagain", m_screenDelegate, [this] { showRecordAgainAlert(); }));
            sheet->addAction(sheetOption("form.label.removerecording", m_screenDelegate,
                                         [this] { showRemoveRecordingAlert(); }));
            sheet->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"),
                                                        UIKit::UIAlertActionStyle::cancel));
            return showSheet(sheet);
        }
    }
}

// The flag changes nothing but the recorded step's name. Replacing a take works like a first
// recording, since the stored one is replaced by the upload.
void FormAudioManager::startRecording(bool replacing) {
    record(replacing ? "record(again)" : "record()");
    const auto* audio = viewModel.as<AudioViewModel>();
    if (!audio) return;
    // Copied before permission is asked, because the answer may come later, when viewModel could
    // already hold another field and the pointer above would no longer be good.
    const AudioViewModel field = *audio;
    std::weak_ptr<ScreenDelegate> alive = m_screenDelegate;
    canOpenRecorder(
        [this, alive, field](bool granted) {
            // The lock must succeed before anything below uses this, as the answer can arrive
            // after the manager is gone.
            if (!granted || !alive.lock()) return;
            // The field's limit is in whole seconds and is split for the recorder: 150 becomes 2
            // minutes and 30 seconds. A field without a limit gives 0 and 0.
            const int limit = field.mediaDuration.value_or(0);
            // The manager keeps the recorder's delegate in this member, so it outlasts this
            // callback. Opening the recorder again puts a new Recording, with its own field, in
            // its place.
            m_recording = std::make_shared<Recording>(*this, field);
            auto screen = UIKit::UIViewController::make<AudioRecorderController>(
                RecordLimit{limit / 60, limit % 60}, m_recording);
            screen->setTitle(field.displayName());
            screen->toolTip = field.toolTip();
            screen->toolTipDuration = 3.0;
            auto navigation = UIKit::UIViewController::make<ParentNavigationController>(screen);
            navigation->setModalPresentationStyle(isPadIdiom() ? UIKit::UIModalPresentationStyle::formSheet
                                                               : UIKit::UIModalPresentationStyle::fullScreen);
            // Blocks the swipe that would dismiss the form sheet, so a stray gesture cannot throw
            // away a take in progress.
            navigation->setModalInPresentation(true);
            // This size counts for the form sheet on iPad; a full-screen presentation fills the
            // screen regardless.
            navigation->setPreferredContentSize({630, 790});
            presentScreen(navigation);
        },
        viewController.lock().get());
}

// Asks before a second recording and deletes nothing itself. Confirming leads to
// startRecording(true), which goes through the permission check like a first take.
void FormAudioManager::showRecordAgainAlert() {
    record("showRecordAgainAlert()");
    if (!viewModel.as<AudioViewModel>()) return;
    auto alert = std::make_shared<UIKit::UIAlertController>(
        KQLocalizedString("form.audio.message.recordagain"), std::nullopt,
        referenceView.lock() ? UIKit::UIAlertControllerStyle::actionSheet
                             : UIKit::UIAlertControllerStyle::alert);
    // The stored take stays until the new one arrives: a refused permission
    // or a cancelled recorder loses nothing.
    alert->addAction(
        sheetOption("form.label.startrecording", m_screenDelegate, [this] { startRecording(true); }));
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel));
    showSheet(alert);
}

// The one way to removal in this class: the sheet, the output type, the preview action and the
// menu item all end here, so none of them deletes without the question.
void FormAudioManager::showRemoveRecordingAlert() {
    record("showRemoveRecordingAlert()");
    const auto* audio = viewModel.as<AudioViewModel>();
    if (!audio) return;
    std::weak_ptr<FormAudioManagerDelegate> owner = delegate;
    auto alert = std::make_shared<UIKit::UIAlertController>(
        std::string("Are you sure you want to remove this Recording?"), std::nullopt,
        referenceView.lock() ? UIKit::UIAlertControllerStyle::actionSheet
                             : UIKit::UIAlertControllerStyle::alert);
    // Captures the delegate weakly and the field by copy, but not the manager. The removal
    // therefore hits the field that was asked about, even if viewModel has changed while the alert
    // was open.
    alert->addAction(UIKit::UIAlertAction::make(
        KQLocalizedString("form.label.removerecording"), UIKit::UIAlertActionStyle::destructive,
        Base::weakCallback(owner, [copy = *audio](FormAudioManagerDelegate& alive, UIKit::UIAlertAction&) {
            alive.deleteAudio(copy);
        })));
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel));
    showSheet(alert);
}

// Plays the take by presenting a preview over the manager's view controller. It passes no preview
// delegate, so the actions from previewActionItems() are not supplied here.
void FormAudioManager::quickLook() {
    record("quickLook()");
    const auto* audio = viewModel.as<AudioViewModel>();
    if (!audio || !audio->data) return;
    auto look = FormQuickLookManager::make(*audio->data, {});
    if (!look) return;
    look->viewController = viewController;
    look->title = audio->displayName();
    look->downloadPermission = false;
    look->quickLook();
}

// Returns the preview's controller to the caller instead of presenting it. With m_screenDelegate
// passed along, the preview can ask for previewActionItems(). Null means there is no audio field,
// no data, or no preview for that data.
std::shared_ptr<UIKit::UIViewController> FormAudioManager::previewingController() {
    record("previewingController()");
    const auto* audio = viewModel.as<AudioViewModel>();
    if (!audio || !audio->data) return nullptr;
    auto look = FormQuickLookManager::make(*audio->data, m_screenDelegate);
    if (!look) return nullptr;
    look->viewController = viewController;
    look->title = audio->displayName();
    look->downloadPermission = false;
    return look->quickLookController();
}

// Gives actions for a playable take alone; in any other state the list is empty, even where
// present() would still offer to record again or remove.
std::vector<std::shared_ptr<UIKit::UIAction>> FormAudioManager::previewActionItems() const {
    const auto* audio = viewModel.as<AudioViewModel>();
    if (!audio || audio->dataState != MediaDataState::native) return {};
    // The pointer's type is irrelevant here, as it is used purely to test whether the manager
    // still lives.
    std::weak_ptr<const void> alive = m_screenDelegate;
    // The preview's hook is const while the steps change the manager, so the const is cast away;
    // this is sound as long as the manager object itself is not declared const.
    auto* self = const_cast<FormAudioManager*>(this);
    auto action = [self, alive](const char* key, void (FormAudioManager::*step)()) {
        return UIKit::UIAction::make(KQLocalizedString(key), nullptr, {},
                                     UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
                                     [self, alive, step](UIKit::UIAction&) {
                                         if (alive.lock()) (self->*step)();
                                     });
    };
    return {action("form.label.playrecording", &FormAudioManager::quickLook),
            action("form.label.recordagain", &FormAudioManager::showRecordAgainAlert),
            action("form.label.removerecording", &FormAudioManager::showRemoveRecordingAlert)};
}

// Offers no play item, unlike previewActionItems(), and returns null instead of an empty menu
// unless the take is playable.
std::shared_ptr<UIKit::UIMenu> FormAudioManager::menu() {
    const auto* audio = viewModel.as<AudioViewModel>();
    if (!audio || audio->dataState != MediaDataState::native) return nullptr;
    std::weak_ptr<const void> alive = m_screenDelegate;
    // Builds each item from a member function pointer, so the test for a living manager is written
    // once and runs when the item is tapped, not when the menu is made.
    auto item = [this, alive](const char* key, const char* symbol, UIKit::UIMenuElementAttributes attributes,
                              void (FormAudioManager::*step)()) {
        return UIKit::UIAction::make(KQLocalizedString(key), UIKit::UIImage::systemNamed(symbol), {},
                                     attributes, UIKit::UIMenuElementState::off,
                                     [this, alive, step](UIKit::UIAction&) {
                                         if (alive.lock()) (this->*step)();
                                     });
    };
    return UIKit::UIMenu::make(
        "", {item("form.label.recordagain", "mic", UIKit::UIMenuElementAttributes::none,
                  &FormAudioManager::showRecordAgainAlert),
             item("form.label.removerecording", "trash", UIKit::UIMenuElementAttributes::destructive,
                  &FormAudioManager::showRemoveRecordingAlert)});
}

}  // namespace plexora
