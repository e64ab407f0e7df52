#pragma once
// The recorder of one audio file. Its microphone hears a steady tone: the
// file holds exactly the time it spent recording, written as it pauses and
// when it stops (Apple Lossless or AAC in an MPEG-4 audio file); given the
// platform settings' microphone recording, the file is a copy of that. Its time
// runs on the process clock while it records. Stopping writes the file and
// tells the delegate at once. A recorder cannot be made for a folder that
// does not exist or a format it does not know.

#include "Base/Error.h"
#include "Base/Expected.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AVFoundation {

class AVAudioRecorder;

inline constexpr std::uint32_t kAudioFormatAppleLossless = 0x616c6163;  // 'alac'
inline constexpr std::uint32_t kAudioFormatMPEG4AAC = 0x61616320;       // 'aac '
inline constexpr int AVAudioQualityMax = 127;

// The settings dictionary's keys as fields.
struct AVAudioRecorderSettings {
    std::uint32_t formatID = kAudioFormatAppleLossless;  // AVFormatIDKey
    int encoderAudioQuality = AVAudioQualityMax;         // AVEncoderAudioQualityKey
    int encoderBitRate = 32000;                          // AVEncoderBitRateKey
    int numberOfChannels = 2;                            // AVNumberOfChannelsKey
    double sampleRate = 44100.0;                         // AVSampleRateKey
    bool operator==(const AVAudioRecorderSettings&) const = default;
};

class AVAudioRecorderDelegate {
public:
    virtual ~AVAudioRecorderDelegate();
    virtual void audioRecorderDidFinishRecording(AVAudioRecorder& recorder, bool successfully) = 0;
    virtual void audioRecorderEncodeErrorDidOccur(AVAudioRecorder& recorder, const Base::Error& error);
};

class AVAudioRecorder : public std::enable_shared_from_this<AVAudioRecorder> {
public:
    static Base::Expected<std::shared_ptr<AVAudioRecorder>, Base::Error> make(
        std::string path, AVAudioRecorderSettings settings);
    AVAudioRecorder(std::string path, AVAudioRecorderSettings settings);
    ~AVAudioRecorder();

    std::weak_ptr<AVAudioRecorderDelegate> delegate;
    bool isMeteringEnabled() const { return m_metering; }
    void setMeteringEnabled(bool on) { m_metering = on; }
    const std::string& path() const { return m_path; }
    const AVAudioRecorderSettings& settings() const { return m_settings; }

    bool prepareToRecord();
    // Starts or resumes; false when the file cannot be written.
    bool record();
    void pause();
    // Ends the file; the delegate hears of it before this returns.
    void stop();
    bool isRecording() const { return m_recordingSince >= 0; }
    // Seconds recorded into the file so far; 0 once stopped.
    double currentTime() const;
    void updateMeters() { ++m_meterUpdates; }
    int meterUpdateCount() const { return m_meterUpdates; }

private:
    bool writeFile();

    std::string m_path;
    AVAudioRecorderSettings m_settings;
    bool m_metering = false;
    bool m_stopped = false;
    double m_recorded = 0;
    double m_recordingSince = -1;
    int m_meterUpdates = 0;
};

// A tone of `seconds` written as an audio file with the settings; the
// reason when it cannot be.
Base::Expected<Base::Unit, Base::Error> writeTone(const std::string& path, double seconds,
                                                  const AVAudioRecorderSettings& settings);

}  // namespace AVFoundation
