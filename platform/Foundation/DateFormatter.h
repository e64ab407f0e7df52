#pragma once
// Dates to text and back with the platform's (Unicode) patterns or styles.
// The engine formatter behind a configuration is cached process-wide, so
// making many short-lived formatters is cheap.

#include "Foundation/Calendar.h"
#include "Foundation/Date.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

enum class DateFormatterStyle { none = 0, short_ = 1, medium = 2, long_ = 3, full = 4 };

class DateFormatter {
public:
    // Current locale, zone and calendar; no pattern and no styles (formats to "").
    DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    ~DateFormatter();

    // Setting a pattern clears the styles; setting a style clears the pattern.
    const std::string& dateFormat() const;
    void setDateFormat(std::string pattern);
    DateFormatterStyle dateStyle() const { return m_dateStyle; }
    void setDateStyle(DateFormatterStyle style);
    DateFormatterStyle timeStyle() const { return m_timeStyle; }
    void setTimeStyle(DateFormatterStyle style);
    // Uses the template's fields in the locale's order ("yMMMd" → "Jan 5, 2026").
    void setLocalizedDateFormatFromTemplate(std::string_view dateTemplate);

    const Locale& locale() const { return m_locale; }
    void setLocale(const Locale& locale);
    const TimeZone& timeZone() const { return m_timeZone; }
    void setTimeZone(const TimeZone& zone);
    const Calendar& calendar() const { return m_calendar; }
    void setCalendar(const Calendar& calendar);
    bool isLenient() const { return m_lenient; }
    void setLenient(bool lenient);
    // The locale's symbols unless set.
    std::string amSymbol() const;
    void setAMSymbol(std::string symbol);
    std::string pmSymbol() const;
    void setPMSymbol(std::string symbol);
    // Two-digit years are read into the hundred years starting here.
    const std::optional<Date>& twoDigitStartDate() const { return m_twoDigitStartDate; }
    void setTwoDigitStartDate(std::optional<Date> date);
    // With a date style: "Today", "Yesterday", "Tomorrow" where they apply.
    bool doesRelativeDateFormatting() const { return m_relative; }
    void setDoesRelativeDateFormatting(bool relative);

    std::string string(Date date) const;
    // Null when the text does not match the format as a whole.
    std::optional<Date> date(std::string_view text) const;

    static std::string localizedString(Date date, DateFormatterStyle dateStyle, DateFormatterStyle timeStyle);
    static std::optional<std::string> dateFormatFromTemplate(std::string_view dateTemplate,
                                                             const Locale& locale);

    struct Engine;

private:
    std::shared_ptr<Engine> engine() const;
    void invalidate();

    std::string m_pattern;
    DateFormatterStyle m_dateStyle = DateFormatterStyle::none;
    DateFormatterStyle m_timeStyle = DateFormatterStyle::none;
    Locale m_locale;
    TimeZone m_timeZone;
    Calendar m_calendar;
    bool m_lenient = false;
    std::optional<std::string> m_amSymbol;
    std::optional<std::string> m_pmSymbol;
    std::optional<Date> m_twoDigitStartDate;
    bool m_relative = false;
    mutable std::shared_ptr<Engine> m_engine;
};

// Internet date and time texts ("2026-01-05T09:30:00Z").
class ISO8601DateFormatter {
public:
    enum Options : unsigned {
        withYear = 1u << 0,
        withMonth = 1u << 1,
        withWeekOfYear = 1u << 2,
        withDay = 1u << 4,
        withTime = 1u << 5,
        withTimeZone = 1u << 6,
        withSpaceBetweenDateAndTime = 1u << 7,
        withDashSeparatorInDate = 1u << 8,
        withColonSeparatorInTime = 1u << 9,
        withColonSeparatorInTimeZone = 1u << 10,
        withFractionalSeconds = 1u << 11,
        withFullDate = withYear | withMonth | withDay | withDashSeparatorInDate,
        withFullTime = withTime | withColonSeparatorInTime | withTimeZone | withColonSeparatorInTimeZone,
        withInternetDateTime = withFullDate | withFullTime,
    };

    ISO8601DateFormatter();
    unsigned formatOptions() const { return m_options; }
    void setFormatOptions(unsigned options);
    const TimeZone& timeZone() const { return m_formatter.timeZone(); }
    void setTimeZone(const TimeZone& zone);

    std::string string(Date date) const;
    std::optional<Date> date(std::string_view text) const;

private:
    unsigned m_options = withInternetDateTime;
    DateFormatter m_formatter;
};

}  // namespace Foundation
