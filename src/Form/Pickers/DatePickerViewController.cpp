/*
 * Supplies the pop-over with a DatePicker and that picker's own bar; both overrides go through
 * picker(), so whichever is called first creates the one instance they share.
 */
#include "Form/Pickers/DatePickerViewController.h"

#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/PickerAccessoryView.h"

namespace plexora {

DatePickerViewController::DatePickerViewController() = default;
DatePickerViewController::~DatePickerViewController() = default;

const std::shared_ptr<DatePicker>& DatePickerViewController::picker() {
    // True makes each setText() refresh the bar's items.
    if (!m_picker) m_picker = DatePicker::make(UIKit::CGRect{}, true);
    return m_picker;
}

std::shared_ptr<UIKit::UIView> DatePickerViewController::pickerContentView() {
    return picker();
}

std::shared_ptr<PickerAccessoryView> DatePickerViewController::pickerBar() {
    return picker()->accessoryView();
}

}  // namespace plexora
