/*
 * Keeps a chosen date and a separate countdown duration, and passes each change through range and
 * rounding rules. Setters called from code adjust the value silently, while pick and pickCountDown
 * first check that the control can be touched and send valueChanged only if the stored value
 * moved. The style is worked out on each query from mode, preference and system version. The
 * intrinsic size follows from that style, so the mode and style setters invalidate it.
 */
#include "UIKit/UIDatePicker.h"

#include "Foundation/DateComponents.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UISwitch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace UIKit {

// Reads only the first two numbers: "13.4.1" gives 13 and 4, and "14" gives 14 and 0 because no
// dot follows. An empty version counts as 0.0.
bool systemVersionAtLeast(int major, int minor) {
    const std::string& version = PlatformSettings::current().systemVersion;
    char* end = nullptr;
    const long maj = std::strtol(version.c_str(), &end, 10);
    const long min = (end && *end == '.') ? std::strtol(end + 1, nullptr, 10) : 0;
    return maj > major || (maj == major && min >= minor);
}

UIDatePicker::UIDatePicker() : UIDatePicker(CGRect{}) {}
UIDatePicker::UIDatePicker(CGRect frame) : UIControl(frame), m_date(Foundation::Date::now()) {}
UIDatePicker::~UIDatePicker() = default;

void UIDatePicker::setDatePickerMode(UIDatePickerMode mode) {
    m_mode = mode;
    invalidateIntrinsicContentSize();
}

void UIDatePicker::setPreferredDatePickerStyle(UIDatePickerStyle style) {
    m_preferredStyle = style;
    invalidateIntrinsicContentSize();
}

// Turns the preference into a concrete style, so automatic is never returned. At 13.4, outside
// countdown mode, automatic and inline both give wheels while compact is kept.
UIDatePickerStyle UIDatePicker::datePickerStyle() const {
    if (!systemVersionAtLeast(13, 4)) return UIDatePickerStyle::wheels;
    if (m_mode == UIDatePickerMode::countDownTimer) return UIDatePickerStyle::wheels;
    switch (m_preferredStyle) {
        case UIDatePickerStyle::inline_:
            if (!systemVersionAtLeast(14)) return UIDatePickerStyle::wheels;
            // Inline shows no time-only calendar; it becomes compact there.
            return m_mode == UIDatePickerMode::time ? UIDatePickerStyle::compact : UIDatePickerStyle::inline_;
        case UIDatePickerStyle::automatic:
            return systemVersionAtLeast(14) ? UIDatePickerStyle::compact : UIDatePickerStyle::wheels;
        default:
            return m_preferredStyle;
    }
}

Foundation::Date UIDatePicker::clamp(Foundation::Date date) const {
    if (m_minimum && date < *m_minimum) date = *m_minimum;
    if (m_maximum && date > *m_maximum) date = *m_maximum;
    return date;
}

// Rounds down, not to the nearest: 10:47:30.25 at interval 15 loses 30.25 seconds and 47 % 15 = 2
// minutes, giving 10:45:00.
Foundation::Date UIDatePicker::snap(Foundation::Date date) const {
    if (m_mode == UIDatePickerMode::date || m_mode == UIDatePickerMode::countDownTimer) return date;
    Foundation::Calendar cal = calendar();
    // A calendar that was set may carry another zone, and the minute of the hour differs between
    // zones whose offsets are not whole hours apart.
    cal.setTimeZone(timeZone());
    const auto parts = cal.dateComponents(
        {Foundation::CalendarComponent::minute, Foundation::CalendarComponent::second}, date);
    const double seconds =
        parts.second.value_or(0) + (date.timeIntervalSince1970 - std::floor(date.timeIntervalSince1970));
    const int minute = parts.minute.value_or(0);
    const int extra = minute % m_minuteInterval;
    return date.addingTimeInterval(-seconds - extra * 60.0);
}

void UIDatePicker::setDate(Foundation::Date date, bool) {
    m_date = clamp(date);
}

