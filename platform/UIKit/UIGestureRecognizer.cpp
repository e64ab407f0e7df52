/*
 * Runs gesture recognisers as state machines that tests step by hand through simulate. A call
 * passes the enabled and cancelled-touch checks, asks shouldBegin if no gesture is in progress,
 * lets the subclass store its values in didSimulate, then moves the state and runs the actions.
 * Handlers therefore read the new state, location and values. Pinch and rotation store their
 * values before calling simulate and put the old ones back if it returns false.
 */
#include "UIKit/UIGestureRecognizer.h"

#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

UIGestureRecognizerDelegate::~UIGestureRecognizerDelegate() = default;
bool UIGestureRecognizerDelegate::gestureRecognizerShouldBegin(UIGestureRecognizer&) { return true; }
bool UIGestureRecognizerDelegate::shouldRecognizeSimultaneously(UIGestureRecognizer&, UIGestureRecognizer&) {
    return false;
}
bool UIGestureRecognizerDelegate::shouldRequireFailure(UIGestureRecognizer&, UIGestureRecognizer&) { return false; }

UIGestureRecognizer::UIGestureRecognizer() = default;
UIGestureRecognizer::UIGestureRecognizer(Action action) { addAction(std::move(action)); }
UIGestureRecognizer::~UIGestureRecognizer() = default;

void UIGestureRecognizer::addTargetAction(const void* target, std::string actionKey, Action call) {
    for (const auto& e : m_actions) {
        // The same target and method pair is kept once, so adding it again does not make the
        // handler run twice.
        if (e.target == target && e.actionKey == actionKey) return;
    }
    m_actions.push_back({target, std::move(actionKey), 0, std::move(call)});
}

void UIGestureRecognizer::removeTargetAction(const void* target, const std::string& actionKey) {
    m_actions.erase(std::remove_if(m_actions.begin(), m_actions.end(),
                                   [&](const Entry& e) { return e.target == target && e.actionKey == actionKey; }),
                    m_actions.end());
}

int UIGestureRecognizer::addAction(Action action) {
    // Tokens count up from 1, while target entries carry 0, so a token handed out here matches no
    // target entry.
    const int token = m_nextToken++;
    m_actions.push_back({nullptr, {}, token, std::move(action)});
    return token;
}

void UIGestureRecognizer::removeAction(int token) {
    m_actions.erase(std::remove_if(m_actions.begin(), m_actions.end(), [&](const Entry& e) { return e.token == token; }),
                    m_actions.end());
}

void UIGestureRecognizer::removeAllTargets() { m_actions.clear(); }

void UIGestureRecognizer::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Disabling cancels a gesture in progress: handlers run once with the cancelled state, and
    // only then does reset return it to possible. In other states just the flag changes.
    if (!enabled && (m_state == UIGestureRecognizerState::began || m_state == UIGestureRecognizerState::changed)) {
        // Outlasts the disabling, so enabling again under the same finger does not restart the
        // gesture halfway.
        m_touchCancelled = true;
        m_state = UIGestureRecognizerState::cancelled;
        sendActions();
        reset();
    }
}

void UIGestureRecognizer::requireToFail(const std::shared_ptr<UIGestureRecognizer>& other) {
    // Held weakly: a recogniser that has since gone no longer blocks this one.
    m_requiredToFail.push_back(other);
}

CGPoint UIGestureRecognizer::location(const UIView* in) const {
    if (!m_view) return m_location;
    return m_view->convert(m_location, in);
}

bool UIGestureRecognizer::shouldBegin() {
    for (auto& weak : m_requiredToFail) {
        auto other = weak.lock();
        // Ended counts as well as began and changed, so a finished gesture goes on blocking until
        // its state moves on. These checks come first, and the delegate is not asked when one of
        // them refuses.
        if (other && (other->m_state == UIGestureRecognizerState::began ||
                      other->m_state == UIGestureRecognizerState::changed ||
                      other->m_state == UIGestureRecognizerState::ended)) {
            return false;
        }
    }
    if (auto d = delegate()) return d->gestureRecognizerShouldBegin(*this);
    return true;
}

bool UIGestureRecognizer::simulate(UIGestureRecognizerState state, CGPoint location, CGPoint translation,
                                   CGPoint velocity) {
    if (!m_enabled || !m_view) return false;
    if (m_touchCancelled) {
        // Only a new touch counts again.
        if (state != UIGestureRecognizerState::began) {
            // Changed is swallowed and the flag stays; ended, cancelled or failed is swallowed too
            // but closes the touch. After began, disable and enable, a changed and an ended do
            // nothing, and the next began starts afresh.
            if (state != UIGestureRecognizerState::changed) m_touchCancelled = false;
            return false;
        }
        m_touchCancelled = false;
    }
    // Keeps the recogniser alive if a handler drops its last owner. It must be owned by a
    // shared_ptr, or shared_from_this throws.
    auto self = shared_from_this();
    const bool starting = m_state == UIGestureRecognizerState::possible || m_state == UIGestureRecognizerState::ended ||
                          m_state == UIGestureRecognizerState::cancelled || m_state == UIGestureRecognizerState::failed;
    // Any starting state will do, not just began: a tap goes straight from possible to ended and
    // still passes the delegate. The reset clears what the last gesture left, such as a pan's
    // translation.
    if (starting && state != UIGestureRecognizerState::cancelled && state != UIGestureRecognizerState::failed) {
        reset();
        // The delegate deciding whether to begin reads where the touch is.
        m_location = location;
        if (!shouldBegin()) {
            m_state = UIGestureRecognizerState::failed;
            return false;
        }
    } else if (starting) {
        return false;  // nothing in progress to cancel
    }
    m_location = location;
    // Handlers of ended and cancelled see no touches; otherwise a pinch reports 2 and a pan 1.
    m_numberOfTouches =
        (state == UIGestureRecognizerState::ended || state == UIGestureRecognizerState::cancelled)
            ? 0
            : activeTouches();
    // Must come before sendActions, so that a pan's handlers read this step's translation and
    // velocity.
    didSimulate(state, translation, velocity);
    m_state = state;
    // Failing changes the state silently, without running actions.
    if (state == UIGestureRecognizerState::failed) return false;
    sendActions();
    return true;
}

