#pragma once
// The report's filters and columns as the footer's selection screens edit
// them. A filter model holds the report's filters (one group each, a row per
// value) and the chosen values in the order they were chosen, and gives them
// back as the query's selected filters; a column model holds the report's
// columns and which of them are shown.

#include "Form/SelectionList/SelectionModel.h"
#include "Report/ReportFooter/TitledSelectionElement.h"

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct FilterSelectionValue final : TitledSelectionElement {
    FilterSelectionValue(std::string filterID, std::string title, std::optional<std::string> subTitle,
                         bool selected)
        : TitledSelectionElement(std::move(title), std::move(subTitle), selected),
          filterID(std::move(filterID)) {}
    bool operator==(const FilterSelectionValue& other) const {
        return filterID == other.filterID && sameRow(other);
    }

    std::string filterID;
};

class FilterSelectionModel final : public BasicSelectionModel<FilterSelectionModel, FilterSelectionValue> {
public:
    using FilterValue = FilterSelectionValue;

    // The groups of the filters, the applied values of `selectedFilters`
    // marked (a filter or value the list does not hold is passed over).
    FilterSelectionModel(std::vector<RIRavaRodidirov::Reports::Filter> filters,
                         const std::optional<std::vector<RIRavaRodidirov::Reports::Filter>>& selectedFilters,
                         std::shared_ptr<const RIRavaRodidirov::ListReport> report);

    // One filter per link name in the order of first choice, each with its
    // values in the order chosen; none when nothing is chosen.
    std::optional<std::vector<RIRavaRodidirov::Reports::Filter>> selectedFilters() const;
    // The same groups, element by element (titles aside).
    bool isEqual(const SelectionModel& other) const override;

    std::vector<RIRavaRodidirov::Reports::Filter> filters;
    // The report whose filter options give rebuilt filters their lookup flag.
    std::shared_ptr<const RIRavaRodidirov::ListReport> report;
};

struct ColumnSelectionElement final : TitledSelectionElement {
    ColumnSelectionElement(std::string linkName, std::string title)
        : TitledSelectionElement(std::move(title)), linkName(std::move(linkName)) {}
    bool operator==(const ColumnSelectionElement& other) const {
        return linkName == other.linkName && sameRow(other);
    }

    std::string linkName;
};

class ColumnSelectionModel final : public BasicSelectionModel<ColumnSelectionModel, ColumnSelectionElement> {
public:
    using Column = ColumnSelectionElement;

    // One untitled group of the columns; the visible ones selected.
    explicit ColumnSelectionModel(std::vector<RIRavaRodidirov::Column> columns);
    bool isEqual(const SelectionModel& other) const override;

    std::vector<RIRavaRodidirov::Column> columns;
};

// "With" and the filter's values: "With High, Low".
std::string valueForDisplay(const RIRavaRodidirov::Reports::Filter& filter);

// The report a footer model refers to: meta, base report, query and
// component, without its records.
std::shared_ptr<const RIRavaRodidirov::ListReport> queryReport(const RIRavaRodidirov::ListReport& report);

}  // namespace plexora
