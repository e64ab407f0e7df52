#pragma once
// An on/off switch; a person's toggle flips it and sends valueChanged.

#include "UIKit/UIControl.h"

#include <optional>

namespace UIKit {

class UISwitch : public UIControl {
public:
    UISwitch();
    explicit UISwitch(CGRect frame);
    ~UISwitch() override;

    bool isOn() const { return m_on; }
    // In code: no event, as on the platform.
    void setOn(bool on, bool animated = false);
    const std::optional<UIColor>& onTintColor() const { return m_onTint; }
    void setOnTintColor(std::optional<UIColor> color) { m_onTint = std::move(color); }
    const std::optional<UIColor>& thumbTintColor() const { return m_thumbTint; }
    void setThumbTintColor(std::optional<UIColor> color) { m_thumbTint = std::move(color); }
    // The track colour shown now.
    UIColor currentTrackColor() const;

    // A person's toggle: flips and sends valueChanged when enabled and visible.
    bool toggle();
    bool simulateTap() override { return toggle(); }

    CGSize intrinsicContentSize() const override { return {51, 31}; }
    CGSize sizeThatFits(CGSize) const override { return {51, 31}; }
    std::vector<std::string> debugAttributes() const override;

    void renderContent(CGContext& context) const override;

private:
    bool m_on = false;
    std::optional<UIColor> m_onTint;
    std::optional<UIColor> m_thumbTint;
};

// Whether a person can reach the view: it and its ancestors visible, opaque
// enough and taking touches.
bool isReachableByTouch(const UIView& view);

}  // namespace UIKit
