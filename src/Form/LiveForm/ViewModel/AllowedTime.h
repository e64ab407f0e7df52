#pragma once
// The window of times of day a time or date-time field allows.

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

}  // namespace plexora
