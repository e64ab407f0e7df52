/*
 * Checks locales, time zones, date formatters and calendars against fixed expected values, mostly
 * for one shared instant seen through many zones, patterns and units. Formatter tests set a
 * pattern or style, a locale and often a zone, then compare the text written and, in many cases,
 * the date read back from it. Calendar tests build dates from components and measure around New
 * York's daylight change of 8 March 2026. The current locale, current zone and manual clock live
 * outside the single objects, so tests that change them depend on the order of their steps.
 */
#include "Foundation/Calendar.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include "TextFixture.h"

using namespace Foundation;

namespace {

// 2026-03-05T14:07:09Z, a Thursday, three days before US daylight time starts.
const Date kInstant{1772719629};

// The optional is dereferenced unchecked, so the id must be one TimeZone::make knows; for an
// unknown or empty id it answers null.
TimeZone zone(const char* id) { return *TimeZone::make(id); }

class DateTimeTest : public TextFixture {};

TEST_F(DateTimeTest, LocalesKnowTheirPartsAndDirection) {
    Locale saudi("ar-SA");
    EXPECT_EQ(saudi.identifier(), "ar_SA");
    EXPECT_EQ(saudi.languageCode(), "ar");
    EXPECT_EQ(saudi.regionCode(), "SA");
    EXPECT_EQ(Locale("de").regionCode(), std::nullopt);
    EXPECT_EQ(Locale("de_DE").decimalSeparator(), ",");
    EXPECT_EQ(Locale("en_US").currencyCode(), "USD");
    EXPECT_EQ(Locale("en").localizedStringForRegionCode("DE"), "Germany");
    EXPECT_EQ(Locale("fr").localizedStringForLanguageCode("en"), "anglais");
    EXPECT_EQ(Locale("en").localizedStringForRegionCode("QQ"), std::nullopt);

    struct Case {
        const char* language;
        LanguageDirection direction;
    };
    const Case cases[] = {{"ar", LanguageDirection::rightToLeft}, {"he", LanguageDirection::rightToLeft},
                          {"ur", LanguageDirection::rightToLeft}, {"fa", LanguageDirection::rightToLeft},
                          {"en", LanguageDirection::leftToRight}, {"ja", LanguageDirection::leftToRight},
                          {"", LanguageDirection::unknown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(Locale::characterDirection(c.language), c.direction);
    }
}

TEST_F(DateTimeTest, CurrentLocaleAndZoneAreSettableAndAutoupdatingFollows) {
    Locale following = Locale::autoupdatingCurrent();
    // Taken before the current locale changes, so it keeps en_US, while following answers for
    // whichever locale is current when asked.
    Locale fixed = Locale::current();
    Locale::setCurrent(Locale("fr_FR"));
    EXPECT_EQ(Locale::current().identifier(), "fr_FR");
    EXPECT_EQ(following.identifier(), "fr_FR");
    EXPECT_EQ(fixed.identifier(), "en_US");
    // Asked in turn, each answers its own language; the following one's
    // changes with every change of the current locale.
    EXPECT_EQ(following.languageCode(), "fr");
    EXPECT_EQ(fixed.languageCode(), "en");
    EXPECT_EQ(following.languageCode(), "fr");
    Locale::setCurrent(Locale("de_DE"));
    EXPECT_EQ(following.languageCode(), "de");
    EXPECT_EQ(Locale::current().languageCode(), "de");
    Locale::setPreferredLanguages({"ar", "en"});
    EXPECT_EQ(Locale::preferredLanguages().front(), "ar");
    Locale::setPreferredLanguages({"en"});

    TimeZone::setCurrent(zone("Asia/Tokyo"));
    EXPECT_EQ(TimeZone::current().identifier(), "Asia/Tokyo");
    EXPECT_EQ(Calendar::current().timeZone().identifier(), "Asia/Tokyo");
    // Restored, the default zone is the device's again: the one TZ names (the time-zone runs of
    // these tests set it), UTC without it; GMT stays apart from UTC.
    TimeZone::setCurrent(std::nullopt);
    const char* device = std::getenv("TZ");
    // getenv gives null when TZ is unset, so the pointer is tested first; an empty value counts as
    // unset too.
    const std::string deviceZone = device && *device ? device : "UTC";
    EXPECT_EQ(TimeZone::current().identifier(), deviceZone);
    EXPECT_EQ(TimeZone::gmt().identifier(), "GMT");
    // A zero offset and equality with utc() can be expected only on a UTC device; under another TZ
    // both checks are left out.
    if (deviceZone == "UTC") {
        EXPECT_EQ(TimeZone::current().secondsFromGMT(kInstant), 0);
        EXPECT_EQ(TimeZone::utc(), TimeZone::current());
    }
}

TEST_F(DateTimeTest, TimeZonesGiveOffsetsAndAbbreviations) {
    // 120 days after 5 March is 3 July, inside New York's daylight time, so one zone must answer
    // -5 hours and then -4.
    Date july = kInstant.addingTimeInterval(120 * 86400);
    EXPECT_EQ(zone("America/New_York").secondsFromGMT(kInstant), -5 * 3600);
    EXPECT_EQ(zone("America/New_York").secondsFromGMT(july), -4 * 3600);
    EXPECT_TRUE(zone("America/New_York").isDaylightSavingTime(july));
    EXPECT_EQ(zone("America/New_York").abbreviation(kInstant), "EST");
    EXPECT_EQ(zone("Asia/Kolkata").secondsFromGMT(kInstant), 19800);
    EXPECT_EQ(TimeZone::gmt().secondsFromGMT(kInstant), 0);
    EXPECT_EQ(TimeZone::utc().abbreviation(kInstant), "UTC");
    EXPECT_EQ(TimeZone::make("Nowhere/Atlantis"), std::nullopt);
    EXPECT_EQ(TimeZone::make(""), std::nullopt);
    auto fixed = TimeZone::fromSecondsFromGMT(-(3 * 3600 + 1800));
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->identifier(), "GMT-0330");
    EXPECT_EQ(fixed->secondsFromGMT(kInstant), -12600);
    EXPECT_EQ(TimeZone::fromSecondsFromGMT(20 * 3600), std::nullopt);
    EXPECT_EQ(TimeZone::fromAbbreviation("PST")->identifier(), "America/Los_Angeles");
}

// Each row is used in both directions, so its pattern must carry the date and the time down to the
// second. Without seconds the text would read back as 14:07:00 and miss kInstant.
struct FormatCase {
    const char* pattern;
    const char* locale;
    const char* zone;
    const char* expected;
};

TEST_F(DateTimeTest, FormatsPatternsInLocalesAndZonesAndReadsThemBack) {
    // All rows name one moment: 14:07:09 UTC is 09:07:09 in New York (-5 hours), 19:37:09 in
    // Kolkata (+5:30), 15:07:09 in Berlin (+1) and 17:07:09 in Riyadh (+3). The 12-hour row can be
    // read back only because its pattern includes the day period. The Arabic row needs
    // Arabic-Indic digits both written and read.
    const FormatCase cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC", "2026-03-05 14:07:09"},
        {"yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "America/New_York", "2026-03-05 09:07:09"},
        {"yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "Asia/Kolkata", "2026-03-05 19:37:09"},
        {"d-MMM-yyyy HH:mm:ss", "en_US_POSIX", "UTC", "5-Mar-2026 14:07:09"},
        {"EEEE, d. MMMM yyyy HH:mm:ss", "de_DE", "Europe/Berlin", "Donnerstag, 5. M\u00e4rz 2026 15:07:09"},
        {"dd MMM yyyy hh:mm:ss a", "en_US", "UTC", "05 Mar 2026 02:07:09 PM"},
        {"d MMMM y HH:mm:ss", "ar", "Asia/Riyadh",
         "\u0665 \u0645\u0627\u0631\u0633 \u0662\u0660\u0662\u0666 \u0661\u0667:\u0660\u0667:\u0660\u0669"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.zone);
        DateFormatter formatter;
        formatter.setDateFormat(c.pattern);
        formatter.setLocale(Locale(c.locale));
        formatter.setTimeZone(zone(c.zone));
        EXPECT_EQ(formatter.string(kInstant), c.expected);
        // No pattern here has a zone field, so the text alone does not fix an instant; the
        // formatter's zone supplies the offset.
        EXPECT_EQ(formatter.date(c.expected), kInstant);
    }
}

TEST_F(DateTimeTest, ParsingAnswersNullOnMismatch) {
    DateFormatter formatter;
    formatter.setDateFormat("yyyy-MM-dd");
    formatter.setLocale(Locale("en_US_POSIX"));
    formatter.setTimeZone(TimeZone::utc());
    // The dated rows fail for different reasons: another layout, a letter left over after a full
    // match, month 13, and a day February does not have.
    const char* mismatches[] = {"", "05/03/2026", "2026-03-05x", "2026-13-05", "2026-02-30", "yesterday"};
    for (const char* text : mismatches) {
        SCOPED_TRACE(text);
        EXPECT_EQ(formatter.date(text), std::nullopt);
    }
    // Switched on only after the strict cases, because 30 February is no longer refused from here
    // on.
    formatter.setLenient(true);
    EXPECT_TRUE(formatter.date("2026-02-30"));  // rolls into March when lenient
    DateFormatter empty;
    EXPECT_EQ(empty.string(kInstant), "");
    EXPECT_EQ(empty.date("2026"), std::nullopt);
}

// Where the clocks jump over midnight (Sao Paulo until 2019, Santiago still), a date alone
// reads as that day's first time, and a clock time the jump skips as the first one after it;
// text that is not a date stays refused in such a zone too.
TEST_F(DateTimeTest, ParsingADayWhoseMidnightIsSkippedGivesItsFirstTime) {
    struct Case {
        const char* zone;
        const char* pattern;
        const char* text;
        std::optional<double> instant;  // seconds since 1970
    };
    // In Sao Paulo the clocks went from 00:00 -03:00 straight to 01:00 -02:00 on 4 November 2018,
    // at 03:00 UTC. The bare date and the skipped 00:30 both give that instant, while 01:30 exists
    // and comes 1800 seconds later. The last three rows keep the gap handling from turning into
    // leniency: day 31, a trailing letter and hour 24 are still refused.
    const Case cases[] = {
        {"America/Sao_Paulo", "dd-MMM-yyyy", "04-Nov-2018", 1541300400},              // 01:00 -02:00
        {"America/Sao_Paulo", "dd-MMM-yyyy HH:mm", "04-Nov-2018 00:30", 1541300400},  // the gap's end
        {"America/Sao_Paulo", "dd-MMM-yyyy HH:mm", "04-Nov-2018 01:30", 1541302200},
        {"America/Sao_Paulo", "dd-MMM-yyyy", "03-Nov-2018", 1541214000},        // 00:00 -03:00
        {"America/Santiago", "yyyy-MM-dd", "2026-09-06", 1788667200},           // 01:00 -03:00
        {"Europe/Berlin", "yyyy-MM-dd HH:mm", "2026-03-29 02:30", 1774746000},  // 03:00 CEST
        {"America/Sao_Paulo", "dd-MMM-yyyy", "31-Nov-2018", std::nullopt},
        {"America/Sao_Paulo", "dd-MMM-yyyy", "04-Nov-2018x", std::nullopt},
        {"America/Sao_Paulo", "dd-MMM-yyyy HH:mm", "04-Nov-2018 24:30", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        DateFormatter formatter;
        formatter.setDateFormat(c.pattern);
        formatter.setLocale(Locale("en_US_POSIX"));
        formatter.setTimeZone(zone(c.zone));
        const auto read = formatter.date(c.text);
        if (!c.instant) {
            EXPECT_EQ(read, std::nullopt);
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(read->timeIntervalSince1970, *c.instant);
    }
}

TEST_F(DateTimeTest, TwoDigitYearsFallInTheHundredYearsFromTheStartDate) {
    DateFormatter formatter;
    formatter.setDateFormat("dd/MM/yy");
    formatter.setLocale(Locale("en_US_POSIX"));
    formatter.setTimeZone(TimeZone::utc());
    Calendar gregorian;
    gregorian.setTimeZone(TimeZone::utc());
    // The window runs from 1 January 1947 to the end of 2046. Year 50 fits as 1950, but 1946 would
    // lie before the start, so 46 becomes 2046.
    formatter.setTwoDigitStartDate(gregorian.date(DateComponents{.year = 1947, .month = 1, .day = 1}));
    EXPECT_EQ(gregorian.component(CalendarComponent::year, *formatter.date("05/03/50")), 1950);
    EXPECT_EQ(gregorian.component(CalendarComponent::year, *formatter.date("05/03/46")), 2046);
}

TEST_F(DateTimeTest, StylesDayPeriodSymbolsAndRelativeDays) {
    DateFormatter formatter;
    formatter.setLocale(Locale("en_US"));
    formatter.setDateStyle(DateFormatterStyle::medium);
    EXPECT_EQ(formatter.string(kInstant), "Mar 5, 2026");
    formatter.setDateStyle(DateFormatterStyle::short_);
    EXPECT_EQ(formatter.string(kInstant), "3/5/26");

    DateFormatter periods;
    periods.setDateFormat("h:mm a");
    periods.setLocale(Locale("fr_FR"));
    periods.setAMSymbol("AM");
    periods.setPMSymbol("PM");
    EXPECT_EQ(periods.string(kInstant), "2:07 PM");
    // Fields the pattern lacks come from the start of 1970, so the time alone reads as 50400 + 420
    // = 50820 seconds after it.
    EXPECT_EQ(periods.date("2:07 PM"), Date{14 * 3600 + 7 * 60});

    // The manual clock stands at 2026-01-01T00:00Z.
    DateFormatter relative;
    relative.setLocale(Locale("en_US"));
    relative.setDateStyle(DateFormatterStyle::medium);
    relative.setDoesRelativeDateFormatting(true);
    Date now = Date::now();
    // The clock stands exactly at midnight, so an hour on is still today and an hour back is
    // already yesterday.
    EXPECT_EQ(relative.string(now.addingTimeInterval(3600)), "Today");
    EXPECT_EQ(relative.string(now.addingTimeInterval(-3600)), "Yesterday");
    EXPECT_EQ(relative.string(now.addingTimeInterval(86400)), "Tomorrow");
    EXPECT_EQ(relative.string(now.addingTimeInterval(10 * 86400)), "Jan 11, 2026");
    // This makes 11 January today. The same formatter wrote that day as a plain date just above,
    // so it must follow the clock at each call.
    m_clock->advance(10 * 86400);
    EXPECT_EQ(relative.string(Date::now()), "Today");
}

TEST_F(DateTimeTest, Iso8601WritesAndReadsInternetTimes) {
    ISO8601DateFormatter iso;
    EXPECT_EQ(iso.string(kInstant), "2026-03-05T14:07:09Z");
    EXPECT_EQ(iso.date("2026-03-05T19:37:09+05:30"), kInstant);
    EXPECT_EQ(iso.date("2026-03-05T14:07:09.250Z"), std::nullopt);  // fractions need the option
    // Options are replaced as a whole, not added to, so the date and time part must be named again
    // beside the fraction.
    iso.setFormatOptions(ISO8601DateFormatter::withInternetDateTime | ISO8601DateFormatter::withFractionalSeconds);
    EXPECT_EQ(iso.string(kInstant.addingTimeInterval(0.25)), "2026-03-05T14:07:09.250Z");
    EXPECT_EQ(iso.date("2026-03-05T14:07:09.250Z"), kInstant.addingTimeInterval(0.25));
    iso.setFormatOptions(ISO8601DateFormatter::withFullDate);
    EXPECT_EQ(iso.string(kInstant), "2026-03-05");
    iso.setTimeZone(zone("Asia/Tokyo"));
    iso.setFormatOptions(ISO8601DateFormatter::withInternetDateTime);
    EXPECT_EQ(iso.string(kInstant), "2026-03-05T23:07:09+09:00");
}

class CalendarTest : public TextFixture {
protected:
    // The zone is set by hand so that results do not depend on the current one. Its daylight time
    // starts at 02:00 on 8 March 2026.
    Calendar newYork() {
        Calendar calendar(CalendarIdentifier::gregorian);
        calendar.setTimeZone(zone("America/New_York"));
        return calendar;
    }
};

TEST_F(CalendarTest, ReadsAndBuildsComponentsInItsZone) {
    Calendar calendar = newYork();
    DateComponents parts = calendar.dateComponents(
        {CalendarComponent::year, CalendarComponent::month, CalendarComponent::day, CalendarComponent::hour,
         CalendarComponent::minute, CalendarComponent::weekday, CalendarComponent::quarter},
        kInstant);
    // Seconds were not asked for, so they are absent here although the instant has 9 of them.
    // Weekdays count from Sunday as 1, which makes Thursday 5.
    EXPECT_EQ(parts, (DateComponents{.year = 2026, .month = 3, .day = 5, .hour = 9, .minute = 7, .weekday = 5,
                                     .quarter = 1}));
    EXPECT_EQ(calendar.date(DateComponents{.year = 2026, .month = 3, .day = 5, .hour = 9, .minute = 7, .second = 9}),
              kInstant);
    DateComponents inTokyo{.year = 2026, .month = 3, .day = 5, .hour = 23, .minute = 7, .second = 9};
    // A zone inside the components wins over the calendar's: 23:07:09 in Tokyo is 14:07:09 UTC.
    inTokyo.timeZone = zone("Asia/Tokyo");
    EXPECT_EQ(calendar.date(inTokyo), kInstant);
    EXPECT_EQ(calendar.component(CalendarComponent::day, kInstant), 5);
}

TEST_F(CalendarTest, AddsUnitsAndMeasuresDifferences) {
    Calendar calendar = newYork();
    Date jan31 = *calendar.date(DateComponents{.year = 2026, .month = 1, .day = 31, .hour = 12});
    // February 2026 has no day 31, so the result stops at the month's last day.
    Date feb28 = *calendar.dateByAdding(CalendarComponent::month, 1, jan31);
    EXPECT_EQ(calendar.dateComponents({CalendarComponent::month, CalendarComponent::day}, feb28),
              (DateComponents{.month = 2, .day = 28}));
    // Across the change to daylight time a day is 23 hours, and adding a day keeps the wall time.
    Date mar7 = *calendar.date(DateComponents{.year = 2026, .month = 3, .day = 7, .hour = 12});
    Date mar8 = *calendar.dateByAdding(CalendarComponent::day, 1, mar7);
    // Noon on the 7th is 17:00 UTC and noon on the 8th is 16:00 UTC.
    EXPECT_EQ(mar8.timeIntervalSince(mar7), 23 * 3600);
    EXPECT_EQ(calendar.component(CalendarComponent::hour, mar8), 12);
    // The month is counted first: 31 January plus one month is 28 February, and eight days more
    // reach 8 March.
    auto between = calendar.dateComponents({CalendarComponent::month, CalendarComponent::day}, jan31, mar8);
    EXPECT_EQ(between, (DateComponents{.month = 1, .day = 8}));
    // In days alone the stretch is 28 + 8, negative because the end comes before the start.
    EXPECT_EQ(calendar.dateComponents({CalendarComponent::day}, mar8, jan31).day, -36);
}

TEST_F(CalendarTest, FindsDaysWeeksAndMonthsAroundADate) {
    Calendar calendar = newYork();
    Date dstDay = *calendar.date(DateComponents{.year = 2026, .month = 3, .day = 8, .hour = 15});
    auto day = calendar.dateInterval(CalendarComponent::day, dstDay);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->start, calendar.startOfDay(dstDay));
    EXPECT_EQ(day->duration, 23 * 3600);
    EXPECT_EQ(calendar.component(CalendarComponent::hour, day->start), 0);

    // The upper bound is exclusive: {1, 30} means days 1 to 29 of a leap February, and {0, 24}
    // hours 0 to 23.
    EXPECT_EQ(calendar.range(CalendarComponent::day, CalendarComponent::month,
                             *calendar.date(DateComponents{.year = 2024, .month = 2, .day = 10})),
              (CalendarRange{1, 30}));
    EXPECT_EQ(calendar.range(CalendarComponent::day, CalendarComponent::month, kInstant), (CalendarRange{1, 32}));
    EXPECT_EQ(calendar.range(CalendarComponent::hour, CalendarComponent::day, kInstant), (CalendarRange{0, 24}));

    // The week around Thursday 5 March now runs from the 2nd to midnight starting the 9th, so it
    // contains the 8th. With Sunday first it would end as the 8th begins, before the clocks
    // change, and last seven full days.
    calendar.setFirstWeekday(2);  // weeks start on Monday
    auto week = calendar.dateInterval(CalendarComponent::weekOfYear, kInstant);
    ASSERT_TRUE(week);
    EXPECT_EQ(calendar.dateComponents({CalendarComponent::month, CalendarComponent::day, CalendarComponent::weekday},
                                      week->start),
              (DateComponents{.month = 3, .day = 2, .weekday = 2}));
    EXPECT_EQ(week->duration, 7 * 86400 - 3600);  // this week holds the change to daylight time
    auto month = calendar.dateInterval(CalendarComponent::month, kInstant);
    EXPECT_EQ(calendar.component(CalendarComponent::day, month->start), 1);
    // An interval ends at the first moment after it, here midnight on 1 April.
    EXPECT_EQ(calendar.dateComponents({CalendarComponent::month, CalendarComponent::day}, month->end()),
              (DateComponents{.month = 4, .day = 1}));
}

TEST_F(CalendarTest, TodayAndYesterdayFollowTheProcessClock) {
    Calendar calendar(CalendarIdentifier::gregorian);  // UTC; the clock stands at 2026-01-01T00:00Z
    Date now = Date::now();
    EXPECT_TRUE(calendar.isDateInToday(now.addingTimeInterval(86399)));
    EXPECT_TRUE(calendar.isDateInYesterday(now.addingTimeInterval(-1)));
    EXPECT_TRUE(calendar.isDateInTomorrow(now.addingTimeInterval(86400)));
    EXPECT_FALSE(calendar.isDateInToday(now.addingTimeInterval(-1)));
    EXPECT_TRUE(calendar.isDateInSameDayAs(now, now.addingTimeInterval(3600)));
    m_clock->advance(86400);
    // now was taken before the clock moved and still means 1 January, which has become yesterday.
    EXPECT_TRUE(calendar.isDateInYesterday(now));
    // The same instant is a different day in another zone.
    calendar.setTimeZone(zone("America/New_York"));
    EXPECT_TRUE(calendar.isDateInYesterday(now.addingTimeInterval(-3600)));  // 18:00 on 31 December there
    // There these are 18:00 on 31 December and 01:00 on 1 January, with local midnight between
    // them.
    EXPECT_FALSE(calendar.isDateInSameDayAs(now.addingTimeInterval(-3600), now.addingTimeInterval(6 * 3600)));
    EXPECT_TRUE(calendar.isDate(now, now.addingTimeInterval(600), CalendarComponent::hour));
}

TEST_F(CalendarTest, GivesLocalisedSymbolsAndWeekRules) {
    Calendar calendar(CalendarIdentifier::gregorian);
    EXPECT_EQ(calendar.firstWeekday(), 1);  // en_US weeks start on Sunday
    EXPECT_EQ(calendar.shortWeekdaySymbols().front(), "Sun");
    EXPECT_EQ(calendar.monthSymbols().size(), 12u);
    // No first weekday was set by hand, so the locale decides it: changing to German moves it from
    // Sunday to Monday.
    calendar.setLocale(Locale("de_DE"));
    EXPECT_EQ(calendar.firstWeekday(), 2);
    EXPECT_EQ(calendar.monthSymbols()[2], "M\u00e4rz");
    calendar.setLocale(Locale("ar"));
    EXPECT_EQ(calendar.weekdaySymbols().size(), 7u);
}

}  // namespace
