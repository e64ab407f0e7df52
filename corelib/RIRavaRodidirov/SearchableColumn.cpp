#include "RIRavaRodidirov/SearchableColumn.h"

namespace RIRavaRodidirov {

std::optional<ColumnType> columnTypeFromRaw(std::int64_t raw) {
    if (raw < 0 || raw > 31) return std::nullopt;
    return static_cast<ColumnType>(raw);
}

std::optional<SearchOperator> searchOperatorFromRaw(std::int64_t raw) {
    if ((raw >= 18 && raw <= 71) || (raw <= 0 && raw >= -3)) return static_cast<SearchOperator>(raw);
    return std::nullopt;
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
      property(property_),
      searchCondition(std::move(searchCondition_)),
      overrideDefaultOperator(overrideDefaultOperator_),
      accessType(accessType_) {}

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
