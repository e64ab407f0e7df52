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
    m_value = std::clamp(value, m_min, m_max);
}

void UISlider::setMinimumValue(float value) {
    m_min = value;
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
    auto self = sharedView();
    setHighlighted(true);
    sendActions(UIControlEvents::touchDown);
    bool changed = false;
    for (float v : values) {
        const float before = m_value;
        setValue(v);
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

std::vector<std::string> UISlider::debugAttributes() const {
    std::vector<std::string> attrs = UIControl::debugAttributes();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "value=%g", double(m_value));
    attrs.insert(attrs.begin(), buffer);
    return attrs;
}

}  // namespace UIKit
