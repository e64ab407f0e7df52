/*
 * Answers calendar questions (fields of a date, differences, sums, intervals, ranges, symbol
 * names) by means of ICU. Date calculations build a fresh icu::Calendar through
 * CalendarEngine::make(), load an instant into it, then read or move it, so no ICU object is
 * shared between calls. Foundation dates count seconds and ICU's count milliseconds, and
 * nanoseconds are handled apart because ICU's fields stop at milliseconds. ICU calls do nothing
 * once their status holds a failure, which is why some steps reset it and others let it build up
 * for one check at the end.
 */
#include "Foundation/Calendar.h"

#include "Foundation/CalendarEngine.h"
#include "Foundation/IcuSupport.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>

#include <array>
#include <cmath>

namespace Foundation {

namespace {

constexpr double kMillis = 1000.0;

struct IdentifierName {
    CalendarIdentifier identifier;
    const char* name;
};
// Read in both directions: the name goes into ICU's "calendar" locale keyword, and
// Calendar::current() compares it with the type ICU reports. The spellings must therefore be ICU's
// own.
constexpr IdentifierName kCalendarNames[] = {
    {CalendarIdentifier::gregorian, "gregorian"}, {CalendarIdentifier::iso8601, "iso8601"},
    {CalendarIdentifier::buddhist, "buddhist"},   {CalendarIdentifier::japanese, "japanese"},
    {CalendarIdentifier::islamic, "islamic"},     {CalendarIdentifier::islamicCivil, "islamic-civil"},
    {CalendarIdentifier::hebrew, "hebrew"},       {CalendarIdentifier::persian, "persian"},
    {CalendarIdentifier::chinese, "chinese"},
};

const char* calendarName(CalendarIdentifier identifier) {
    for (const auto& entry : kCalendarNames) {
        if (entry.identifier == identifier) return entry.name;
    }
    return "gregorian";
}

// Maps to the nearest ICU field, not always to the same unit. Quarter and nanosecond have no ICU
// field, so callers must treat them before coming here, and ICU's months count from 0.
UCalendarDateFields icuField(CalendarComponent component) {
    switch (component) {
        case CalendarComponent::era: return UCAL_ERA;
        case CalendarComponent::year: return UCAL_YEAR;
        case CalendarComponent::month: return UCAL_MONTH;
        case CalendarComponent::day: return UCAL_DATE;
        case CalendarComponent::hour: return UCAL_HOUR_OF_DAY;
        case CalendarComponent::minute: return UCAL_MINUTE;
        case CalendarComponent::second: return UCAL_SECOND;
        case CalendarComponent::nanosecond: return UCAL_MILLISECOND;
        case CalendarComponent::weekday: return UCAL_DAY_OF_WEEK;
        case CalendarComponent::weekdayOrdinal: return UCAL_DAY_OF_WEEK_IN_MONTH;
        case CalendarComponent::quarter: return UCAL_MONTH;
        case CalendarComponent::weekOfMonth: return UCAL_WEEK_OF_MONTH;
        case CalendarComponent::weekOfYear: return UCAL_WEEK_OF_YEAR;
        case CalendarComponent::yearForWeekOfYear: return UCAL_YEAR_WOY;
    }
    return UCAL_ERA;
}

// The order matters to both users. Differences take out large units first and leave the rest to
// smaller ones. In sums, 30 January 2023 plus one month and one day gives 28 February, then 1
// March; with the day first it would end on 28 February. A component missing from this list would
// be ignored by both.
constexpr std::array kLargestFirst = {
    CalendarComponent::era,        CalendarComponent::year,           CalendarComponent::yearForWeekOfYear,
    CalendarComponent::quarter,    CalendarComponent::month,          CalendarComponent::weekOfYear,
    CalendarComponent::weekOfMonth, CalendarComponent::weekdayOrdinal, CalendarComponent::day,
    CalendarComponent::weekday,    CalendarComponent::hour,           CalendarComponent::minute,
    CalendarComponent::second,     CalendarComponent::nanosecond,
};

bool wanted(CalendarComponents components, CalendarComponent c) {
    for (auto item : components) {
        if (item == c) return true;
    }
    return false;
}

// UDate is a double, so a fraction of a millisecond survives the conversion.
UDate toUDate(Date date) { return date.timeIntervalSince1970 * kMillis; }
Date fromUDate(UDate millis) { return Date{millis / kMillis}; }

}  // namespace

std::unique_ptr<icu::Calendar> CalendarEngine::make(const Calendar& calendar) {
    icu::Locale loc = Icu::locale(calendar.locale());
    UErrorCode status = U_ZERO_ERROR;
    loc.setKeywordValue("calendar", calendarName(calendar.identifier()), status);
    // Cleared so that a keyword ICU refuses does not also stop the calendar from being created.
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(Icu::createZone(calendar.timeZone()), loc, status));
    if (U_FAILURE(status) || !cal) {
        status = U_ZERO_ERROR;
        // The root locale is the last resort when the calendar's own locale fails; the time zone
        // is kept.
        cal.reset(icu::Calendar::createInstance(Icu::createZone(calendar.timeZone()), icu::Locale::getRoot(), status));
    }
    // Applied after the fallback, so explicit week settings hold on either path. Unset ones leave
    // the locale's rules in place, which firstWeekday() and minimumDaysInFirstWeek() read back
    // from here.
    if (calendar.m_firstWeekday) cal->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(*calendar.m_firstWeekday));
    if (calendar.m_minimumDaysInFirstWeek) cal->setMinimalDaysInFirstWeek(static_cast<uint8_t>(*calendar.m_minimumDaysInFirstWeek));
    return cal;
}

