#pragma once
// Picks a date, a time, both, or a countdown duration. The date stays within
// the minimum and maximum; a person's pick snaps to the minute interval and
// sends valueChanged. Styles: wheels and compact exist from system version
// 13.4, inline from 14; an unavailable style falls back to wheels. Each
// style draws the chosen value where a person reads it.

#include "Foundation/Calendar.h"
#include "Foundation/Date.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"
#include "UIKit/UIControl.h"

#include <optional>

namespace UIKit {

// Raw values as the platform's.
enum class UIDatePickerMode { time = 0, date = 1, dateAndTime = 2, countDownTimer = 3 };
enum class UIDatePickerStyle { automatic = 0, wheels = 1, compact = 2, inline_ = 3 };

class UIDatePicker : public UIControl {
public:
    UIDatePicker();
    explicit UIDatePicker(CGRect frame);
    ~UIDatePicker() override;

    UIDatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(UIDatePickerMode mode);
    UIDatePickerStyle preferredDatePickerStyle() const { return m_preferredStyle; }
    void setPreferredDatePickerStyle(UIDatePickerStyle style);
    // The style in use on this system version and mode.
    UIDatePickerStyle datePickerStyle() const;

    Foundation::Date date() const { return m_date; }
    // Clamped to the bounds; in code: no event.
    void setDate(Foundation::Date date, bool animated = false);
    const std::optional<Foundation::Date>& minimumDate() const { return m_minimum; }
    void setMinimumDate(std::optional<Foundation::Date> date);
    const std::optional<Foundation::Date>& maximumDate() const { return m_maximum; }
    void setMaximumDate(std::optional<Foundation::Date> date);
    // 1…30 and dividing 60; anything else is ignored.
    int minuteInterval() const { return m_minuteInterval; }
    void setMinuteInterval(int minutes);
    // Seconds, within a day, in whole minutes of the interval (at least one).
    double countDownDuration() const { return m_countDown; }
    void setCountDownDuration(double seconds);

    // Null: the current one.
    Foundation::Locale locale() const;
    void setLocale(std::optional<Foundation::Locale> locale) { m_locale = std::move(locale); }
    Foundation::TimeZone timeZone() const;
    void setTimeZone(std::optional<Foundation::TimeZone> zone) { m_timeZone = std::move(zone); }
    Foundation::Calendar calendar() const;
    void setCalendar(std::optional<Foundation::Calendar> calendar) { m_calendar = std::move(calendar); }

    // A person's pick: snapped to the minute interval (seconds dropped in
    // time modes), clamped, valueChanged when the date moved.
    bool pick(Foundation::Date date);
    // A person's pick of a countdown duration.
    bool pickCountDown(double seconds);

    CGSize intrinsicContentSize() const override;
    std::vector<std::string> debugAttributes() const override;
    // Its wheels, inline month or compact buttons, showing the date.
    void renderContent(CGContext& context) const override;

private:
    Foundation::Date clamp(Foundation::Date date) const;
    Foundation::Date snap(Foundation::Date date) const;

    UIDatePickerMode m_mode = UIDatePickerMode::dateAndTime;
    UIDatePickerStyle m_preferredStyle = UIDatePickerStyle::automatic;
    Foundation::Date m_date;
    std::optional<Foundation::Date> m_minimum, m_maximum;
    int m_minuteInterval = 1;
    double m_countDown = 0;
    std::optional<Foundation::Locale> m_locale;
    std::optional<Foundation::TimeZone> m_timeZone;
    std::optional<Foundation::Calendar> m_calendar;
};

// Whether the simulated system version is at least major.minor.
bool systemVersionAtLeast(int major, int minor = 0);

}  // namespace UIKit
