/*
 * Holds the switch's state and the path of a touch: toggle checks that the control is enabled and
 * reachable, flips m_on through setOn, then sends the events. setOn alone sends none, so code that
 * sets the switch does not hear its own change.
 */
#include "UIKit/UISwitch.h"

namespace UIKit {

bool isReachableByTouch(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() < 0.01 || !v->isUserInteractionEnabled()) return false;
    }
    return true;
}

UISwitch::UISwitch() : UISwitch(CGRect{}) {}
UISwitch::UISwitch(CGRect frame) : UIControl(CGRect(frame.origin, {51, 31})) {}
UISwitch::~UISwitch() = default;

void UISwitch::setOn(bool on, bool animated) {
    if (m_on == on) return;
    if (animated) {
        UIView::animate(0.25, [this, on] { m_on = on; });
    }
    m_on = on;
    setNeedsDisplay();
}

UIColor UISwitch::currentTrackColor() const {
    if (!m_on) return UIColor::systemGray5();
    return m_onTint.value_or(UIColor::systemGreen());
}

bool UISwitch::toggle() {
    if (!isEnabled() || !isReachableByTouch(*this)) return false;
    // Kept because an action handler may drop the last other reference to the switch between the
    // two events.
    auto self = sharedView();
    setOn(!m_on, true);
    sendActions(UIControlEvents::valueChanged);
    sendActions(UIControlEvents::primaryActionTriggered);
    return true;
}

std::vector<std::string> UISwitch::debugAttributes() const {
    std::vector<std::string> attrs = UIControl::debugAttributes();
    attrs.insert(attrs.begin(), m_on ? "on" : "off");
    return attrs;
}

}  // namespace UIKit
