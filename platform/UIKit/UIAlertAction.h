/*
 * Holds what an alert shows and runs for one button, and does no drawing or dismissing itself: the
 * alert controller reads the title, style, state and handler when it draws or is tapped.
 */
#pragma once
// One button of an alert or action sheet: title, style, enabled state and
// the handler that runs once the alert has gone.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {

enum class UIAlertActionStyle { default_ = 0, cancel = 1, destructive = 2 };

class UIAlertAction : public std::enable_shared_from_this<UIAlertAction> {
public:
    using Handler = std::function<void(UIAlertAction&)>;

    // Actions are shared: the controller's list, its preferred action and a running tap may each
    // hold the same one.
    static std::shared_ptr<UIAlertAction> make(std::optional<std::string> title, UIAlertActionStyle style,
                                               Handler handler = nullptr);
    UIAlertAction(std::optional<std::string> title, UIAlertActionStyle style, Handler handler);
    virtual ~UIAlertAction();
    // No copies: the controller checks its preferred action by pointer, so a copy would not count
    // as the same action.
    UIAlertAction(const UIAlertAction&) = delete;
    UIAlertAction& operator=(const UIAlertAction&) = delete;

    const std::optional<std::string>& title() const { return m_title; }
    UIAlertActionStyle style() const { return m_style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const std::string& accessibilityIdentifier() const { return m_accessibilityIdentifier; }
    void setAccessibilityIdentifier(std::string id) { m_accessibilityIdentifier = std::move(id); }
    const Handler& handler() const { return m_handler; }

private:
    // The controller matches and shows nullopt as an empty title.
    std::optional<std::string> m_title;
    UIAlertActionStyle m_style;
    Handler m_handler;
    bool m_enabled = true;
    std::string m_accessibilityIdentifier;
};

}  // namespace UIKit