void UIDatePicker::setMinimumDate(std::optional<Foundation::Date> date) {
    m_minimum = date;
    // A maximum before the new minimum no longer bounds anything.
    if (m_minimum && m_maximum && *m_maximum < *m_minimum) m_maximum.reset();
    m_date = clamp(m_date);
}

void UIDatePicker::setMaximumDate(std::optional<Foundation::Date> date) {
    m_maximum = date;
    // The bound set last wins, so a minimum later than the new maximum is dropped.
    if (m_minimum && m_maximum && *m_maximum < *m_minimum) m_minimum.reset();
    m_date = clamp(m_date);
}

void UIDatePicker::setMinuteInterval(int minutes) {
    // The range test runs first, so 0 never reaches the remainder here or in snap. A date or
    // duration already stored is not rounded again.
    if (minutes >= 1 && minutes <= 30 && 60 % minutes == 0) m_minuteInterval = minutes;
}

void UIDatePicker::setCountDownDuration(double seconds) {
    if (!std::isfinite(seconds)) return;
    const double step = 60.0 * m_minuteInterval;
    double value = std::clamp(seconds, 0.0, 86399.0);
    // With interval 30 the step is 1800, so 86399 becomes 47 * 1800 = 84600, and anything below
    // 1800 ends up as 1800.
    value = std::floor(value / step) * step;
    m_countDown = std::max(value, step);
}

Foundation::Locale UIDatePicker::locale() const {
    return m_locale.value_or(Foundation::Locale::current());
}
Foundation::TimeZone UIDatePicker::timeZone() const {
    return m_timeZone.value_or(Foundation::TimeZone::current());
}
Foundation::Calendar UIDatePicker::calendar() const {
    if (m_calendar) return *m_calendar;
    Foundation::Calendar cal = Foundation::Calendar::current();
    cal.setLocale(locale());
    cal.setTimeZone(timeZone());
    return cal;
}

bool UIDatePicker::pick(Foundation::Date date) {
    if (!isEnabled() || !isReachableByTouch(*this)) return false;
    // Clamping follows snapping, so a bound off the interval can be the result: with minimum 10:10
    // and interval 15, a pick of 10:12 snaps to 10:00 and ends at 10:10.
    Foundation::Date next = clamp(snap(date));
    // Snapping must not step below the minimum.
    if (m_minimum && next < *m_minimum) next = *m_minimum;
    if (next == m_date) return true;
    // Keeps the picker alive if a handler drops its last owner. The date is stored before sending,
    // so handlers read the new one.
    auto self = sharedView();
    m_date = next;
    sendActions(UIControlEvents::valueChanged);
    return true;
}

bool UIDatePicker::pickCountDown(double seconds) {
    if (!isEnabled() || !isReachableByTouch(*this) || m_mode != UIDatePickerMode::countDownTimer)
        return false;
    // Compared after rounding, so a pick within the same step sends nothing and still returns
    // true.
    const double before = m_countDown;
    setCountDownDuration(seconds);
    if (m_countDown != before) {
        auto self = sharedView();
        sendActions(UIControlEvents::valueChanged);
    }
    return true;
}

CGSize UIDatePicker::intrinsicContentSize() const {
    switch (datePickerStyle()) {
        case UIDatePickerStyle::inline_:
            return {320, m_mode == UIDatePickerMode::dateAndTime ? 400.0 : 350.0};
        case UIDatePickerStyle::compact:
            return {m_mode == UIDatePickerMode::dateAndTime ? 200.0 : 110.0, 34};
        default:
            return {320, 216};
    }
}

std::vector<std::string> UIDatePicker::debugAttributes() const {
    std::vector<std::string> attrs = UIControl::debugAttributes();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "date=%.0f", m_date.timeIntervalSince1970);
    attrs.insert(attrs.begin(), buffer);
    return attrs;
}

}  // namespace UIKit
