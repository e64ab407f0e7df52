#pragma once
// The audio recorder screen: the longest recording allowed, a button that
// starts and stops the microphone, and Done and Cancel in its bar. Done
// hands the recording with its length, measured from the recorded file, to
// its delegate and closes; Cancel only closes. A recording stops by itself
// once it has lasted the limit; a limit of 0:00 means no limit. The
// field's tool tip shows under the bar in the compact view mode.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Parent/ParentViewController.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace Foundation {
class Timer;
}

namespace plexora {

class AudioRecorderController;

class AudioRecorderDelegate : public FormViewDelegate {
public:
    ~AudioRecorderDelegate() override;
    virtual void audioController(AudioRecorderController& controller, const RecordLimit& duration,
                                 const RIRavaRodidirov::Bytes& audio) = 0;
};

class AudioRecorderController final : public ParentViewController {
public:
    AudioRecorderController(RecordLimit recordingLimit, std::weak_ptr<AudioRecorderDelegate> delegate);
    ~AudioRecorderController() override;

    const RecordLimit& recordingLimit() const { return m_recordingLimit; }
    std::optional<std::string> toolTip;
    double toolTipDuration = 0;

    bool isRecording() const;
    // Seconds recorded so far (by the main run loop's clock).
    int elapsedSeconds() const { return m_elapsed; }
    const std::shared_ptr<UIKit::UIButton>& recordButton() const { return m_recordButton; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override { return "AudioRecorderController"; }

    void toggleRecording();
    void done();
    void cancel();

private:
    void startRecording();
    void stopRecording();
    void tick();
    void refresh();

    RecordLimit m_recordingLimit;
    std::weak_ptr<AudioRecorderDelegate> m_delegate;
    std::shared_ptr<Foundation::Timer> m_timer;
    int m_elapsed = 0;
    std::optional<RIRavaRodidirov::Bytes> m_recording;
    std::shared_ptr<UIKit::UILabel> m_limitLabel;
    std::shared_ptr<UIKit::UILabel> m_elapsedLabel;
    std::shared_ptr<UIKit::UIButton> m_recordButton;
};

}  // namespace plexora
