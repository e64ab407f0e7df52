/*
 * Converts positions into index paths for the form's table or for a column's own table, and groups
 * them for reloading. Grouping runs in two levels: positions are gathered by section, then each
 * section's share is split by column, keeping the input order inside a group.
 */
#include "Form/LiveForm/ViewModel/FormViewModelPointers.h"

namespace plexora {

int ViewModelPosition::sectionIndex() const {
    return std::visit([](const auto& v) { return v.section; }, value);
}

std::vector<Foundation::IndexPath> indexPaths(const std::vector<ViewModelColumnPosition>& positions) {
    std::vector<Foundation::IndexPath> out;
    // A field 5 in section 2 becomes row 5, section 2.
    for (const auto& p : positions)
        if (auto field = p.pointer.asField()) out.push_back(Foundation::IndexPath::forRow(field->no, field->section));
    return out;
}

std::vector<Foundation::IndexPath> columnIndexPaths(const std::vector<ViewModelColumnPosition>& positions) {
    std::vector<Foundation::IndexPath> out;
    // Nothing is filtered here: a header's row of -1 is passed on as it is.
    for (const auto& p : positions) out.push_back(Foundation::IndexPath::forRow(p.columnIndexPath.row, 0));
    return out;
}

std::vector<ViewModelColumnPositionGroup> columnGroups(const std::vector<ViewModelColumnPosition>& positions) {
    std::vector<int> columns;
    for (const auto& p : positions) columns.push_back(p.columnIndexPath.column);
    std::vector<ViewModelColumnPositionGroup> out;
    // Columns 1, 0, 1 give two groups: column 1 with the first and third positions, then column 0
    // with the second.
    for (int column : removingDuplicates(columns)) {
        ViewModelColumnPositionGroup group{column, {}};
        for (const auto& p : positions)
            if (p.columnIndexPath.column == column) group.positions.push_back(p);
        out.push_back(std::move(group));
    }
    return out;
}

std::vector<ViewModelPositionGroup> groups(const std::vector<ViewModelColumnPosition>& positions) {
    std::vector<int> sections;
    for (const auto& p : positions) sections.push_back(p.pointer.sectionIndex());
    std::vector<ViewModelPositionGroup> out;
    for (int section : removingDuplicates(sections)) {
        std::vector<ViewModelColumnPosition> inSection;
        for (const auto& p : positions)
            if (p.pointer.sectionIndex() == section) inSection.push_back(p);
        // Only this section's positions are passed on, so equal column numbers in different
        // sections stay in separate groups.
        out.push_back(ViewModelPositionGroup{section, columnGroups(inSection)});
    }
    return out;
}

}  // namespace plexora
