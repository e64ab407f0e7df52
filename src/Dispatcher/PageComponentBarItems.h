#pragma once
// The buttons and the title of the compact bar of a page element that embeds
// a component's screen: the embedded screen hands them to its component UI
// delegate instead of (or besides) its own navigation bar.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

struct PageComponentBarButtonItem {
    using Action = std::function<void(PageComponentBarButtonItem& item)>;

    PageComponentBarButtonItem(std::shared_ptr<UIKit::UIImage> image_, Action action_)
        : image(std::move(image_)), action(std::move(action_)) {}

    std::shared_ptr<UIKit::UIImage> image;
    // Empty: an image button.
    std::string title;
    // What a tap runs, with the item.
    Action action;
    long tag = 0;
    bool isEnabled = true;
    std::optional<int> badge;
};

struct PageComponentTitleItem {
    std::string title;
    std::optional<std::string> subTitle;
    // Whether the title can be tapped.
    bool interaction = false;
    std::function<void()> action;
};

}  // namespace plexora
