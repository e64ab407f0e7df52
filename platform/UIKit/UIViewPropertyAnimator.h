/*
 * Declares an animator whose progress is a fraction from 0 to 1, together with its states and end
 * positions. The state and the running flag are separate: an active animator that is not running
 * is paused, and can be scrubbed with `setFractionComplete` or resumed with `startAnimation`.
 * Stopping is a two-step affair unless finishing is waived.
 */
#pragma once
// A property animator: animations run when it starts (the end state applies
// at once) and completions run when its time is up on the main run loop.

#include "Foundation/Forward.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <vector>

namespace UIKit {

enum class UIViewAnimatingState { inactive = 0, active = 1, stopped = 2 };
enum class UIViewAnimatingPosition { end = 0, start = 1, current = 2 };
enum class UIViewAnimationCurve { easeInOut = 0, easeIn = 1, easeOut = 2, linear = 3 };

// Shared ownership lets `complete` hold a reference to the animator while its completions run.
class UIViewPropertyAnimator : public std::enable_shared_from_this<UIViewPropertyAnimator> {
public:
    using Completion = std::function<void(UIViewAnimatingPosition)>;

    UIViewPropertyAnimator(double duration, UIViewAnimationCurve curve, std::function<void()> animations = nullptr);
    UIViewPropertyAnimator(double duration, double dampingRatio, std::function<void()> animations = nullptr);
    ~UIViewPropertyAnimator();

    static std::shared_ptr<UIViewPropertyAnimator> runningPropertyAnimator(double duration, double delay,
                                                                           UIViewAnimationOptions options,
                                                                           std::function<void()> animations,
                                                                           Completion completion = nullptr);

    // Added while running, the block applies at once.
    void addAnimations(std::function<void()> animations);
    void addCompletion(Completion completion);
    void startAnimation();
    void startAnimation(double afterDelay);
    void pauseAnimation();
    // withoutFinishing: inactive at once, no completion. Otherwise stopped,
    // waiting for finishAnimation.
    void stopAnimation(bool withoutFinishing);
    void finishAnimation(UIViewAnimatingPosition at);

    UIViewAnimatingState state() const { return m_state; }
    bool isRunning() const { return m_running; }
    double duration() const { return m_duration; }
    double fractionComplete() const;
    void setFractionComplete(double fraction);
    bool isReversed() const { return m_reversed; }
    // Changes only the position reported when the timer fires, `start` instead of `end`; the
    // blocks already applied are not undone.
    void setReversed(bool reversed) { m_reversed = reversed; }
    bool isInterruptible() const { return m_interruptible; }
    void setInterruptible(bool on) { m_interruptible = on; }
    bool pausesOnCompletion() const { return m_pausesOnCompletion; }
    void setPausesOnCompletion(bool on) { m_pausesOnCompletion = on; }

private:
    void schedule(double seconds);
    void cancelTimer();
    void complete(UIViewAnimatingPosition position);

    double m_duration;
    // Recorded when an inactive animator starts, and subtracted from the elapsed time when
    // progress is computed.
    double m_delay = 0;
    std::vector<std::function<void()>> m_animations;
    std::vector<Completion> m_completions;
    UIViewAnimatingState m_state = UIViewAnimatingState::inactive;
    // True from a start until a pause, a stop or the end of the time, including during the delay.
    bool m_running = false;
    bool m_reversed = false;
    bool m_interruptible = true;
    bool m_pausesOnCompletion = false;
    // While running, this is the progress at the latest start, not the current one;
    // `fractionComplete` adds the time elapsed since.
    double m_fraction = 0;
    // Clock uptime in seconds at the latest start; meaningful only while running.
    double m_startedAt = 0;
    // Null when nothing is pending. Scheduling cancels the previous timer first, so at most one
    // can fire.
    std::shared_ptr<Foundation::Timer> m_timer;
};

}  // namespace UIKit
