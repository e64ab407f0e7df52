/*
 * Turns dates into text and text into dates through ICU formatters. Setters record the
 * configuration and drop the formatter's engine; the next string() or date() call has engine()
 * fetch a matching one from a process-wide cache or build it. The engine may serve several
 * formatters and threads, so both calls hold its mutex while they use it. Relative day words are
 * made apart from the engine, in string(). The ISO 8601 class wraps one such formatter and
 * translates its option bits into a pattern.
 */
#include "Foundation/DateFormatter.h"

#include "Foundation/CalendarEngine.h"
#include "Foundation/IcuSupport.h"

#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>

#include <cmath>
#include <map>
#include <mutex>

namespace Foundation {

// One engine formatter, shared by every DateFormatter configured alike. The
// engine mutates itself while formatting, so each use takes the lock.
struct DateFormatter::Engine {
    // string() and date() hold this while they use format. engine() sets format up before the
    // engine enters the cache, so the build itself needs no lock.
    std::mutex mutex;
    std::unique_ptr<icu::DateFormat> format;  // null: formats to ""
};

namespace {

// Date counts seconds and ICU's UDate counts milliseconds: 1.5 goes in as 1500 and is divided
// again after a parse.
constexpr double kMillis = 1000.0;
constexpr std::size_t kCacheLimit = 128;

icu::DateFormat::EStyle icuStyle(DateFormatterStyle style) {
    switch (style) {
        case DateFormatterStyle::none: return icu::DateFormat::kNone;
        case DateFormatterStyle::short_: return icu::DateFormat::kShort;
        case DateFormatterStyle::medium: return icu::DateFormat::kMedium;
        case DateFormatterStyle::long_: return icu::DateFormat::kLong;
        case DateFormatterStyle::full: return icu::DateFormat::kFull;
    }
    // Reached when the value is none of the enumerators, as a cast integer can be.
    return icu::DateFormat::kNone;
}

struct EngineCache {
    std::mutex mutex;
    // Shared ownership lets the map be emptied while formatters go on using the engines they hold.
    std::map<std::string, std::shared_ptr<DateFormatter::Engine>> entries;
};

EngineCache& engineCache() {
    // Kept for the process: a thread may read it while the exit runs.
    static EngineCache& cache = *new EngineCache();
    return cache;
}

// The locale's pattern for joining a date, {1}, and a time, {0}. If ICU has no generator for the
// locale, a plain comma joins them.
std::string glue(const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(Icu::locale(locale), status));
    if (U_FAILURE(status)) return "{1}, {0}";
    return Icu::toUtf8(generator->getDateTimeFormat());
}

}  // namespace

DateFormatter::DateFormatter()
    : m_locale(Locale::current()), m_timeZone(TimeZone::current()), m_calendar(Calendar::current()) {}

// A copy shares the engine until a setter runs on either side; that setter drops the pointer of
// its own object and leaves the other's in place.
DateFormatter::DateFormatter(const DateFormatter& other) = default;
DateFormatter& DateFormatter::operator=(const DateFormatter& other) = default;
DateFormatter::~DateFormatter() = default;

const std::string& DateFormatter::dateFormat() const { return m_pattern; }

void DateFormatter::setDateFormat(std::string pattern) {
    m_pattern = std::move(pattern);
    // With the date style at none, string() also skips the relative words, even while m_relative
    // stays true.
    m_dateStyle = m_timeStyle = DateFormatterStyle::none;
    invalidate();
}

// The time style stays as it was, so the two styles can be set in either order.
void DateFormatter::setDateStyle(DateFormatterStyle style) {
    m_dateStyle = style;
    m_pattern.clear();
    invalidate();
}

void DateFormatter::setTimeStyle(DateFormatterStyle style) {
    m_timeStyle = style;
    m_pattern.clear();
    invalidate();
}

