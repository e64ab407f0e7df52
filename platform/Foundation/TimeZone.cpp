/*
 * Wraps ICU time zones as values: each pairs an identifier with a shared engine zone that copies
 * have in common. The factories turn a name, an abbreviation or an offset into an ICU zone and
 * hand it to wrap(), which takes ownership. The process-wide current zone is an override behind a
 * mutex; while it is empty, the device zone read once from TZ answers. Queries pass ICU
 * milliseconds since 1970 and return seconds.
 */
#include "Foundation/TimeZone.h"

#include "Foundation/IcuSupport.h"

#include <unicode/simpletz.h>
#include <unicode/tzfmt.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Foundation {

TimeZone::Impl::~Impl() { delete zone; }

namespace {

constexpr double kMillis = 1000.0;

// Takes ownership of the raw zone: Impl's destructor deletes it when the last TimeZone sharing it
// goes. Don't delete or reuse the pointer after this call.
std::shared_ptr<const TimeZone::Impl> wrap(icu::TimeZone* zone) {
    auto impl = std::make_shared<TimeZone::Impl>();
    impl->zone = zone;
    return impl;
}

struct ProcessZone {
    // Held for reads as well as writes, since copying the optional while another thread assigns it
    // would be a data race.
    std::mutex mutex;
    std::optional<TimeZone> current;
};

ProcessZone& processZone() {
    // Kept for the process: a thread may read it while the exit runs.
    static ProcessZone& state = *new ProcessZone();
    return state;
}

// The platform's own abbreviation table (a subset that matters in practice).
struct Abbreviation {
    const char* abbreviation;
    const char* identifier;
};
// Standard and daylight names lead to the same regional zone, so the date, not the abbreviation,
// decides the offset: "EST" asked about a day in July gives -14400, not -18000.
constexpr Abbreviation kAbbreviations[] = {
    {"GMT", "GMT"},
    {"UTC", "UTC"},
    {"BST", "Europe/London"},
    {"CET", "Europe/Paris"},
    {"CEST", "Europe/Paris"},
    {"EET", "Europe/Athens"},
    {"EEST", "Europe/Athens"},
    {"WET", "Europe/Lisbon"},
    {"WEST", "Europe/Lisbon"},
    {"MSK", "Europe/Moscow"},
    {"IST", "Asia/Kolkata"},
    {"PKT", "Asia/Karachi"},
    {"ICT", "Asia/Bangkok"},
    {"SGT", "Asia/Singapore"},
    {"HKT", "Asia/Hong_Kong"},
    {"JST", "Asia/Tokyo"},
    {"KST", "Asia/Seoul"},
    {"GST", "Asia/Dubai"},
    {"EST", "America/New_York"},
    {"EDT", "America/New_York"},
    {"CST", "America/Chicago"},
    {"CDT", "America/Chicago"},
    {"MST", "America/Denver"},
    {"MDT", "America/Denver"},
    {"PST", "America/Los_Angeles"},
    {"PDT", "America/Los_Angeles"},
    {"AKST", "America/Juneau"},
    {"AKDT", "America/Juneau"},
    {"HST", "Pacific/Honolulu"},
    {"BRT", "America/Sao_Paulo"},
    {"ART", "America/Argentina/Buenos_Aires"},
    {"NZST", "Pacific/Auckland"},
    {"NZDT", "Pacific/Auckland"},
    {"AEST", "Australia/Sydney"},
    {"AEDT", "Australia/Sydney"},
    {"WAT", "Africa/Lagos"},
    {"CAT", "Africa/Harare"},
    {"EAT", "Africa/Addis_Ababa"},
};

}  // namespace

TimeZone::TimeZone(std::string identifier, std::shared_ptr<const Impl> impl)
    : m_identifier(std::move(identifier)), m_impl(std::move(impl)) {}

std::optional<TimeZone> TimeZone::make(std::string_view identifier) {
    if (identifier.empty()) return std::nullopt;
    icu::UnicodeString id = Icu::toUnicode(identifier);
    // The caller owns the result, and ICU returns its unknown zone rather than null, so the id has
    // to be compared below.
    icu::TimeZone* zone = icu::TimeZone::createTimeZone(id);
    icu::UnicodeString resolved;
    zone->getID(resolved);
    // ICU hands back "Etc/Unknown" for a name it does not know.
    icu::UnicodeString unknown;
    icu::TimeZone::getUnknown().getID(unknown);
    if (resolved == unknown) {
        // Not wrapped yet, so nothing else would free it.
        delete zone;
        return std::nullopt;
    }
    // Keeps the id ICU reports, not the caller's text; operator== compares this string.
    return TimeZone(Icu::toUtf8(resolved), wrap(zone));
}

