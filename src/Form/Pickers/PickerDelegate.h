#pragma once
// How every date, time and date-time picker reports to its owner. The
// caller's userInfo travels with each report unread.

#include "Foundation/Date.h"

#include <any>
#include <optional>
#include <string>
#include <unordered_map>

namespace plexora {

using PickerUserInfo = std::optional<std::unordered_map<std::string, std::any>>;

class PickerDelegate {
public:
    virtual ~PickerDelegate();
    virtual void pickerDonePressed(const std::string& value, const PickerUserInfo& userInfo) = 0;
    virtual void pickerClearPressed(const PickerUserInfo& userInfo) = 0;
    // Nothing by default.
    virtual void pickerValueChanged(Foundation::Date date, const std::string& value,
                                    const PickerUserInfo& userInfo);
    // Whether the picker may offer its clear button; not by default.
    virtual bool pickerRequiresClearOption(const PickerUserInfo& userInfo);
};

}  // namespace plexora
