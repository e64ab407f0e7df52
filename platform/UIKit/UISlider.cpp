/*
 * Holds a slider's value within its bounds and plays a drag as control events. The value changes
 * through setValue, which clamps and sends no event; both bound setters call it again, so a value
 * left outside the new bounds is pulled in. Events come from slide, which feeds its values through
 * the same path and compares the stored value before and after.
 */
#include "UIKit/UISlider.h"

#include "UIKit/UIImage.h"
#include "UIKit/UISwitch.h"

#include <algorithm>
#include <cstdio>

namespace UIKit {

UISlider::UISlider() : UISlider(CGRect{}) {}
UISlider::UISlider(CGRect frame) : UIControl(frame) {}
UISlider::~UISlider() = default;

void UISlider::setValue(float value, bool) {
    // std::clamp needs m_min <= m_max, which the two bound setters keep by moving the other bound
    // along.
    const float clamped = std::clamp(value, m_min, m_max);
    if (clamped == m_value) return;
    m_value = clamped;
    setNeedsDisplay();
}

void UISlider::setMinimumValue(float value) {
    m_min = value;
    // With bounds 0 to 1, a minimum of 5 makes them 5 to 5, and the value becomes 5.
    if (m_max < m_min) m_max = m_min;
    setValue(m_value);
}

void UISlider::setMaximumValue(float value) {
    m_max = value;
    if (m_min > m_max) m_min = m_max;
    setValue(m_value);
}

bool UISlider::slide(std::initializer_list<float> values) {
    if (!isEnabled() || !isReachableByTouch(*this) || values.size() == 0) return false;
    // Held for the whole drag, as an action may drop the last other reference to the slider.
    auto self = sharedView();
    setHighlighted(true);
    sendActions(UIControlEvents::touchDown);
    bool changed = false;
    for (float v : values) {
        const float before = m_value;
        setValue(v);
        // Compared after clamping: from 0.5 in bounds 0 to 1, the values 2 and 3 both store 1, so
        // valueChanged goes out once.
        if (m_value != before) {
            changed = true;
            if (m_continuous) sendActions(UIControlEvents::valueChanged);
        }
    }
    setHighlighted(false);
    if (changed && !m_continuous) sendActions(UIControlEvents::valueChanged);
    sendActions(UIControlEvents::touchUpInside);
    return true;
}

void UISlider::setMinimumTrackTintColor(std::optional<UIColor> color) {
    m_minTint = std::move(color);
    setNeedsDisplay();
}

void UISlider::setMaximumTrackTintColor(std::optional<UIColor> color) {
    m_maxTint = std::move(color);
    setNeedsDisplay();
}

void UISlider::setThumbTintColor(std::optional<UIColor> color) {
    m_thumbTint = std::move(color);
    setNeedsDisplay();
}

void UISlider::setMinimumValueImage(std::shared_ptr<UIImage> image) {
    m_minImage = std::move(image);
    setNeedsDisplay();
}

void UISlider::setMaximumValueImage(std::shared_ptr<UIImage> image) {
    m_maxImage = std::move(image);
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UISlider::thumbImage(UIControlState state) const {
    if (state == UIControlState::highlighted && m_highlightedThumbImage) return m_highlightedThumbImage;
    return m_thumbImage;
}

void UISlider::setThumbImage(std::shared_ptr<UIImage> image, UIControlState state) {
    // An image for any other state is dropped.
    if (state == UIControlState::highlighted)
        m_highlightedThumbImage = std::move(image);
    else if (state == UIControlState::normal)
        m_thumbImage = std::move(image);
    setNeedsDisplay();
}

std::vector<std::string> UISlider::debugAttributes() const {
    std::vector<std::string> attrs = UIControl::debugAttributes();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "value=%g", double(m_value));
    attrs.insert(attrs.begin(), buffer);
    return attrs;
}

}  // namespace UIKit