// The template is resolved once, against the present locale; a later setLocale() keeps the
// resulting pattern. When no pattern comes back, the configuration stays as it was.
void DateFormatter::setLocalizedDateFormatFromTemplate(std::string_view dateTemplate) {
    if (auto pattern = dateFormatFromTemplate(dateTemplate, m_locale)) setDateFormat(*pattern);
}

void DateFormatter::setLocale(const Locale& locale) {
    m_locale = locale;
    // The calendar supplies the AM and PM symbols that are not set here, so it has to follow the
    // locale.
    m_calendar.setLocale(locale);
    invalidate();
}

// The zone is not written into m_calendar. engine() and string() put it on a copy of the calendar,
// where it replaces the calendar's own zone.
void DateFormatter::setTimeZone(const TimeZone& zone) {
    m_timeZone = zone;
    invalidate();
}

void DateFormatter::setCalendar(const Calendar& calendar) {
    m_calendar = calendar;
    invalidate();
}

// Beyond ICU's own leniency, this decides whether date() makes its second attempt at a text that
// did not read.
void DateFormatter::setLenient(bool lenient) {
    m_lenient = lenient;
    invalidate();
}

// The calendar's symbol is read only when none is set: reading it loads the
// locale's date symbols.
std::string DateFormatter::amSymbol() const {
    return m_amSymbol ? *m_amSymbol : m_calendar.amSymbol();
}

void DateFormatter::setAMSymbol(std::string symbol) {
    m_amSymbol = std::move(symbol);
    invalidate();
}

std::string DateFormatter::pmSymbol() const {
    return m_pmSymbol ? *m_pmSymbol : m_calendar.pmSymbol();
}

void DateFormatter::setPMSymbol(std::string symbol) {
    m_pmSymbol = std::move(symbol);
    invalidate();
}

void DateFormatter::setTwoDigitStartDate(std::optional<Date> date) {
    m_twoDigitStartDate = date;
    invalidate();
}

// Not part of the cache key, since the engine does not depend on it.
void DateFormatter::setDoesRelativeDateFormatting(bool relative) {
    m_relative = relative;
    invalidate();
}

// Lets go of this formatter's reference. The engine itself must not be altered to suit a new
// setting, because other formatters may be using it.
void DateFormatter::invalidate() { m_engine.reset(); }