std::optional<TimeZone> TimeZone::fromSecondsFromGMT(int seconds) {
    if (std::abs(seconds) > 18 * 3600) return std::nullopt;
    if (seconds == 0) return gmt();
    // The sign is written separately, so the minutes are taken from the absolute value: 19800
    // gives 330, hence "GMT+0530", and -12600 gives 210, hence "GMT-0330".
    int minutes = std::abs(seconds) / 60;
    char name[16];
    std::snprintf(name, sizeof name, "GMT%c%02d%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    // ICU wants milliseconds; the 18-hour limit keeps the product at 64,800,000 or less, well
    // inside an int.
    auto* zone = new icu::SimpleTimeZone(seconds * 1000, icu::UnicodeString(name, -1, US_INV));
    return TimeZone(name, wrap(zone));
}

std::optional<TimeZone> TimeZone::fromAbbreviation(std::string_view abbreviation) {
    for (const auto& entry : kAbbreviations) {
        if (abbreviation == entry.abbreviation) return make(entry.identifier);
    }
    return std::nullopt;
}

// Made once: the default current zone is asked for by every time and date
// field a form shows, and a new engine zone costs a lookup in its database.
TimeZone TimeZone::gmt() {
    // Each zone made once is kept for the process: a thread may read it while the exit runs.
    static const TimeZone& zone = *new TimeZone(*make("GMT"));
    return zone;
}

TimeZone TimeZone::utc() {
    static const TimeZone& zone = *new TimeZone(*make("UTC"));
    return zone;
}

namespace {

// The device's own zone: the one the process's TZ names (so the date and calendar tests can run
// in several), UTC when it names none.
const TimeZone& timeZoneOfDevice() {
    // The lambda runs on the first call only, so a later change to TZ has no effect in this
    // process.
    static const TimeZone& zone = *new TimeZone([] {
        const char* name = std::getenv("TZ");
        // POSIX allows a leading colon: ":Europe/Paris" is looked up as "Europe/Paris".
        if (name && *name == ':') ++name;
        if (name && *name)
            if (auto named = TimeZone::make(name)) return *named;
        // Reached for an unset or empty TZ and also for a name ICU does not know.
        return TimeZone::utc();
    }());
    return zone;
}

}  // namespace

TimeZone TimeZone::current() {
    auto& state = processZone();
    {
        std::lock_guard lock(state.mutex);
        // The copy is made under the lock, so a setCurrent() on another thread cannot alter it
        // halfway. The lock is released before the device zone is looked up.
        if (state.current) return *state.current;
    }
    return timeZoneOfDevice();
}

void TimeZone::setCurrent(const std::optional<TimeZone>& zone) {
    auto& state = processZone();
    std::lock_guard lock(state.mutex);
    state.current = zone;
}

std::vector<std::string> TimeZone::knownTimeZoneIdentifiers() {
    UErrorCode status = U_ZERO_ERROR;
    // Asks for canonical ids tied to a place, so aliases that make() accepts are not listed.
    std::unique_ptr<icu::StringEnumeration> ids(
        icu::TimeZone::createTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL_LOCATION, nullptr, nullptr, status));
    std::vector<std::string> out;
    if (U_FAILURE(status) || !ids) return out;
    // next() returns null at the end; an error midway keeps the ids gathered so far.
    while (const char* id = ids->next(nullptr, status)) {
        if (U_FAILURE(status)) break;
        out.emplace_back(id);
    }
    return out;
}

int TimeZone::secondsFromGMT(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // Rounds down to a whole second, also before 1970: -0.5 becomes -1, where truncation would
    // give 0. The false says the time is UTC, not local wall time.
    m_impl->zone->getOffset(std::floor(date.timeIntervalSince1970) * kMillis, false, raw, dst, status);
    if (U_FAILURE(status)) return 0;
    // For New York in summer, -18000000 + 3600000 gives -14400.
    return (raw + dst) / 1000;
}

bool TimeZone::isDaylightSavingTime(Date date) const {
    int32_t raw = 0;
    int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    m_impl->zone->getOffset(std::floor(date.timeIntervalSince1970) * kMillis, false, raw, dst, status);
    return U_SUCCESS(status) && dst != 0;
}

std::optional<std::string> TimeZone::abbreviation(Date date) const {
    // These two are answered by name, without building a formatter.
    if (m_identifier == "GMT" || m_identifier == "UTC") return m_identifier == "UTC" ? "UTC" : "GMT";
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneFormat> format(icu::TimeZoneFormat::createInstance(icu::Locale::getUS(), status));
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString out;
    UDate when = date.timeIntervalSince1970 * kMillis;
    format->format(UTZFMT_STYLE_SPECIFIC_SHORT, *m_impl->zone, when, out);
    if (out.isEmpty()) return std::nullopt;
    return Icu::toUtf8(out);
}

namespace Icu {

// The clone belongs to the caller; the shared zone stays untouched for the other holders.
icu::TimeZone* createZone(const Foundation::TimeZone& zone) { return zone.impl().zone->clone(); }

}  // namespace Icu

}  // namespace Foundation
