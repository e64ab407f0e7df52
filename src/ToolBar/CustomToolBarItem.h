#pragma once
// One entry of the blurred tool bar: an image or title button, a separator
// or a space. Items are shared with the views the bar builds from them.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CustomToolBarItem {
public:
    enum class Type { fixedSpace, flexibleSpace, separator, title, image };
    // The selector: what is sent, on touch-up-inside, to the target while it lives.
    using Action = std::function<void(void* target)>;

    explicit CustomToolBarItem(Type type);
    ~CustomToolBarItem();

    // An image button 54 points wide.
    static std::shared_ptr<CustomToolBarItem> withImage(std::shared_ptr<UIKit::UIImage> image, std::weak_ptr<void> target,
                                                    Action action);
    static std::shared_ptr<CustomToolBarItem> withTitle(std::string title, std::weak_ptr<void> target, Action action);
    template <typename T>
    static std::shared_ptr<CustomToolBarItem> withImage(std::shared_ptr<UIKit::UIImage> picture,
                                                    const std::shared_ptr<T>& target, void (T::*method)()) {
        return withImage(std::move(picture), target, selector(method));
    }
    template <typename T>
    static std::shared_ptr<CustomToolBarItem> withTitle(std::string text, const std::shared_ptr<T>& target,
                                                    void (T::*method)()) {
        return withTitle(std::move(text), target, selector(method));
    }
    // A rule 1 point wide.
    static std::shared_ptr<CustomToolBarItem> separator();
    // Empty views: one of a fixed width, one the stack view sizes.
    static std::shared_ptr<CustomToolBarItem> fixedSpace(UIKit::CGFloat width);
    static std::shared_ptr<CustomToolBarItem> flexibleSpace();

    template <typename T>
    static Action selector(void (T::*method)()) {
        return [method](void* target) { (static_cast<T*>(target)->*method)(); };
    }

    const Type type;
    std::string title;
    std::shared_ptr<UIKit::UIImage> image;
    std::optional<UIKit::UIColor> tintColor;
    std::optional<UIKit::CGFloat> width;
    std::weak_ptr<void> target;
    Action action;
    bool isEnabled = true;
    // What a screen reader says for an image item.
    std::string accessibilityLabel;
    // Free for the item's owner; the bar does not fill it.
    std::weak_ptr<UIKit::UIView> view;

    // Sends the action to the target; nothing without either.
    void sendAction() const;
};

}  // namespace plexora
