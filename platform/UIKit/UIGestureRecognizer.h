#pragma once
// Gesture recognisers: tap, long press, pan, swipe, pinch and screen-edge
// pan, with target-action, a delegate, and a way for tests to drive them
// through their states as a finger would.

#include "Base/WeakCallback.h"
#include "UIKit/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIView;
class UIGestureRecognizer;

enum class UIGestureRecognizerState { possible, began, changed, ended, cancelled, failed };
constexpr UIGestureRecognizerState UIGestureRecognizerStateRecognized = UIGestureRecognizerState::ended;

class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate();
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer);
    virtual bool shouldRecognizeSimultaneously(UIGestureRecognizer& recognizer, UIGestureRecognizer& other);
    virtual bool shouldRequireFailure(UIGestureRecognizer& recognizer, UIGestureRecognizer& other);
};

class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    using Action = std::function<void(UIGestureRecognizer&)>;

    UIGestureRecognizer();
    explicit UIGestureRecognizer(Action action);
    virtual ~UIGestureRecognizer();
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    // Target-action with the target held weakly; the pair is added once.
    template <typename T>
    void addTarget(const std::shared_ptr<T>& target, void (T::*action)(UIGestureRecognizer&)) {
        addTargetAction(target.get(), memberKey(action),
                        Base::weakCallback(std::weak_ptr<T>(target), action));
    }
    template <typename T>
    void removeTarget(const T* target, void (T::*action)(UIGestureRecognizer&)) {
        removeTargetAction(target, memberKey(action));
    }
    // A closure action; the token removes it.
    int addAction(Action action);
    void removeAction(int token);
    void removeAllTargets();

    UIGestureRecognizerState state() const { return m_state; }
    UIView* view() const { return m_view; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool on) { m_cancelsTouchesInView = on; }
    bool delaysTouchesBegan() const { return m_delaysTouchesBegan; }
    void setDelaysTouchesBegan(bool on) { m_delaysTouchesBegan = on; }
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    std::shared_ptr<UIGestureRecognizerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIGestureRecognizerDelegate> delegate) { m_delegate = std::move(delegate); }
    // This recogniser waits for `other` to fail: while `other` is recognised, this one fails.
    void requireToFail(const std::shared_ptr<UIGestureRecognizer>& other);
    size_t numberOfTouches() const { return m_numberOfTouches; }

    // The touch location in a view's coordinates (null: the window's).
    CGPoint location(const UIView* in) const;

    // --- Driving from tests -----------------------------------------------
    // Moves the recogniser to `state` with the touch at `location` (in the
    // recogniser's view). began asks the delegate first; a refusal fails the
    // gesture and sends nothing. Returns whether the actions ran.
    bool simulate(UIGestureRecognizerState state, CGPoint location, CGPoint translation = {},
                  CGPoint velocity = {});
    bool simulateBegan(CGPoint location) { return simulate(UIGestureRecognizerState::began, location); }
    bool simulateChanged(CGPoint location, CGPoint translation = {}, CGPoint velocity = {}) {
        return simulate(UIGestureRecognizerState::changed, location, translation, velocity);
    }
    bool simulateEnded(CGPoint location, CGPoint translation = {}, CGPoint velocity = {}) {
        return simulate(UIGestureRecognizerState::ended, location, translation, velocity);
    }
    bool simulateCancelled() { return simulate(UIGestureRecognizerState::cancelled, m_location); }
    // A discrete gesture recognised at once (a tap, a swipe).
    bool simulateRecognized(CGPoint location) { return simulate(UIGestureRecognizerState::ended, location); }

    virtual void reset();
    virtual std::string className() const;

protected:
    virtual void didSimulate(UIGestureRecognizerState state, CGPoint translation, CGPoint velocity);
    // Fingers on the screen while the gesture runs.
    virtual size_t activeTouches() const { return 1; }

private:
    friend class UIView;
    void setView(UIView* view) { m_view = view; }
    template <typename F>
    static std::string memberKey(F f) {
        return std::string(reinterpret_cast<const char*>(&f), sizeof f);
    }
    void addTargetAction(const void* target, std::string actionKey, Action call);
    void removeTargetAction(const void* target, const std::string& actionKey);
    bool shouldBegin();
    void sendActions();

    struct Entry {
        const void* target = nullptr;
        std::string actionKey;
        int token = 0;
        Action call;
    };
    std::vector<Entry> m_actions;
    int m_nextToken = 1;
    UIGestureRecognizerState m_state = UIGestureRecognizerState::possible;
    UIView* m_view = nullptr;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
    bool m_delaysTouchesBegan = false;
    std::string m_name;
    std::weak_ptr<UIGestureRecognizerDelegate> m_delegate;
    std::vector<std::weak_ptr<UIGestureRecognizer>> m_requiredToFail;
    // Disabled in the middle of a touch: the rest of that touch is ignored.
    bool m_touchCancelled = false;
    CGPoint m_location;
    size_t m_numberOfTouches = 0;
};

