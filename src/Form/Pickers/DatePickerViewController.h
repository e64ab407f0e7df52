#pragma once
// The tablet pop-over of a date field (360 by 250 points as the routers
// present it).

#include "Form/Pickers/PickerPopoverViewController.h"

namespace plexora {

class DatePicker;

class DatePickerViewController : public PickerPopoverViewController {
public:
    DatePickerViewController();
    ~DatePickerViewController() override;

    // Made on first use, with its bar.
    const std::shared_ptr<DatePicker>& picker();

protected:
    std::shared_ptr<UIKit::UIView> pickerContentView() override;
    std::shared_ptr<PickerAccessoryView> pickerBar() override;

private:
    std::shared_ptr<DatePicker> m_picker;
};

}  // namespace plexora
