/*
 * Holds what a tab shows beyond what its base class keeps: a selected image, a badge with its
 * colour and an optional system item. The setters written here only store their value, so a bar
 * reads the item again to see a change.
 */
#pragma once
// A tab's item: title, image, selected image and badge.

#include "UIKit/UIBarItem.h"
#include "UIKit/UIColor.h"

#include <optional>
#include <string>

namespace UIKit {

enum class UITabBarSystemItem { more, favorites, featured, topRated, recents, contacts, history, bookmarks, search,
                                downloads, mostRecent, mostViewed };

class UITabBarItem : public UIBarItem {
public:
    UITabBarItem();
    UITabBarItem(std::string title, std::shared_ptr<UIImage> image, std::shared_ptr<UIImage> selectedImage = nullptr);
    UITabBarItem(UITabBarSystemItem systemItem, long tag);
    ~UITabBarItem() override;

    const std::shared_ptr<UIImage>& selectedImage() const { return m_selectedImage; }
    void setSelectedImage(std::shared_ptr<UIImage> image) { m_selectedImage = std::move(image); }
    // nullopt: no badge; an empty text shows a dot.
    const std::optional<std::string>& badgeValue() const { return m_badgeValue; }
    // An empty text is still a value: UITabBar::debugAttributes prints it as (), and nullopt as
    // nothing.
    void setBadgeValue(std::optional<std::string> value) { m_badgeValue = std::move(value); }
    const std::optional<UIColor>& badgeColor() const { return m_badgeColor; }
    void setBadgeColor(std::optional<UIColor> color) { m_badgeColor = std::move(color); }
    // Set only by the constructor that takes a system item; nullopt otherwise.
    std::optional<UITabBarSystemItem> systemItem() const { return m_systemItem; }

private:
    std::shared_ptr<UIImage> m_selectedImage;
    std::optional<std::string> m_badgeValue;
    std::optional<UIColor> m_badgeColor;
    std::optional<UITabBarSystemItem> m_systemItem;
};

}  // namespace UIKit
