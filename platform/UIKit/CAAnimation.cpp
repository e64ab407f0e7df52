#include "UIKit/CAAnimation.h"

#include "Foundation/RunLoop.h"

#include <cmath>

namespace UIKit {

CAAnimationDelegate::~CAAnimationDelegate() = default;
void CAAnimationDelegate::animationDidStart(const CAAnimation&) {}
void CAAnimationDelegate::animationDidStop(const CAAnimation&, bool) {}

CAAnimation::CAAnimation() = default;
CAAnimation::~CAAnimation() = default;
std::shared_ptr<CAAnimation> CAAnimation::copy() const { return std::make_shared<CAAnimation>(*this); }
std::string CAAnimation::className() const { return "CAAnimation"; }

double CAAnimation::activeDuration() const {
    const double base = m_duration > 0 ? m_duration : 0.25;
    double total;
    if (m_repeatDuration > 0) {
        total = m_repeatDuration;
    } else {
        const double repeats = m_repeatCount > 0 ? double(m_repeatCount) : 1.0;
        if (std::isinf(repeats)) return std::numeric_limits<double>::infinity();
        total = base * repeats * (m_autoreverses ? 2 : 1);
    }
    return m_speed > 0 ? total / m_speed : std::numeric_limits<double>::infinity();
}

CAPropertyAnimation::~CAPropertyAnimation() = default;
std::shared_ptr<CAAnimation> CAPropertyAnimation::copy() const { return std::make_shared<CAPropertyAnimation>(*this); }
std::string CAPropertyAnimation::className() const { return "CAPropertyAnimation"; }

CABasicAnimation::~CABasicAnimation() = default;
std::shared_ptr<CAAnimation> CABasicAnimation::copy() const { return std::make_shared<CABasicAnimation>(*this); }
std::string CABasicAnimation::className() const { return "CABasicAnimation"; }

CASpringAnimation::~CASpringAnimation() = default;
std::shared_ptr<CAAnimation> CASpringAnimation::copy() const { return std::make_shared<CASpringAnimation>(*this); }
std::string CASpringAnimation::className() const { return "CASpringAnimation"; }

CAKeyframeAnimation::~CAKeyframeAnimation() = default;
std::shared_ptr<CAAnimation> CAKeyframeAnimation::copy() const { return std::make_shared<CAKeyframeAnimation>(*this); }
std::string CAKeyframeAnimation::className() const { return "CAKeyframeAnimation"; }

CAAnimationGroup::~CAAnimationGroup() = default;
std::shared_ptr<CAAnimation> CAAnimationGroup::copy() const {
    auto group = std::make_shared<CAAnimationGroup>(*this);
    for (auto& a : group->animations) a = a ? a->copy() : nullptr;
    return group;
}
std::string CAAnimationGroup::className() const { return "CAAnimationGroup"; }

CATransition::~CATransition() = default;
std::shared_ptr<CAAnimation> CATransition::copy() const { return std::make_shared<CATransition>(*this); }
std::string CATransition::className() const { return "CATransition"; }

// --- Transactions ----------------------------------------------------------

struct CATransaction::Group {
    std::function<void()> completion;
    int pending = 0;
    bool committed = false;
    bool fired = false;
    double duration = 0.25;
    bool disableActions = false;
};

namespace {
std::vector<std::shared_ptr<CATransaction::Group>>& stack() {
    static std::vector<std::shared_ptr<CATransaction::Group>> s;
    return s;
}

void fire(const std::shared_ptr<CATransaction::Group>& group) {
    if (group->fired || !group->committed || group->pending > 0) return;
    group->fired = true;
    if (auto completion = std::move(group->completion)) completion();
}
}  // namespace

void CATransaction::begin() { stack().push_back(std::make_shared<Group>()); }

void CATransaction::commit() {
    if (stack().empty()) return;
    auto group = stack().back();
    stack().pop_back();
    group->committed = true;
    if (group->pending == 0 && group->completion) {
        // Nothing animates: the block still runs after the commit, not inside it.
        Foundation::RunLoop::main().perform([group] { fire(group); });
    }
}

void CATransaction::flush() {}

double CATransaction::animationDuration() { return stack().empty() ? 0.25 : stack().back()->duration; }
void CATransaction::setAnimationDuration(double seconds) {
    if (!stack().empty()) stack().back()->duration = seconds;
}
bool CATransaction::disableActions() { return !stack().empty() && stack().back()->disableActions; }
void CATransaction::setDisableActions(bool disable) {
    if (!stack().empty()) stack().back()->disableActions = disable;
}
void CATransaction::setCompletionBlock(std::function<void()> block) {
    if (!stack().empty()) stack().back()->completion = std::move(block);
}

std::shared_ptr<CATransaction::Group> CATransaction::joinCurrentGroup() {
    if (stack().empty()) return nullptr;
    auto& group = stack().back();
    ++group->pending;
    return group;
}

void CATransaction::animationEnded(const std::shared_ptr<Group>& group) {
    if (!group) return;
    --group->pending;
    fire(group);
}

}  // namespace UIKit