void UIGestureRecognizer::sendActions() {
    // A copy, so handlers may add or remove actions while the loop runs; such changes count from
    // the next send.
    auto actions = m_actions;
    for (auto& entry : actions) {
        if (entry.call) entry.call(*this);
    }
}

void UIGestureRecognizer::reset() { m_state = UIGestureRecognizerState::possible; }
void UIGestureRecognizer::didSimulate(UIGestureRecognizerState, CGPoint, CGPoint) {}
std::string UIGestureRecognizer::className() const { return "UIGestureRecognizer"; }

UITapGestureRecognizer::~UITapGestureRecognizer() = default;
std::string UITapGestureRecognizer::className() const { return "UITapGestureRecognizer"; }

UILongPressGestureRecognizer::~UILongPressGestureRecognizer() = default;
std::string UILongPressGestureRecognizer::className() const { return "UILongPressGestureRecognizer"; }

UIPanGestureRecognizer::~UIPanGestureRecognizer() = default;
std::string UIPanGestureRecognizer::className() const { return "UIPanGestureRecognizer"; }
CGPoint UIPanGestureRecognizer::translation(const UIView*) const {
    return {m_translation.x - m_translationBase.x, m_translation.y - m_translationBase.y};
}
void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView*) {
    // Picks the base that makes translation() read the given value at once. With the finger at 30,
    // setting 0 makes the base 30, and a finger at 45 then reads 15.
    m_translationBase = {m_translation.x - translation.x, m_translation.y - translation.y};
}
CGPoint UIPanGestureRecognizer::velocity(const UIView*) const { return m_velocity; }
void UIPanGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    m_translation = {};
    m_translationBase = {};
    m_velocity = {};
}
void UIPanGestureRecognizer::didSimulate(UIGestureRecognizerState state, CGPoint translation,
                                         CGPoint velocity) {
    // A began sent while a gesture is in progress skips reset, so the base is cleared here as
    // well.
    if (state == UIGestureRecognizerState::began) m_translationBase = {};
    m_translation = translation;
    m_velocity = velocity;
}

UIScreenEdgePanGestureRecognizer::~UIScreenEdgePanGestureRecognizer() = default;
std::string UIScreenEdgePanGestureRecognizer::className() const { return "UIScreenEdgePanGestureRecognizer"; }

UISwipeGestureRecognizer::~UISwipeGestureRecognizer() = default;
std::string UISwipeGestureRecognizer::className() const { return "UISwipeGestureRecognizer"; }
bool UISwipeGestureRecognizer::simulateSwipe(UISwipeGestureRecognizerDirection direction, CGPoint location) {
    // Directions are bits: up and down together make 12, which shares 8 with down but nothing with
    // right (1). A refused swipe leaves the state alone.
    if ((unsigned(m_direction) & unsigned(direction)) == 0) return false;
    return simulateRecognized(location);
}

UIPinchGestureRecognizer::~UIPinchGestureRecognizer() = default;
std::string UIPinchGestureRecognizer::className() const { return "UIPinchGestureRecognizer"; }
bool UIPinchGestureRecognizer::simulatePinch(UIGestureRecognizerState state, CGPoint location, CGFloat scale,
                                             CGFloat velocity) {
    const CGFloat oldScale = m_scale, oldVelocity = m_velocity;
    // Set before simulate, because the delegate and the handlers read the scale during that call.
    // On success it is not written again, so a handler's setScale(1) holds.
    m_scale = scale;
    m_velocity = velocity;
    if (simulate(state, location)) return true;
    m_scale = oldScale;
    m_velocity = oldVelocity;
    return false;
}
void UIPinchGestureRecognizer::reset() {
    const CGFloat keepScale = m_scale, keepVelocity = m_velocity;
    UIGestureRecognizer::reset();
    // simulatePinch sets the values before the state moves; keep them.
    m_scale = keepScale;
    m_velocity = keepVelocity;
}

UIRotationGestureRecognizer::~UIRotationGestureRecognizer() = default;
std::string UIRotationGestureRecognizer::className() const {
    return "UIRotationGestureRecognizer";
}
bool UIRotationGestureRecognizer::simulateRotation(UIGestureRecognizerState state, CGPoint location,
                                                   CGFloat rotation) {
    const CGFloat old = m_rotation;
    m_rotation = rotation;
    if (simulate(state, location)) return true;
    m_rotation = old;
    return false;
}
// The angle is not zeroed: at a start this runs after simulateRotation has stored the new one, and
// handlers would otherwise read 0.
void UIRotationGestureRecognizer::reset() {
    const CGFloat keep = m_rotation;
    UIGestureRecognizer::reset();
    m_rotation = keep;
}

}  // namespace UIKit
