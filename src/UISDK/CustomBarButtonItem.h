#pragma once
// A bar button described rather than built, so that a shell replacing
// another can rebuild the host's button with a new target.

#include "UIKit/UIBarButtonItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UIImage;
}

namespace plexora {

class CustomBarButtonItem {
public:
    enum class Kind { title, image, circularButton };
    // Runs on the target, when the target is still there.
    using Action = std::function<void(const std::shared_ptr<void>& target)>;

    CustomBarButtonItem(UIKit::UIBarButtonItemStyle style, std::weak_ptr<void> target, Action action, Kind kind,
                        std::optional<std::string> title, std::shared_ptr<UIKit::UIImage> image);
    ~CustomBarButtonItem();

    UIKit::UIBarButtonItemStyle style() const { return m_style; }
    std::shared_ptr<void> target() const { return m_target.lock(); }
    void setTarget(std::weak_ptr<void> target) { m_target = std::move(target); }
    Kind kind() const { return m_kind; }
    const std::optional<std::string>& title() const { return m_title; }

    // A new platform button that sends the action to the current target.
    std::shared_ptr<UIKit::UIBarButtonItem> getBarButtonItem() const;

private:
    UIKit::UIBarButtonItemStyle m_style;
    std::weak_ptr<void> m_target;
    Action m_action;
    Kind m_kind;
    std::optional<std::string> m_title;
    std::shared_ptr<UIKit::UIImage> m_image;
};

}  // namespace plexora