Calendar::Calendar(CalendarIdentifier identifier)
    : m_identifier(identifier), m_locale(Locale::current()), m_timeZone(TimeZone::current()) {}

Calendar Calendar::current() {
    Locale locale = Locale::current();
    UErrorCode status = U_ZERO_ERROR;
    // Created without a calendar keyword of our own, so ICU chooses what the locale uses, for
    // example "buddhist" for th_TH. A failed probe, or a type not in the table, leaves Gregorian.
    std::unique_ptr<icu::Calendar> probe(icu::Calendar::createInstance(Icu::locale(locale), status));
    CalendarIdentifier identifier = CalendarIdentifier::gregorian;
    if (U_SUCCESS(status) && probe) {
        std::string type = probe->getType();
        for (const auto& entry : kCalendarNames) {
            if (type == entry.name) identifier = entry.identifier;
        }
    }
    return Calendar(identifier);
}

// Counts as ICU does, with 1 for Sunday. Without an explicit setting, each call builds an ICU
// calendar to ask the locale.
int Calendar::firstWeekday() const {
    if (m_firstWeekday) return *m_firstWeekday;
    return CalendarEngine::make(*this)->getFirstDayOfWeek();
}

int Calendar::minimumDaysInFirstWeek() const {
    if (m_minimumDaysInFirstWeek) return *m_minimumDaysInFirstWeek;
    return CalendarEngine::make(*this)->getMinimalDaysInFirstWeek();
}

namespace {

int readComponent(icu::Calendar& cal, CalendarComponent component, Date date) {
    UErrorCode status = U_ZERO_ERROR;
    switch (component) {
        case CalendarComponent::month: return cal.get(UCAL_MONTH, status) + 1;
        // August is month 7 in ICU, and 7 / 3 + 1 gives quarter 3.
        case CalendarComponent::quarter: return cal.get(UCAL_MONTH, status) / 3 + 1;
        case CalendarComponent::nanosecond: {
            double seconds = date.timeIntervalSince1970;
            // Taken from the date itself, as ICU would give milliseconds at best. floor() keeps
            // the fraction positive before 1970: -0.25 seconds gives 750000000. The remainder
            // turns a fraction rounded up to a full second into 0, so the result stays below
            // 1000000000.
            return static_cast<int>(std::llround((seconds - std::floor(seconds)) * 1e9)) % 1000000000;
        }
        default: return cal.get(icuField(component), status);
    }
}

}  // namespace

int Calendar::component(CalendarComponent component, Date date) const {
    auto cal = CalendarEngine::make(*this);
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    return readComponent(*cal, component, date);
}

DateComponents Calendar::dateComponents(CalendarComponents components, Date date) const {
    auto cal = CalendarEngine::make(*this);
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    DateComponents out;
    // One ICU calendar serves all the components; those not asked for stay unset.
    for (auto c : components) out.setValue(readComponent(*cal, c, date), c);
    return out;
}

