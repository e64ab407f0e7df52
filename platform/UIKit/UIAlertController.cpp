#include "UIKit/UIAlertController.h"

#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

UIAlertAction::UIAlertAction(std::optional<std::string> title, UIAlertActionStyle style, Handler handler)
    : m_title(std::move(title)), m_style(style), m_handler(std::move(handler)) {}

UIAlertAction::~UIAlertAction() = default;

std::shared_ptr<UIAlertAction> UIAlertAction::make(std::optional<std::string> title, UIAlertActionStyle style,
                                                   Handler handler) {
    return std::make_shared<UIAlertAction>(std::move(title), style, std::move(handler));
}

UIAlertController::UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                                     UIAlertControllerStyle preferredStyle)
    : m_alertTitle(std::move(title)), m_message(std::move(message)), m_preferredStyle(preferredStyle) {
    if (m_alertTitle) UIViewController::setTitle(*m_alertTitle);
    // Alerts cover the screen without taking it away; action sheets are
    // popovers on regular widths and sheets over the screen on compact ones.
    setModalPresentationStyle(preferredStyle == UIAlertControllerStyle::alert ? UIModalPresentationStyle::overFullScreen
                                                                               : UIModalPresentationStyle::popover);
}

UIAlertController::~UIAlertController() = default;

std::shared_ptr<UIPresentationController> UIAlertController::makePresentationController(UIModalPresentationStyle style,
                                                                                         UIViewController* presenting) {
    auto pc = UIViewController::makePresentationController(style, presenting);
    if (auto popover = std::dynamic_pointer_cast<UIPopoverPresentationController>(pc)) {
        popover->setCompactAdaptiveStyle(UIModalPresentationStyle::overFullScreen);
    }
    return pc;
}

void UIAlertController::setAlertTitle(std::optional<std::string> title) {
    m_alertTitle = std::move(title);
    UIViewController::setTitle(m_alertTitle.value_or(""));
}

void UIAlertController::addAction(std::shared_ptr<UIAlertAction> action) {
    if (!action) return;
    if (action->style() == UIAlertActionStyle::cancel &&
        std::any_of(m_actions.begin(), m_actions.end(),
                    [](const auto& a) { return a->style() == UIAlertActionStyle::cancel; })) {
        debugMessage("UIAlertController can only have one action with a style of UIAlertActionStyleCancel");
        return;
    }
    m_actions.push_back(std::move(action));
}

void UIAlertController::setPreferredAction(std::shared_ptr<UIAlertAction> action) {
    if (action && std::find(m_actions.begin(), m_actions.end(), action) == m_actions.end()) {
        debugMessage("The preferred action must be one of the alert controller's actions");
        return;
    }
    m_preferredAction = std::move(action);
}

void UIAlertController::addTextField(std::function<void(UITextField&)> configurationHandler) {
    if (m_preferredStyle != UIAlertControllerStyle::alert) {
        debugMessage("Text fields can only be added to an alert controller of style UIAlertControllerStyleAlert");
        return;
    }
    auto field = UIView::make<UITextField>(CGRect{0, 0, 240, 28});
    if (configurationHandler) configurationHandler(*field);
    m_textFields.push_back(field);
    if (isViewLoaded()) view()->addSubview(field);
}

void UIAlertController::viewDidLoad() {
    UIViewController::viewDidLoad();
    for (auto& field : m_textFields) {
        if (field->superview() != view().get()) view()->addSubview(field);
    }
}

std::vector<std::string> UIAlertController::actionTitles() const {
    std::vector<std::string> titles;
    std::shared_ptr<UIAlertAction> cancel;
    for (auto& a : m_actions) {
        if (a->style() == UIAlertActionStyle::cancel && m_preferredStyle == UIAlertControllerStyle::actionSheet) {
            cancel = a;
            continue;
        }
        titles.push_back(a->title().value_or(""));
    }
    if (cancel) titles.push_back(cancel->title().value_or(""));
    return titles;
}

std::shared_ptr<UIAlertAction> UIAlertController::action(const std::string& title) const {
    for (auto& a : m_actions) {
        if (a->title().value_or("") == title) return a;
    }
    return nullptr;
}

bool UIAlertController::tapAction(const std::string& title) {
    auto chosen = action(title);
    // One tap per alert: a second one while it goes away does nothing.
    if (!chosen || !chosen->isEnabled() || m_tapped) return false;
    m_tapped = true;
    auto runHandler = [chosen] {
        if (chosen->handler()) chosen->handler()(*chosen);
    };
    if (presentingViewController()) {
        dismiss(true, runHandler);
    } else {
        runHandler();
    }
    return true;
}

}  // namespace UIKit
