/*
 * Pins a count badge to a button with its centre on the top-right corner of the part on show, and
 * builds tint buttons of fixed size wrapped in a bar button item. The anchor is chosen once, from
 * what the button shows at that moment, so makeBadgeButton sets image and title before it calls
 * attachBadge.
 */
#include "ToolBar/UIButton+Badge.h"

#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "ToolBar/UIBadge.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

std::shared_ptr<UIBadge> attachBadge(UIKit::UIButton& button, long badgeValue) {
    if (badgeValue < 1) return nullptr;
    auto badge = UIKit::UIView::make<UIBadge>();
    badge->badgeValue = std::to_string(badgeValue);
    badge->setText(badge->badgeValue);
    badge->sizeToFit();
    // The badge must be inside the button before the constraints below are activated, since both
    // ends need a common ancestor.
    button.addSubview(badge);
    // Every button of the stand-in has both parts; the one on show carries it.
    UIKit::UIView* anchor = nullptr;
    if (button.imageView() && button.currentImage()) {
        anchor = button.imageView();
    } else if (button.titleLabel()) {
        anchor = button.titleLabel();
    }
    if (anchor) {
        UIKit::NSLayoutConstraint::activate({
            badge->centerXAnchor().constraintEqualTo(anchor->rightAnchor()),
            badge->centerYAnchor().constraintEqualTo(anchor->topAnchor()),
        });
    }
    return badge;
}

BadgeBarButton makeBadgeBarButton(std::shared_ptr<UIKit::UIImage> image, long badgeValue, UIKit::CGSize size) {
    auto button = makeBadgeButton<TintButton>(std::nullopt, std::move(image), badgeValue);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    activateConstraints({sizeEqualToConstant(*button, size)});
    auto item = UIKit::UIBarButtonItem::withCustomView(button);
    // The item has to exist first, because its tint is read here.
    button->setTintColor(item->tintColor());
    return {item, button};
}

}  // namespace plexora
