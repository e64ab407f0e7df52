#pragma once
// What a searched column shows: its condition text, its values alone, its
// operator, the summaries of a composite column's searched parts (one line
// with " & ", or one styled line per part) and the words handed to the
// assistant search. A condition shows only when it is applied and complete.

#include "RIRavaRodidirov/SearchableColumn.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <optional>
#include <string>

namespace plexora {

// Applied and fulfilled for the access type.
bool isShown(const RIRavaRodidirov::SearchableColumn& column, RIRavaRodidirov::ColumnAccessType accessType);

std::optional<std::string> valueForDisplay(const RIRavaRodidirov::SearchableColumn& column);
std::optional<std::string> valueForIpad(const RIRavaRodidirov::SearchableColumn& column);
std::optional<std::string> operatorString(const RIRavaRodidirov::SearchableColumn& column);
// "Address.City contains Paris & Address.Country is France"; none without parts.
std::optional<std::string> valueForDisplayForSuperColumn(const RIRavaRodidirov::SearchableColumn& parent);
// One line per shown part: its name in `nameColor`, its condition in `textColor`.
std::optional<UIKit::NSAttributedString> attributedValueForDisplay(
    const RIRavaRodidirov::SearchableColumn& column, const UIKit::UIColor& nameColor,
    const UIKit::UIFont& font, const UIKit::UIColor& textColor);
std::optional<std::string> lumoQuery(const RIRavaRodidirov::SearchableColumn& column);

}  // namespace plexora
