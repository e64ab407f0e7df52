#pragma once
// Buttons and bar button items that carry a count badge on the top-right
// corner of their image (or of their title when they show no image). A
// count of 0 or less shows no badge.

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIControl.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class UIBadge;

// Adds the badge for the value to a button set up with its title and image;
// null when the value is below 1.
std::shared_ptr<UIBadge> attachBadge(UIKit::UIButton& button, long badgeValue);

// A button of type Button with the optional title and image and the badge.
template <typename Button = UIKit::UIButton>
std::shared_ptr<Button> makeBadgeButton(std::optional<std::string> title, std::shared_ptr<UIKit::UIImage> image,
                                        long badgeValue) {
    auto button = UIKit::UIView::make<Button>(UIKit::CGRect());
    button->setImage(std::move(image), UIKit::UIControlState::normal);
    button->setTitle(std::move(title), UIKit::UIControlState::normal);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    attachBadge(*button, badgeValue);
    return button;
}

// The item and its custom view, a tint button of a size fixed by constraints.
struct BadgeBarButton {
    std::shared_ptr<UIKit::UIBarButtonItem> item;
    std::shared_ptr<UIKit::UIButton> button;
};
BadgeBarButton makeBadgeBarButton(std::shared_ptr<UIKit::UIImage> image, long badgeValue, UIKit::CGSize size);

template <typename T>
std::shared_ptr<UIKit::UIBarButtonItem> makeBadgeBarButtonItem(std::shared_ptr<UIKit::UIImage> image,
                                                               const std::shared_ptr<T>& target, void (T::*action)(),
                                                               long badgeValue, UIKit::CGSize size) {
    auto made = makeBadgeBarButton(std::move(image), badgeValue, size);
    if (target && action) {
        made.button->addTarget(target, action, UIKit::UIControlEvents::touchUpInside);
    }
    return made.item;
}

}  // namespace plexora
