/*
 * Picks the XML or binary reader or writer for a property list and adds file access, error texts
 * and ISO 8601 dates around them. Reading a file checks its size, loads it and then takes the same
 * path as bytes in memory, where the first bytes decide the format. Writing a file produces all
 * bytes before the file manager is called. Failures travel back as Expected errors. The date
 * functions stand apart from this and rest on a pair of day-count conversions that undo each
 * other. No state is kept between calls.
 */
#include "Foundation/PropertyListSerialization.h"

#include "Foundation/FileManager.h"
#include "Foundation/PropertyListInternal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Foundation/StringUtilsInternal.h"

namespace Foundation {

namespace plist_detail {

// Lets readableText in PropertyListNodes.cpp use the encoder without including
// StringUtilsInternal.h.
void appendUtf8(std::string& out, char32_t c) { Strings::Detail::appendUtf8(out, c); }

}  // namespace plist_detail

std::string PropertyListError::localizedDescription() const {
    switch (m_kind) {
        case Kind::malformed: return "The property list is not valid: " + m_detail;
        case Kind::unsupportedValue: return "The value cannot be stored in a property list: " + m_detail;
        case Kind::io: return "The property list file could not be used: " + m_detail;
    }
    return m_detail;
}

Base::Expected<PropertyListValue, Base::Error> PropertyListSerialization::propertyList(const Data& data,
                                                                                       Format* format) {
    static constexpr char kMagic[] = "bplist";
    // The count is tested first so that memcmp never reads past short data. Six bytes leave out
    // the terminator of kMagic and the version digits that follow in the data. Anything else,
    // empty data included, is taken for XML.
    if (data.count() >= 6 && std::memcmp(data.bytes(), kMagic, 6) == 0) {
        // Set before parsing, so the caller learns the detected format even when reading fails.
        if (format) *format = Format::binary;
        return plist_detail::readBinary(data);
    }
    if (format) *format = Format::xml;
    const std::string_view xml(reinterpret_cast<const char*>(data.bytes()), data.count());
    // XML holds no NUL; the parser would stop at one and leave the rest unread.
    if (xml.find('\0') != std::string_view::npos)
        return Base::makeUnexpected(plist_detail::malformed("a NUL byte in an XML property list"));
    return plist_detail::readXML(xml);
}

Base::Expected<PropertyListValue, Base::Error> PropertyListSerialization::propertyListFromXML(std::string_view xml) {
    return plist_detail::readXML(xml);
}

Base::Expected<PropertyListValue, Base::Error> PropertyListSerialization::propertyListFromBinary(const Data& data) {
    return plist_detail::readBinary(data);
}

Base::Expected<Data, Base::Error> PropertyListSerialization::data(const PropertyListValue& value, Format format) {
    if (format == Format::binary) return plist_detail::writeBinary(value);
    auto xml = plist_detail::writeXML(value);
    // The two Expected types differ in their value, so the error has to be wrapped anew.
    if (!xml) return Base::makeUnexpected(xml.error());
    return Data::fromString(*xml);
}

Base::Expected<std::string, Base::Error> PropertyListSerialization::xmlString(const PropertyListValue& value) {
    return plist_detail::writeXML(value);
}

Base::Expected<PropertyListValue, Base::Error> PropertyListSerialization::read(const std::string& path) {
    // Past any list a bundle or a store keeps: a file grown larger is damaged
    // and refused unread.
    constexpr std::uintmax_t maxBytes = 64 * 1024 * 1024;
    std::error_code error;
    // The error_code overload does not throw. If the size cannot be found, the check is passed
    // over and the read below decides. A file of exactly 67108864 bytes is still accepted.
    if (const auto size = std::filesystem::file_size(path, error); !error && size > maxBytes)
        return Base::makeUnexpected(Base::makeError<PropertyListError>(
            PropertyListError::Kind::io, path + " holds " + std::to_string(size) + " bytes, more than the " +
                                             std::to_string(maxBytes) + " a property list may hold"));
    auto contents = FileManager::defaultManager().contents(path);
    if (!contents) {
        return Base::makeUnexpected(
            Base::makeError<PropertyListError>(PropertyListError::Kind::io, "cannot read " + path));
    }
    return propertyList(*contents);
}

Base::Expected<Base::Unit, Base::Error> PropertyListSerialization::write(const PropertyListValue& value,
                                                                         const std::string& path) {
    // Uses the default format, XML. A value that is refused returns before the file is touched, so
    // an existing file stays as it was.
    auto bytes = data(value);
    if (!bytes) return Base::makeUnexpected(bytes.error());
    return FileManager::defaultManager().writeAtomically(path, *bytes);
}

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, which puts the leap day last; January and February belong to the
    // year before.
    y -= m <= 2;
    // Division rounds toward zero, so negative years are shifted first to round down: year -1
    // falls in era -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: March 1 gives 0 and January 1 gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01, era 4 and day 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters only on the final day
    // of an era: day 146096 gives 145999 / 365 = 399, where 146000 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the civil year they were moved out of.
    y += m <= 2;
}

