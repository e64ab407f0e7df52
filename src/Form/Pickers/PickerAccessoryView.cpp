/*
 * Lays out a bar with a horizontal stack of buttons at each end and a thin line along the top. The
 * constructor turns each item into a PickerAccessoryButton, and no later call here makes another.
 * The setters store the new list and pass it to rebind, which hands the items to the existing
 * buttons by position, so the order of a list decides which button shows which item.
 */
#include "Form/Pickers/PickerAccessoryView.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Pickers/PickerAccessoryButton.h"
#include "Form/Pickers/PickerAccessoryItem.h"
#include "Form/Pickers/PickerColorConstants.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

PickerAccessoryView::PickerAccessoryView(UIKit::CGRect frame, Items leftItems, Items rightItems)
    : UIKit::UIView(frame), m_leftItems(std::move(leftItems)), m_rightItems(std::move(rightItems)) {
    setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleLeftMargin |
                        UIKit::UIViewAutoresizing::flexibleWidth |
                        UIKit::UIViewAutoresizing::flexibleRightMargin);
    setBackgroundColor(FormDateTimeColorConstants::backgroundColor());

    m_separator = UIView::make(UIKit::CGRect{});
    // Without this the empty frame would become constraints of its own and clash with those
    // activated below.
    m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_separator->setBackgroundColor(FormDateTimeColorConstants::separatorColor());

    m_leadingItemStackView = UIView::make<UIKit::UIStackView>();
    m_trailingItemStackView = UIView::make<UIKit::UIStackView>();
    for (const auto& stack : {m_leadingItemStackView, m_trailingItemStackView}) {
        stack->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
        stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    m_leadingItemStackView->setSpacing(10);
    m_trailingItemStackView->setSpacing(20);

    // The views join the bar before the constraints are activated, because a constraint needs both
    // its views in one hierarchy.
    addSubview(m_separator);
    addSubview(m_leadingItemStackView);
    addSubview(m_trailingItemStackView);

    const auto safeArea = safeAreaLayoutGuide();
    // The offsets -10 and 10 both point inwards from the safe area, while the separator spans the
    // bar's full width.
    activateConstraints(
        {horizontalEdgesEqual(*m_separator, *this),
         {m_separator->topAnchor().constraintEqualTo(topAnchor()),
          m_separator->heightAnchor().constraintEqualToConstant(0.5),
          m_trailingItemStackView->trailingAnchor().constraintEqualTo(safeArea->trailingAnchor(), -10),
          m_trailingItemStackView->centerYAnchor().constraintEqualTo(centerYAnchor()),
          m_trailingItemStackView->heightAnchor().constraintEqualTo(heightAnchor()),
          m_leadingItemStackView->leadingAnchor().constraintEqualTo(safeArea->leadingAnchor(), 10),
          m_leadingItemStackView->centerYAnchor().constraintEqualTo(centerYAnchor()),
          m_leadingItemStackView->heightAnchor().constraintEqualTo(heightAnchor())}});

    for (const auto& item : m_leftItems) {
        auto button = UIView::make<PickerAccessoryButton>(item);
        button->reload();
        m_leadingItemStackView->addArrangedSubview(button);
    }
    for (const auto& item : m_rightItems) {
        auto button = UIView::make<PickerAccessoryButton>(item);
        button->reload();
        m_trailingItemStackView->addArrangedSubview(button);
    }
}

PickerAccessoryView::~PickerAccessoryView() = default;

// Stops at the shorter of the two lists: with one item and two buttons, the second button keeps
// the item it had.
void PickerAccessoryView::rebind(UIKit::UIStackView& stack, const Items& items) {
    const auto& buttons = stack.arrangedSubviews();
    for (std::size_t i = 0; i < items.size() && i < buttons.size(); ++i) {
        auto* button = dynamic_cast<PickerAccessoryButton*>(buttons[i].get());
        // The stacks are reachable through public getters, so they may hold other views; such a
        // view is skipped but still uses up its position.
        if (!button) continue;
        button->setItem(items[i]);
        button->reload();
    }
}

// The width starts at zero, and the flexibleWidth mask set in the constructor lets the bar stretch
// with its superview.
std::shared_ptr<PickerAccessoryView> PickerAccessoryView::bar(Items leftItems, Items rightItems) {
    return UIView::make<PickerAccessoryView>(UIKit::CGRect{{0, 0}, {0, 50}}, std::move(leftItems),
                                             std::move(rightItems));
}

void PickerAccessoryView::setLeftItems(Items items) {
    m_leftItems = std::move(items);
    rebind(*m_leadingItemStackView, m_leftItems);
}

void PickerAccessoryView::setRightItems(Items items) {
    m_rightItems = std::move(items);
    rebind(*m_trailingItemStackView, m_rightItems);
}

void PickerAccessoryView::setItems(Items leftItems, Items rightItems) {
    setRightItems(std::move(rightItems));
    setLeftItems(std::move(leftItems));
}

void PickerAccessoryView::setSeparatorHidden(bool hidden) {
    m_separator->setHidden(hidden);
}

}  // namespace plexora
