#pragma once
// A blurred bar whose content is rebuilt from a list of item descriptions:
// a rule along its top, then the items left to right in a stack view inside
// the safe area. Changing items shows nothing until reload().

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIVisualEffectView.h"

#include <memory>
#include <vector>

namespace plexora {

class CustomToolBarItem;

// The form separator colour: "clr_form_separator", else #E0E0E0.
const UIKit::UIColor& toolBarSeparatorColor();

class CustomToolBarItemButton : public UIKit::UIButton {
public:
    explicit CustomToolBarItemButton(std::shared_ptr<CustomToolBarItem> item);
    ~CustomToolBarItemButton() override;

    const std::shared_ptr<CustomToolBarItem>& item() const { return m_item; }
    void configure();
    // The title keeps the item's colour whatever the tint becomes.
    void tintColorDidChange() override;

private:
    const std::shared_ptr<CustomToolBarItem> m_item;
};

class CustomToolBarItemView : public UIKit::UIView {
public:
    explicit CustomToolBarItemView(std::shared_ptr<CustomToolBarItem> item);
    ~CustomToolBarItemView() override;

    const std::shared_ptr<CustomToolBarItem>& item() const { return m_item; }
    void configure();

private:
    const std::shared_ptr<CustomToolBarItem> m_item;
};

class CustomToolBarView : public UIKit::UIVisualEffectView {
public:
    // A prominent blur.
    CustomToolBarView();
    ~CustomToolBarView() override;

    std::vector<std::shared_ptr<CustomToolBarItem>> items;
    UIKit::UIStackView& stackView();
    void reload();

private:
    void configureView();
    std::shared_ptr<UIKit::UIStackView> m_stackView;
};

}  // namespace plexora
