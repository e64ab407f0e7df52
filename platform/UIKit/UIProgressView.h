/*
 * Declares a progress bar that holds its style, a fraction and two optional colours. The fraction
 * changes through setProgress, while drawing and dumps read the stored state through const
 * overrides.
 */
#pragma once
// A bar that fills from 0 to 1.

#include "UIKit/UIView.h"

#include <optional>

namespace UIKit {

enum class UIProgressViewStyle { default_ = 0, bar = 1 };

class UIProgressView : public UIView {
public:
    explicit UIProgressView(UIProgressViewStyle style = UIProgressViewStyle::default_);
    ~UIProgressView() override;

    UIProgressViewStyle progressViewStyle() const { return m_style; }
    float progress() const { return m_progress; }
    // Clamped to 0…1; a non-number reads as 0.
    void setProgress(float progress, bool animated = false);
    const std::optional<UIColor>& progressTintColor() const { return m_progressTint; }
    void setProgressTintColor(std::optional<UIColor> color) { m_progressTint = std::move(color); }
    // Empty means no track colour was chosen; unlike the progress colour, no fallback is resolved
    // here.
    const std::optional<UIColor>& trackTintColor() const { return m_trackTint; }
    void setTrackTintColor(std::optional<UIColor> color) { m_trackTint = std::move(color); }
    // The filled part's colour: its own, else the tint.
    UIColor currentProgressColor() const { return m_progressTint.value_or(tintColor()); }

    // The bar asks for a height of 4 points and no width, so its width must come from constraints
    // or a frame.
    CGSize intrinsicContentSize() const override { return {UIViewNoIntrinsicMetric, 4}; }
    std::vector<std::string> debugAttributes() const override;

    void renderContent(CGContext& context) const override;

private:
    UIProgressViewStyle m_style;
    float m_progress = 0;
    std::optional<UIColor> m_progressTint, m_trackTint;
};

}  // namespace UIKit
