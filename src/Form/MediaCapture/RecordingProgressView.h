#pragma once
// The disc in the middle of the audio recorder: a countdown from 3, then an
// inner disc with the elapsed time and a ring that fills clockwise from the
// top towards the record limit; a full ring tints the disc and reads
// "complete". The view times nothing: its owner runs the countdown timer
// (kept here) and passes every elapsed-time report on.

#include "Form/LiveForm/ViewModel/RecordLimit.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

class RecordingProgressView final : public UIKit::UIView {
public:
    enum class Mode { starting, recording, finished };

    RecordingProgressView(UIKit::CGFloat height, RecordLimit recordLimit);
    ~RecordingProgressView() override;

    Mode mode() const { return m_mode; }
    const RecordLimit& recordLimit() const { return m_recordLimit; }
    std::function<void()> countDownCompletion;
    std::shared_ptr<Foundation::Timer> countDownTimer;
    int countDownDuration() const { return m_countDownDuration; }

    void reduceCountDown(Foundation::Timer& timer);
    void set(int min, int second);

    // The parts a person sees.
    const std::shared_ptr<UIKit::UIView>& innerView() const { return m_innerView; }
    const std::shared_ptr<UIKit::UILabel>& countDownLabel() const { return m_countDownLabel; }
    const std::shared_ptr<UIKit::UILabel>& timerLabel() const { return m_timerLabel; }
    const std::shared_ptr<UIKit::UILabel>& timeElapsedLabel() const { return m_timeElaspedLabel; }
    const std::shared_ptr<UIKit::CAShapeLayer>& progressLayer() const { return m_progressLayer; }

    void layoutSubviews() override;
    void tintColorDidChange() override;
    std::string className() const override { return "RecordingProgressView"; }

private:
    void configure(UIKit::CGFloat height);
    void startRecording();
    void applyFinishedLook();
    // The full ring's tint on the discs, the labels in the countdown's colour.
    void applyFinishedColors();

    Mode m_mode = Mode::starting;
    std::shared_ptr<UIKit::UIView> m_innerView;
    std::shared_ptr<UIKit::UILabel> m_countDownLabel;
    std::shared_ptr<UIKit::UILabel> m_countDownStartLabel;
    std::shared_ptr<UIKit::UILabel> m_timeUnitLabel;
    std::shared_ptr<UIKit::UILabel> m_timerLabel;
    std::shared_ptr<UIKit::UILabel> m_timeElaspedLabel;
    std::shared_ptr<UIKit::CAShapeLayer> m_progressLayer;
    RecordLimit m_recordLimit;
    int m_countDownDuration = 3;
};

}  // namespace plexora
