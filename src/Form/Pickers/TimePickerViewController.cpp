/*
 * Shows one time picker in the pop-over, building it when first asked for. The same picker
 * supplies the content view and, through its accessory view, the bar, and this controller stands
 * between it and the outside delegate.
 */
#include "Form/Pickers/TimePickerViewController.h"

#include "Form/Pickers/PickerAccessoryView.h"
#include "Form/Pickers/TimePicker.h"

namespace plexora {

TimePickerViewController::TimePickerViewController() = default;
TimePickerViewController::~TimePickerViewController() = default;

const std::shared_ptr<TimePicker>& TimePickerViewController::picker() {
    // Kept after the first call, so reload, pickerContentView and pickerBar work on one picker in
    // whatever order they run.
    if (!m_picker) m_picker = TimePicker::make(UIKit::CGRect{}, true);
    return m_picker;
}

void TimePickerViewController::reload(const std::optional<std::string>& text,
                                      const FormatDetails& formatDetails,
                                      const std::optional<AllowedTime>& allowedTime, int minuteInterval,
                                      std::weak_ptr<PickerDelegate> delegate, PickerUserInfo userInfo) {
    // Stored first, so the outside delegate is in place should the picker report back while it
    // reloads.
    setDelegate(std::move(delegate));
    picker()->reload(text, formatDetails, allowedTime, minuteInterval, sharedAs<TimePickerViewController>(),
                     std::move(userInfo));
}

std::shared_ptr<UIKit::UIView> TimePickerViewController::pickerContentView() {
    return picker();
}

std::shared_ptr<PickerAccessoryView> TimePickerViewController::pickerBar() {
    return picker()->accessoryView();
}

}  // namespace plexora
