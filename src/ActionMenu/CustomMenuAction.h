/*
 * Holds what the menu needs for one button: title and style are read when the row is built, the
 * handler when the button is tapped.
 */
#pragma once
// One entry of the floating capsule menu.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {
// A scoped enum declared this way has int beneath it, so it can be stored by value without the
// UIKit header.
enum class UIAlertActionStyle;
}

namespace plexora {

class CustomMenuAction : public std::enable_shared_from_this<CustomMenuAction> {
public:
    using Handler = std::function<void(CustomMenuAction&)>;

    // Without a handler, a tap just closes the menu.
    CustomMenuAction(std::optional<std::string> title, UIKit::UIAlertActionStyle style, Handler handler = nullptr);
    virtual ~CustomMenuAction();

    const std::optional<std::string>& title() const { return m_title; }
    // An open menu keeps the old title, since its button was given a copy.
    void setTitle(std::optional<std::string> title) { m_title = std::move(title); }
    UIKit::UIAlertActionStyle style() const { return m_style; }
    void setStyle(UIKit::UIAlertActionStyle style) { m_style = style; }
    const Handler& handler() const { return m_handler; }
    // Kept for callers; the menu does not consult it.
    bool isEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool enabled) { m_isEnabled = enabled; }

private:
    std::optional<std::string> m_title;
    UIKit::UIAlertActionStyle m_style;
    Handler m_handler;
    bool m_isEnabled = true;
};

}  // namespace plexora
