#pragma once
// One criterion of a search over a lookup's target records: the column's
// label name and the value searched for, with the operator and the second
// text some conditions carry. A search is a list of them, in order; an empty
// list is plain paging.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RIRavaRodidirov {

struct IntegrationSearchCriteria {
    IntegrationSearchCriteria(std::string labelName, std::string searchValue)
        : labelName(std::move(labelName)), searchValue(std::move(searchValue)) {}
    std::string labelName;
    std::string searchValue;
    std::optional<std::string> operatorCode;
    std::optional<std::string> text;
    bool operator==(const IntegrationSearchCriteria&) const = default;
};

using IntegrationSearchCriteriaList = std::vector<IntegrationSearchCriteria>;

}  // namespace RIRavaRodidirov
