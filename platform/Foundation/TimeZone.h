#pragma once
// Time zones by tz identifier, with a process-wide current zone tests can set.

#include "Foundation/Date.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class TimeZone {
public:
    // Null for an identifier the tz database does not know.
    static std::optional<TimeZone> make(std::string_view identifier);
    // A fixed offset, named "GMT+0530"; null beyond ±18 hours.
    static std::optional<TimeZone> fromSecondsFromGMT(int seconds);
    // "UTC", "GMT", "EST", "PST", … as the platform maps them; null when unknown.
    static std::optional<TimeZone> fromAbbreviation(std::string_view abbreviation);
    static TimeZone gmt();
    static TimeZone utc();
    // The process-wide zone; "UTC" until set. Null restores the default.
    static TimeZone current();
    static void setCurrent(const std::optional<TimeZone>& zone);
    static std::vector<std::string> knownTimeZoneIdentifiers();

    const std::string& identifier() const { return m_identifier; }
    int secondsFromGMT(Date date) const;
    int secondsFromGMT() const { return secondsFromGMT(Date::now()); }
    bool isDaylightSavingTime(Date date) const;
    // Short name such as "GMT+1" or "EST" (en_US names), null when there is none.
    std::optional<std::string> abbreviation(Date date) const;
    std::optional<std::string> abbreviation() const { return abbreviation(Date::now()); }

    bool operator==(const TimeZone& other) const { return m_identifier == other.m_identifier; }

    struct Impl;
    // For the other Foundation sources: the zone's engine object.
    const Impl& impl() const { return *m_impl; }

private:
    TimeZone(std::string identifier, std::shared_ptr<const Impl> impl);
    std::string m_identifier;
    std::shared_ptr<const Impl> m_impl;
};

}  // namespace Foundation
