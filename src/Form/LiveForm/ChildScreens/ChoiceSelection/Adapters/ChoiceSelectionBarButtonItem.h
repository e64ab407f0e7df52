#pragma once
// An item for the picker bar's right side: a title or an image, whom it
// calls, whether it is enabled, and a badge (typically the number of active
// criteria). The item builds its button once; later changes reach the
// button only for the badge.

#include "Base/WeakCallback.h"
#include "UIKit/Forward.h"
#include "UIKit/UIControl.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ChoiceSelectionBarButton;

class ChoiceSelectionBarButtonItem : public std::enable_shared_from_this<ChoiceSelectionBarButtonItem> {
public:
    enum class Style : unsigned char { plain, done };
    // Adds the item's target and action to its button for touch-up-inside.
    using Action = std::function<void(UIKit::UIControl&)>;

    template <typename T>
    static Action action(const std::shared_ptr<T>& target, void (T::*method)()) {
        return Base::weakCallback(
            std::weak_ptr<T>(target), [method](const std::shared_ptr<T>& strong, UIKit::UIControl& control) {
                control.addTarget(strong, method, UIKit::UIControlEvents::touchUpInside);
            });
    }
    static std::shared_ptr<ChoiceSelectionBarButtonItem> make(std::shared_ptr<UIKit::UIImage> image,
                                                              Action action = nullptr);
    static std::shared_ptr<ChoiceSelectionBarButtonItem> make(std::string title, Style style,
                                                              Action action = nullptr);
    ChoiceSelectionBarButtonItem();
    virtual ~ChoiceSelectionBarButtonItem();

    const std::shared_ptr<UIKit::UIImage>& image() const { return m_image; }
    const std::optional<std::string>& title() const { return m_title; }
    const Action& actionInstaller() const { return m_action; }
    Style style() const { return m_style; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool enabled) { m_isEnabled = enabled; }
    const std::string& badge() const { return m_badge; }
    // Shown on the button at once; the empty text hides the badge.
    void setBadge(std::string badge);
    const std::shared_ptr<ChoiceSelectionBarButton>& button() const { return m_button; }
    void setButton(std::shared_ptr<ChoiceSelectionBarButton> button) { m_button = std::move(button); }

private:
    std::shared_ptr<UIKit::UIImage> m_image;
    std::optional<std::string> m_title;
    Action m_action;
    Style m_style = Style::plain;
    int m_tag = 0;
    bool m_isEnabled = true;
    std::string m_badge;
    std::shared_ptr<ChoiceSelectionBarButton> m_button;
};

}  // namespace plexora