DateComponents Calendar::dateComponentsInTimeZone(const TimeZone& zone, Date date) const {
    // Works on a copy, so this calendar keeps its own zone.
    Calendar copy = *this;
    copy.setTimeZone(zone);
    DateComponents out = copy.dateComponents({CalendarComponent::era, CalendarComponent::year,
                                              CalendarComponent::month, CalendarComponent::day,
                                              CalendarComponent::hour, CalendarComponent::minute,
                                              CalendarComponent::second, CalendarComponent::nanosecond,
                                              CalendarComponent::weekday, CalendarComponent::weekdayOrdinal,
                                              CalendarComponent::quarter, CalendarComponent::weekOfMonth,
                                              CalendarComponent::weekOfYear, CalendarComponent::yearForWeekOfYear},
                                             date);
    // Recorded so that date() reads these components in the same zone and not in the calendar's.
    out.timeZone = zone;
    return out;
}

// Splits the time from start to end into the wanted units. fieldDifference() also moves the
// calendar towards the target by the units it counted, so the next unit measures just what is
// left. From 1 January to 15 March 2024, month and day give 2 and 14, while day alone gives 74. An
// end before the start gives negative numbers.
DateComponents Calendar::dateComponents(CalendarComponents components, Date start, Date end) const {
    auto cal = CalendarEngine::make(*this);
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(start), status);
    UDate target = toUDate(end);
    DateComponents out;
    for (auto c : kLargestFirst) {
        if (!wanted(components, c)) continue;
        // Reset for each unit, so a failure in one does not blank the ones after it.
        status = U_ZERO_ERROR;
        switch (c) {
            case CalendarComponent::nanosecond: {
                UDate now = cal->getTime(status);
                // Nanoseconds come last in the order, so this is what the larger wanted units left
                // over, turned from milliseconds into nanoseconds.
                out.nanosecond = static_cast<int>(std::llround((target - now) * 1e6));
                break;
            }
            case CalendarComponent::quarter: out.quarter = cal->fieldDifference(target, UCAL_MONTH, status) / 3; break;
            case CalendarComponent::weekday:
            case CalendarComponent::weekdayOrdinal:
            case CalendarComponent::weekOfMonth:
                out.setValue(cal->fieldDifference(target, UCAL_WEEK_OF_YEAR, status), c);
                break;
            default: out.setValue(cal->fieldDifference(target, icuField(c), status), c); break;
        }
        // A unit that could not be computed is left unset, which callers can tell from a real 0.
        if (U_FAILURE(status)) out.setValue(std::nullopt, c);
    }
    return out;
}

// Builds an instant from whatever components are present. ICU is lenient by default, so values out
// of range carry over: 30 February 2023 becomes 2 March 2023.
std::optional<Date> Calendar::date(const DateComponents& components) const {
    Calendar owner = *this;
    // A zone in the components outranks the calendar's, on a copy.
    if (components.timeZone) owner.setTimeZone(*components.timeZone);
    auto cal = CalendarEngine::make(owner);
    // A new ICU calendar holds the present moment; without clearing it, fields that are not given
    // would take today's values.
    cal->clear();
    if (components.era) cal->set(UCAL_ERA, *components.era);
    // Just one kind of year is set, since ICU lets the field set later decide when two disagree.
    if (components.yearForWeekOfYear) {
        cal->set(UCAL_YEAR_WOY, *components.yearForWeekOfYear);
    } else {
        cal->set(UCAL_YEAR, components.year.value_or(1));
    }
    if (components.month) cal->set(UCAL_MONTH, *components.month - 1);
    // Quarter 3 sets month 6, which is July counted from 0. An explicit month takes precedence.
    if (components.quarter && !components.month) cal->set(UCAL_MONTH, (*components.quarter - 1) * 3);
    if (components.weekOfYear) cal->set(UCAL_WEEK_OF_YEAR, *components.weekOfYear);
    if (components.weekOfMonth) cal->set(UCAL_WEEK_OF_MONTH, *components.weekOfMonth);
    if (components.weekdayOrdinal) cal->set(UCAL_DAY_OF_WEEK_IN_MONTH, *components.weekdayOrdinal);
    if (components.weekday) cal->set(UCAL_DAY_OF_WEEK, *components.weekday);
    // Set after the week fields on purpose of precedence: ICU resolves a conflict in favour of the
    // most recently set field, so a day of the month wins over a weekday that does not fit it.
    if (components.day) cal->set(UCAL_DATE, *components.day);
    cal->set(UCAL_HOUR_OF_DAY, components.hour.value_or(0));
    cal->set(UCAL_MINUTE, components.minute.value_or(0));
    cal->set(UCAL_SECOND, components.second.value_or(0));
    UErrorCode status = U_ZERO_ERROR;
    UDate millis = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    Date out = fromUDate(millis);
    // Added as a fraction of a second, because the ICU fields cannot hold it.
    if (components.nanosecond) out = out.addingTimeInterval(*components.nanosecond / 1e9);
    return out;
}

