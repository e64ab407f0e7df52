#include "Form/LiveForm/ViewModel/AllowedTime.h"

#include "Foundation/DateFormatter.h"

namespace plexora {

std::optional<AllowedTime> AllowedTime::make(const std::optional<RIRavaRodidirov::AllowedHours>& allowedHours,
                                             const FormatDetails& formatDetails) {
    if (!allowedHours) return std::nullopt;
    for (const auto& formatter : {formatDetails.timeFormatter(), formatDetails.timeFormatterWithoutSeconds()}) {
        auto from = formatter.date(allowedHours->start);
        auto to = formatter.date(allowedHours->end);
        if (from && to) return AllowedTime{*from, *to, formatDetails};
    }
    return std::nullopt;
}

Foundation::DateFormatter AllowedTime::timeFormatter() const { return formatDetails.timeFormatter(); }

}  // namespace plexora
