// How the form's child screens come on screen: one modal entry that turns
// cards into full screens and makes the router the pop-over delegate, the
// anchored pop-over or sheet, push-or-present by device, and the small date,
// date-time and time pickers of tablets.

#include "Form/LiveForm/Router/FormRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/ViewModel/DateTimeViewModel.h"
#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/LiveForm/ViewModel/TimeViewModel.h"
#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/DatePickerViewController.h"
#include "Form/Pickers/DateTimePicker.h"
#include "Form/Pickers/DateTimePickerViewController.h"
#include "Form/Pickers/TimePickerViewController.h"
#include "Parent/ParentNavigationController.h"

#include "UIKit/UIDevice.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"

namespace plexora {

using UIKit::UIModalPresentationStyle;

namespace {

// The one entry the pickers hand back: the field's link name and a copy of
// its view model.
PickerUserInfo fieldUserInfo(const FieldViewModel& viewModel) {
    std::unordered_map<std::string, std::any> info;
    info.emplace(viewModel->linkName(), viewModel);
    return info;
}

}  // namespace

void FormRouter::anchor(UIKit::UIViewController& controller,
                        const std::shared_ptr<UIKit::UIView>& referenceView, UIKit::CGSize size) {
    controller.setModalPresentationStyle(UIModalPresentationStyle::popover);
    controller.setPreferredContentSize(size);
    if (auto popover = controller.popoverPresentationController()) {
        popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                             UIKit::UIPopoverArrowDirection::down);
        popover->setSourceView(referenceView);
        if (referenceView) popover->setSourceRect(referenceView->bounds());
    }
}

void FormRouter::asSheet(UIKit::UIViewController& controller, UIKit::CGSize size) {
    controller.setModalPresentationStyle(isPadIdiom() ? UIModalPresentationStyle::formSheet
                                                      : UIModalPresentationStyle::fullScreen);
    if (UIKit::UIDevice::isSystemVersionAtLeast(13)) controller.setModalInPresentation(true);
    controller.setPreferredContentSize(size);
}

std::shared_ptr<UIKit::UINavigationController> FormRouter::stackAfterEditing() const {
    auto screen = m_viewController.lock();
    if (!screen) return nullptr;
    if (const auto& root = screen->viewIfLoaded()) root->endEditing(true);
    return screen->navigationController();
}

UIModalPresentationStyle FormRouter::adaptivePresentationStyle(UIKit::UIPresentationController&,
                                                               const UIKit::UITraitCollection&) {
    return UIModalPresentationStyle::fullScreen;
}

void FormRouter::present(const ScreenPtr& controller, bool animated) {
    if (!controller) return;
    if (UIKit::UIDevice::isSystemVersionAtLeast(13)) {
        const auto style = controller->modalPresentationStyle();
        if (style == UIModalPresentationStyle::automatic || style == UIModalPresentationStyle::pageSheet)
            controller->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
        if (auto popover = controller->popoverPresentationController())
            popover->setDelegate(weak_from_this());
        if (controller->modalPresentationStyle() == UIModalPresentationStyle::formSheet) {
            if (auto presentation = controller->presentationController())
                presentation->setDelegate(weak_from_this());
        }
    }
    if (auto navigation = stackAfterEditing()) navigation->present(controller, animated);
}

void FormRouter::presentPopOverPresentation(const ScreenPtr& controller,
                                            const std::shared_ptr<UIKit::UIView>& referenceView,
                                            std::optional<UIKit::CGSize> preferredContentSize,
                                            UIModalPresentationStyle modalPresentationStyle) {
    if (!controller) return;
    if (referenceView) {
        controller->setModalPresentationStyle(modalPresentationStyle);
        auto popover = controller->popoverPresentationController();
        if (popover)
            popover->setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up |
                                                 UIKit::UIPopoverArrowDirection::down);
        if (preferredContentSize) controller->setPreferredContentSize(*preferredContentSize);
        if (popover) {
            popover->setSourceView(referenceView);
            popover->setSourceRect(referenceView->bounds());
        }
    } else {
        asSheet(*controller, preferredContentSize.value_or(sheetSize));
    }
    present(controller, true);
}

void FormRouter::presentOrPush(const ScreenPtr& controller,
                               const std::shared_ptr<UIKit::UIView>& referenceView,
                               std::optional<UIKit::CGSize> preferredContentSize,
                               UIModalPresentationStyle modalPresentationStyle) {
    if (!controller) return;
    if (isPadIdiom()) {
        auto navigation = UIKit::UIViewController::make<ParentNavigationController>(controller);
        presentPopOverPresentation(navigation, referenceView, preferredContentSize, modalPresentationStyle);
        return;
    }
    if (auto navigation = stackAfterEditing()) navigation->pushViewController(controller, true);
}

void FormRouter::presentDatePicker(const DateViewModel& viewModel,
                                   const std::shared_ptr<UIKit::UIView>& referenceView,
                                   std::weak_ptr<PickerDelegate> delegate) {
    auto controller = UIKit::UIViewController::make<DatePickerViewController>();
    const PickerUserInfo userInfo = fieldUserInfo(FieldViewModel(viewModel));
    controller->setDelegate(std::move(delegate));
    controller->picker()->reload(viewModel.fieldValue(), viewModel.formatDetails,
                                 std::static_pointer_cast<PickerDelegate>(controller), viewModel.allowedDays,
                                 userInfo);
    anchor(*controller, referenceView, pickerSize);
    present(controller, true);
}

void FormRouter::presentDateTimePicker(const DateTimeViewModel& viewModel,
                                       const std::shared_ptr<UIKit::UIView>& referenceView,
                                       std::weak_ptr<PickerDelegate> delegate) {
    auto controller = UIKit::UIViewController::make<DateTimePickerViewController>();
    const PickerUserInfo userInfo = fieldUserInfo(FieldViewModel(viewModel));
    controller->setDelegate(std::move(delegate));
    controller->picker()->reload(viewModel.fieldValue(), viewModel.formatDetails,
                                 std::static_pointer_cast<PickerDelegate>(controller), viewModel.allowedDays,
                                 viewModel.allowedTime, viewModel.minuteInterval, userInfo);
    anchor(*controller, referenceView, pickerSize);
    present(controller, true);
}

void FormRouter::presentTimePicker(const TimeViewModel& viewModel,
                                   const std::shared_ptr<UIKit::UIView>& referenceView,
                                   std::weak_ptr<PickerDelegate> delegate) {
    auto controller = UIKit::UIViewController::make<TimePickerViewController>();
    controller->reload(viewModel.fieldValue(), viewModel.formatDetails, viewModel.allowedTime,
                       viewModel.minuteInterval, std::move(delegate),
                       fieldUserInfo(FieldViewModel(viewModel)));
    anchor(*controller, referenceView, pickerSize);
    present(controller, true);
}

}  // namespace plexora
