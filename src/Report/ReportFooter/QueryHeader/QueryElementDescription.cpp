/*
 * Both overloads build their text the same way: chipTextStyles turns the colours into three
 * attribute sets, the name and a separator are appended, and appendChipValues adds the values.
 * They differ when there are no values: a filter still ends in its dash, while a search ends right
 * after its operator.
 */
#include "Report/ReportFooter/QueryHeader/QueryElementDescription.h"

#include "Report/Search/SearchOperatorExtension.h"
#include "SectionList/Utils/FontManager.h"

#include "Foundation/StringUtils.h"

#include <string>
#include <vector>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {

struct ChipTextStyles {
    Attributes name;
    Attributes separator;
    Attributes value;
};

// Only the value colour is required; a missing default colour becomes black and a missing
// separator colour gray. The separator is also set one point smaller than the name and the values.
ChipTextStyles chipTextStyles(const UIColor& valueColor, const std::optional<UIColor>& defaultColor,
                              const std::optional<UIColor>& seperatorColor) {
    auto& fonts = FontManager::shared();
    return {
        {{std::string(NSAttributedStringKey::font), fonts.customFont(15, UIFontWeight::regular)},
         {std::string(NSAttributedStringKey::foregroundColor), defaultColor.value_or(UIColor::black())}},
        {{std::string(NSAttributedStringKey::font), fonts.customFont(14, UIFontWeight::regular)},
         {std::string(NSAttributedStringKey::foregroundColor), seperatorColor.value_or(UIColor::gray())}},
        {{std::string(NSAttributedStringKey::font), fonts.customFont(15, UIFontWeight::regular)},
         {std::string(NSAttributedStringKey::foregroundColor), valueColor}},
    };
}

void appendChipValues(NSMutableAttributedString& text, const std::vector<std::string>& values,
                      const ChipTextStyles& styles) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string opening = "\"";
        // One value gives "a", two give "a" or "b", three give "a", "b" or "c". An empty list
        // never enters the loop and appends nothing.
        if (i > 0) opening = (values.size() >= 2 && i + 1 == values.size()) ? " or \"" : ", \"";
        // The quotes and the joining words take the name's style, so that the value colour marks
        // the value alone.
        text.append(NSAttributedString(opening, styles.name));
        text.append(NSAttributedString(values[i], styles.value));
        text.append(NSAttributedString("\"", styles.name));
    }
}

}  // namespace

NSAttributedString attributedDescription(const RR::Reports::Filter& filter, const UIColor& valueColor,
                                         const std::optional<UIColor>& defaultColor,
                                         const std::optional<UIColor>& seperatorColor) {
    const auto styles = chipTextStyles(valueColor, defaultColor, seperatorColor);
    NSMutableAttributedString text(filter.displayName, styles.name);
    text.append(NSAttributedString(" - ", styles.separator));
    std::vector<std::string> values;
    for (const auto& value : filter.values) values.push_back(value.display);
    appendChipValues(text, values, styles);
    return text;
}

NSAttributedString attributedDescription(const RR::SearchableColumn& column, const UIColor& valueColor,
                                         const std::optional<UIColor>& defaultColor,
                                         const std::optional<UIColor>& seperatorColor,
                                         const std::optional<RR::SearchableColumn>& having) {
    const auto styles = chipTextStyles(valueColor, defaultColor, seperatorColor);
    // With a having column the two names are joined by a dot: Orders and Total read Orders.Total.
    // Without one the text starts empty and the column's name comes first.
    NSMutableAttributedString text(having ? having->displayName + "." : "", styles.name);
    text.append(NSAttributedString(column.displayName, styles.name));
    const auto condition = column.condition();
    text.append(NSAttributedString(
        " " + Foundation::Strings::lowercased(valueForDisplay(condition.operator_, column.type)),
        styles.separator));
    const auto values = condition.valueStrings();
    // The space belongs to the values, so an operator that takes none leaves no trailing blank.
    if (!values.empty()) {
        text.append(NSAttributedString(" ", styles.separator));
        appendChipValues(text, values, styles);
    }
    return text;
}

}  // namespace plexora
