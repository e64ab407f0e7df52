/*
 * Builds a bar button from one item and keeps that item as the single source for its title, image,
 * enabled state, badge and tap action. The constructor lays the button out once; refresh() then
 * applies the stored item again, or a new one that replaces it. A tap passes through sendActions()
 * to the item's action.
 */
#include "Html/PageComponentBarButton.h"

#include "Html/PageComponentBadge.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

PageComponentBarButton::PageComponentBarButton(PageComponentBarButtonItem item) : m_item(std::move(item)) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    heightAnchor().constraintGreaterThanOrEqualToConstant(30)->setActive(true);
    if (auto* label = titleLabel())
        label->setFont(FontManager::shared().customFont(14, UIKit::UIFontWeight::regular));
    setImage(m_item.image);
    setEnabled(m_item.isEnabled);
    // The layout is chosen from the first item: a title gives a text button of free width, no
    // title a fixed width of 30.
    if (!m_item.title.empty()) {
        setTitle(m_item.title);
        setTitleColor(tintColor());
    } else {
        widthAnchor().constraintEqualToConstant(30)->setActive(true);
    }
    // The badge has to be a subview before its constraints are activated, since they tie it to the
    // image or label inside this button.
    const auto& shown = badge();
    addSubview(shown);
    // The badge's centre sits on the top right corner of the image, or of the title label when
    // there is no image view, so it sticks out on both sides.
    if (auto* image = imageView()) {
        UIKit::NSLayoutConstraint::activate({
            shown->centerXAnchor().constraintEqualTo(image->rightAnchor()),
            shown->centerYAnchor().constraintEqualTo(image->topAnchor()),
        });
    } else if (auto* label = titleLabel()) {
        UIKit::NSLayoutConstraint::activate({
            shown->centerXAnchor().constraintEqualTo(label->rightAnchor()),
            shown->centerYAnchor().constraintEqualTo(label->topAnchor()),
        });
    }
    reloadBadge();
}

PageComponentBarButton::~PageComponentBarButton() = default;

const std::shared_ptr<PageComponentBadge>& PageComponentBarButton::badge() {
    if (!m_badge) m_badge = UIKit::UIView::make<PageComponentBadge>();
    return m_badge;
}

void PageComponentBarButton::refresh() {
    setTitle(m_item.title.empty() ? std::nullopt : std::optional<std::string>(m_item.title));
    setImage(m_item.image);
    setEnabled(m_item.isEnabled);
    reloadBadge();
}

void PageComponentBarButton::refresh(PageComponentBarButtonItem item) {
    m_item = std::move(item);
    refresh();
}

void PageComponentBarButton::reloadBadge() {
    badge()->show(m_item.badge);
}

void PageComponentBarButton::sendActions(UIKit::UIControlEvents events) {
    TintButton::sendActions(events);
    // The events are a bit set, so a touch-up-inside counts even when combined with others; an
    // item without an action is skipped.
    if ((events & UIKit::UIControlEvents::touchUpInside) != UIKit::UIControlEvents::none && m_item.action)
        m_item.action(m_item);
}

}  // namespace plexora
