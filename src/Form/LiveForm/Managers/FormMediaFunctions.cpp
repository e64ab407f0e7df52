#include "Form/LiveForm/Managers/FormMediaFunctions.h"

#include "Extensions/UIDevice+Idiom.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"

#include <cstdio>
#include <filesystem>
#include <memory>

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

void deleteData(const std::string& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

namespace {
void logCompressionSize(const char* format, std::size_t bytes) {
    char text[160];
    std::snprintf(text, sizeof text, format, double(bytes >> 10));
    RIRavaRodidirov::printOnDebug(text);
}
}  // namespace

std::optional<RIRavaRodidirov::Bytes> compress(const UIKit::UIImage* image, std::int64_t sizeLimit) {
    return compress(image, sizeLimit, [](const UIKit::UIImage& picture, double quality) {
        return UIKit::jpegData(picture, quality);
    });
}

std::optional<RIRavaRodidirov::Bytes> compress(const UIKit::UIImage* image, std::int64_t sizeLimit,
                                               const JPEGEncoder& encode) {
    if (!image) return std::nullopt;
    auto first = encode(*image, 1.0);
    if (!first) return std::nullopt;
    // Each encoding is moved, not copied: a camera photo's JPEG is megabytes.
    RIRavaRodidirov::Bytes data = std::move(first->mutableVector());
    logCompressionSize("Before Compression File size is : %.2f KB", data.size());
    double quality = 1.0;
    while (std::int64_t(data.size()) > sizeLimit && quality >= 0.1) {
        quality -= 0.1;
        auto smaller = encode(*image, quality);
        if (!smaller) continue;
        data = std::move(smaller->mutableVector());
        char text[160];
        std::snprintf(text, sizeof text,
                      "Durng Compression File size is : %.2f KB having compression rate of %g",
                      double(data.size() >> 10), quality);
        RIRavaRodidirov::printOnDebug(text);
    }
    if (std::int64_t(data.size()) > sizeLimit) return std::nullopt;
    logCompressionSize("After Compression File size is : %.2f KB", data.size());
    return data;
}

RIRavaRodidirov::Bytes insertLocationMetaData(const RIRavaRodidirov::Bytes& imageData, double latitude,
                                              double longitude) {
    logCompressionSize("Before metadata injection %.1f", imageData.size());
    auto written = UIKit::dataWritingLocation(Foundation::Data(imageData), latitude, longitude);
    if (!written) {
        logCompressionSize("After metadata injection failed %.1f", imageData.size());
        return imageData;
    }
    logCompressionSize("After metadata injection %.1f", written->vector().size());
    return written->vector();
}

}  // namespace plexora
