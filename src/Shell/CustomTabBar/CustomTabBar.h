/*
 * Declares the tab strip in layers: plain item data, a view for one item, and the bar that holds
 * both and pairs them by index. Taps leave the bar through CustomTabBarDelegate. Items travel as
 * shared pointers, so the item handed to the delegate is the same object the bar was given and can
 * be compared by pointer.
 */
#pragma once
// The strip of tabs at the bottom of the bottom-bar layout: equal-width
// items, each an icon above a one-line title; the selected item takes the
// tint of its screen, the others the tab bar's grey.

#include "Shell/ComponentList/ComponentViewModel.h"

#include "UIKit/Forward.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

// What one tab shows; tabs are found and compared by key.
class CustomTabBarItem {
public:
    CustomTabBarItem(const ComponentViewModel& viewModel, std::string key);

    std::string title;
    // Null when the item shows text, or when no image was made for its component.
    std::shared_ptr<UIKit::UIImage> image;
    std::optional<std::string> iconValue;
    std::optional<UIKit::UIFont> font;
    // True for asset icons; decides whether the image view or the text label is recoloured.
    bool isImageCell = false;
    std::string key;
};

// Reads the title from the item once, when built; a title changed later on the item is not shown.
class CustomTabBarItemView : public UIKit::UIView {
public:
    explicit CustomTabBarItemView(std::shared_ptr<CustomTabBarItem> customTabBarItem);
    ~CustomTabBarItemView() override;

    const std::shared_ptr<CustomTabBarItem>& customTabBarItem() const { return m_item; }
    const std::shared_ptr<UIKit::UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIKit::UIImageView>& iconImageView() const { return m_iconImageView; }
    bool isSelected() const { return m_isSelected; }
    void setSelectedStyle(bool selected);
    void updateColor();
    void tintColorDidChange() override;
    std::string className() const override;

private:
    void configureView();

    std::shared_ptr<CustomTabBarItem> m_item;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIImageView> m_iconImageView;
    std::shared_ptr<UIKit::UILabel> m_iconLabel;
    bool m_isSelected = false;
};

class CustomTabBar;

class CustomTabBarDelegate {
public:
    virtual ~CustomTabBarDelegate();
    // Sent for each tap on a tab, before the bar updates its own index and highlight.
    virtual void didSelectTabBar(CustomTabBar& tabBar, const std::shared_ptr<CustomTabBarItem>& tabBarItem) = 0;
    // Follows didSelectTabBar when the tapped tab's index equals the stored one.
    virtual void refreshSelected(const std::shared_ptr<CustomTabBarItem>& tabBarItem, CustomTabBar& tabBar) = 0;
};

class CustomTabBar : public UIKit::UIView {
public:
    CustomTabBar(std::vector<std::shared_ptr<CustomTabBarItem>> customTabBarItems, long selectedIndex);
    ~CustomTabBar() override;

    const std::vector<std::shared_ptr<CustomTabBarItem>>& items() const { return m_items; }
    long selectedIndex() const { return m_selectedIndex; }
    const std::vector<std::pair<std::shared_ptr<CustomTabBarItem>, std::shared_ptr<CustomTabBarItemView>>>&
    tabItemViewInfo() const {
        return m_tabItemViewInfo;
    }
    // Weak, since the delegate may itself own the bar, as CustomTabBarController does.
    void setDelegate(std::weak_ptr<CustomTabBarDelegate> delegate) { m_delegate = std::move(delegate); }

    void setSelectedItem(const std::shared_ptr<CustomTabBarItem>& item);
    void deSelectAll();
    void didSelectItem(UIKit::UIGestureRecognizer& recognizer);
    std::string className() const override;

private:
    void configureView();

    std::vector<std::shared_ptr<CustomTabBarItem>> m_items;
    long m_selectedIndex;
    // Same order as m_items, so a position here is also a value for m_selectedIndex.
    std::vector<std::pair<std::shared_ptr<CustomTabBarItem>, std::shared_ptr<CustomTabBarItemView>>> m_tabItemViewInfo;
    std::weak_ptr<CustomTabBarDelegate> m_delegate;
};

}  // namespace plexora