// Looks in this formatter's slot first, then in the cache under a key spelling out the
// configuration, and builds an engine if both miss. An engine without a format is cached too, so a
// pattern that ICU refuses is not tried again at each call.
std::shared_ptr<DateFormatter::Engine> DateFormatter::engine() const {
    static std::mutex slotMutex;  // guards m_engine of const formatters shared across threads
    {
        std::lock_guard slotLock(slotMutex);
        if (m_engine) return m_engine;
    }

    Calendar calendar = m_calendar;
    calendar.setTimeZone(m_timeZone);
    // Configurations with equal keys share an engine, so a new setting that shapes the engine has
    // to be added here. The two style digits stand side by side: a medium date with a short time
    // gives "21". An unset symbol gets a mark of its own, which keeps it apart from one set to an
    // empty text.
    std::string key = m_pattern + '\x1f' + std::to_string(static_cast<int>(m_dateStyle)) +
                      std::to_string(static_cast<int>(m_timeStyle)) + '\x1f' + m_locale.identifier() + '\x1f' +
                      m_timeZone.identifier() + '\x1f' + std::to_string(static_cast<int>(calendar.identifier())) +
                      ':' + std::to_string(calendar.firstWeekday()) + ':' +
                      std::to_string(calendar.minimumDaysInFirstWeek()) + '\x1f' + (m_lenient ? "L" : "S") +
                      '\x1f' + m_amSymbol.value_or("\x1e") + '\x1f' + m_pmSymbol.value_or("\x1e") + '\x1f' +
                      (m_twoDigitStartDate ? std::to_string(m_twoDigitStartDate->timeIntervalSince1970) : "-");

    // Built outside both locks: a first build takes a millisecond or two, and the thread waiting
    // for a lock may be the main one while the builder runs at idle priority.
    const auto kept = [&](std::shared_ptr<Engine> engine) {
        std::lock_guard slotLock(slotMutex);
        // The first engine stored wins. A thread that comes second returns that one and gives up
        // its own.
        if (!m_engine) m_engine = std::move(engine);
        return m_engine;
    };
    auto& cache = engineCache();
    {
        std::lock_guard cacheLock(cache.mutex);
        // kept() takes the slot lock while the cache lock is held. Nothing here takes them in the
        // reverse order, which could deadlock.
        if (auto found = cache.entries.find(key); found != cache.entries.end()) return kept(found->second);
    }

    auto engine = std::make_shared<Engine>();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = Icu::locale(m_locale);
    // A pattern outranks the styles. With neither, format stays null and the formatter yields an
    // empty text.
    if (!m_pattern.empty()) {
        engine->format = std::make_unique<icu::SimpleDateFormat>(Icu::toUnicode(m_pattern), loc, status);
    } else if (m_dateStyle != DateFormatterStyle::none || m_timeStyle != DateFormatterStyle::none) {
        engine->format.reset(icu::DateFormat::createDateTimeInstance(icuStyle(m_dateStyle), icuStyle(m_timeStyle), loc));
    }
    if (U_FAILURE(status)) engine->format.reset();
    if (auto* format = engine->format.get()) {
        // The format takes ownership, hence release(). This comes first among the settings: ICU
        // applies leniency to the calendar it holds at that moment, and a new calendar reloads the
        // symbols and the two-digit century, undoing values set earlier.
        format->adoptCalendar(CalendarEngine::make(calendar).release());
        format->setLenient(m_lenient);
        if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) {
            // ICU takes the two symbols as a pair, so when one is set the other is filled in from
            // the calendar.
            if (m_amSymbol || m_pmSymbol) {
                // The format's own symbols are readable but not changeable; a copy is altered and
                // handed back, and the format then owns it.
                auto symbols = std::make_unique<icu::DateFormatSymbols>(*simple->getDateFormatSymbols());
                icu::UnicodeString periods[2] = {Icu::toUnicode(amSymbol()), Icu::toUnicode(pmSymbol())};
                symbols->setAmPmStrings(periods, 2);
                simple->adoptDateFormatSymbols(symbols.release());
            }
            if (m_twoDigitStartDate) {
                status = U_ZERO_ERROR;
                // With a start at the beginning of 1950, "50" under a yy field reads as 1950 and
                // "49" as 2049.
                simple->set2DigitYearStart(m_twoDigitStartDate->timeIntervalSince1970 * kMillis, status);
            }
        }
    }
    {
        // Another thread may have built the same one meanwhile: the first kept serves both.
        std::lock_guard cacheLock(cache.mutex);
        if (auto found = cache.entries.find(key); found != cache.entries.end()) {
            engine = found->second;
        } else {
            // The whole map goes at once: the 129th distinct key empties it and is then its one
            // entry.
            if (cache.entries.size() >= kCacheLimit) cache.entries.clear();
            cache.entries.emplace(key, engine);
        }
    }
    return kept(std::move(engine));
}

