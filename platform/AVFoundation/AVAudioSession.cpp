/*
 * Holds the session's state in memory and answers calls from it. The setters look at the scripted
 * failures first and change the state only when none applies. The record permission is read from
 * the platform settings each time and not stored here, so reset leaves it as it is.
 */
#include "AVFoundation/AVAudioSession.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/PlatformSettings.h"

namespace AVFoundation {

namespace {

AVAudioSessionResult sessionFailure(const char* why) {
    return Base::makeUnexpected(Base::makeError<Base::GenericError>(why));
}

}  // namespace

const std::shared_ptr<AVAudioSession>& AVAudioSession::sharedInstance() {
    static const auto shared = std::make_shared<AVAudioSession>();
    return shared;
}

AVAudioSession::AVAudioSession() = default;
AVAudioSession::~AVAudioSession() = default;

AVAudioSessionResult AVAudioSession::setCategory(const std::string& category, const std::string& mode,
                                                 unsigned options) {
    // The flag is not lowered here, so calls fail until it is cleared; the earlier category, mode
    // and options stay.
    if (failures.category) return sessionFailure("The audio session's category cannot be set.");
    m_category = category;
    m_mode = mode;
    m_options = options;
    return Base::Unit{};
}

AVAudioSessionResult AVAudioSession::setActive(bool active) {
    if (active && failures.activation) return sessionFailure("The audio session cannot be activated.");
    if (!active && failures.deactivation) return sessionFailure("The audio session cannot be deactivated.");
    m_active = active;
    return Base::Unit{};
}

AVAudioSessionRecordPermission AVAudioSession::recordPermission() const {
    using Status = UIKit::AuthorizationStatus;
    switch (UIKit::PlatformSettings::permission(UIKit::PermissionKind::microphone)) {
        case Status::notDetermined:
            return AVAudioSessionRecordPermission::undetermined;
        case Status::authorized:
        // Limited access counts as granted, while a restricted microphone reads as denied.
        case Status::limited:
            return AVAudioSessionRecordPermission::granted;
        case Status::denied:
        case Status::restricted:
            break;
    }
    return AVAudioSessionRecordPermission::denied;
}

void AVAudioSession::requestRecordPermission(std::function<void(bool granted)> response) {
    // Only an undetermined permission is changed, so a denied one stays denied. The answer is
    // fixed before the response is queued; a later change of the setting does not alter it.
    if (recordPermission() == AVAudioSessionRecordPermission::undetermined)
        UIKit::PlatformSettings::setPermission(UIKit::PermissionKind::microphone,
                                               UIKit::AuthorizationStatus::authorized);
    const bool granted = recordPermission() == AVAudioSessionRecordPermission::granted;
    Dispatch::DispatchQueue::global().async([response = std::move(response), granted] {
        if (response) response(granted);
    });
}

void AVAudioSession::reset() {
    failures = {};
    m_category = AVAudioSessionCategorySoloAmbient;
    m_mode = AVAudioSessionModeDefault;
    m_options = 0;
    m_active = false;
}

}  // namespace AVFoundation