std::optional<Date> Calendar::dateByAdding(CalendarComponent component, int value, Date date) const {
    DateComponents delta;
    delta.setValue(value, component);
    return dateByAdding(delta, date);
}

std::optional<Date> Calendar::dateByAdding(const DateComponents& components, Date date) const {
    auto cal = CalendarEngine::make(*this);
    UErrorCode status = U_ZERO_ERROR;
    // ICU gets whole milliseconds and the rest is put back at the end, so adding does not lose
    // precision: 1234567.5 ms splits into 1234567 and 0.5. floor() keeps the rest positive before
    // 1970 as well.
    double whole = std::floor(date.timeIntervalSince1970 * kMillis);
    double fraction = date.timeIntervalSince1970 * kMillis - whole;
    cal->setTime(whole, status);
    // One status runs through all the additions: after a failure the later ones do nothing, and
    // the check below returns null. ICU pins a day that the new month lacks, so 31 January 2024
    // plus one month is 29 February.
    for (auto c : kLargestFirst) {
        auto value = components.value(c);
        if (!value || c == CalendarComponent::nanosecond) continue;
        switch (c) {
            case CalendarComponent::quarter: cal->add(UCAL_MONTH, *value * 3, status); break;
            case CalendarComponent::weekday: cal->add(UCAL_DATE, *value, status); break;
            case CalendarComponent::weekdayOrdinal:
            case CalendarComponent::weekOfMonth:
            case CalendarComponent::weekOfYear: cal->add(UCAL_WEEK_OF_YEAR, *value, status); break;
            case CalendarComponent::yearForWeekOfYear: cal->add(UCAL_YEAR, *value, status); break;
            default: cal->add(icuField(c), *value, status); break;
        }
    }
    UDate millis = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    Date out{(millis + fraction) / kMillis};
    if (components.nanosecond) out = out.addingTimeInterval(*components.nanosecond / 1e9);
    return out;
}

Date Calendar::startOfDay(Date date) const { return dateInterval(CalendarComponent::day, date)->start; }

bool Calendar::isDateInSameDayAs(Date date1, Date date2) const {
    return isDate(date1, date2, CalendarComponent::day);
}

bool Calendar::isDateInToday(Date date) const { return isDateInSameDayAs(date, Date::now()); }

bool Calendar::isDateInYesterday(Date date) const {
    // Steps by a calendar day, not by 86400 seconds, so days of 23 or 25 hours at a clock change
    // come out right.
    auto yesterday = dateByAdding(CalendarComponent::day, -1, Date::now());
    return yesterday && isDateInSameDayAs(date, *yesterday);
}

bool Calendar::isDateInTomorrow(Date date) const {
    auto tomorrow = dateByAdding(CalendarComponent::day, 1, Date::now());
    return tomorrow && isDateInSameDayAs(date, *tomorrow);
}

bool Calendar::isDateInWeekend(Date date) const {
    auto cal = CalendarEngine::make(*this);
    UErrorCode status = U_ZERO_ERROR;
    // The weekend days are the locale's. The status is tested after the call, so a failure reads
    // as not a weekend.
    return cal->isWeekend(toUDate(date), status) && U_SUCCESS(status);
}

bool Calendar::isDate(Date date1, Date date2, CalendarComponent granularity) const {
    // Nanoseconds have no interval in dateInterval(), so the dates are compared directly.
    if (granularity == CalendarComponent::nanosecond) return date1 == date2;
    auto interval = dateInterval(granularity, date1);
    if (!interval) return false;
    // The end is excluded: the midnight that closes a day already belongs to the next one.
    return date2 >= interval->start && date2 < interval->end();
}

