#include "Form/LiveForm/ViewModel/FormatDetails.h"

#include "Form/LiveForm/ViewModel/SectionFieldViewModel.h"

#include "Foundation/DateFormatter.h"

#include <map>
#include <mutex>
#include <tuple>

namespace plexora {
namespace {

// Every time and date-time field of a form asks for the same few formatters:
// each configuration is made once per process and handed out as copies.
// The form's zone text is not applied: the pickers read and print wall-clock
// times in the device's zone, and a window read in another zone would be
// shifted against them.
Foundation::DateFormatter formatter(const FormatDetails& details, std::string pattern) {
    static std::mutex lock;
    using Key = std::tuple<std::string, std::string, std::string, std::string>;
    // Kept for the process: the start's thread may read them while the exit runs.
    static auto& made = *new std::map<Key, Foundation::DateFormatter>();
    // A new formatter starts from the process's zone and calendar (the current locale's): they key it too.
    Key key{details.locale, pattern, Foundation::TimeZone::current().identifier(),
            Foundation::Locale::current().identifier()};
    {
        std::lock_guard<std::mutex> guard(lock);
        if (auto found = made.find(key); found != made.end()) return found->second;
    }
    // Made outside the lock: a form that asks while the start's idle-priority
    // thread makes the same one makes its own, never waiting for that thread.
    Foundation::DateFormatter out;
    out.setDateFormat(std::move(pattern));
    out.setAMSymbol("AM");
    out.setPMSymbol("PM");
    out.setLocale(Foundation::Locale(details.locale));
    std::lock_guard<std::mutex> guard(lock);
    return made.emplace(std::move(key), std::move(out)).first->second;
}

}  // namespace

std::string FormatDetails::timeFormat() const {
    if (is24HourFormat) return showSeconds ? "HH:mm:ss" : "HH:mm";
    return showSeconds ? "hh:mm:ss a" : "hh:mm a";
}

std::string FormatDetails::timeFormatWithoutSeconds() const { return is24HourFormat ? "HH:mm" : "hh:mm a"; }

Foundation::DateFormatter FormatDetails::timeFormatter() const { return formatter(*this, timeFormat()); }

Foundation::DateFormatter FormatDetails::timeFormatterWithoutSeconds() const {
    return formatter(*this, timeFormatWithoutSeconds());
}

Foundation::DateFormatter FormatDetails::dateFormatter() const { return formatter(*this, dateFormat); }

void FormatDetails::prepareTimeFormatters(const std::string& locale) {
    for (bool is24HourFormat : {false, true}) {
        FormatDetails details;
        details.locale = locale;
        details.is24HourFormat = is24HourFormat;
        (void)details.timeFormatter().date(is24HourFormat ? "13:30:00" : "01:30:00 PM");
        (void)details.timeFormatterWithoutSeconds().date(is24HourFormat ? "13:30" : "01:30 PM");
    }
}

}  // namespace plexora
