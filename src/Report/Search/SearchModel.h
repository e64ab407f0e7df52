#pragma once
// The state of a search by conditions on a report's columns: the columns
// that can be searched, those that carry a condition, those still free,
// and which operators each column offers. The same value serves a nested
// search over the parts of one composite column (then superColumn is that
// column and there is no report). A lookup picker searches its display
// fields with it and sends its criteria to the server or the device's copy.

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/Report/Column.h"

#include "Base/Expected.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class SearchModel {
public:
    using OperatorDictionary = std::unordered_map<std::string, std::vector<RIRavaRodidirov::SearchOperator>>;

    SearchModel(std::optional<RIRavaRodidirov::SearchableColumn> superColumn,
                std::vector<RIRavaRodidirov::Column> columns,
                std::optional<std::vector<RIRavaRodidirov::SearchableColumn>> searchedColumns,
                std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> report,
                std::optional<OperatorDictionary> operatorDictionary);
    // The search of a report's screen: every column but the media ones,
    // with the conditions in force.
    static SearchModel ofReport(const std::optional<RIRavaRodidirov::Reports::ChildReport>& report,
                                const RIRavaRodidirov::Component& component);

    std::optional<RIRavaRodidirov::SearchableColumn> superColumn;
    std::vector<RIRavaRodidirov::Column> columns;
    // The columns that carry a condition, in the order they were searched.
    std::vector<RIRavaRodidirov::SearchableColumn> searchedColumns;
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> report;
    std::optional<OperatorDictionary> operatorDictionary;
    // The columns without a searched entry.
    std::vector<RIRavaRodidirov::Column> unsearchedColumns;

    // The searched entry of that link name, else a fresh column for it with
    // the first operator of its list as default; "LinkName Mismatch" when
    // the report has no such column.
    Base::Expected<RIRavaRodidirov::SearchableColumn, std::string> searchableColumn(
        const std::string& linkName) const;
    // Appends the column with that condition when its report column is still
    // unsearched; nothing otherwise.
    void addCondition(const RIRavaRodidirov::SearchCondition& condition,
                      const RIRavaRodidirov::SearchableColumn& column);
    void modifyCondition(const RIRavaRodidirov::SearchableColumn& column,
                         const RIRavaRodidirov::SearchCondition& newCondition);
    // Always appends the composite column with those parts.
    void addSearchedSubColumns(const std::vector<RIRavaRodidirov::SearchableColumn>& subColumns,
                               const RIRavaRodidirov::SearchableColumn& column);
    void modifySearchedSubColumns(const RIRavaRodidirov::SearchableColumn& column,
                                  const std::vector<RIRavaRodidirov::SearchableColumn>& newSubColumns);
    // Moves the column back to the head of the unsearched ones.
    void removeCondition(const RIRavaRodidirov::SearchableColumn& column);

    // Columns and searched columns; nothing else counts.
    bool operator==(const SearchModel& other) const;

    // One criterion per searched column that gives one, in order; worked
    // out afresh on every call.
    std::vector<RIRavaRodidirov::IntegrationSearchCriteria> searchCriteria() const;
};

// The code the integration's server takes for an operator; none for `like`
// and for the operators past `isnotempty`.
std::optional<int> integrationOperatorCode(RIRavaRodidirov::SearchOperator op);

// Told when the user applies a search: the whole working model.
class SearchModuleDelegate {
public:
    virtual ~SearchModuleDelegate();
    virtual void didApply(const SearchModel& searchModel) = 0;
};

}  // namespace plexora
