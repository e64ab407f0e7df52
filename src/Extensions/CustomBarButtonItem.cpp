/*
 * Builds bar button descriptions and turns them into UIKit items on request. The make functions
 * pair a kind with the one payload it uses, and getBarButtonItem() switches on that kind to build
 * the item. The target is held weakly, so neither the description nor a tap keeps a screen alive.
 * The close and cancel helpers all end in titleItem(), which looks up the localised title.
 */
#include "Extensions/CustomBarButtonItem.h"

#include "Extensions/UIImage+Circular.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"

#include "UIKit/UIImage.h"
#include "UIKit/UIViewController.h"

namespace plexora {

CustomBarButtonType CustomBarButtonType::makeTitle(std::optional<std::string> text) {
    return {Kind::title, std::move(text), nullptr};
}

CustomBarButtonType CustomBarButtonType::makeImage(std::shared_ptr<UIKit::UIImage> image) {
    return {Kind::image, std::nullopt, std::move(image)};
}

CustomBarButtonType CustomBarButtonType::makeCircularButton(std::shared_ptr<UIKit::UIImage> image) {
    return {Kind::circularButton, std::nullopt, std::move(image)};
}

CustomBarButtonItem::CustomBarButtonItem(CustomBarButtonType type, UIKit::UIBarButtonItemStyle style,
                                         std::weak_ptr<void> target, Action action)
    : m_style(style), m_target(std::move(target)), m_action(std::move(action)), m_type(std::move(type)) {}

CustomBarButtonItem::~CustomBarButtonItem() = default;

// lock() yields a shared pointer that keeps the target alive until the action returns, even if the
// action drops the screen's last other owner. An expired or empty target makes this a no-op.
void CustomBarButtonItem::sendAction() const {
    if (!m_action) return;
    if (auto target = m_target.lock()) m_action(target.get());
}

std::shared_ptr<UIKit::UIBarButtonItem> CustomBarButtonItem::getBarButtonItem() const {
    std::shared_ptr<UIKit::UIBarButtonItem> item;
    switch (m_type.kind) {
        case CustomBarButtonType::Kind::title:
            item = UIKit::UIBarButtonItem::withTitle(m_type.title.value_or(""), m_style);
            break;
        case CustomBarButtonType::Kind::image:
            item = UIKit::UIBarButtonItem::withImage(m_type.image, m_style);
            break;
        // A missing image is passed on as null, because circularImage() takes a reference and
        // there would be nothing to dereference.
        case CustomBarButtonType::Kind::circularButton:
            item = UIKit::UIBarButtonItem::withImage(
                m_type.image ? circularImage(*m_type.image, UIKit::CGSize(33, 33)) : nullptr, m_style);
            break;
    }
    // Items without an action, such as those from the closeItem() and cancelItem() overloads that
    // take no arguments, get no handler here, so a caller can attach its own.
    if (m_action) {
        item->setHandler(Base::weakCallback(m_target, m_action));
    }
    if (!m_accessibilityIdentifier.empty()) item->setAccessibilityIdentifier(m_accessibilityIdentifier);
    if (!m_accessibilityLabel.empty()) item->setAccessibilityLabel(m_accessibilityLabel);
    return item;
}

std::shared_ptr<CustomBarButtonItem> CustomBarButtonItem::closeItem() {
    return titleItem("ui.label.close", {}, Action());
}

std::shared_ptr<CustomBarButtonItem> CustomBarButtonItem::cancelItem() {
    return titleItem("ui.label.cancel", {}, Action());
}

// dynamic_cast gives null for a null pointer, so a null target counts as no view controller and
// controllerTarget() returns an empty weak pointer.
bool CustomBarButtonItem::isViewController(const UIKit::UIResponder* object) {
    return dynamic_cast<const UIKit::UIViewController*>(object) != nullptr;
}

std::shared_ptr<CustomBarButtonItem> CustomBarButtonItem::titleItem(const std::string& key, std::weak_ptr<void> target,
                                                                    Action action) {
    return std::make_shared<CustomBarButtonItem>(CustomBarButtonType::makeTitle(KQLocalizedString(key)),
                                                 UIKit::UIBarButtonItemStyle::plain, std::move(target),
                                                 std::move(action));
}

}  // namespace plexora