std::string DateFormatter::string(Date date) const {
    if (m_relative && m_dateStyle != DateFormatterStyle::none) {
        Calendar calendar = m_calendar;
        calendar.setTimeZone(m_timeZone);
        // Both days are cut to their start in the formatter's zone, so that calendar days are
        // counted and not hours: 23:30 seen from 00:10 the next day is 40 minutes ago, yet gives
        // -1.
        Date today = calendar.startOfDay(Date::now());
        // A missing day count becomes 99, which lies outside -2 to 2 and so leads to the ordinary
        // format.
        int days = calendar.dateComponents({CalendarComponent::day}, today, calendar.startOfDay(date)).day.value_or(99);
        UDateDirection direction = UDAT_DIRECTION_COUNT;
        switch (days) {
            case -2: direction = UDAT_DIRECTION_LAST_2; break;
            case -1: direction = UDAT_DIRECTION_LAST; break;
            case 0: direction = UDAT_DIRECTION_THIS; break;
            case 1: direction = UDAT_DIRECTION_NEXT; break;
            case 2: direction = UDAT_DIRECTION_NEXT_2; break;
            default: break;
        }
        if (direction != UDAT_DIRECTION_COUNT) {
            UErrorCode status = U_ZERO_ERROR;
            icu::RelativeDateTimeFormatter relative(Icu::locale(m_locale), nullptr, UDAT_STYLE_LONG,
                                                    UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
            icu::UnicodeString word;
            if (U_SUCCESS(status)) relative.format(direction, UDAT_ABSOLUTE_DAY, word, status);
            // A locale may lack a word for a distance, as English does for two days ago; the word
            // is then empty and the date is formatted by the engine below.
            if (U_SUCCESS(status) && !word.isEmpty()) {
                if (m_timeStyle == DateFormatterStyle::none) return Icu::toUtf8(word);
                // The copy keeps the time style. Without a date style it cannot enter this branch
                // again, so the nested call goes straight to its engine.
                DateFormatter timeOnly = *this;
                timeOnly.setDoesRelativeDateFormatting(false);
                timeOnly.setDateStyle(DateFormatterStyle::none);
                icu::UnicodeString joined = Icu::toUnicode(glue(m_locale));
                // With "{1}, {0}", the word "Today" and the time "9:30 AM", the result is "Today,
                // 9:30 AM".
                joined.findAndReplace("{1}", word);
                joined.findAndReplace("{0}", Icu::toUnicode(timeOnly.string(date)));
                return Icu::toUtf8(joined);
            }
        }
    }
    // This reference keeps the engine alive during the call even if the cache is emptied. It is
    // declared before the lock, so the mutex is released before the engine can go away.
    auto current = engine();
    if (!current->format) return {};
    std::lock_guard lock(current->mutex);
    icu::UnicodeString out;
    current->format->format(date.timeIntervalSince1970 * kMillis, out);
    return Icu::toUtf8(out);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    auto current = engine();
    if (!current->format || text.empty()) return std::nullopt;
    icu::UnicodeString input = Icu::toUnicode(text);
    std::lock_guard lock(current->mutex);
    icu::ParsePosition position(0);
    UDate millis = current->format->parse(input, position);
    // Both numbers count UTF-16 units, and they must agree. With yyyy-MM-dd, "2026-01-05x" stops
    // at 10 of 11 and is not accepted here.
    if (position.getErrorIndex() < 0 && position.getIndex() == input.length()) return Date{millis / kMillis};
    // A lenient calendar already resolves skipped times, so a second attempt would gain nothing.
    if (m_lenient) return std::nullopt;
    // A strict parse also refuses a clock time the zone skips: on a day whose midnight the
    // clocks jump over, a date alone would never read. Text that reads in UTC, where no time
    // is skipped, is well formed; in the zone it is then the first valid time after the gap.
    std::unique_ptr<icu::DateFormat> utc(current->format->clone());
    utc->setTimeZone(*icu::TimeZone::getGMT());
    icu::ParsePosition utcPosition(0);
    utc->parse(input, utcPosition);
    if (utcPosition.getErrorIndex() >= 0 || utcPosition.getIndex() != input.length()) return std::nullopt;
    std::unique_ptr<icu::DateFormat> zoned(current->format->clone());
    std::unique_ptr<icu::Calendar> calendar(current->format->getCalendar()->clone());
    // ICU heeds the option for skipped times on lenient calendars alone. Where clocks jump from
    // 00:00 to 01:00, a bare date then reads as 01:00 of that day.
    calendar->setLenient(true);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    zoned->adoptCalendar(calendar.release());
    icu::ParsePosition zonedPosition(0);
    millis = zoned->parse(input, zonedPosition);
    if (zonedPosition.getErrorIndex() >= 0 || zonedPosition.getIndex() != input.length()) return std::nullopt;
    return Date{millis / kMillis};
}

std::string DateFormatter::localizedString(Date date, DateFormatterStyle dateStyle, DateFormatterStyle timeStyle) {
    DateFormatter formatter;
    formatter.setDateStyle(dateStyle);
    formatter.setTimeStyle(timeStyle);
    return formatter.string(date);
}

std::optional<std::string> DateFormatter::dateFormatFromTemplate(std::string_view dateTemplate, const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(Icu::locale(locale), status));
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString pattern = generator->getBestPattern(Icu::toUnicode(dateTemplate), status);
    // An empty pattern counts as a failure, so setLocalizedDateFormatFromTemplate() does not wipe
    // a working format with it.
    if (U_FAILURE(status) || pattern.isEmpty()) return std::nullopt;
    return Icu::toUtf8(pattern);
}

