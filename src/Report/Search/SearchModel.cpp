#include "Report/Search/SearchModel.h"

#include <array>
#include <cstddef>
#include <utility>

namespace plexora {

namespace {

// Codes by operator place, from `is` to `isnotempty`. The server swaps the
// codes of less-than and greater-than (3 and 2), and of their "or equal"
// forms (5 and 4); they are its own codes, kept as they are. -1: no code.
constexpr std::array<int, 13> kOperatorCodes{0, 1, 3, 2, 5, 4, 10, 11, 8, 9, -1, 6, 7};

}  // namespace

std::optional<int> integrationOperatorCode(RIRavaRodidirov::SearchOperator op) {
    const int at = RIRavaRodidirov::place(op);
    if (at < 0 || static_cast<std::size_t>(at) >= kOperatorCodes.size()) return std::nullopt;
    const int code = kOperatorCodes[static_cast<std::size_t>(at)];
    if (code < 0) return std::nullopt;
    return code;
}

SearchModel::SearchModel(std::optional<RIRavaRodidirov::Column> superColumn_,
                         std::vector<RIRavaRodidirov::Column> columns_,
                         std::optional<std::vector<RIRavaRodidirov::SearchableColumn>> searchedColumns_,
                         std::shared_ptr<const RIRavaRodidirov::ReportDefinition> report_,
                         std::optional<OperatorDictionary> operatorDictionary_)
    : superColumn(std::move(superColumn_)),
      columns(std::move(columns_)),
      searchedColumns(searchedColumns_ ? std::move(*searchedColumns_)
                                       : std::vector<RIRavaRodidirov::SearchableColumn>{}),
      report(std::move(report_)),
      operatorDictionary(std::move(operatorDictionary_)) {}

std::vector<RIRavaRodidirov::IntegrationSearchCriteria> SearchModel::searchCriteria() const {
    std::vector<RIRavaRodidirov::IntegrationSearchCriteria> out;
    for (const auto& column : searchedColumns) {
        const RIRavaRodidirov::SearchCondition* condition =
            column.searchCondition ? &*column.searchCondition : nullptr;
        const bool hasValue = condition && !condition->values.empty();
        if (!hasValue && !column.criteriaText) continue;
        RIRavaRodidirov::IntegrationSearchCriteria criterion{
            column.linkName, hasValue ? condition->values.front().string : ""};
        if (column.criteriaText) {
            criterion.operatorCode = condition ? integrationOperatorCode(condition->operator_) : std::nullopt;
            criterion.criteriaText = column.criteriaText;
        }
        out.push_back(std::move(criterion));
    }
    return out;
}

SearchModuleDelegate::~SearchModuleDelegate() = default;

}  // namespace plexora
