/*
 * Keeps a value within bounds and moves it a step per tap. Setters change it silently, while both
 * taps go through one routine that checks, wraps or clamps, then sends valueChanged if the value
 * moved.
 */
#include "UIKit/UIStepper.h"

#include "UIKit/UISwitch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace UIKit {

UIStepper::UIStepper() : UIStepper(CGRect{}) {}
UIStepper::UIStepper(CGRect frame) : UIControl(frame) {}
UIStepper::~UIStepper() = default;

void UIStepper::setValue(double value) {
    m_value = std::clamp(value, m_min, m_max);
}

void UIStepper::setMinimumValue(double value) {
    m_min = value;
    // Drags the other bound along, since std::clamp needs min <= max: a minimum of 150 over 0..100
    // gives 150..150 and value 150.
    if (m_max < m_min) m_max = m_min;
    setValue(m_value);
}

void UIStepper::setMaximumValue(double value) {
    m_max = value;
    if (m_min > m_max) m_min = m_max;
    setValue(m_value);
}

void UIStepper::setStepValue(double step) {
    if (step > 0 && std::isfinite(step)) m_step = step;
}

bool UIStepper::canIncrement() const {
    return isEnabled() && (m_wraps || m_value < m_max);
}
bool UIStepper::canDecrement() const {
    return isEnabled() && (m_wraps || m_value > m_min);
}

bool UIStepper::step(int direction) {
    if (!isEnabled() || !isReachableByTouch(*this)) return false;
    if (direction > 0 ? !canIncrement() : !canDecrement()) return false;
    double next = m_value + direction * m_step;
    if (m_wraps) {
        // From 90 in 0..100 by 30, plus gives 120 and wraps to 0; without wrapping it clamps to
        // 100. The tolerance keeps rounding error at a bound from wrapping.
        if (next > m_max + 1e-9) next = m_min;
        if (next < m_min - 1e-9) next = m_max;
    }
    next = std::clamp(next, m_min, m_max);
    // Reached when wrapping with equal bounds, for instance: no move, no event.
    if (next == m_value) return false;
    auto self = sharedView();
    // Stored before sending, so handlers read the new value.
    m_value = next;
    sendActions(UIControlEvents::valueChanged);
    return true;
}

bool UIStepper::tapIncrement() {
    return step(+1);
}
bool UIStepper::tapDecrement() {
    return step(-1);
}

std::vector<std::string> UIStepper::debugAttributes() const {
    std::vector<std::string> attrs = UIControl::debugAttributes();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "value=%g", m_value);
    attrs.insert(attrs.begin(), buffer);
    return attrs;
}

}  // namespace UIKit
