/*
 * Turns a search condition into readable text and a column type into a keyboard kind, without
 * keeping any state. For the text, the operator's raw value gives a label key, the key is
 * localised, and the values follow, joined by a separator that depends on how many values the
 * operator takes. The keyboard choice is independent of the operator and looks only at the
 * column's type and property.
 */
#include "Report/Search/SearchOperatorExtension.h"

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/Column.h"

#include <array>
#include <string_view>

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

// Label words by raw value 18 to 71; a word without a dot takes the
// "recordlisting.customsearch.label." prefix.
constexpr std::array<std::string_view, 54> kLabels{
    "is",
    "isnot",
    "lessthan",
    "greaterthan",
    "lessthanorequal",
    "greaterthanorequal",
    "startswith",
    "endswith",
    "contains",
    "notcontains",
    "like",
    "isempty",
    "isnotempty",
    "ui.label.yesterday",
    "ui.label.today",
    "tomorrow",
    "last7days",
    "last30days",
    "last60days",
    "last90days",
    "last120days",
    "next7days",
    "next30days",
    "next60days",
    "next90days",
    "next120days",
    "lastmonth",
    "thismonth",
    "nextmonth",
    "currentandpreviousmonth",
    "currentandnextmonth",
    "true",
    "false",
    "lastyear",
    "thisyear",
    "nextyear",
    "last2years",
    "next2years",
    "currentandpreviousyear",
    "currentandnextyear",
    "between",
    "thisweek",
    "lastweek",
    "nextweek",
    "currentandpreviousweek",
    "currentandnextweek",
    "lastNdays",
    "nextNdays",
    "lastNweeks",
    "nextNweeks",
    "lastNmonth",
    "nextNmonth",
    "lastNyears",
    "nextNyears",
};

// "like" becomes "recordlisting.customsearch.label.like", while "ui.label.today" has a dot, counts
// as a complete key and comes back unchanged.
std::string prefixed(std::string_view word) {
    if (word.find('.') != std::string_view::npos) return std::string(word);
    return "recordlisting.customsearch.label." + std::string(word);
}

bool isDateOrTime(RR::ColumnType type) {
    return RR::isDateField(type) || RR::isTimeField(type);
}

}  // namespace

// The operators named in the switch are settled before the table is consulted, so their case
// decides even if their raw value also falls within the table's range.
std::string operatorLabelKey(RR::SearchOperator op, RR::ColumnType type) {
    namespace O = RR::Operators;
    const int raw = RR::rawValue(op);
    switch (raw) {
        case O::noOperator:
            return "";
        case O::likeAlternative:
            return prefixed("like");
        case O::inList:
            return "form.rule.label.in";
        case O::startsWithAlternative:
            return prefixed("startswith");
        case O::lessThan:
            // The only two labels that depend on the column: on a date or time column the
            // comparison reads as before or after.
            return prefixed(isDateOrTime(type) ? "before" : "lessthan");
        case O::greaterThan:
            return prefixed(isDateOrTime(type) ? "after" : "greaterthan");
        default:
            // The bounds belong to kLabels and must change with it: raw 18 is index 0, "is", and
            // raw 71 is index 53, the last entry. Any other raw value without a case above gives
            // the empty key.
            if (raw >= 18 && raw <= 71) return prefixed(kLabels[static_cast<std::size_t>(raw - 18)]);
            return "";
    }
}

std::string valueForDisplay(RR::SearchOperator op, RR::ColumnType type) {
    const auto key = operatorLabelKey(op, type);
    // An empty key means there is no label, so it is answered here and not passed to the
    // translator.
    return key.empty() ? std::string() : KQLocalizedString(key);
}

namespace {

// Gives only what stands directly after a value; valueText adds the space that follows. The access
// type matters because it helps decide how many values the operator needs.
std::string separator(const RR::SearchCondition& condition, RR::ColumnAccessType accessType) {
    switch (RR::valueNeeded(condition.operator_, accessType)) {
        case RR::InputValueNeeded::range:
            return " " + KQLocalizedString("form.rule.label.and");
        case RR::InputValueNeeded::multiple:
            return ",";
        default:
            return "";
    }
}

}  // namespace

// Where the localised word is "and", a range of 1 and 5 reads "1 and 5". Several values a and b
// read "a, b", and with the empty separator they are parted by a single space. No values give an
// empty text.
std::string valueText(const RR::SearchCondition& condition, RR::ColumnAccessType accessType) {
    std::string out;
    const auto between = separator(condition, accessType);
    for (std::size_t i = 0; i < condition.values.size(); ++i) {
        if (i > 0) out += between + " ";
        out += condition.values[i].string;
    }
    return out;
}

std::string conditionText(const RR::SearchCondition& condition, RR::ColumnType type,
                          RR::ColumnAccessType accessType) {
    auto out = valueForDisplay(condition.operator_, type);
    // Returns early so that a label without values gets no trailing space.
    if (condition.values.empty()) return out;
    return out + " " + valueText(condition, accessType);
}

// The tests run in order and the first match wins; a type that matches none of them is typed as
// plain text.
SearchKeyboardType genericKeyboardType(RR::ColumnType type, const RR::ColumnProperty& property) {
    const int code = RR::rawValue(type);
    if (code == RR::ColumnTypes::dateTime) return SearchKeyboardType::dateTime();
    // The clock settings are read only when the property is of the time kind. A time column with
    // another kind of property goes on to the tests below.
    if (code == RR::ColumnTypes::time && property.kind == RR::ColumnProperty::timeKind) {
        FormatDetails format;
        format.dateFormat = "";
        format.timeZoneString = property.timeZone;
        format.is24HourFormat = property.is24Hour;
        format.showSeconds = property.showSeconds;
        // Fixed to English, whatever language the labels are shown in.
        format.locale = "en";
        return SearchKeyboardType::time(std::move(format));
    }
    if (code == RR::ColumnTypes::date) return SearchKeyboardType::date();
    if (RR::isNumberField(type)) return SearchKeyboardType::number();
    if (code == RR::ColumnTypes::email) return SearchKeyboardType::email();
    if (code == RR::ColumnTypes::url) return SearchKeyboardType::url();
    return SearchKeyboardType::text();
}

}  // namespace plexora
