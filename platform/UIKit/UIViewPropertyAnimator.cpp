/*
 * Runs animation blocks immediately and models the passing of time with a one-shot timer and a
 * stored fraction. Starting or pausing an inactive animator applies its queued blocks and makes it
 * active; the timer, or `finishAnimation` after a stop, then leads to `complete`, which runs the
 * completions. Progress is computed from the clock on demand, so code that halts the animator must
 * read it before clearing `m_running`.
 */
#include "UIKit/UIViewPropertyAnimator.h"

#include "Foundation/Clock.h"
#include "Foundation/Timer.h"

#include <algorithm>

namespace UIKit {

namespace {
double now() { return Foundation::currentClock()->uptime(); }
}  // namespace

UIViewPropertyAnimator::UIViewPropertyAnimator(double duration, UIViewAnimationCurve, std::function<void()> animations)
    : m_duration(duration) {
    if (animations) m_animations.push_back(std::move(animations));
}

UIViewPropertyAnimator::UIViewPropertyAnimator(double duration, double, std::function<void()> animations)
    : m_duration(duration) {
    if (animations) m_animations.push_back(std::move(animations));
}

UIViewPropertyAnimator::~UIViewPropertyAnimator() { cancelTimer(); }

std::shared_ptr<UIViewPropertyAnimator> UIViewPropertyAnimator::runningPropertyAnimator(
    double duration, double delay, UIViewAnimationOptions, std::function<void()> animations, Completion completion) {
    auto animator = std::make_shared<UIViewPropertyAnimator>(duration, UIViewAnimationCurve::easeInOut,
                                                             std::move(animations));
    if (completion) animator->addCompletion(std::move(completion));
    // The delay postpones the progress and the completion, not the blocks, which run inside this
    // call.
    animator->startAnimation(delay);
    return animator;
}

void UIViewPropertyAnimator::addAnimations(std::function<void()> animations) {
    if (!animations) return;
    // Active includes paused: the queue has already been drained by then, so a queued block would
    // be left waiting.
    if (m_state == UIViewAnimatingState::active) {
        animations();
    } else {
        m_animations.push_back(std::move(animations));
    }
}

void UIViewPropertyAnimator::addCompletion(Completion completion) {
    if (completion) m_completions.push_back(std::move(completion));
}

void UIViewPropertyAnimator::startAnimation() { startAnimation(0); }

void UIViewPropertyAnimator::startAnimation(double afterDelay) {
    // A stopped animator has to pass through `finishAnimation` before it can start again.
    if (m_state == UIViewAnimatingState::stopped || m_running) return;
    if (m_state == UIViewAnimatingState::inactive) {
        // Set before the blocks run, so that one calling `addAnimations` has its block applied at
        // once.
        m_state = UIViewAnimatingState::active;
        m_delay = afterDelay;
        auto animations = std::move(m_animations);
        m_animations.clear();
        for (auto& a : animations) a();
    }
    m_running = true;
    m_startedAt = now();
    // Only the remaining part is timed: with a duration of 2 and a fraction of 0.25, a start
    // without delay waits 1.5 seconds.
    schedule(afterDelay + m_duration * (1 - m_fraction));
}

void UIViewPropertyAnimator::pauseAnimation() {
    if (m_state == UIViewAnimatingState::stopped) return;
    if (m_state == UIViewAnimatingState::inactive) {
        m_state = UIViewAnimatingState::active;
        auto animations = std::move(m_animations);
        m_animations.clear();
        for (auto& a : animations) a();
    }
    // Must come before `m_running` is cleared, since `fractionComplete` returns the stored value
    // for an animator that isn't running.
    m_fraction = fractionComplete();
    m_running = false;
    cancelTimer();
}

void UIViewPropertyAnimator::stopAnimation(bool withoutFinishing) {
    if (m_state != UIViewAnimatingState::active) return;
    m_fraction = fractionComplete();
    cancelTimer();
    m_running = false;
    m_state = withoutFinishing ? UIViewAnimatingState::inactive : UIViewAnimatingState::stopped;
}

void UIViewPropertyAnimator::finishAnimation(UIViewAnimatingPosition at) {
    if (m_state != UIViewAnimatingState::stopped) return;
    complete(at);
}

double UIViewPropertyAnimator::fractionComplete() const {
    if (!m_running || m_duration <= 0) return m_fraction;
    const double elapsed = now() - m_startedAt - m_delay;
    // Time inside the delay counts as zero. With a duration of 4 and a delay of 1, two seconds
    // after the start gives (2 - 1) / 4 = 0.25.
    return std::clamp(m_fraction + std::max(0.0, elapsed) / m_duration, 0.0, 1.0);
}

void UIViewPropertyAnimator::setFractionComplete(double fraction) {
    if (m_running) return;  // only a paused animator can be scrubbed
    m_fraction = std::clamp(fraction, 0.0, 1.0);
}

void UIViewPropertyAnimator::schedule(double seconds) {
    cancelTimer();
    // The callback holds a plain `this`, which is why the destructor cancels the timer.
    m_timer = Foundation::Timer::scheduledTimer(std::max(0.0, seconds), false, [this](Foundation::Timer&) {
        m_timer.reset();
        // The animator stays active with its completions still queued; `stopAnimation(false)`
        // followed by `finishAnimation` runs them.
        if (m_pausesOnCompletion) {
            m_fraction = 1;
            m_running = false;
            return;
        }
        complete(m_reversed ? UIViewAnimatingPosition::start : UIViewAnimatingPosition::end);
    });
}

void UIViewPropertyAnimator::cancelTimer() {
    if (m_timer) m_timer->invalidate();
    m_timer.reset();
}

void UIViewPropertyAnimator::complete(UIViewAnimatingPosition position) {
    // A completion may drop the last outside reference to the animator; this one keeps it alive
    // until the loop ends.
    auto keep = weak_from_this().lock();
    cancelTimer();
    m_running = false;
    m_state = UIViewAnimatingState::inactive;
    // `current` leaves the fraction where the stop recorded it.
    m_fraction = position == UIViewAnimatingPosition::end ? 1 : (position == UIViewAnimatingPosition::start ? 0 : m_fraction);
    // Moved out first, so each completion runs once and may add new ones without upsetting the
    // loop.
    auto completions = std::move(m_completions);
    m_completions.clear();
    for (auto& c : completions) c(position);
}

}  // namespace UIKit
