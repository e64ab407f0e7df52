#pragma once
// The state of a search by conditions on a report's columns: the columns
// that can be searched, those that carry a condition, and which operators
// each column offers. A lookup picker searches its display fields with it
// and sends its criteria to the server or the device's copy.

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Report/Column.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace RIRavaRodidirov {
struct ReportDefinition;
}

namespace plexora {

class SearchModel {
public:
    using OperatorDictionary = std::unordered_map<std::string, std::vector<RIRavaRodidirov::SearchOperator>>;

    SearchModel(std::optional<RIRavaRodidirov::Column> superColumn,
                std::vector<RIRavaRodidirov::Column> columns,
                std::optional<std::vector<RIRavaRodidirov::SearchableColumn>> searchedColumns,
                std::shared_ptr<const RIRavaRodidirov::ReportDefinition> report,
                std::optional<OperatorDictionary> operatorDictionary);

    std::optional<RIRavaRodidirov::Column> superColumn;
    std::vector<RIRavaRodidirov::Column> columns;
    // The columns that carry a condition, in the order they were searched.
    std::vector<RIRavaRodidirov::SearchableColumn> searchedColumns;
    std::shared_ptr<const RIRavaRodidirov::ReportDefinition> report;
    std::optional<OperatorDictionary> operatorDictionary;

    // One criterion per searched column that gives one, in order; worked
    // out afresh on every call.
    std::vector<RIRavaRodidirov::IntegrationSearchCriteria> searchCriteria() const;
};

// The code the integration's server takes for an operator; none for `like`
// and for the operators past `isnotempty`.
std::optional<int> integrationOperatorCode(RIRavaRodidirov::SearchOperator op);

// Told when the user applies a search.
class SearchModuleDelegate {
public:
    virtual ~SearchModuleDelegate();
    virtual void didApply(const SearchModel& searchModel) = 0;
};

}  // namespace plexora
