#pragma once
// A date picker and a time picker sharing one page-wide slot: one is in
// view at a time, switched by two buttons on the bar's leading side that
// carry the current date and time texts. Done reports "<date> <time>".
// Make it with make().

#include "Form/LiveForm/ViewModel/AllowedTime.h"
#include "Form/LiveForm/ViewModel/Day.h"
#include "Form/Pickers/PickerDelegate.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class DatePicker;
class PickerAccessoryItem;
class PickerAccessoryView;
class TimePicker;

class DateTimePicker : public UIKit::UIView, public PickerDelegate {
public:
    enum class Mode : unsigned char { date, time };

    static std::shared_ptr<DateTimePicker> make(UIKit::CGRect frame);
    explicit DateTimePicker(UIKit::CGRect frame);
    ~DateTimePicker() override;

    // No allowed days keeps all seven. Always comes back to the date page.
    void reload(const std::optional<std::string>& text, const FormatDetails& formatDetails,
                std::weak_ptr<PickerDelegate> delegate, const std::optional<std::vector<Day>>& allowedDays,
                const std::optional<AllowedTime>& allowedTime, int minuteInterval, PickerUserInfo userInfo);

    const std::shared_ptr<DatePicker>& datePicker();
    const std::shared_ptr<TimePicker>& timePicker();
    bool showsClearButton() const { return m_binding.showsClearButton(); }
    void setShowsClearButton(bool shows) { m_binding.setShowsClearButton(shows); }
    Mode mode() const { return m_mode; }
    const std::shared_ptr<PickerAccessoryView>& accessoryView();
    void setAccessoryView(std::shared_ptr<PickerAccessoryView> view) { m_accessoryView = std::move(view); }
    const PickerUserInfo& userInfo() const { return m_binding.userInfo(); }
    std::shared_ptr<PickerDelegate> pickerDelegate() const { return m_binding.delegate(); }

    std::vector<std::shared_ptr<PickerAccessoryItem>> rightItems();
    // The date switch, then the time switch.
    std::vector<std::shared_ptr<PickerAccessoryItem>> leftItems();
    void reloadItems();
    void dateClicked();
    void timeClicked();
    void doneClicked();
    void clearClicked();
    void showTimePicker();
    void showDatePicker();
    // The date page without animation.
    void setDefaults();
    std::string dateTimeString();
    std::string timeString();
    std::string dateString();

    // As the inner pickers' delegate: value changes retitle the switches.
    void pickerDonePressed(const std::string& value, const PickerUserInfo& userInfo) override;
    void pickerClearPressed(const PickerUserInfo& userInfo) override;
    void pickerValueChanged(Foundation::Date date, const std::string& value,
                            const PickerUserInfo& userInfo) override;

private:
    void configure();
    // The date and time texts of a field's text; both empty when unreadable.
    static std::pair<std::string, std::string> separate(const std::string& dateTimeString,
                                                        const FormatDetails& formatDetails);
    // Where a wheel stands: in the slot, or just off the side it leaves by.
    struct Place {
        std::shared_ptr<UIKit::NSLayoutConstraint> shown;
        std::shared_ptr<UIKit::NSLayoutConstraint> hidden;
    };
    // The leaving wheel slides out as the coming one slides in.
    void slide(const Place& leaving, const Place& coming);

    std::shared_ptr<DatePicker> m_datePicker;
    std::shared_ptr<TimePicker> m_timePicker;
    PickerBinding m_binding;
    Mode m_mode = Mode::date;
    std::shared_ptr<PickerAccessoryView> m_accessoryView;
    Place m_datePlace;
    Place m_timePlace;
    // What the field held, kept whole until either wheel turns.
    std::optional<std::string> m_givenText;
};

}  // namespace plexora
