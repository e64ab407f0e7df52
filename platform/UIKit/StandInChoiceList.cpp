/*
 * Builds and refills a vertical stack of buttons that serves as a picker's screen. makeChoiceList
 * lays the empty column out in a host view, addChoice appends one button per choice, and
 * clearChoices empties the column so it can be filled again.
 */
#include "UIKit/StandInChoiceList.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UIStackView.h"

#include <vector>

namespace UIKit {

std::shared_ptr<UIStackView> makeChoiceList(UIView& host) {
    host.setBackgroundColor(UIColor::white());
    auto list = UIView::make<UIStackView>();
    list->setAxis(NSLayoutConstraintAxis::vertical);
    list->setSpacing(8);
    list->setTranslatesAutoresizingMaskIntoConstraints(false);
    host.addSubview(list);
    // No bottom constraint, so the height follows the buttons. The trailing constant is negative
    // to inset: a host 390 wide gives a column from 16 to 374.
    NSLayoutConstraint::activate({
        list->topAnchor().constraintEqualTo(host.safeAreaLayoutGuide()->topAnchor(), 16),
        list->leadingAnchor().constraintEqualTo(host.leadingAnchor(), 16),
        list->trailingAnchor().constraintEqualTo(host.trailingAnchor(), -16),
    });
    return list;
}

void clearChoices(UIStackView& list) {
    // Walks a copy, whose shared pointers keep each view alive between the two removals.
    for (const auto& old : std::vector<std::shared_ptr<UIView>>(list.arrangedSubviews())) {
        list.removeArrangedSubview(old.get());
        old->removeFromSuperview();
    }
}

void addChoice(UIStackView& list, const std::string& title, std::function<void()> chosen) {
    auto button = UIButton::button(UIButtonType::system);
    button->setTitle(title);
    button->addAction(
        UIAction::make(title, nullptr, {}, UIMenuElementAttributes::none, UIMenuElementState::off,
                       [chosen = std::move(chosen)](UIAction&) { chosen(); }),
        UIControlEvents::touchUpInside);
    list.addArrangedSubview(button);
}

}  // namespace UIKit
