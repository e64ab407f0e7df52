#pragma once
// The search box's container: a rounded shape with a shadow, drawn by a
// shape layer under its subviews; a pill when rounded.

#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

#include <memory>

namespace plexora {

struct ShadowProperties {
    UIKit::UIColor color = UIKit::UIColor::black();
    UIKit::CGSize offSet;
    float opacity = 0;
    UIKit::CGFloat radius = 0;
    bool operator==(const ShadowProperties&) const = default;
};

class ViewWithShadowAndCornerRadius final : public UIKit::UIView {
public:
    ViewWithShadowAndCornerRadius(UIKit::CGFloat cornerRadius, ShadowProperties shadowProperties);
    ~ViewWithShadowAndCornerRadius() override;

    const ShadowProperties& shadowProperties() const { return m_shadowProperties; }
    void setShadowProperties(ShadowProperties properties);
    UIKit::CGFloat cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(UIKit::CGFloat radius);
    const UIKit::UIColor& viewBGColor() const { return m_viewBGColor; }
    void setViewBGColor(UIKit::UIColor color);
    bool isRounded() const { return m_isRounded; }
    void setRounded(bool rounded);
    // Inserted under every other sublayer on first use.
    const std::shared_ptr<UIKit::CAShapeLayer>& shadowLayer();

    void layoutSubviews() override;
    std::string className() const override { return "ViewWithShadowAndCornerRadius"; }

private:
    ShadowProperties m_shadowProperties;
    UIKit::CGFloat m_cornerRadius;
    UIKit::UIColor m_viewBGColor = UIKit::UIColor::white();
    bool m_isRounded = false;
    std::shared_ptr<UIKit::CAShapeLayer> m_shadowLayer;
};

}  // namespace plexora
