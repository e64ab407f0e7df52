#pragma once
// A description of a bar button that a screen turns into a platform bar
// button item when it lays out its bar: its style, a non-owning target, the
// action sent to it and what it shows (a title, an image, or an image cut to
// a circle).

#include "UIKit/Forward.h"
#include "UIKit/UIBarButtonItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace plexora {

struct CustomBarButtonType {
    enum class Kind { title, image, circularButton };
    Kind kind = Kind::title;
    std::optional<std::string> title;
    std::shared_ptr<UIKit::UIImage> image;

    static CustomBarButtonType makeTitle(std::optional<std::string> text);
    static CustomBarButtonType makeImage(std::shared_ptr<UIKit::UIImage> image);
    static CustomBarButtonType makeCircularButton(std::shared_ptr<UIKit::UIImage> image);
    bool operator==(const CustomBarButtonType& other) const = default;
};

class CustomBarButtonItem {
public:
    // The selector: what is sent to the target while it lives.
    using Action = std::function<void(void* target)>;

    CustomBarButtonItem(CustomBarButtonType type, UIKit::UIBarButtonItemStyle style, std::weak_ptr<void> target,
                        Action action);
    ~CustomBarButtonItem();

    // An action calling a member function of T on the target.
    template <typename T>
    static Action selector(void (T::*method)()) {
        return [method](void* target) { (static_cast<T*>(target)->*method)(); };
    }

    UIKit::UIBarButtonItemStyle style() const { return m_style; }
    std::shared_ptr<void> target() const { return m_target.lock(); }
    bool hasAction() const { return static_cast<bool>(m_action); }
    const CustomBarButtonType& type() const { return m_type; }
    // Sends the action to the target; nothing without either.
    void sendAction() const;

    // What a screen reader says for an image item, and the identifier a
    // test names it by; every platform item made from it carries them.
    void setAccessibility(std::string identifier, std::string label) {
        m_accessibilityIdentifier = std::move(identifier);
        m_accessibilityLabel = std::move(label);
    }

    // The platform item: a title item, an image item, or the image drawn
    // as a 33 by 33 circle; a tap sends the action.
    std::shared_ptr<UIKit::UIBarButtonItem> getBarButtonItem() const;

    // Plain title items with the localised "ui.label.close" and
    // "ui.label.cancel"; the target is kept only when it is a view
    // controller.
    static std::shared_ptr<CustomBarButtonItem> closeItem();
    static std::shared_ptr<CustomBarButtonItem> cancelItem();
    template <typename T>
    static std::shared_ptr<CustomBarButtonItem> closeItem(const std::shared_ptr<T>& target, void (T::*action)()) {
        return titleItem("ui.label.close", controllerTarget(target), action ? selector(action) : Action());
    }
    template <typename T>
    static std::shared_ptr<CustomBarButtonItem> cancelItem(const std::shared_ptr<T>& target, void (T::*action)()) {
        return titleItem("ui.label.cancel", controllerTarget(target), action ? selector(action) : Action());
    }

private:
    template <typename T>
    static std::weak_ptr<void> controllerTarget(const std::shared_ptr<T>& target) {
        if constexpr (std::is_base_of_v<UIKit::UIResponder, T>) {
            if (isViewController(static_cast<const UIKit::UIResponder*>(target.get()))) return target;
        }
        return {};
    }
    static bool isViewController(const UIKit::UIResponder* object);
    static std::shared_ptr<CustomBarButtonItem> titleItem(const std::string& key, std::weak_ptr<void> target,
                                                          Action action);

    UIKit::UIBarButtonItemStyle m_style;
    std::weak_ptr<void> m_target;
    Action m_action;
    CustomBarButtonType m_type;
    std::string m_accessibilityIdentifier;
    std::string m_accessibilityLabel;
};

}  // namespace plexora
