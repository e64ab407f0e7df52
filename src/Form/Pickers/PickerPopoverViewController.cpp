/*
 * Stacks a picker's bar above its wheel and stands between the picker and the outer delegate.
 * Subclasses supply the two views, which viewDidLoad places once. Done and clear are forwarded
 * first and then close the screen.
 */
#include "Form/Pickers/PickerPopoverViewController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Pickers/PickerAccessoryView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

PickerPopoverViewController::~PickerPopoverViewController() = default;

void PickerPopoverViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(ColorConstants::background());
    auto picker = pickerContentView();
    auto bar = pickerBar();
    // Both views must be in the root before the constraints that tie them to it and to each other
    // are activated.
    root->addSubview(picker);
    root->addSubview(bar);
    bar->setSeparatorHidden(true);
    picker->setTranslatesAutoresizingMaskIntoConstraints(false);
    bar->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto safeArea = root->safeAreaLayoutGuide();
    // The wheel is pinned to the bottom and only kept from rising above the bar, so spare height
    // becomes a gap between them instead of stretching the wheel.
    activateConstraints({horizontalEdgesEqual(*picker, *safeArea),
                         {picker->topAnchor().constraintGreaterThanOrEqualTo(bar->bottomAnchor()),
                          picker->bottomAnchor().constraintEqualTo(safeArea->bottomAnchor())},
                         horizontalEdgesEqual(*bar, *safeArea),
                         {bar->topAnchor().constraintEqualTo(safeArea->topAnchor()),
                          bar->heightAnchor().constraintEqualToConstant(50)}});
}

void PickerPopoverViewController::pickerDonePressed(const std::string& value,
                                                    const PickerUserInfo& userInfo) {
    if (auto delegate = m_delegate.lock()) delegate->pickerDonePressed(value, userInfo);
    // Runs even when the delegate has gone, so the screen still closes.
    dismiss(true);
}

void PickerPopoverViewController::pickerClearPressed(const PickerUserInfo& userInfo) {
    if (auto delegate = m_delegate.lock()) delegate->pickerClearPressed(userInfo);
    dismiss(true);
}

bool PickerPopoverViewController::pickerRequiresClearOption(const PickerUserInfo&) {
    return true;
}

}  // namespace plexora