// The values the smaller unit can take within the larger one around the date, with the upper bound
// excluded. Pairs not listed here give null.
std::optional<CalendarRange> Calendar::range(CalendarComponent smaller, CalendarComponent larger, Date date) const {
    auto cal = CalendarEngine::make(*this);
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    // Asks ICU for the limits at this date, so February 2024 gives days {1, 30}. The shift turns
    // ICU's months from 0 to 11 into {1, 13}.
    auto actual = [&](UCalendarDateFields field, int shift) -> std::optional<CalendarRange> {
        UErrorCode s = U_ZERO_ERROR;
        int lo = cal->getActualMinimum(field, s);
        int hi = cal->getActualMaximum(field, s);
        if (U_FAILURE(s)) return std::nullopt;
        return CalendarRange{lo + shift, hi + shift + 1};
    };
    using C = CalendarComponent;
    switch (larger) {
        case C::era:
            if (smaller == C::year) return actual(UCAL_YEAR, 0);
            break;
        case C::year:
            if (smaller == C::month) return actual(UCAL_MONTH, 1);
            if (smaller == C::day) return actual(UCAL_DAY_OF_YEAR, 0);
            if (smaller == C::weekOfYear) return actual(UCAL_WEEK_OF_YEAR, 0);
            if (smaller == C::quarter) return CalendarRange{1, 5};
            break;
        case C::quarter:
            if (smaller == C::month) {
                // Integer division finds the quarter's first month: May is 4 in ICU, 4 / 3 * 3 + 1
                // is 4, and the range {4, 7} covers April to June.
                int first = cal->get(UCAL_MONTH, status) / 3 * 3 + 1;
                return CalendarRange{first, first + 3};
            }
            break;
        case C::month:
            if (smaller == C::day) return actual(UCAL_DATE, 0);
            if (smaller == C::weekOfMonth) return actual(UCAL_WEEK_OF_MONTH, 0);
            if (smaller == C::weekdayOrdinal) return actual(UCAL_DAY_OF_WEEK_IN_MONTH, 0);
            break;
        case C::weekOfYear:
        case C::weekOfMonth:
            // From here on the ranges are constants and do not depend on the date.
            if (smaller == C::weekday || smaller == C::day) return CalendarRange{1, 8};
            break;
        case C::day:
        case C::weekday:
            if (smaller == C::hour) return CalendarRange{0, 24};
            break;
        case C::hour:
            if (smaller == C::minute) return CalendarRange{0, 60};
            break;
        case C::minute:
            if (smaller == C::second) return CalendarRange{0, 60};
            break;
        default: break;
    }
    return std::nullopt;
}

// Moves the calendar back to the start of the unit by resetting the smaller fields, reads that
// instant, then adds one unit and reads the end.
std::optional<DateInterval> Calendar::dateInterval(CalendarComponent component, Date date) const {
    using C = CalendarComponent;
    auto cal = CalendarEngine::make(*this);
    // Where a clock change skips midnight, the day starts at the first time that exists, such as
    // 01:00.
    cal->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    UErrorCode status = U_ZERO_ERROR;
    // Drops the part below a millisecond, which no field could reset, so the limits fall on whole
    // milliseconds.
    cal->setTime(std::floor(toUDate(date)), status);
    // Zeroes the given time field and the smaller ones after it; the array must stay ordered from
    // large to small. Starting from the minute, the hour is kept.
    auto zeroFrom = [&](UCalendarDateFields first) {
        const UCalendarDateFields order[] = {UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND};
        bool on = false;
        for (auto field : order) {
            on = on || field == first;
            if (on) cal->set(field, 0);
        }
    };
    UCalendarDateFields step;
    int amount = 1;
    switch (component) {
        case C::era:
        case C::nanosecond: return std::nullopt;
        case C::year:
        case C::yearForWeekOfYear:
            cal->set(UCAL_DAY_OF_YEAR, 1);
            zeroFrom(UCAL_HOUR_OF_DAY);
            step = UCAL_YEAR;
            break;
        case C::quarter:
            // August is month 7, and 7 / 3 * 3 gives 6, July. No field may be read between this
            // and the next line: ICU resolves fields when read, and 31 May moved to April would
            // then roll over to 1 May before the day is set.
            cal->set(UCAL_MONTH, cal->get(UCAL_MONTH, status) / 3 * 3);
            cal->set(UCAL_DATE, 1);
            zeroFrom(UCAL_HOUR_OF_DAY);
            step = UCAL_MONTH;
            amount = 3;
            break;
        case C::month:
            cal->set(UCAL_DATE, 1);
            zeroFrom(UCAL_HOUR_OF_DAY);
            step = UCAL_MONTH;
            break;
        case C::weekOfYear:
        case C::weekOfMonth:
        case C::weekdayOrdinal: {
            // Days since the week began; adding 7 keeps the number from going negative. A Sunday
            // (1) in a week starting on Monday (2) gives (1 - 2 + 7) % 7, so 6 days back.
            int back = (cal->get(UCAL_DAY_OF_WEEK, status) - cal->getFirstDayOfWeek() + 7) % 7;
            cal->add(UCAL_DATE, -back, status);
            zeroFrom(UCAL_HOUR_OF_DAY);
            step = UCAL_DATE;
            amount = 7;
            break;
        }
        case C::day:
        case C::weekday:
            zeroFrom(UCAL_HOUR_OF_DAY);
            step = UCAL_DATE;
            break;
        case C::hour:
            zeroFrom(UCAL_MINUTE);
            step = UCAL_HOUR_OF_DAY;
            break;
        case C::minute:
            zeroFrom(UCAL_SECOND);
            step = UCAL_MINUTE;
            break;
        case C::second:
        default:
            zeroFrom(UCAL_MILLISECOND);
            step = UCAL_SECOND;
            break;
    }
    UDate start = cal->getTime(status);
    cal->add(step, amount, status);
    // Adding days, months or years keeps the wall-clock time, so a day that began at 01:00 would
    // end at 01:00 on the next; this puts the end back to midnight. Hour, minute and second steps
    // must skip it, or their end would jump back to the start of the day.
    if (step == UCAL_DATE || step == UCAL_MONTH || step == UCAL_YEAR) zeroFrom(UCAL_HOUR_OF_DAY);
    UDate end = cal->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    // The length is measured, not assumed: a day that loses an hour to a clock change lasts 82800
    // seconds.
    return DateInterval{fromUDate(start), (end - start) / kMillis};
}

