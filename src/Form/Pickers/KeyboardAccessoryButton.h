#pragma once
// One button of the keyboard bar. `normal` is the wide single button (icon
// and text, or text); `compact` is a button of the scrolling row (a square
// icon or key, or a rounded text suggestion at least 100 points wide).

#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

#include <memory>
#include <vector>

namespace plexora {

class KeyboardAccessoryButton : public UIKit::UIButton {
public:
    enum class Mode : unsigned char { normal, compact };

    KeyboardAccessoryButton(KeyboardAccessoryContent content, UIKit::CGFloat height, Mode mode,
                            FormViewMode viewMode);
    ~KeyboardAccessoryButton() override;

    const std::shared_ptr<UIKit::UILabel>& textLabel();
    const std::shared_ptr<UIKit::UIImageView>& iconView();
    const std::shared_ptr<UIKit::UIView>& backGroundView();
    const KeyboardAccessoryContent& content() const { return m_content; }
    UIKit::CGFloat height() const { return m_height; }
    Mode mode() const { return m_mode; }
    FormViewMode viewMode() const { return m_viewMode; }

    // Rebuilds the look for another content; the height stays.
    void reload(KeyboardAccessoryContent content, FormViewMode viewMode);
    void configureAccessibilityIdentifier();
    void configureCornerRadius();
    void configureColor();
    void tintColorDidChange() override;
    // Row buttons: square for icons and keys, at least 100 points for text.
    UIKit::CGSize intrinsicContentSize() const override;

private:
    void configure();
    void configureNormalMode();
    void configureCompactMode();
    void activate(std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> constraints);

    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UIView> m_backGroundView;
    KeyboardAccessoryContent m_content;
    UIKit::CGFloat m_height;
    Mode m_mode;
    FormViewMode m_viewMode;
    // The constraints of the current look, dropped when it is rebuilt.
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_lookConstraints;
};

}  // namespace plexora
