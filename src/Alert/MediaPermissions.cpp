#include "Alert/MediaPermissions.h"

#include "Extensions/UIDevice+Idiom.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/Translator.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIAlertController.h"

#include <memory>
#include <optional>

namespace plexora {

namespace {

using PermissionCompletion = std::function<void(bool)>;

void answerPermission(const PermissionCompletion& completion, bool value) {
    Dispatch::DispatchQueue::main().async([completion, value] {
        if (completion) completion(value);
    });
}

struct PermissionDeniedTexts {
    const char* padTitle;  // none: no title on any device
    const char* padMessage;
    const char* phoneMessage;
};

void showPermissionSettingsAlert(std::optional<std::string> title, std::string message,
                                 PermissionCompletion completion,
                                 std::weak_ptr<UIKit::UIViewController> screen) {
    Dispatch::DispatchQueue::main().async(
        [title = std::move(title), message = std::move(message), completion = std::move(completion), screen] {
            auto presenter = screen.lock();
            // Nobody could answer an alert that is not shown: refuse now.
            if (!presenter) {
                if (completion) completion(false);
                return;
            }
            const auto style = isPadIdiom() ? UIKit::UIAlertControllerStyle::alert
                                            : UIKit::UIAlertControllerStyle::actionSheet;
            auto alert = std::make_shared<UIKit::UIAlertController>(title, message, style);
            alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.settings"),
                                                        UIKit::UIAlertActionStyle::default_,
                                                        [completion](UIKit::UIAlertAction&) {
                                                            answerPermission(completion, false);
                                                            openSettings();
                                                        }));
            alert->addAction(UIKit::UIAlertAction::make(
                KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel,
                [completion](UIKit::UIAlertAction&) { answerPermission(completion, false); }));
            presenter->present(alert, true);
        });
}

void showPermissionDeniedAlert(const PermissionDeniedTexts& texts, PermissionCompletion completion,
                               UIKit::UIViewController* screen) {
    std::weak_ptr<UIKit::UIViewController> weakScreen;
    if (screen) weakScreen = std::static_pointer_cast<UIKit::UIViewController>(screen->shared_from_this());
    Dispatch::DispatchQueue::main().async([texts, completion = std::move(completion), weakScreen] {
        const bool pad = isPadIdiom();
        std::optional<std::string> title;
        if (pad && texts.padTitle) title = KQLocalizedString(texts.padTitle);
        showPermissionSettingsAlert(title, KQLocalizedString(pad ? texts.padMessage : texts.phoneMessage),
                                    completion, weakScreen);
    });
}

// Not asked yet: the person answers the system's prompt, and the stand-in's
// person allows.
void checkPermission(UIKit::PermissionKind kind, const PermissionDeniedTexts& texts, bool limitedGrants,
                     PermissionCompletion completion, UIKit::UIViewController* screen) {
    using Status = UIKit::AuthorizationStatus;
    switch (UIKit::PlatformSettings::permission(kind)) {
        case Status::authorized:
        case Status::notDetermined:
            answerPermission(completion, true);
            return;
        case Status::limited:
            answerPermission(completion, limitedGrants);
            return;
        case Status::restricted:
            answerPermission(completion, false);
            return;
        case Status::denied:
            showPermissionDeniedAlert(texts, std::move(completion), screen);
            return;
    }
}

}  // namespace

void canOpenCamera(CaptureMediaType, PermissionCompletion completion, UIKit::UIViewController* screen) {
    checkPermission(UIKit::PermissionKind::camera,
                    {"form.ipad.disabled.title.camera", "form.ipad.disabled.message.camera",
                     "form.disabledmessage.camera"},
                    false, std::move(completion), screen);
}

void canOpenPhotos(PermissionCompletion completion, UIKit::UIViewController* screen) {
    checkPermission(UIKit::PermissionKind::photos,
                    {"form.ipad.disabled.title.photolibrary", "form.ipad.disabled.message.photolibrary",
                     "form.disabledmessage.photolibrary"},
                    false, std::move(completion), screen);
}

void canOpenRecorder(PermissionCompletion completion, UIKit::UIViewController* screen) {
    checkPermission(UIKit::PermissionKind::microphone,
                    {"form.ipad.disabled.title.microphone", "form.ipad.disabled.message.microphone",
                     "form.disabledmessage.microphone"},
                    false, std::move(completion), screen);
}

void canOpenContacts(PermissionCompletion completion, UIKit::UIViewController* screen) {
    checkPermission(UIKit::PermissionKind::contacts,
                    {nullptr, "form.input.contactsdenied", "form.input.contactsdenied"}, false,
                    std::move(completion), screen);
}

std::shared_ptr<UIKit::UIAlertController> locationDisabledAlert() {
    using namespace UIKit;
    auto alert = isPadIdiom() ? UIViewController::make<UIAlertController>(
                                    KQLocalizedString("form.ipad.disabled.title.location"),
                                    KQLocalizedString("form.ipad.disabled.message.location"),
                                    UIAlertControllerStyle::alert)
                              : UIViewController::make<UIAlertController>(
                                    std::nullopt, KQLocalizedString("form.disabledmessage.location"),
                                    UIAlertControllerStyle::actionSheet);
    alert->addAction(UIAlertAction::make(KQLocalizedString("ui.label.settings"), UIAlertActionStyle::default_,
                                         [](UIAlertAction&) { openSettings(); }));
    alert->addAction(
        UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel, nullptr));
    return alert;
}

}  // namespace plexora
