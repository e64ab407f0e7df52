#pragma once
// Layer animations. The stand-in applies no in-between values: an animation
// only runs its course on the process clock, starts and stops its delegate,
// and can be paused and resumed through its layer's time.

#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace UIKit {

class CAAnimation;
class UIBezierPath;

class CAAnimationDelegate {
public:
    virtual ~CAAnimationDelegate();
    virtual void animationDidStart(const CAAnimation& animation);
    virtual void animationDidStop(const CAAnimation& animation, bool finished);
};

enum class CAMediaTimingFillMode { removed, forwards, backwards, both };
enum class CAMediaTimingFunctionName { linear, easeIn, easeOut, easeInEaseOut, default_ };

using CAAnimationValue = std::variant<double, CGPoint, CGSize, CGRect, CGAffineTransform, UIColor,
                                      std::shared_ptr<const UIBezierPath>>;

constexpr float HUGE_REPEAT = std::numeric_limits<float>::infinity();

class CAAnimation {
public:
    CAAnimation();
    virtual ~CAAnimation();
    virtual std::shared_ptr<CAAnimation> copy() const;
    virtual std::string className() const;

    // 0 means the transaction's default of 0.25 s, as the platform does.
    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    double beginTime() const { return m_beginTime; }
    void setBeginTime(double time) { m_beginTime = time; }
    double timeOffset() const { return m_timeOffset; }
    void setTimeOffset(double offset) { m_timeOffset = offset; }
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    float repeatCount() const { return m_repeatCount; }
    void setRepeatCount(float count) { m_repeatCount = count; }
    double repeatDuration() const { return m_repeatDuration; }
    void setRepeatDuration(double seconds) { m_repeatDuration = seconds; }
    bool autoreverses() const { return m_autoreverses; }
    void setAutoreverses(bool on) { m_autoreverses = on; }
    CAMediaTimingFillMode fillMode() const { return m_fillMode; }
    void setFillMode(CAMediaTimingFillMode mode) { m_fillMode = mode; }
    bool isRemovedOnCompletion() const { return m_removedOnCompletion; }
    void setRemovedOnCompletion(bool on) { m_removedOnCompletion = on; }
    CAMediaTimingFunctionName timingFunction() const { return m_timing; }
    void setTimingFunction(CAMediaTimingFunctionName name) { m_timing = name; }
    std::shared_ptr<CAAnimationDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<CAAnimationDelegate> delegate) { m_delegate = std::move(delegate); }

    // The time from begin to end in the animation's parent time (infinite
    // for endless repeats).
    double activeDuration() const;

private:
    double m_duration = 0;
    double m_beginTime = 0;
    double m_timeOffset = 0;
    float m_speed = 1;
    float m_repeatCount = 0;
    double m_repeatDuration = 0;
    bool m_autoreverses = false;
    CAMediaTimingFillMode m_fillMode = CAMediaTimingFillMode::removed;
    bool m_removedOnCompletion = true;
    CAMediaTimingFunctionName m_timing = CAMediaTimingFunctionName::default_;
    std::weak_ptr<CAAnimationDelegate> m_delegate;
};

class CAPropertyAnimation : public CAAnimation {
public:
    CAPropertyAnimation() = default;
    explicit CAPropertyAnimation(std::string keyPath) : m_keyPath(std::move(keyPath)) {}
    ~CAPropertyAnimation() override;
    std::shared_ptr<CAAnimation> copy() const override;
    std::string className() const override;
    const std::string& keyPath() const { return m_keyPath; }
    void setKeyPath(std::string keyPath) { m_keyPath = std::move(keyPath); }
    bool isAdditive() const { return m_additive; }
    void setAdditive(bool on) { m_additive = on; }
    bool isCumulative() const { return m_cumulative; }
    void setCumulative(bool on) { m_cumulative = on; }

private:
    std::string m_keyPath;
    bool m_additive = false;
    bool m_cumulative = false;
};

class CABasicAnimation : public CAPropertyAnimation {
public:
    using CAPropertyAnimation::CAPropertyAnimation;
    ~CABasicAnimation() override;
    std::shared_ptr<CAAnimation> copy() const override;
    std::string className() const override;
    std::optional<CAAnimationValue> fromValue, toValue, byValue;
};

class CASpringAnimation : public CABasicAnimation {
public:
    using CABasicAnimation::CABasicAnimation;
    ~CASpringAnimation() override;
    std::shared_ptr<CAAnimation> copy() const override;
    std::string className() const override;
    double mass = 1, stiffness = 100, damping = 10, initialVelocity = 0;
};

class CAKeyframeAnimation : public CAPropertyAnimation {
public:
    using CAPropertyAnimation::CAPropertyAnimation;
    ~CAKeyframeAnimation() override;
    std::shared_ptr<CAAnimation> copy() const override;
    std::string className() const override;
    std::vector<CAAnimationValue> values;
    std::vector<double> keyTimes;
    std::shared_ptr<const UIBezierPath> path;
};

class CAAnimationGroup : public CAAnimation {
public:
    CAAnimationGroup() = default;
    ~CAAnimationGroup() override;
    std::shared_ptr<CAAnimation> copy() const override;
    std::string className() const override;
    std::vector<std::shared_ptr<CAAnimation>> animations;
};

class CATransition : public CAAnimation {
public:
    CATransition() = default;
    ~CATransition() override;
    std::shared_ptr<CAAnimation> copy() const override;
    std::string className() const override;
    std::string type = "fade";
    std::string subtype;
};

// Groups layer changes; the completion block runs once every animation
// added inside the transaction has finished or been removed (or on the next
// run-loop turn when none was added).
class CATransaction {
public:
    static void begin();
    static void commit();
    static void flush();
    static double animationDuration();
    static void setAnimationDuration(double seconds);
    static bool disableActions();
    static void setDisableActions(bool disable);
    static void setCompletionBlock(std::function<void()> block);

    struct Group;
    // Counts one more animation in the innermost open transaction; null when none is open.
    static std::shared_ptr<Group> joinCurrentGroup();
    static void animationEnded(const std::shared_ptr<Group>& group);
};

}  // namespace UIKit
