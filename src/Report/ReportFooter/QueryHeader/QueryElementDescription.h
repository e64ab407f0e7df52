#pragma once
// The rich texts of search and filter chips: the names in the default
// colour, the operator or dash in the separator colour, and each value
// between double quotes in the value colour, the last two joined by " or ".

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"

#include "RIRavaRodidirov/Report/ReportQuery.h"

#include <optional>
#include "UIKit/Forward.h"

namespace plexora {

UIKit::NSAttributedString attributedDescription(const RIRavaRodidirov::Reports::Filter& filter,
                                                const UIKit::UIColor& valueColor,
                                                const std::optional<UIKit::UIColor>& defaultColor,
                                                const std::optional<UIKit::UIColor>& seperatorColor);

UIKit::NSAttributedString attributedDescription(
    const RIRavaRodidirov::SearchableColumn& column, const UIKit::UIColor& valueColor,
    const std::optional<UIKit::UIColor>& defaultColor, const std::optional<UIKit::UIColor>& seperatorColor,
    const std::optional<RIRavaRodidirov::SearchableColumn>& having);

}  // namespace plexora
