/*
 * Keeps a control's state flags and its list of registrations, and delivers control events to
 * them. Targets, handlers and actions share one entry list and are told apart by their fields: an
 * action entry has an action object, a handler a non-zero token, a target entry neither. Removing
 * events from a target or action clears bits in its mask, and an entry whose mask becomes empty is
 * then erased. Simulated touches run the touch hooks first and end in a simulated tap, which sends
 * its events through the same list.
 */
#include "UIKit/UIControl.h"

#include <algorithm>

namespace UIKit {

UIControl::UIControl() = default;
UIControl::UIControl(CGRect frame) : UIView(frame) {}
UIControl::~UIControl() = default;

void UIControl::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // A disabled control does not stay highlighted. The field is written directly, so one
    // stateDidChange covers both changes.
    if (!enabled) m_highlighted = false;
    stateDidChange();
}

void UIControl::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    stateDidChange();
}

void UIControl::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    stateDidChange();
}

// Builds the state as a bit set from the three flags; with none set it is normal (0). A control
// both highlighted and selected gives 1 | 4 = 5.
UIControlState UIControl::state() const {
    unsigned s = 0;
    if (m_highlighted) s |= unsigned(UIControlState::highlighted);
    if (!m_enabled) s |= unsigned(UIControlState::disabled);
    if (m_selected) s |= unsigned(UIControlState::selected);
    return UIControlState(s);
}

void UIControl::stateDidChange() {}

void UIControl::addTargetEntry(const void* target, std::string actionKey, UIControlEvents events,
                               std::function<void(UIControl&)> call) {
    for (auto& e : m_entries) {
        // Only target entries can match. A repeat keeps the existing callback and its place in the
        // order, and the one passed in is dropped.
        if (!e.action && e.token == 0 && e.target == target && e.actionKey == actionKey) {
            e.events = e.events | events;
            return;
        }
    }
    m_entries.push_back({target, std::move(actionKey), 0, nullptr, events, std::move(call)});
}

void UIControl::pruneEmptyEntries() {
    // An entry goes only when no event is left: touchDown | touchUpInside less touchDown stays
    // registered for touchUpInside.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !any(e.events); }),
                    m_entries.end());
}

void UIControl::removeTargetEntry(const void* target, const std::string& actionKey, UIControlEvents events) {
    for (auto& e : m_entries) {
        if (!e.action && e.token == 0 && e.target == target && e.actionKey == actionKey) {
            e.events = UIControlEvents(std::uint64_t(e.events) & ~std::uint64_t(events));
        }
    }
    pruneEmptyEntries();
}

void UIControl::removeTarget(const void* target, UIControlEvents events) {
    for (auto& e : m_entries) {
        // Actions and handlers are skipped, so a null target clears target entries alone; they
        // have their own removal calls.
        if (e.action || e.token != 0) continue;
        if (target == nullptr || e.target == target) {
            e.events = UIControlEvents(std::uint64_t(e.events) & ~std::uint64_t(events));
        }
    }
    pruneEmptyEntries();
}

bool UIControl::hasTarget(const void* target) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.target == target; });
}

int UIControl::addHandler(std::function<void(UIControl&)> handler, UIControlEvents events) {
    // Tokens start at 1, because 0 marks entries that are not handlers.
    const int token = m_nextToken++;
    m_entries.push_back({nullptr, {}, token, nullptr, events, std::move(handler)});
    return token;
}

void UIControl::removeHandler(int token) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.token == token; }),
                    m_entries.end());
}

void UIControl::addAction(std::shared_ptr<UIAction> action, UIControlEvents events) {
    if (!action) return;
    for (auto& e : m_entries) {
        if (!e.action) continue;
        // An empty identifier matches nothing, so two unnamed actions count as the same only when
        // they are one object.
        const bool same = e.action == action || (!action->identifier.empty() && e.action->identifier == action->identifier);
        if (same) {
            // The same object widens its events, while a different object with the same identifier
            // takes over the entry with its own events: one held for touchDown and re-added as a
            // new object for valueChanged fires for valueChanged only.
            e.events = e.action == action ? (e.events | events) : events;
            e.action = action;
            return;
        }
    }
    m_entries.push_back({nullptr, {}, 0, std::move(action), events, nullptr});
}

