#pragma once
// The window of times of day a time or date-time field allows.

#include <memory>
#include <mutex>
#include <optional>

#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Foundation/Date.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"

namespace plexora {

struct AllowedTime {
    Foundation::Date from;
    Foundation::Date to;
    FormatDetails formatDetails;

    // The two texts read with the details' time formatter, or, when either
    // fails, both read again without seconds; none when absent or unreadable.
    static std::optional<AllowedTime> make(const std::optional<RIRavaRodidirov::AllowedHours>& allowedHours,
                                           const FormatDetails& formatDetails);
    // The formatter the window was read with: the details' time formatter.
    Foundation::DateFormatter timeFormatter() const;

    bool operator==(const AllowedTime&) const = default;
};

// A field's window, read when first asked for: reading a time text wakes the
// engine's number parsing, which a screen whose pickers stay closed need not
// pay for. Copies share the one reading.
class AllowedTimeWindow {
public:
    AllowedTimeWindow() = default;
    AllowedTimeWindow(const std::optional<RIRavaRodidirov::AllowedHours>& allowedHours,
                      const FormatDetails& formatDetails);

    const std::optional<AllowedTime>& value() const;
    operator const std::optional<AllowedTime>&() const { return value(); }  // NOLINT: reads as the window
    explicit operator bool() const { return value().has_value(); }
    const AllowedTime* operator->() const { return &*value(); }

    // Windows from the same texts and details are alike unread.
    bool operator==(const AllowedTimeWindow& other) const;

private:
    struct Reading {
        std::optional<RIRavaRodidirov::AllowedHours> hours;
        FormatDetails formatDetails;
        std::once_flag once;
        std::optional<AllowedTime> window;
    };
    std::shared_ptr<Reading> m_reading;
};

}  // namespace plexora
