#include "RIRavaRodidirov/SearchableColumn.h"

#include <algorithm>

namespace RIRavaRodidirov {

std::optional<ColumnType> columnTypeFromRaw(std::int64_t raw) {
    if (raw < 0 || raw > 31) return std::nullopt;
    return static_cast<ColumnType>(raw);
}

bool isDecisionField(ColumnType type) {
    return rawValue(type) == ColumnTypes::decision;
}

bool isDateField(ColumnType type) {
    return rawValue(type) == ColumnTypes::date || rawValue(type) == ColumnTypes::dateTime;
}

bool isTimeField(ColumnType type) {
    return rawValue(type) == ColumnTypes::time;
}

ColumnProperty ColumnProperty::time(std::string timeZone, bool showSeconds, bool is24Hour) {
    ColumnProperty property;
    property.kind = timeKind;
    property.timeZone = std::move(timeZone);
    property.showSeconds = showSeconds;
    property.is24Hour = is24Hour;
    return property;
}

ColumnProperty ColumnProperty::coordinateOf(std::string which) {
    ColumnProperty property;
    property.kind = coordinateKind;
    property.coordinate = std::move(which);
    return property;
}

std::optional<SearchOperator> searchOperatorFromRaw(std::int64_t raw) {
    if ((raw >= 18 && raw <= 71) || (raw <= 0 && raw >= -3)) return static_cast<SearchOperator>(raw);
    return std::nullopt;
}

SearchOperator searchOperator(int raw) {
    return static_cast<SearchOperator>(searchOperatorFromRaw(raw) ? raw : Operators::noOperator);
}

InputValueNeeded valueNeeded(SearchOperator op, ColumnAccessType accessType) {
    namespace O = Operators;
    const int raw = rawValue(op);
    switch (raw) {
        case O::is:
        case O::isNot:
        case O::startsWith:
        case O::endsWith:
        case O::contains:
        case O::notContains:
            // A lookup's criteria carry one value per column.
            return accessType == ColumnAccessType::lookup ? InputValueNeeded::single
                                                          : InputValueNeeded::multiple;
        case O::lessThan:
        case O::greaterThan:
        case O::lessThanOrEqual:
        case O::greaterThanOrEqual:
        case O::like:
            return InputValueNeeded::single;
        case O::between:
            return InputValueNeeded::range;
        case O::likeAlternative:
        case O::inList:
        case O::startsWithAlternative:
            return InputValueNeeded::multiple;
        default:
            if (raw >= O::lastNDays && raw <= O::nextNYears) return InputValueNeeded::single;
            return InputValueNeeded::none;
    }
}

std::vector<SearchOperator> operatorList(ColumnType type, const ColumnProperty&) {
    namespace O = Operators;
    std::vector<int> raws;
    const int code = rawValue(type);
    if (code == ColumnTypes::decision) {
        raws = {O::isTrue, O::isFalse};
    } else if (isDateField(type)) {
        raws = {O::is,        O::isNot,     O::lessThan,  O::greaterThan, O::between,  O::yesterday,
                O::today,     O::tomorrow,  O::last7Days, O::next7Days,   O::thisWeek, O::lastWeek,
                O::nextWeek,  O::thisMonth, O::lastMonth, O::nextMonth,   O::thisYear, O::lastNDays,
                O::nextNDays, O::isEmpty,   O::isNotEmpty};
    } else if (code == ColumnTypes::time) {
        raws = {O::is, O::isNot, O::lessThan, O::greaterThan, O::between, O::isEmpty, O::isNotEmpty};
    } else if (code >= 5 && code <= 8) {
        raws = {O::is,          O::isNot,           O::lessThan,
                O::greaterThan, O::lessThanOrEqual, O::greaterThanOrEqual,
                O::between,     O::isEmpty,         O::isNotEmpty};
    } else {
        raws = {O::contains,   O::notContains, O::is,      O::isNot,
                O::startsWith, O::endsWith,    O::isEmpty, O::isNotEmpty};
    }
    std::vector<SearchOperator> out;
    out.reserve(raws.size());
    for (int raw : raws) out.push_back(searchOperator(raw));
    return out;
}

void SearchCondition::addValue(const std::string& text) {
    values.emplace_back(text, text);
}

void SearchCondition::modifyValue(const std::string& text, std::size_t index) {
    if (index < values.size()) values[index] = ConditionValue(text, text);
}

void SearchCondition::removeValue(std::size_t index) {
    if (index < values.size()) values.erase(values.begin() + static_cast<long>(index));
}

void SearchCondition::removeValuesFromIndex(std::size_t index) {
    if (index < values.size()) values.erase(values.begin() + static_cast<long>(index), values.end());
}

namespace {

std::string stripped(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool blank(const ConditionValue& value) {
    return stripped(value.string).empty();
}

}  // namespace

void SearchCondition::trim(ColumnAccessType accessType) {
    for (auto& value : values) value = ConditionValue(stripped(value.id), stripped(value.string));
    if (valueNeeded(operator_, accessType) == InputValueNeeded::multiple)
        std::erase_if(values, [](const ConditionValue& value) { return value.string.empty(); });
}

std::vector<std::string> SearchCondition::valueStrings() const {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (const auto& value : values) out.push_back(value.string);
    return out;
}

bool SearchCondition::fulfilled(ColumnAccessType accessType) const {
    if (rawValue(operator_) == Operators::noOperator) return false;
    switch (valueNeeded(operator_, accessType)) {
        case InputValueNeeded::none:
            return true;
        case InputValueNeeded::single:
            return !values.empty() && !blank(values.front());
        case InputValueNeeded::range:
            return values.size() >= 2 && !blank(values[0]) && !blank(values[1]);
        case InputValueNeeded::multiple:
            return std::any_of(values.begin(), values.end(),
                               [](const ConditionValue& v) { return !blank(v); });
    }
    return false;
}

SearchCondition defaultCondition(ColumnType type, const ColumnProperty& property,
                                 std::optional<SearchOperator> overrideDefaultOperator) {
    // A decision column starts with neither of its two values chosen.
    std::optional<SearchOperator> op = overrideDefaultOperator;
    if (!op && !isDecisionField(type)) {
        const auto list = operatorList(type, property);
        if (!list.empty()) op = list.front();
    }
    return SearchCondition(op.value_or(searchOperator(Operators::noOperator)), {},
                           SearchCondition::ValueType::initial);
}

SearchableColumn::SearchableColumn(std::string linkName_, std::string displayName_,
                                   std::vector<SearchableColumn> subColumns_, ColumnType type_,
                                   ColumnProperty property_, std::optional<SearchCondition> searchCondition_,
                                   std::optional<SearchOperator> overrideDefaultOperator_,
                                   ColumnAccessType accessType_)
    : linkName(std::move(linkName_)),
      displayName(std::move(displayName_)),
      subColumns(std::move(subColumns_)),
      type(type_),
      property(std::move(property_)),
      searchCondition(std::move(searchCondition_)),
      overrideDefaultOperator(overrideDefaultOperator_),
      accessType(accessType_) {
    if (!searchCondition) searchCondition = defaultCondition(searchType(), property, overrideDefaultOperator);
}

ColumnType SearchableColumn::searchType() const {
    if (property.kind == ColumnProperty::carriesTypeKind && property.carriedType)
        return *property.carriedType;
    return type;
}

SearchCondition SearchableColumn::condition() const {
    return searchCondition ? *searchCondition
                           : defaultCondition(searchType(), property, overrideDefaultOperator);
}

SearchableColumn SearchableColumn::empty() {
    return SearchableColumn("", "", {}, static_cast<ColumnType>(ColumnTypes::text), ColumnProperty{},
                            std::nullopt, std::nullopt, ColumnAccessType::report);
}

bool SearchableColumn::operator==(const SearchableColumn& other) const {
    return linkName == other.linkName && displayName == other.displayName && type == other.type &&
           property == other.property && accessType == other.accessType;
}

namespace {

bool sameCondition(const std::optional<SearchCondition>& lhs, const std::optional<SearchCondition>& rhs) {
    if (!lhs || !rhs) return !lhs && !rhs;
    return lhs->operator_ == rhs->operator_ && lhs->values == rhs->values;
}

}  // namespace

bool isSameSearch(const SearchableColumn& lhs, const SearchableColumn& rhs) {
    if (lhs.linkName != rhs.linkName || lhs.type != rhs.type ||
        !sameCondition(lhs.searchCondition, rhs.searchCondition)) {
        return false;
    }
    const auto& a = lhs.searchedSubColumns;
    const auto& b = rhs.searchedSubColumns;
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        if (!isSameSearch((*a)[i], (*b)[i])) return false;
    }
    return true;
}

}  // namespace RIRavaRodidirov
