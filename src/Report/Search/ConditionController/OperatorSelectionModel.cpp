/*
 * Builds a selection list from the operators a column offers and reads the chosen one back. The
 * constructor makes the rows of one group and then marks the current operator. Marks are kept as
 * paths in the selected list, which chosenOperator follows back to a row and its operator.
 */
#include "Report/Search/ConditionController/OperatorSelectionModel.h"

#include "Report/ReportFooter/SameSelectionElements.h"
#include "Report/Search/SearchOperatorExtension.h"

#include "Base/Fatal.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

OperatorSelectionElement::OperatorSelectionElement(RR::SearchOperator op, std::string title)
    : operator_(op), rowTitle(std::move(title)) {}

OperatorSelectionElement::~OperatorSelectionElement() = default;

// The mark counts too, so the same operator marked and unmarked compares unequal.
bool OperatorSelectionElement::operator==(const OperatorSelectionElement& other) const {
    return operator_ == other.operator_ && rowTitle == other.rowTitle && isSelected == other.isSelected;
}

OperatorSelectionModel::OperatorSelectionModel(
    RR::ColumnType type, const RR::ColumnProperty& property,
    const std::optional<std::vector<RR::SearchOperator>>& overrideOperatorList, RR::SearchOperator current) {
    const auto operators = overrideOperatorList ? *overrideOperatorList : RR::operatorList(type, property);
    std::vector<Operator> rows;
    for (auto op : operators) rows.emplace_back(op, valueForDisplay(op, type));
    groups.emplace_back(std::nullopt, std::move(rows));
    // Must follow the filling of groups, which the search walks; an operator that is not on the
    // list leaves nothing marked.
    selectOperator(current);
}

void OperatorSelectionModel::selectOperator(RR::SearchOperator op) {
    for (std::size_t section = 0; section < groups.size(); ++section) {
        const auto& elements = groups[section].elements;
        for (std::size_t row = 0; row < elements.size(); ++row) {
            if (elements[row].operator_ == op)
                selectElement(Foundation::IndexPath::forRow(long(row), long(section)));
        }
    }
}

std::optional<RR::SearchOperator> OperatorSelectionModel::chosenOperator() const {
    if (selected.empty()) return std::nullopt;
    const auto& path = selected.front();
    // The path's numbers index groups and rows directly; at() throws if the path lies outside
    // them.
    return groups.at(std::size_t(path.section)).elements.at(std::size_t(path.row)).operator_;
}

bool OperatorSelectionModel::isEqual(const SelectionModel& other) const {
    const auto* rhs = dynamic_cast<const OperatorSelectionModel*>(&other);
    if (!rhs) Base::fatal("rhs is not of type OperatorSelectionModel");
    return sameSelectionElements(*this, *rhs);
}

}  // namespace plexora
