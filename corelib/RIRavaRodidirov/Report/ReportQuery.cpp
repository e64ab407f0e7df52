/*
 * Gives each sort order its fixed text and fills a sortable column by moving the strings and
 * sub-columns it is handed.
 */
#include "RIRavaRodidirov/Report/ReportQuery.h"

namespace RIRavaRodidirov::Reports {

const char* rawValue(SortOrderType type) {
    switch (type) {
        case SortOrderType::ascending:
            return "true";
        case SortOrderType::descending:
            return "false";
        case SortOrderType::none:
            return "";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer; it
    // reads like none.
    return "";
}

SortableColumn::SortableColumn(std::string linkName_, std::string displayName_, ColumnType type_,
                               std::vector<SortableColumn> subColumns_, ColumnProperty property_,
                               SortOrderType sortType_)
    : linkName(std::move(linkName_)),
      displayName(std::move(displayName_)),
      type(type_),
      subColumns(std::move(subColumns_)),
      property(property_),
      sortType(sortType_) {}

}  // namespace RIRavaRodidirov::Reports
