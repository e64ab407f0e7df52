#pragma once
// The shared audio session: its category, mode and options, whether it is
// active, and the microphone's record permission. The permission is the
// platform settings' microphone permission; one not asked for yet is
// granted when asked (the stand-in's person allows), answered on a
// background queue as the platform does. Tests script failures of the
// session calls and post the interruption notification themselves.

#include "Base/Error.h"
#include "Base/Expected.h"

#include <functional>
#include <memory>
#include <string>

namespace AVFoundation {

inline constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline constexpr const char* AVAudioSessionCategoryRecord = "AVAudioSessionCategoryRecord";
inline constexpr const char* AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
inline constexpr const char* AVAudioSessionModeDefault = "AVAudioSessionModeDefault";
inline constexpr const char* AVAudioSessionInterruptionNotification =
    "AVAudioSessionInterruptionNotification";
inline constexpr const char* AVAudioSessionInterruptionTypeKey = "AVAudioSessionInterruptionTypeKey";
inline constexpr const char* AVAudioSessionInterruptionOptionKey = "AVAudioSessionInterruptionOptionKey";

enum class AVAudioSessionInterruptionType : unsigned { ended = 0, began = 1 };
inline constexpr unsigned AVAudioSessionInterruptionOptionShouldResume = 1;
inline constexpr unsigned AVAudioSessionCategoryOptionDefaultToSpeaker = 8;

enum class AVAudioSessionRecordPermission { undetermined, denied, granted };

using AVAudioSessionResult = Base::Expected<Base::Unit, Base::Error>;

class AVAudioSession {
public:
    static const std::shared_ptr<AVAudioSession>& sharedInstance();
    AVAudioSession();
    ~AVAudioSession();

    AVAudioSessionResult setCategory(const std::string& category, const std::string& mode, unsigned options);
    AVAudioSessionResult setActive(bool active);
    const std::string& category() const { return m_category; }
    const std::string& mode() const { return m_mode; }
    unsigned categoryOptions() const { return m_options; }
    bool isActive() const { return m_active; }

    AVAudioSessionRecordPermission recordPermission() const;
    void requestRecordPermission(std::function<void(bool granted)> response);

    // What the tests script: the next calls of each kind fail.
    struct Failures {
        bool category = false;
        bool activation = false;
        bool deactivation = false;
    };
    Failures failures;
    // Back to the starting state: solo ambient, inactive, nothing failing.
    void reset();

private:
    std::string m_category = AVAudioSessionCategorySoloAmbient;
    std::string m_mode = AVAudioSessionModeDefault;
    unsigned m_options = 0;
    bool m_active = false;
};

}  // namespace AVFoundation