namespace {

// Names from ICU in the calendar's locale, or an empty list if ICU fails.
std::vector<std::string> symbols(const Calendar& calendar, bool weekdays, icu::DateFormatSymbols::DtContextType context,
                                 icu::DateFormatSymbols::DtWidthType width) {
    icu::Locale loc = Icu::locale(calendar.locale());
    UErrorCode status = U_ZERO_ERROR;
    // Month names depend on the calendar system, so a Hebrew calendar needs its own list and not
    // the locale's default one.
    loc.setKeywordValue("calendar", calendarName(calendar.identifier()), status);
    status = U_ZERO_ERROR;
    icu::DateFormatSymbols dfs(loc, status);
    std::vector<std::string> out;
    if (U_FAILURE(status)) return out;
    int32_t count = 0;
    const icu::UnicodeString* list =
        weekdays ? dfs.getWeekdays(count, context, width) : dfs.getMonths(count, context, width);
    // Weekday lists start with an unused slot so that Sunday is 1.
    for (int32_t i = weekdays ? 1 : 0; i < count; ++i) out.push_back(Icu::toUtf8(list[i]));
    return out;
}

}  // namespace

std::vector<std::string> Calendar::weekdaySymbols() const {
    return symbols(*this, true, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
}
std::vector<std::string> Calendar::shortWeekdaySymbols() const {
    return symbols(*this, true, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
}
// Narrow names are not unique, as Sunday and Saturday are both "S" in English, so they cannot
// serve as keys.
std::vector<std::string> Calendar::veryShortWeekdaySymbols() const {
    return symbols(*this, true, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::NARROW);
}
std::vector<std::string> Calendar::monthSymbols() const {
    return symbols(*this, false, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
}
std::vector<std::string> Calendar::shortMonthSymbols() const {
    return symbols(*this, false, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
}
// The form for a month shown by itself. Some languages, Russian among them, inflect the name
// inside a full date, which is what monthSymbols() returns.
std::vector<std::string> Calendar::standaloneMonthSymbols() const {
    return symbols(*this, false, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
}

namespace {
// Index 0 is the morning and 1 the afternoon. If ICU fails or has too few entries, the English
// forms are used, so the text is there for any locale.
std::string dayPeriod(const Calendar& calendar, int index) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols dfs(Icu::locale(calendar.locale()), status);
    int32_t count = 0;
    const icu::UnicodeString* list = dfs.getAmPmStrings(count);
    if (U_FAILURE(status) || count <= index) return index == 0 ? "AM" : "PM";
    return Icu::toUtf8(list[index]);
}
}  // namespace

std::string Calendar::amSymbol() const { return dayPeriod(*this, 0); }
std::string Calendar::pmSymbol() const { return dayPeriod(*this, 1); }

// Compares the week rules in effect, not whether they were set: a calendar given its locale's own
// first weekday equals one that left it unset. Those tests come last because they may have to
// build ICU calendars.
bool Calendar::operator==(const Calendar& other) const {
    return m_identifier == other.m_identifier && m_locale == other.m_locale && m_timeZone == other.m_timeZone &&
           firstWeekday() == other.firstWeekday() &&
           minimumDaysInFirstWeek() == other.minimumDaysInFirstWeek();
}

}  // namespace Foundation
