/*
 * Draws a visual effect view as a translucent tint and keeps a content view stretched over it. The
 * tint is painted only for a blur effect, with a colour and opacity chosen from the blur style
 * and, for the adaptive styles, from the light or dark appearance. Layout and autoresizing both
 * tie the content view to the bounds.
 */
#include "UIKit/UIVisualEffectView.h"

#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UITraitCollection.h"

#include <algorithm>

namespace UIKit {

UIVisualEffect::~UIVisualEffect() = default;
UIBlurEffect::~UIBlurEffect() = default;
UIVibrancyEffect::~UIVibrancyEffect() = default;

UIVisualEffectView::UIVisualEffectView(std::shared_ptr<UIVisualEffect> effect)
    : UIView(CGRect{}), m_effect(std::move(effect)), m_contentView(make<UIView>()) {
    m_contentView->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                       UIViewAutoresizing::flexibleHeight);
    addSubview(m_contentView);
}

UIVisualEffectView::~UIVisualEffectView() = default;

void UIVisualEffectView::layoutSubviews() {
    UIView::layoutSubviews();
    // Uses `bounds()`, because the content view's frame is in this view's own coordinates.
    m_contentView->setFrame(bounds());
}

void UIVisualEffectView::renderContent(CGContext& context) const {
    const auto blur = std::dynamic_pointer_cast<UIBlurEffect>(m_effect);
    // A missing effect, or one of another kind such as vibrancy, paints nothing here.
    if (!blur) return;
    const bool darkAppearance = traitCollection().userInterfaceStyle == UIUserInterfaceStyle::dark;
    const UIColor white = UIColor::white(), dark(28.0 / 255, 28.0 / 255, 30.0 / 255, 1);
    // The first three styles below ignore the appearance; the rest use this colour. For example,
    // `systemThinMaterial` in dark appearance gives `dark` at 0.6.
    const UIColor adaptive = darkAppearance ? dark : white;
    // The platform's styles, lightest to thickest.
    const auto [colour, alpha] = [&]() -> std::pair<UIColor, double> {
        switch (blur->style()) {
            case UIBlurEffectStyle::extraLight: return {white, 0.9};
            case UIBlurEffectStyle::light: return {white, 0.75};
            case UIBlurEffectStyle::dark: return {dark, 0.75};
            case UIBlurEffectStyle::systemUltraThinMaterial: return {adaptive, 0.4};
            case UIBlurEffectStyle::systemThinMaterial: return {adaptive, 0.6};
            case UIBlurEffectStyle::systemThickMaterial: return {adaptive, 0.9};
            case UIBlurEffectStyle::prominent:
            case UIBlurEffectStyle::systemChromeMaterial: return {adaptive, 0.85};
            case UIBlurEffectStyle::regular:
            case UIBlurEffectStyle::systemMaterial: break;
        }
        // Reached by `regular` and `systemMaterial`, and by any style value the switch does not
        // list.
        return {adaptive, 0.75};
    }();
    context.setFillColor(colour.withAlphaComponent(alpha));
    // Limited to half the shorter side, so the corners cannot overlap: a radius of 30 on a 100 by
    // 40 view becomes 20.
    const CGFloat radius = std::min(layer().cornerRadius(), std::min(bounds().width(), bounds().height()) / 2);
    if (radius > 0) {
        context.fillPath(UIBezierPath::roundedRect(bounds(), radius));
    } else {
        context.fill(bounds());
    }
}

std::vector<std::string> UIVisualEffectView::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    if (auto blur = std::dynamic_pointer_cast<UIBlurEffect>(m_effect)) {
        // The style appears as its enum number, and only when the effect is a blur.
        attrs.push_back("blur=" + std::to_string(int(blur->style())));
    }
    return attrs;
}

}  // namespace UIKit
