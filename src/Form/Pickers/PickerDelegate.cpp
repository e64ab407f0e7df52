/*
 * Passes a picker's done, clear and change reports to a weakly held delegate, together with the
 * userInfo stored by bind. Once the delegate is gone, reports are dropped silently.
 */
#include "Form/Pickers/PickerDelegate.h"

namespace plexora {

PickerDelegate::~PickerDelegate() = default;

void PickerDelegate::pickerValueChanged(Foundation::Date, const std::string&, const PickerUserInfo&) {}

bool PickerDelegate::pickerRequiresClearOption(const PickerUserInfo&) {
    return false;
}

void PickerBinding::bind(std::weak_ptr<PickerDelegate> delegate, PickerUserInfo userInfo) {
    m_delegate = std::move(delegate);
    m_userInfo = std::move(userInfo);
}

void PickerBinding::offerClear(bool hasValue) {
    // Without a value the delegate is not asked and clear stays hidden; with a value and no living
    // delegate, clear is shown.
    const auto owner = delegate();
    m_showsClearButton = hasValue && (!owner || owner->pickerRequiresClearOption(m_userInfo));
}

void PickerBinding::reportDone(const std::string& value) const {
    if (auto owner = delegate()) owner->pickerDonePressed(value, m_userInfo);
}

void PickerBinding::reportClear() const {
    if (auto owner = delegate()) owner->pickerClearPressed(m_userInfo);
}

void PickerBinding::reportChange(Foundation::Date date, const std::string& value) const {
    if (auto owner = delegate()) owner->pickerValueChanged(date, value, m_userInfo);
}

}  // namespace plexora
