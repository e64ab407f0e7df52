#pragma once
// A wheel of dates that edits a date field's text in the field's format.
// It keeps the pick on the weekdays the field allows, reports every change,
// done and clear to its delegate with the caller's userInfo, and never
// writes the field itself. Make it with make(); its bar is made on first use.

#include "Form/LiveForm/ViewModel/Day.h"
#include "Form/Pickers/PickerDelegate.h"

#include "Foundation/DateFormatter.h"
#include "UIKit/UIDatePicker.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

struct FormatDetails;
class PickerAccessoryItem;
class PickerAccessoryView;

class DatePicker : public UIKit::UIDatePicker {
public:
    static std::shared_ptr<DatePicker> make(UIKit::CGRect frame, bool requiresAccessory);
    DatePicker(UIKit::CGRect frame, bool requiresAccessory);
    ~DatePicker() override;

    // Sets everything up from the field and reports the starting value once.
    // No allowed days keeps the current list.
    void reload(const std::optional<std::string>& text, const FormatDetails& formatDetails,
                std::weak_ptr<PickerDelegate> delegate, const std::optional<std::vector<Day>>& allowedDays,
                PickerUserInfo userInfo);

    bool showsClearButton() const { return m_binding.showsClearButton(); }
    void setShowsClearButton(bool shows) { m_binding.setShowsClearButton(shows); }
    const std::shared_ptr<PickerAccessoryView>& accessoryView();
    void setAccessoryView(std::shared_ptr<PickerAccessoryView> view) { m_accessoryView = std::move(view); }
    // Clear (hidden unless offered) and done.
    std::vector<std::shared_ptr<PickerAccessoryItem>> rightItems();
    std::vector<std::shared_ptr<PickerAccessoryItem>> leftItems() { return {}; }
    void doneClicked();
    void clearClicked();
    // The field's text: the one it was given until the wheel is turned, then
    // the wheel's date in the field's format.
    std::string dateString();
    bool turned() const { return !m_givenText; }

    const PickerUserInfo& userInfo() const { return m_binding.userInfo(); }
    std::shared_ptr<PickerDelegate> pickerDelegate() const { return m_binding.delegate(); }
    const std::vector<Day>& allowedDays() const { return m_allowedDays; }
    bool requiresAccessory() const { return m_requiresAccessory; }
    Foundation::DateFormatter& dateFormatter();

    // The wheel's action: the person's pick replaces the given text.
    void wheelTurned();
    // Moves the pick onto an allowed weekday, then reports.
    void valueChanged();

private:
    void setText(const std::optional<std::string>& text);

    PickerBinding m_binding;
    std::optional<Foundation::DateFormatter> m_dateFormatter;
    bool m_requiresAccessory;
    std::shared_ptr<PickerAccessoryView> m_accessoryView;
    std::vector<Day> m_allowedDays;
    // What the field held, kept whole until the wheel turns: a value the
    // wheel reads otherwise or cannot show is never replaced by a Done alone.
    std::optional<std::string> m_givenText;
};

}  // namespace plexora
