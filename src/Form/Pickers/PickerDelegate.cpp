#include "Form/Pickers/PickerDelegate.h"

namespace plexora {

PickerDelegate::~PickerDelegate() = default;

void PickerDelegate::pickerValueChanged(Foundation::Date, const std::string&, const PickerUserInfo&) {}

bool PickerDelegate::pickerRequiresClearOption(const PickerUserInfo&) {
    return false;
}

}  // namespace plexora
