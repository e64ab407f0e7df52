#pragma once
// How every date, time and date-time picker reports to its owner. The
// caller's userInfo travels with each report unread.

#include "Foundation/Date.h"

#include <any>
#include <memory>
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

// What the date, time and date-time pickers share: whom they report to, with
// which userInfo, and whether their bar offers clear.
class PickerBinding {
public:
    void bind(std::weak_ptr<PickerDelegate> delegate, PickerUserInfo userInfo);
    const PickerUserInfo& userInfo() const { return m_userInfo; }
    std::shared_ptr<PickerDelegate> delegate() const { return m_delegate.lock(); }

    bool showsClearButton() const { return m_showsClearButton; }
    void setShowsClearButton(bool shows) { m_showsClearButton = shows; }
    // Clear is offered for a value unless the delegate refuses it.
    void offerClear(bool hasValue);

    void reportDone(const std::string& value) const;
    void reportClear() const;
    void reportChange(Foundation::Date date, const std::string& value) const;

private:
    std::weak_ptr<PickerDelegate> m_delegate;
    PickerUserInfo m_userInfo;
    bool m_showsClearButton = false;
};

}  // namespace plexora
