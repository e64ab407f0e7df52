#pragma once
// What the group-by and sort-by screens edit: the columns that may be
// grouped or sorted, the chosen ones in order of precedence with their
// directions, and the rest. One type serves both; GroupSortModuleType tells
// the screens apart. SortOrderSelectionModel is the short list a column's
// direction is picked from.

#include "Form/SelectionList/SelectionModel.h"
#include "Report/ReportFooter/TitledSelectionElement.h"

#include "RIRavaRodidirov/Report/ReportQuery.h"
#include "RIRavaRodidirov/Services.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

enum class GroupSortModuleType : unsigned char { group, sort };

struct SortModel {
    // The offered columns: visible, sortable and never encrypted (a column
    // carrying the encryption flag at all is left out).
    SortModel(const std::vector<RIRavaRodidirov::Column>& columns,
              std::optional<std::vector<RIRavaRodidirov::Reports::SortableColumn>> sortedColumns);

    // The chosen column of the link name, else the offered one without a
    // direction; "LinkName Mismatch" for neither.
    RIRavaRodidirov::Result<RIRavaRodidirov::Reports::SortableColumn> sortableColumn(
        const std::string& linkName) const;
    // Chooses the column last, with the direction.
    void addOrder(RIRavaRodidirov::Reports::SortOrderType order,
                  const RIRavaRodidirov::Reports::SortableColumn& column);
    // Unchooses it; an offered column heads the unchosen list.
    void removeOrder(const RIRavaRodidirov::Reports::SortableColumn& column);
    void modifyOrder(const RIRavaRodidirov::Reports::SortableColumn& column,
                     RIRavaRodidirov::Reports::SortOrderType newOrder);

    std::vector<RIRavaRodidirov::Column> columns;
    std::vector<RIRavaRodidirov::Reports::SortableColumn> sortedColumns;
    std::vector<RIRavaRodidirov::Column> unsortedColumns;

    bool operator==(const SortModel&) const = default;
};

struct SortOrderElement final : TitledSelectionElement {
    SortOrderElement(RIRavaRodidirov::Reports::SortOrderType order, std::string title)
        : TitledSelectionElement(std::move(title)), order(order) {}
    bool operator==(const SortOrderElement& other) const { return order == other.order && sameRow(other); }

    RIRavaRodidirov::Reports::SortOrderType order;
};

class SortOrderSelectionModel final : public BasicSelectionModel<SortOrderSelectionModel, SortOrderElement> {
public:
    using Order = SortOrderElement;

    // Ascending, descending and none; the current direction selected.
    explicit SortOrderSelectionModel(RIRavaRodidirov::Reports::SortOrderType current);
    // The one group of the three directions.
    static std::vector<Group> orderGroup();
    void selectOrder(RIRavaRodidirov::Reports::SortOrderType order);
    // Only against another direction list; anything else is a programmer error.
    bool isEqual(const SelectionModel& other) const override;
};

}  // namespace plexora
