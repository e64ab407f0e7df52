#pragma once
// The tablet pop-over of a time field.

#include "Form/LiveForm/ViewModel/AllowedTime.h"
#include "Form/Pickers/PickerPopoverViewController.h"

#include <optional>
#include <string>

namespace plexora {

class TimePicker;

class TimePickerViewController : public PickerPopoverViewController {
public:
    TimePickerViewController();
    ~TimePickerViewController() override;

    const std::shared_ptr<TimePicker>& picker();
    // Keeps the delegate as its own and sets its picker up with itself as
    // the picker's delegate.
    void reload(const std::optional<std::string>& text, const FormatDetails& formatDetails,
                const std::optional<AllowedTime>& allowedTime, int minuteInterval,
                std::weak_ptr<PickerDelegate> delegate, PickerUserInfo userInfo);

protected:
    std::shared_ptr<UIKit::UIView> pickerContentView() override;
    std::shared_ptr<PickerAccessoryView> pickerBar() override;

private:
    std::shared_ptr<TimePicker> m_picker;
};

}  // namespace plexora