void UIControl::removeAction(const UIAction* action, UIControlEvents events) {
    for (auto& e : m_entries) {
        if (e.action.get() == action) e.events = UIControlEvents(std::uint64_t(e.events) & ~std::uint64_t(events));
    }
    pruneEmptyEntries();
}

void UIControl::removeAction(const std::string& identifier, UIControlEvents events) {
    for (auto& e : m_entries) {
        if (e.action && e.action->identifier == identifier) {
            e.events = UIControlEvents(std::uint64_t(e.events) & ~std::uint64_t(events));
        }
    }
    pruneEmptyEntries();
}

void UIControl::sendActions(UIControlEvents events) {
    auto self = sharedView();  // a handler may remove the control
    // Iterates over a copy, since a handler may add or remove entries and invalidate iterators
    // into the member. An entry removed during the send still runs in this round, and one added
    // waits for the next.
    auto entries = m_entries;
    for (auto& e : entries) {
        // An entry runs once per send even when several of its events are in the mask.
        if (!any(e.events & events)) continue;
        if (e.action) {
            e.action->perform(this);
        } else if (e.call) {
            e.call(*this);
        }
    }
}

UIControlEvents UIControl::allControlEvents() const {
    UIControlEvents all = UIControlEvents::none;
    for (auto& e : m_entries) all = all | e.events;
    return all;
}

size_t UIControl::actionCount(UIControlEvents events) const {
    return size_t(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return any(e.events & events); }));
}

UIControlContentHorizontalAlignment UIControl::effectiveContentHorizontalAlignment() const {
    const bool rtl = effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    switch (m_hAlign) {
        case UIControlContentHorizontalAlignment::leading:
            return rtl ? UIControlContentHorizontalAlignment::right : UIControlContentHorizontalAlignment::left;
        case UIControlContentHorizontalAlignment::trailing:
            return rtl ? UIControlContentHorizontalAlignment::left : UIControlContentHorizontalAlignment::right;
        default: return m_hAlign;
    }
}

bool UIControl::simulateTap() {
    if (!m_enabled || !isUserInteractionEnabled() || isHidden()) return false;
    // Keeps the control alive across the three sends, as a handler may drop the last other
    // reference.
    auto self = sharedView();
    setHighlighted(true);
    sendActions(UIControlEvents::touchDown);
    setHighlighted(false);
    sendActions(UIControlEvents::touchUpInside);
    sendActions(UIControlEvents::primaryActionTriggered);
    return true;
}

void UIControl::touchesBegan(const std::vector<CGPoint>&) {}
void UIControl::touchesMoved(const std::vector<CGPoint>&) {}
void UIControl::touchesEnded(const std::vector<CGPoint>&) {}

bool UIControl::simulateTouches(const std::vector<CGPoint>& path, bool liftAnywhere) {
    if (path.empty() || !m_enabled || !isUserInteractionEnabled() || isHidden()) return false;
    auto self = sharedView();
    touchesBegan({path.front()});
    // Middle points only; the last is moved to below, before the lift. A path of one point has no
    // move, and three points give began, moved, moved, ended.
    for (size_t i = 1; i + 1 < path.size(); ++i) touchesMoved({path[i]});
    if (path.size() > 1) touchesMoved({path.back()});
    touchesEnded({path.back()});
    const auto b = bounds();
    const auto& last = path.back();
    // The edges count as inside. The point is in the control's own coordinates, hence the
    // comparison with 0 and the size rather than the bounds' origin.
    if (liftAnywhere || (last.x >= 0 && last.y >= 0 && last.x <= b.size.width && last.y <= b.size.height))
        simulateTap();
    // True means the touches were delivered, even when the lift fell outside and no tap followed.
    return true;
}

std::vector<std::string> UIControl::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    if (!m_enabled) attrs.push_back("disabled");
    if (m_selected) attrs.push_back("selected");
    if (m_highlighted) attrs.push_back("highlighted");
    return attrs;
}

}  // namespace UIKit
