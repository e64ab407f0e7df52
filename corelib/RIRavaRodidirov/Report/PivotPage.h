#pragma once
// A pivot table or chart as the local backend renders it. Its document
// (pivots/<linkName>.json beside the application's reports) names the
// report whose records it sums up ("report"), the column whose values are
// its rows ("rows"), optionally the column whose values split each row
// ("columns") and the number column it adds up ("value"; without one the
// records are counted), and a "title". The page is plain HTML, no script.

#include "RIRavaRodidirov/Services.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RIRavaRodidirov::Reports {

struct ReportDefinition;

struct PivotDefinition {
    std::string title;
    std::string report;
    std::string rowColumn;
    std::optional<std::string> splitColumn;
    std::optional<std::string> valueColumn;

    // Throws jsonreading::Fault naming the member at fault.
    static PivotDefinition decode(const nlohmann::json& document);
    // A message naming the first column the report lacks; none when every
    // column it names is the report's.
    std::optional<std::string> mismatch(const ReportDefinition& report) const;
};

// One record's values by column link name.
using PivotRecord = std::vector<std::pair<std::string, std::string>>;

// The whole page: a table (rows × split values, with totals) or a bar
// chart (a bar per row, stacked by split value). Values that are not
// numbers add nothing to a sum; rows are in the order of their text.
std::string renderPivotPage(const PivotDefinition& pivot, const ReportDefinition& report,
                            const std::vector<PivotRecord>& records, bool chart);

}  // namespace RIRavaRodidirov::Reports