class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    ~UITapGestureRecognizer() override;
    int numberOfTapsRequired() const { return m_taps; }
    void setNumberOfTapsRequired(int taps) { m_taps = taps; }
    int numberOfTouchesRequired() const { return m_touches; }
    void setNumberOfTouchesRequired(int touches) { m_touches = touches; }
    std::string className() const override;

private:
    int m_taps = 1;
    int m_touches = 1;
};

class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    ~UILongPressGestureRecognizer() override;
    double minimumPressDuration() const { return m_minimumPressDuration; }
    void setMinimumPressDuration(double seconds) { m_minimumPressDuration = seconds; }
    CGFloat allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(CGFloat points) { m_allowableMovement = points; }
    std::string className() const override;

private:
    double m_minimumPressDuration = 0.5;
    CGFloat m_allowableMovement = 10;
};

class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    ~UIPanGestureRecognizer() override;
    // Translation and velocity are kept in the window's frame and converted
    // by the view's transform; the stand-in keeps them as given. The
    // translation counts from the last setTranslation, as on the platform.
    CGPoint translation(const UIView* in) const;
    void setTranslation(CGPoint translation, const UIView* in);
    CGPoint velocity(const UIView* in) const;
    size_t minimumNumberOfTouches() const { return m_minTouches; }
    void setMinimumNumberOfTouches(size_t n) { m_minTouches = n; }
    size_t maximumNumberOfTouches() const { return m_maxTouches; }
    void setMaximumNumberOfTouches(size_t n) { m_maxTouches = n; }
    void reset() override;
    std::string className() const override;

protected:
    void didSimulate(UIGestureRecognizerState state, CGPoint translation, CGPoint velocity) override;

private:
    CGPoint m_translation;
    // Where the finger's translation stood at the last setTranslation.
    CGPoint m_translationBase;
    CGPoint m_velocity;
    size_t m_minTouches = 1;
    size_t m_maxTouches = 10;
};

class UIScreenEdgePanGestureRecognizer : public UIPanGestureRecognizer {
public:
    using UIPanGestureRecognizer::UIPanGestureRecognizer;
    ~UIScreenEdgePanGestureRecognizer() override;
    UIRectEdge edges() const { return m_edges; }
    void setEdges(UIRectEdge edges) { m_edges = edges; }
    std::string className() const override;

private:
    UIRectEdge m_edges = UIRectEdge::none;
};

enum class UISwipeGestureRecognizerDirection : unsigned { right = 1, left = 2, up = 4, down = 8 };
constexpr UISwipeGestureRecognizerDirection operator|(UISwipeGestureRecognizerDirection a,
                                                      UISwipeGestureRecognizerDirection b) {
    return UISwipeGestureRecognizerDirection(unsigned(a) | unsigned(b));
}

class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    ~UISwipeGestureRecognizer() override;
    UISwipeGestureRecognizerDirection direction() const { return m_direction; }
    void setDirection(UISwipeGestureRecognizerDirection direction) { m_direction = direction; }
    int numberOfTouchesRequired() const { return m_touches; }
    void setNumberOfTouchesRequired(int touches) { m_touches = touches; }
    // A swipe the recogniser accepts only in one of its directions.
    bool simulateSwipe(UISwipeGestureRecognizerDirection direction, CGPoint location);
    std::string className() const override;

private:
    UISwipeGestureRecognizerDirection m_direction = UISwipeGestureRecognizerDirection::right;
    int m_touches = 1;
};

class UIPinchGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    ~UIPinchGestureRecognizer() override;
    CGFloat scale() const { return m_scale; }
    void setScale(CGFloat scale) { m_scale = scale; }
    CGFloat velocity() const { return m_velocity; }
    // Moves through began/changed/ended with the given scale.
    bool simulatePinch(UIGestureRecognizerState state, CGPoint location, CGFloat scale, CGFloat velocity = 0);
    void reset() override;
    std::string className() const override;

protected:
    size_t activeTouches() const override { return 2; }

private:
    CGFloat m_scale = 1;
    CGFloat m_velocity = 0;
};

// Two fingers turning; rotation in radians since the gesture began (or
// since the handler set it back), clockwise positive.
class UIRotationGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    ~UIRotationGestureRecognizer() override;
    CGFloat rotation() const { return m_rotation; }
    void setRotation(CGFloat rotation) { m_rotation = rotation; }
    // Moves to the state with the rotation given.
    bool simulateRotation(UIGestureRecognizerState state, CGPoint location, CGFloat rotation);
    void reset() override;
    std::string className() const override;

protected:
    size_t activeTouches() const override { return 2; }

private:
    CGFloat m_rotation = 0;
};

}  // namespace UIKit
