#pragma once
// The field in which one value of a search condition is typed, or picked as
// a date, a date and time or a time. A picked value is read-only text: no
// caret, no copy, paste or select-all. A bar above the keyboard or picker
// offers a remove key and an add-another-value key; every change and key
// goes to the owner. Make it with make().

#include "Form/Pickers/PickerDelegate.h"
#include "Report/Search/SearchKeyboardType.h"

#include "UIKit/Forward.h"
#include "UIKit/UITextField.h"

#include <memory>
#include <optional>
#include <string_view>

namespace plexora {

class ConditionValueTextField;
class TimePicker;

class ConditionValueTextFieldDelegate {
public:
    virtual ~ConditionValueTextFieldDelegate();
    virtual void textFieldDidBeginEditing(ConditionValueTextField& field) = 0;
    virtual void textFieldDidEndEditing(ConditionValueTextField& field) = 0;
    virtual void textFieldDidChangeValue(ConditionValueTextField& field) = 0;
    virtual void textFieldDidTapReturnKey(ConditionValueTextField& field) = 0;
    virtual void textFieldDidTapRemove(ConditionValueTextField& field) = 0;
};

class ConditionValueTextField final : public UIKit::UITextField,
                                      public UIKit::UITextFieldDelegate,
                                      public PickerDelegate {
public:
    static std::shared_ptr<ConditionValueTextField> make();
    ConditionValueTextField();
    ~ConditionValueTextField() override;

    std::weak_ptr<ConditionValueTextFieldDelegate> conditionValueDelegate;

    const std::optional<SearchKeyboardType>& conditionKeyboardType() const { return m_kind; }
    // Applies the kind: keyboard, picker, bar and clear button.
    void setConditionKeyboardType(std::optional<SearchKeyboardType> kind);

    const std::shared_ptr<UIKit::UIDatePicker>& datePickerView();
    const std::shared_ptr<TimePicker>& timePickerView();
    const std::shared_ptr<UIKit::UIDatePicker>& dateTimePickerView();
    const std::shared_ptr<UIKit::UIToolbar>& toolBar();
    const std::shared_ptr<UIKit::UIBarButtonItem>& toolBarReturnKey();
    const std::shared_ptr<UIKit::UIBarButtonItem>& toolBarRemoveKey();

    // Picked values refuse "copy:", "paste:" and "selectAll:".
    bool canPerformAction(std::string_view action) const;
    bool drawsCaret() const { return !isPickerKind(); }
    void tintColorDidChange() override;

    bool textFieldShouldChangeCharactersIn(UIKit::UITextField& textField, UIKit::NSRange range,
                                           const std::string& replacement) override;
    void textFieldDidBeginEditing(UIKit::UITextField& textField) override;
    void textFieldDidEndEditing(UIKit::UITextField& textField,
                                UIKit::UITextFieldDidEndEditingReason reason) override;
    bool textFieldShouldReturn(UIKit::UITextField& textField) override;

    void pickerDonePressed(const std::string&, const PickerUserInfo&) override {}
    void pickerClearPressed(const PickerUserInfo&) override {}
    void pickerValueChanged(Foundation::Date date, const std::string& value,
                            const PickerUserInfo& userInfo) override;
    bool pickerRequiresClearOption(const PickerUserInfo&) override { return false; }

    void datePickerDidChange();
    void dateTimePickerDidChange();
    void returnKeyTapped();
    void removeButtonTapped();
    void textFieldDidChange();

    std::string className() const override { return "ConditionValueTextField"; }

private:
    bool isPickerKind() const { return m_kind && m_kind->isPicker(); }
    void applyAccessoryBar();
    void refreshFont();
    std::shared_ptr<UIKit::UIDatePicker> makeDatePicker(bool withTime);
    std::shared_ptr<ConditionValueTextField> self();

    std::optional<SearchKeyboardType> m_kind;
    std::shared_ptr<UIKit::UIDatePicker> m_datePicker;
    std::shared_ptr<TimePicker> m_timePicker;
    std::shared_ptr<UIKit::UIDatePicker> m_dateTimePicker;
    std::shared_ptr<UIKit::UIToolbar> m_toolBar;
    std::shared_ptr<UIKit::UIBarButtonItem> m_returnKey;
    std::shared_ptr<UIKit::UIBarButtonItem> m_removeKey;
};

// "dd-MMM-yyyy" and "dd-MMM-yyyy HH:mm:ss", in "en" and the device's zone.
inline constexpr const char* searchDatePattern = "dd-MMM-yyyy";
inline constexpr const char* searchDateTimePattern = "dd-MMM-yyyy HH:mm:ss";

}  // namespace plexora
