#pragma once
// One time of day as the time picker shows it: hour (1-12 or 0-23 by the
// field's clock), minute, second and day period, written in one of four
// fixed forms whatever the locale.

#include "Form/LiveForm/ViewModel/FormatDetails.h"

#include "Foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace plexora {

enum class Symbol : unsigned char { am, pm };
// "AM" / "PM".
std::string_view rawValue(Symbol symbol);
// From "AM" or "PM" only.
std::optional<Symbol> symbolFromRawValue(std::string_view raw);
// A clock component as the picker writes it: "07", "42".
std::string twoDigits(int value);

struct TimeModel {
    enum class ComponentType : unsigned char { hour, minute, second, symbol };

    int hour = 0;
    int minute = 0;
    int second = 0;
    Symbol symbol = Symbol::am;
    FormatDetails formatDetails;

    // The instant's time of day in the current calendar.
    static TimeModel from(Foundation::Date date, const FormatDetails& formatDetails);
    // "HH:mm", "HH:mm:ss", "hh:mm a" or "hh:mm:ss a", by the field's clock.
    static std::string timeTemplate(const FormatDetails& formatDetails);
    std::string timeString() const;

    bool operator==(const TimeModel&) const = default;
};

}  // namespace plexora
