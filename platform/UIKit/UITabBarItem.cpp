/*
 * Builds tab items from a title and images, passed to the base class through its setters, or from
 * a system item and a tag.
 */
#include "UIKit/UITabBarItem.h"

#include "UIKit/UIImage.h"

namespace UIKit {

UITabBarItem::UITabBarItem() = default;

UITabBarItem::UITabBarItem(std::string title, std::shared_ptr<UIImage> image, std::shared_ptr<UIImage> selectedImage)
    : m_selectedImage(std::move(selectedImage)) {
    setTitle(std::move(title));
    setImage(std::move(image));
}

UITabBarItem::UITabBarItem(UITabBarSystemItem systemItem, long tag) : m_systemItem(systemItem) { setTag(tag); }

UITabBarItem::~UITabBarItem() = default;

}  // namespace UIKit
