/*
 * Declares a controller that answers its base class's requests for a content view and a bar from a
 * single date-time picker.
 */
#pragma once
// The tablet pop-over of a date-time field.

#include "Form/Pickers/PickerPopoverViewController.h"

namespace plexora {

class DateTimePicker;

class DateTimePickerViewController : public PickerPopoverViewController {
public:
    DateTimePickerViewController();
    ~DateTimePickerViewController() override;

    const std::shared_ptr<DateTimePicker>& picker();

protected:
    std::shared_ptr<UIKit::UIView> pickerContentView() override;
    std::shared_ptr<PickerAccessoryView> pickerBar() override;

private:
    // Null until picker() is first called.
    std::shared_ptr<DateTimePicker> m_picker;
};

}  // namespace plexora
