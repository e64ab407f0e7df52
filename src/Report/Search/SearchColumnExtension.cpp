/*
 * Turns a searched column's condition into display text, styled text or bare query words. A
 * condition is read only after isShown has accepted its column or part, and the helpers rely on
 * that order. The results tell nullopt, meaning there is nothing to describe, from an empty
 * string, which a composite column gives when it has parts but none of them is shown.
 */
#include "Report/Search/SearchColumnExtension.h"

#include "Report/Search/SearchOperatorExtension.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using UIKit::NSAttributedString;
using UIKit::NSMutableAttributedString;
namespace Key = UIKit::NSAttributedStringKey;

// A true result guarantees that searchCondition is set, which the dereferences further down depend
// on. The null test has to stay first, because the other two tests read through the condition.
bool isShown(const RR::SearchableColumn& column, RR::ColumnAccessType accessType) {
    const auto& condition = column.searchCondition;
    return condition && condition->type == RR::SearchCondition::ValueType::applied &&
           condition->fulfilled(accessType);
}

namespace {

// Dereferences the condition without a test, so call it only after isShown has returned true for
// the same column.
std::string ownConditionText(const RR::SearchableColumn& column) {
    return conditionText(*column.searchCondition, column.searchType(), column.accessType);
}

// The non-empty values joined by single spaces.
std::string valueWords(const RR::SearchCondition& condition) {
    std::string out;
    for (const auto& value : condition.values) {
        // Skipping before the separator is added keeps the spacing single: "Paris", "" and "Rome"
        // give "Paris Rome".
        if (value.string.empty()) continue;
        if (!out.empty()) out += " ";
        out += value.string;
    }
    return out;
}

}  // namespace

std::optional<std::string> valueForDisplay(const RR::SearchableColumn& column) {
    if (!isShown(column, column.accessType)) return std::nullopt;
    return ownConditionText(column);
}

std::optional<std::string> valueForIpad(const RR::SearchableColumn& column) {
    if (!isShown(column, column.accessType)) return std::nullopt;
    return valueText(*column.searchCondition, column.accessType);
}

std::optional<std::string> operatorString(const RR::SearchableColumn& column) {
    if (!isShown(column, column.accessType)) return std::nullopt;
    // Picks the overload that takes an operator and a search type, not the column version above.
    return valueForDisplay(column.searchCondition->operator_, column.searchType());
}

std::optional<std::string> valueForDisplayForSuperColumn(const RR::SearchableColumn& parent) {
    if (!parent.searchedSubColumns || parent.searchedSubColumns->empty()) return std::nullopt;
    std::string out;
    for (const auto& part : *parent.searchedSubColumns) {
        if (!isShown(part, part.accessType)) continue;
        // Testing the text rather than the position means that a hidden first part leaves no
        // leading " & ".
        if (!out.empty()) out += " & ";
        out += parent.displayName + "." + part.displayName + " " + ownConditionText(part);
    }
    return out;
}

std::optional<NSAttributedString> attributedValueForDisplay(const RR::SearchableColumn& column,
                                                            const UIKit::UIColor& nameColor,
                                                            const UIKit::UIFont& font,
                                                            const UIKit::UIColor& textColor) {
    // Only a missing list gives nullopt; a list that is empty or wholly hidden gives an empty
    // attributed string.
    if (!column.searchedSubColumns) return std::nullopt;
    NSMutableAttributedString out;
    const auto& parts = *column.searchedSubColumns;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& part = parts[i];
        if (!isShown(part, part.accessType)) continue;
        if (i > 0 && !out.empty()) out.append(NSAttributedString("\n"));
        out.append(NSAttributedString(part.displayName, {{std::string(Key::foregroundColor), nameColor}}));
        out.append(NSAttributedString(" "));
        out.append(
            NSAttributedString(ownConditionText(part), {{std::string(Key::foregroundColor), textColor}}));
    }
    // The pieces carry colour at most, so the font is laid over the finished text in one go,
    // spaces and line breaks included.
    if (!out.empty()) out.addAttribute(Key::font, font, out.fullRange());
    return NSAttributedString(out);
}

std::optional<std::string> lumoQuery(const RR::SearchableColumn& column) {
    if (!column.searchedSubColumns) {
        if (!isShown(column, column.accessType)) return std::nullopt;
        return valueWords(*column.searchCondition);
    }
    std::string out;
    const auto& parts = *column.searchedSubColumns;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!isShown(parts[i], column.accessType)) continue;
        const auto words = valueWords(*parts[i].searchCondition);
        // A shown condition may still hold no non-empty value; leaving it out here avoids a
        // doubled space.
        if (words.empty()) continue;
        if (i > 0 && !out.empty()) out += " ";
        out += words;
    }
    return out;
}

}  // namespace plexora
