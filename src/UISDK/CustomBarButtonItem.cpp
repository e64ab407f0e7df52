/*
 * Builds platform buttons from a stored description, giving each a handler that reaches its target
 * through a weak pointer.
 */
#include "UISDK/CustomBarButtonItem.h"

#include "UIKit/UIImage.h"

namespace plexora {

CustomBarButtonItem::CustomBarButtonItem(UIKit::UIBarButtonItemStyle style, std::weak_ptr<void> target, Action action,
                                         Kind kind, std::optional<std::string> title,
                                         std::shared_ptr<UIKit::UIImage> image)
    : m_style(style),
      m_target(std::move(target)),
      m_action(std::move(action)),
      m_kind(kind),
      m_title(std::move(title)),
      m_image(std::move(image)) {}

CustomBarButtonItem::~CustomBarButtonItem() = default;

// The handler copies the target and action as they are now, so a later setTarget affects only
// buttons built after it.
std::shared_ptr<UIKit::UIBarButtonItem> CustomBarButtonItem::getBarButtonItem() const {
    // Weak, as the description holds it: a freed target makes the tap do nothing.
    UIKit::UIBarButtonItem::Handler handler = [target = m_target, action = m_action](UIKit::UIBarButtonItem&) {
        // The lock keeps the target alive until the action returns.
        auto object = target.lock();
        if (object && action) action(object);
    };
    if (m_kind == Kind::title) return UIKit::UIBarButtonItem::withTitle(m_title.value_or(""), m_style, handler);
    // Both image and circularButton end here.
    return UIKit::UIBarButtonItem::withImage(m_image, m_style, handler);
}

}  // namespace plexora
