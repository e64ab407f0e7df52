/*
 * Declares a bar that stores its items, selection, colours and appearance, and leaves what a tap
 * means to a handler set by its owner. The bar shares ownership of the items but holds the
 * selected one weakly. The setters written here only store their value; setItems also marks the
 * bar for layout.
 */
#pragma once
// The bar of a tab bar controller: its items, the selected one, badges,
// tints and appearance.

#include "UIKit/UIBarAppearance.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace UIKit {

class UITabBarItem;

class UITabBar : public UIView {
public:
    // Without the bottom safe area: with an inset of 34 the tab bar controller makes the bar 49 +
    // 34 = 83 high.
    static constexpr CGFloat defaultHeight = 49;

    UITabBar();
    ~UITabBar() override;

    const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<UITabBarItem>> items, bool animated = false);
    // Null when nothing is selected or the selected item has been destroyed.
    std::shared_ptr<UITabBarItem> selectedItem() const { return m_selectedItem.lock(); }
    // The item is not checked against items(); debugAttributes marks it only when it is one of
    // them.
    void setSelectedItem(const std::shared_ptr<UITabBarItem>& item) { m_selectedItem = item; }

    std::optional<UIColor> barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<UIColor> color) { m_barTintColor = std::move(color); }
    std::optional<UIColor> unselectedItemTintColor() const { return m_unselectedItemTintColor; }
    void setUnselectedItemTintColor(std::optional<UIColor> color) { m_unselectedItemTintColor = std::move(color); }
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool on) { m_translucent = on; }
    const UITabBarAppearance& standardAppearance() const { return m_standardAppearance; }
    void setStandardAppearance(UITabBarAppearance appearance) { m_standardAppearance = std::move(appearance); }
    const std::optional<UITabBarAppearance>& scrollEdgeAppearance() const { return m_scrollEdgeAppearance; }
    void setScrollEdgeAppearance(std::optional<UITabBarAppearance> a) { m_scrollEdgeAppearance = std::move(a); }

    // A finger on the item at `index`; the owner decides what it selects.
    bool tapItem(size_t index);
    // An empty handler gives selection back to tapItem.
    void setTapHandler(std::function<void(size_t)> handler) { m_onTap = std::move(handler); }

    CGSize sizeThatFits(CGSize size) const override;
    std::vector<std::string> debugAttributes() const override;

    void renderContent(CGContext& context) const override;

private:
    std::vector<std::shared_ptr<UITabBarItem>> m_items;
    std::weak_ptr<UITabBarItem> m_selectedItem;
    std::optional<UIColor> m_barTintColor;
    std::optional<UIColor> m_unselectedItemTintColor;
    bool m_translucent = true;
    UITabBarAppearance m_standardAppearance;
    std::optional<UITabBarAppearance> m_scrollEdgeAppearance;
    std::function<void(size_t)> m_onTap;
};

}  // namespace UIKit
