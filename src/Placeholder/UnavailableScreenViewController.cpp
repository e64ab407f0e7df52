/*
 * Shows one centred message and, when the screen was presented alone, adds a left bar button that
 * dismisses it. The reason is stored and logged at construction, while the text and layout wait
 * for the view to load. The button is decided at each appearance, when the screen's place in a
 * stack or presentation can be read.
 */
#include "Placeholder/UnavailableScreenViewController.h"

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"

namespace plexora {

using namespace UIKit;

// The label is made here so that messageLabel() can be dereferenced before the view loads; its
// text is set only in viewDidLoad().
UnavailableScreenViewController::UnavailableScreenViewController(std::string reason,
                                                                 std::optional<std::string> title)
    : m_reason(std::move(reason)), m_messageLabel(std::make_shared<UILabel>()) {
    if (title) setTitle(*title);
    RIRavaRodidirov::printOnDebug("Screen unavailable: " + m_reason);
}

UnavailableScreenViewController::~UnavailableScreenViewController() = default;

void UnavailableScreenViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::systemBackground());
    m_messageLabel->setText(KQLocalizedString("global.component.all"));
    // Zero lets the message wrap onto as many lines as it needs.
    m_messageLabel->setNumberOfLines(0);
    m_messageLabel->setTextAlignment(NSTextAlignment::center);
    m_messageLabel->setTextColor(UIColor::secondaryLabel());
    m_messageLabel->setAccessibilityIdentifier("Screen Unavailable Message");
    m_messageLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The label must be in the view before the constraints are activated, because they need a
    // common ancestor.
    view()->addSubview(m_messageLabel);
    const auto& guide = view()->layoutMarginsGuide();
    NSLayoutConstraint::activate({
        m_messageLabel->leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
        m_messageLabel->trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
        m_messageLabel->centerYAnchor().constraintEqualTo(view()->centerYAnchor()),
    });
}

// In a navigation controller the screen must be the only one on the stack and the stack itself
// presented. With two screens on it the answer is false, and the back button serves.
bool UnavailableScreenViewController::isPresentedAlone() {
    auto navigation = navigationController();
    if (navigation) {
        return navigation->viewControllers().size() == 1 && navigation->presentingViewController() != nullptr;
    }
    return presentingViewController() != nullptr;
}

void UnavailableScreenViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    // This runs again on every appearance, so an item already there, from an earlier pass or set
    // by someone else, is kept.
    if (!isPresentedAlone() || navigationItem().leftBarButtonItem()) return;
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.close"), UIBarButtonItemStyle::plain,
        Base::weakCallback(weakAs<UnavailableScreenViewController>(),
                           [](UnavailableScreenViewController& screen, UIBarButtonItem&) {
                               screen.dismiss(true, nullptr);
                           })));
}

}  // namespace plexora
