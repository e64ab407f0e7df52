#pragma once
// The engine behind the audio recorder screen: it holds the audio session
// while recording, asks for the microphone, records segment files into
// Documents, reports the elapsed time every 0.1 s, goes on in a new segment
// after an interruption that asks to resume, and on finishing joins the
// segments of a take into one file. It shows nothing itself; its steps go
// to the debug output. Each join writes a file of its own in the temporary
// folder (an export cannot write over a file), which goes with the handler.

#include "AVFoundation/AVAudioRecorder.h"
#include "Foundation/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class AudioRecordingHandlerDelegate {
public:
    virtual ~AudioRecordingHandlerDelegate();
    virtual void updatedRecordingDuration(int min, int second) = 0;
    // The take's file, or none when no file could be made. The file is
    // there for this call only: read it now, the handler removes it after.
    virtual void recordingFinished(const std::optional<std::string>& fileURL) = 0;
    virtual void recordingInterrupted() = 0;
    virtual void recordingResumed() = 0;
};

class AudioRecordingHandler final : public AVFoundation::AVAudioRecorderDelegate,
                                    public std::enable_shared_from_this<AudioRecordingHandler> {
public:
    static std::shared_ptr<AudioRecordingHandler> make(std::weak_ptr<AudioRecordingHandlerDelegate> delegate);
    explicit AudioRecordingHandler(std::weak_ptr<AudioRecordingHandlerDelegate> delegate);
    ~AudioRecordingHandler() override;

    std::weak_ptr<AudioRecordingHandlerDelegate> delegate;
    // Set by the owner before finishing when the take is thrown away.
    bool shouldStopRecording = false;

    void configureRecorder();
    // Records, or pauses while recording.
    void start();
    void pause();
    bool isRecording() const;
    void finishRecording(std::function<void(bool deactivated)> completion = nullptr);

    void audioRecorderDidFinishRecording(AVFoundation::AVAudioRecorder& recorder, bool successfully) override;
    void audioRecorderEncodeErrorDidOccur(AVFoundation::AVAudioRecorder& recorder,
                                          const Base::Error& error) override;

    // What the handler holds, for its owner and tests.
    const std::shared_ptr<AVFoundation::AVAudioRecorder>& recorder() const { return m_recorder; }
    const std::vector<std::string>& recordings() const { return m_recordings; }
    const std::optional<std::string>& soundFileURL() const { return m_soundFileURL; }
    static const AVFoundation::AVAudioRecorderSettings& recorderSettings();

private:
    void setSessionPlayback();
    void setSessionPlayAndRecord();
    void setupObservers();
    void recordWithPermission(bool setup);
    void setupRecorder();
    void updateAudioMeter();
    void handleInterruption(const Foundation::Notification& notification);
    static void appendAudiosAtURLs(const std::vector<std::string>& urls, const std::string& output,
                                   std::function<void(bool, std::optional<std::string>)> completion);

    double m_intervalTimeElapsed = 0;
    double m_preInterruptionDuration = 0;
    std::shared_ptr<AVFoundation::AVAudioRecorder> m_recorder;
    std::vector<std::string> m_recordings;
    std::shared_ptr<Foundation::Timer> m_meterTimer;
    std::optional<std::string> m_soundFileURL;
    // Reports the take's file, then removes every file of the take: once
    // read it lives on only in what the owner made of it.
    void reportTake(const std::optional<std::string>& file, const std::vector<std::string>& takeFiles);
    // A join's file not yet reported, removed with the handler.
    std::vector<std::string> m_joinedFiles;
    bool m_shouldFinishRecording = false;
};

}  // namespace plexora
