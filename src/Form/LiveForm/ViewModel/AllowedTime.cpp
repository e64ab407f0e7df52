/*
 * Turns a field's allowed hours, held as two texts, into a pair of dates, and puts the parsing off
 * until it is asked for. AllowedTimeWindow keeps the texts and format details in a Reading its
 * copies share. The first value() call runs AllowedTime::make, which looks in a process-wide cache
 * before it parses. A mutex guards that cache, and a once_flag guards each Reading.
 */
#include "Form/LiveForm/ViewModel/AllowedTime.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>

#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

namespace plexora {
namespace {

std::optional<std::pair<Foundation::Date, Foundation::Date>> read(const RIRavaRodidirov::AllowedHours& hours,
                                                                  const FormatDetails& formatDetails) {
    // One formatter has to read both texts. If only one of them reads with seconds, that result is
    // dropped and both are tried again without.
    for (const auto& formatter : {formatDetails.timeFormatter(), formatDetails.timeFormatterWithoutSeconds()}) {
        auto from = formatter.date(hours.start);
        auto to = formatter.date(hours.end);
        if (from && to) return std::pair{*from, *to};
    }
    return std::nullopt;
}

// Reading a time costs the engine a parse of its own for every text, and a
// form's time fields mostly allow the same few windows: each window is read
// once per format (and per process zone and locale, which a new formatter
// starts from) and remembered.
std::optional<std::pair<Foundation::Date, Foundation::Date>> remembered(
    const RIRavaRodidirov::AllowedHours& hours, const FormatDetails& formatDetails) {
    using Key = std::tuple<std::string, bool, bool, std::string, std::string, std::string, std::string>;
    static std::mutex lock;
    static std::map<Key, std::optional<std::pair<Foundation::Date, Foundation::Date>>> windows;
    Key key{formatDetails.locale,
            formatDetails.is24HourFormat,
            formatDetails.showSeconds,
            Foundation::TimeZone::current().identifier(),
            Foundation::Locale::current().identifier(),
            hours.start,
            hours.end};
    {
        std::lock_guard<std::mutex> guard(lock);
        if (auto found = windows.find(key); found != windows.end()) return found->second;
    }
    // The parse runs outside the lock so that other threads are not held up by it. Two threads may
    // then parse the same window; emplace keeps the first entry and each thread returns its own
    // result.
    auto window = read(hours, formatDetails);
    std::lock_guard<std::mutex> guard(lock);
    // Emptying the map at 1024 entries bounds its size. Results are handed out by value, so no
    // caller loses one. Unreadable windows are remembered too, as none.
    if (windows.size() >= 1024) windows.clear();
    windows.emplace(std::move(key), window);
    return window;
}

}  // namespace

std::optional<AllowedTime> AllowedTime::make(const std::optional<RIRavaRodidirov::AllowedHours>& allowedHours,
                                             const FormatDetails& formatDetails) {
    if (!allowedHours) return std::nullopt;
    auto window = remembered(*allowedHours, formatDetails);
    if (!window) return std::nullopt;
    return AllowedTime{window->first, window->second, formatDetails};
}

AllowedTimeWindow::AllowedTimeWindow(const std::optional<RIRavaRodidirov::AllowedHours>& allowedHours,
                                     const FormatDetails& formatDetails) {
    // Without hours m_reading stays null, which value() reports as none.
    if (!allowedHours) return;
    m_reading = std::make_shared<Reading>();
    m_reading->hours = allowedHours;
    m_reading->formatDetails = formatDetails;
}

const std::optional<AllowedTime>& AllowedTimeWindow::value() const {
    static const std::optional<AllowedTime> none;
    if (!m_reading) return none;
    // A read through one copy serves all copies of the window. The returned reference lives only
    // as long as some copy still holds the Reading.
    std::call_once(m_reading->once, [&] {
        m_reading->window = AllowedTime::make(m_reading->hours, m_reading->formatDetails);
    });
    return m_reading->window;
}

bool AllowedTimeWindow::operator==(const AllowedTimeWindow& other) const {
    if (m_reading == other.m_reading) return true;
    if (m_reading && other.m_reading && m_reading->hours == other.m_reading->hours &&
        m_reading->formatDetails == other.m_reading->formatDetails)
        return true;
    // Different texts can still give the same window, so this last test parses both sides if
    // needed. An absent window equals an unreadable one, as both are none.
    return value() == other.value();
}

Foundation::DateFormatter AllowedTime::timeFormatter() const { return formatDetails.timeFormatter(); }

}  // namespace plexora
