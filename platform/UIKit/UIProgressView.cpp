/*
 * Keeps the bar's fraction within 0 to 1 whatever the caller passes, asks for a redraw, and puts
 * the value first in debug dumps.
 */
#include "UIKit/UIProgressView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace UIKit {

UIProgressView::UIProgressView(UIProgressViewStyle style) : UIView(CGRect{}), m_style(style) {}
UIProgressView::~UIProgressView() = default;

void UIProgressView::setProgress(float progress, bool animated) {
    // NaN is caught first because std::clamp would return it unchanged: its comparisons with NaN
    // are false.
    const float next = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    if (animated) {
        UIView::animate(0.25, [this, next] { m_progress = next; });
    }
    // Runs for animated calls too, so progress() answers the new value at once.
    m_progress = next;
    setNeedsDisplay();
}

std::vector<std::string> UIProgressView::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "progress=%g", double(m_progress));
    attrs.insert(attrs.begin(), buffer);
    return attrs;
}

}  // namespace UIKit
