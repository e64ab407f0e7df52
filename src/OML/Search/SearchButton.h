#pragma once
// The search box's submit button: rounded at chosen corners (a pill in the
// rounded style), as wide as its title plus the title's insets.

#include "UIKit/UIButton.h"

namespace plexora {

// Masks the view's layer with its bounds rounded at the corners given.
void roundCorners(UIKit::UIView& view, UIKit::UIRectCorner corners, UIKit::CGFloat radius);

class SearchButton final : public UIKit::UIButton {
public:
    SearchButton();
    ~SearchButton() override;

    UIKit::UIRectCorner roundingCorners() const { return m_roundingCorners; }
    void setRoundingCorners(UIKit::UIRectCorner corners);
    UIKit::CGFloat cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(UIKit::CGFloat radius);
    bool isRoundedStyle() const { return m_isRoundedStyle; }
    void setRoundedStyle(bool rounded);
    void configure(UIKit::CGFloat cornerRadius, UIKit::UIRectCorner roundingCorners);

    void layoutSubviews() override;
    UIKit::CGSize intrinsicContentSize() const override;
    std::string className() const override { return "SearchButton"; }

private:
    UIKit::UIRectCorner m_roundingCorners = UIKit::UIRectCorner::allCorners;
    UIKit::CGFloat m_cornerRadius = 0;
    bool m_isRoundedStyle = false;
};

}  // namespace plexora
