#pragma once
// Alerts and action sheets: a title, a message, actions (at most one
// cancel), text fields for alerts, a preferred action, and a popover on
// regular widths for action sheets. tapAction() is a person's tap: the
// alert goes away, then the action's handler runs.

#include "UIKit/UIAlertAction.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UITextField;

enum class UIAlertControllerStyle { actionSheet = 0, alert = 1 };

class UIAlertController : public UIViewController {
public:
    UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                      UIAlertControllerStyle preferredStyle);
    ~UIAlertController() override;

    const std::optional<std::string>& alertTitle() const { return m_alertTitle; }
    void setAlertTitle(std::optional<std::string> title);
    const std::optional<std::string>& message() const { return m_message; }
    void setMessage(std::optional<std::string> message) { m_message = std::move(message); }
    UIAlertControllerStyle preferredStyle() const { return m_preferredStyle; }

    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return m_actions; }
    // A second cancel action is refused with a debug message.
    void addAction(std::shared_ptr<UIAlertAction> action);
    // The action shown in bold; must be one of the alert's actions.
    const std::shared_ptr<UIAlertAction>& preferredAction() const { return m_preferredAction; }
    void setPreferredAction(std::shared_ptr<UIAlertAction> action);

    // Alerts only; an action sheet refuses with a debug message.
    void addTextField(std::function<void(UITextField&)> configurationHandler = nullptr);
    const std::vector<std::shared_ptr<UITextField>>& textFields() const { return m_textFields; }

    // Titles in the order shown: the cancel action last on action sheets,
    // and none on an action sheet in a popover (a tap outside cancels it).
    std::vector<std::string> actionTitles() const;
    // An action sheet shown as a popover (on a regular width).
    bool isShownInPopover() const;
    std::shared_ptr<UIAlertAction> action(const std::string& title) const;
    // A person's tap on the enabled action with the title. The alert is
    // dismissed (animated) and the handler runs when it has gone. False
    // when there is no such enabled action, and while the alert is still
    // being presented (the tap is lost; the next one is taken).
    bool tapAction(const std::string& title);
    // A person's tap outside the popover the sheet is shown in: it goes
    // away, then the cancel action's handler runs, if it has one.
    void cancelFromOutside();

    void loadView() override;
    void viewDidLoad() override;

protected:
    std::shared_ptr<UIPresentationController> makePresentationController(UIModalPresentationStyle style,
                                                                         UIViewController* presenting) override;

private:
    std::optional<std::string> m_alertTitle;
    std::optional<std::string> m_message;
    UIAlertControllerStyle m_preferredStyle;
    std::vector<std::shared_ptr<UIAlertAction>> m_actions;
    std::shared_ptr<UIAlertAction> m_preferredAction;
    std::vector<std::shared_ptr<UITextField>> m_textFields;
    bool m_tapped = false;
};

}  // namespace UIKit