// Reads exactly count digits. On failure pos stays where it was, but out may already have been
// changed.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    // A miss leaves pos alone, so a caller may ignore the result to make a character optional.
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string PropertyListSerialization::iso8601(const Date& date) {
    double t = std::floor(date.timeIntervalSince1970);
    // Dates that are not finite or lie too far out come out as 1970-01-01T00:00:00Z, which also
    // keeps the cast below in range.
    if (!std::isfinite(t) || std::fabs(t) > 1e15) t = 0;
    auto seconds = static_cast<std::int64_t>(t);
    // Rounds down for times before 1970: -1 second is day -1 and second 86399, written
    // 1969-12-31T23:59:59Z.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    std::int64_t secondOfDay = seconds - days * 86400;
    std::int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60));
    return buffer;
}

std::optional<Date> PropertyListSerialization::dateFromISO8601(std::string_view text) {
    std::size_t pos = 0;
    // A date without a time keeps these zeros and means midnight UTC.
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!readDigits(text, pos, 4, y) || !expect(text, pos, '-') || !readDigits(text, pos, 2, mo) ||
        !expect(text, pos, '-') || !readDigits(text, pos, 2, d))
        return std::nullopt;
    double fraction = 0;
    int offsetSeconds = 0;
    if (pos < text.size()) {
        if (!expect(text, pos, 'T') || !readDigits(text, pos, 2, h) || !expect(text, pos, ':') ||
            !readDigits(text, pos, 2, mi) || !expect(text, pos, ':') || !readDigits(text, pos, 2, s))
            return std::nullopt;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            double scale = 0.1;
            std::size_t start = pos;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                fraction += (text[pos] - '0') * scale;
                scale /= 10;
                ++pos;
            }
            // A point must be followed by at least one digit.
            if (pos == start) return std::nullopt;
        }
        if (pos < text.size() && text[pos] == 'Z') {
            ++pos;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int oh, om;
            if (!readDigits(text, pos, 2, oh)) return std::nullopt;
            // The colon is optional: +0530 and +05:30 read the same.
            expect(text, pos, ':');
            if (!readDigits(text, pos, 2, om)) return std::nullopt;
            offsetSeconds = sign * (oh * 3600 + om * 60);
        } else {
            // A time with neither Z nor an offset is refused rather than taken as UTC.
            return std::nullopt;
        }
    }
    if (pos != text.size()) return std::nullopt;
    // Second 60 is let through for leap seconds and counts into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
    std::int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // Subtracting the offset gives UTC: 12:00:00+02:00 becomes 10:00:00.
    double t = static_cast<double>(days * 86400 + h * 3600 + mi * 60 + s - offsetSeconds) + fraction;
    return Date{t};
}

}  // namespace Foundation
