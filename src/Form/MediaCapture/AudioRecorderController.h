#pragma once
// The audio recorder screen: a 3-second countdown, then recording through
// the recording handler while a ring fills towards the record limit. The
// person can pause and resume, cancel (discarding the take) or finish; at
// the limit recording stops by itself and the take waits to be used or
// discarded. A finished take goes to the delegate as audio data with its
// duration once the screen has gone. A limit of 0:00 is no limit.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/MediaCapture/AudioRecordingHandler.h"
#include "Form/MediaCapture/CaptureToolTip.h"
#include "Parent/ParentViewController.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class AudioRecorderController;
class RecordingProgressView;
class TintButton;

class AudioRecorderDelegate : public FormViewDelegate {
public:
    ~AudioRecorderDelegate() override;
    virtual void audioController(AudioRecorderController& controller, const RecordLimit& duration,
                                 const RIRavaRodidirov::Bytes& audio) = 0;
    virtual void audioControllerDidFailToReadRecording(AudioRecorderController& controller) = 0;
};

// The length of audio data in whole seconds; 0:00 for data no player reads.
RecordLimit audioPlayerDuration(const RIRavaRodidirov::Bytes& data);

class AudioRecorderController final : public CaptureToolTipController, public AudioRecordingHandlerDelegate {
public:
    AudioRecorderController(RecordLimit recordingLimit, std::weak_ptr<AudioRecorderDelegate> delegate);
    ~AudioRecorderController() override;

    const RecordLimit& recordingLimit() const { return m_recordLimit; }
    bool recordingCompleted() const { return m_recordingCompleted; }

    // Made on first use.
    const std::shared_ptr<AudioRecordingHandler>& recorder();
    const std::shared_ptr<RecordingProgressView>& progressView();
    const std::shared_ptr<UIKit::UILabel>& recordLimitLabel();
    const std::shared_ptr<TintButton>& pauseButton();
    bool isRecording() const { return m_recorder && m_recorder->isRecording(); }

    void viewDidLoad() override;
    std::string className() const override { return "AudioRecorderController"; }

    void leftBarButtonAction();
    void rightBarButtonAction();
    void pauseButtonPressed();

    void updatedRecordingDuration(int min, int second) override;
    void recordingFinished(const std::optional<std::string>& fileURL) override;
    void recordingInterrupted() override;
    void recordingResumed() override;

private:
    std::weak_ptr<FormViewDelegate> toolTipForm() const override { return m_delegate; }
    void startCountDownTimer();
    void stopCountDownTimer();
    // Pauses a take being recorded, else holds the countdown; true when it paused.
    bool holdRecording();
    void releaseRecording(bool wasRecording);
    void showAlert(const std::string& message, std::shared_ptr<UIKit::UIAlertAction> first,
                   std::shared_ptr<UIKit::UIAlertAction> second);
    void finish();
    void sendAndDismiss();

    std::weak_ptr<AudioRecorderDelegate> m_delegate;
    RecordLimit m_recordLimit;
    bool m_recordingCompleted = false;
    bool m_canSendRecordedAudio = false;
    std::optional<RIRavaRodidirov::Bytes> m_recordedAudio;
    std::shared_ptr<AudioRecordingHandler> m_recorder;
    std::shared_ptr<RecordingProgressView> m_progressView;
    std::shared_ptr<UIKit::UILabel> m_recordLimitLabel;
    std::shared_ptr<TintButton> m_pauseButton;
    std::shared_ptr<UIKit::UIBarButtonItem> m_doneItem;
};

}  // namespace plexora
