/*
 * Supplies the pop-over with a DateTimePicker as content and that picker's bar; both overrides go
 * through picker(), so the two belong to the same instance whichever is asked for first.
 */
#include "Form/Pickers/DateTimePickerViewController.h"

#include "Form/Pickers/DateTimePicker.h"
#include "Form/Pickers/PickerAccessoryView.h"

namespace plexora {

DateTimePickerViewController::DateTimePickerViewController() = default;
DateTimePickerViewController::~DateTimePickerViewController() = default;

const std::shared_ptr<DateTimePicker>& DateTimePickerViewController::picker() {
    if (!m_picker) m_picker = DateTimePicker::make(UIKit::CGRect{});
    return m_picker;
}

std::shared_ptr<UIKit::UIView> DateTimePickerViewController::pickerContentView() {
    return picker();
}

std::shared_ptr<PickerAccessoryView> DateTimePickerViewController::pickerBar() {
    return picker()->accessoryView();
}

}  // namespace plexora