// ISO 8601.

namespace {

// Builds the pattern from the option bits. The default options give yyyy-MM-dd'T'HH:mm:ssXXXXX;
// year, week and day with dashes give YYYY-'W'ww-ee.
std::string isoPattern(unsigned options) {
    using F = ISO8601DateFormatter;
    std::string date;
    const std::string dash = (options & F::withDashSeparatorInDate) ? "-" : "";
    auto add = [&](const std::string& part) {
        if (!date.empty()) date += dash;
        date += part;
    };
    bool weeks = options & F::withWeekOfYear;
    // A week goes with the year it belongs to: 30 December 2024 lies in week 1 of 2025, and yyyy
    // would pair that week with 2024.
    if (options & F::withYear) add(weeks ? "YYYY" : "yyyy");
    if ((options & F::withMonth) && !weeks) add("MM");
    if (weeks) add("'W'ww");
    // A day without a month is counted from the start of the year, so 5 February becomes 036.
    if (options & F::withDay) add(weeks ? "ee" : ((options & F::withMonth) ? "dd" : "DDD"));

    std::string time;
    if (options & F::withTime) {
        const std::string colon = (options & F::withColonSeparatorInTime) ? ":" : "";
        time = "HH" + colon + "mm" + colon + "ss";
        if (options & F::withFractionalSeconds) time += ".SSS";
    }
    std::string out = date;
    // The T is quoted because bare letters in a pattern stand for fields.
    if (!date.empty() && !time.empty()) out += (options & F::withSpaceBetweenDateAndTime) ? " " : "'T'";
    out += time;
    // Both forms write Z at a zero offset. Otherwise the first gives +05:30 and the second +0530.
    if (options & F::withTimeZone) out += (options & F::withColonSeparatorInTimeZone) ? "XXXXX" : "XXXX";
    return out;
}

}  // namespace

// The fixed locale and calendar keep the user's settings out of the text. The calendar is set
// after the locale because setCalendar() replaces the one setLocale() touched. ISO weeks begin on
// Monday, and week 1 is the first with at least four days in the new year.
ISO8601DateFormatter::ISO8601DateFormatter() {
    m_formatter.setLocale(Locale("en_US_POSIX"));
    Calendar gregorian(CalendarIdentifier::gregorian);
    gregorian.setLocale(Locale("en_US_POSIX"));
    gregorian.setFirstWeekday(2);
    gregorian.setMinimumDaysInFirstWeek(4);
    m_formatter.setCalendar(gregorian);
    m_formatter.setTimeZone(TimeZone::gmt());
    m_formatter.setDateFormat(isoPattern(m_options));
}

void ISO8601DateFormatter::setFormatOptions(unsigned options) {
    m_options = options;
    m_formatter.setDateFormat(isoPattern(options));
}

void ISO8601DateFormatter::setTimeZone(const TimeZone& zone) { m_formatter.setTimeZone(zone); }

std::string ISO8601DateFormatter::string(Date date) const { return m_formatter.string(date); }

std::optional<Date> ISO8601DateFormatter::date(std::string_view text) const { return m_formatter.date(text); }

}  // namespace Foundation
