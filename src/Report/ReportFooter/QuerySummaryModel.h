#pragma once
// The criteria a report's query applies, as the query summary lists them,
// and who is told when the user clears them all.

#include "RIRavaRodidirov/Report/ReportQuery.h"

#include <optional>
#include <vector>

namespace plexora {

struct QuerySummaryModel {
    std::optional<std::vector<RIRavaRodidirov::SearchableColumn>> searchedColumns;
    std::optional<std::vector<RIRavaRodidirov::Reports::Filter>> selectedFilters;
    std::optional<std::vector<RIRavaRodidirov::Reports::SortableColumn>> sortedColumns;
    std::optional<std::vector<RIRavaRodidirov::Reports::SortableColumn>> groupedColumns;
};

class QuerySummaryModuleDelegate {
public:
    virtual ~QuerySummaryModuleDelegate();
    virtual void didClear(const QuerySummaryModel& model) = 0;
};

}  // namespace plexora
