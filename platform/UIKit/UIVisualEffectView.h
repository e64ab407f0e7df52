#pragma once
// A view that blurs what lies behind it; its subviews go in contentView.

#include "UIKit/UIView.h"

#include <memory>
#include <optional>

namespace UIKit {

// Raw values as the platform's.
enum class UIBlurEffectStyle {
    extraLight = 0,
    light = 1,
    dark = 2,
    regular = 4,
    prominent = 5,
    systemUltraThinMaterial = 6,
    systemThinMaterial = 7,
    systemMaterial = 8,
    systemThickMaterial = 9,
    systemChromeMaterial = 10,
};

class UIVisualEffect {
public:
    virtual ~UIVisualEffect();
};

class UIBlurEffect : public UIVisualEffect {
public:
    explicit UIBlurEffect(UIBlurEffectStyle style) : m_style(style) {}
    ~UIBlurEffect() override;
    static std::shared_ptr<UIBlurEffect> make(UIBlurEffectStyle style) {
        return std::make_shared<UIBlurEffect>(style);
    }
    UIBlurEffectStyle style() const { return m_style; }

private:
    UIBlurEffectStyle m_style;
};

class UIVibrancyEffect : public UIVisualEffect {
public:
    explicit UIVibrancyEffect(std::shared_ptr<UIBlurEffect> blur) : m_blur(std::move(blur)) {}
    ~UIVibrancyEffect() override;
    const std::shared_ptr<UIBlurEffect>& blurEffect() const { return m_blur; }

private:
    std::shared_ptr<UIBlurEffect> m_blur;
};

class UIVisualEffectView : public UIView {
public:
    explicit UIVisualEffectView(std::shared_ptr<UIVisualEffect> effect = nullptr);
    ~UIVisualEffectView() override;

    const std::shared_ptr<UIVisualEffect>& effect() const { return m_effect; }
    void setEffect(std::shared_ptr<UIVisualEffect> effect) { m_effect = std::move(effect); }
    // Fills the view; add subviews here, not to the effect view itself.
    UIView& contentView() const { return *m_contentView; }
    const std::shared_ptr<UIView>& contentViewPtr() const { return m_contentView; }

    void layoutSubviews() override;
    // A blur shows as a frost of its style over what lies behind: the
    // stand-in has no backdrop to blur, but the content must stay legible.
    void renderContent(CGContext& context) const override;
    std::vector<std::string> debugAttributes() const override;

private:
    std::shared_ptr<UIVisualEffect> m_effect;
    std::shared_ptr<UIView> m_contentView;
};

}  // namespace UIKit
