#include "Form/LiveForm/DataSource/FormDataSource.h"

#include <algorithm>
#include <unordered_set>

#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "RIRavaRodidirov/Form/Form.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

using Paths = std::vector<rr::FieldAccessPath>;
using Types = std::vector<rr::FieldTaskType>;

const Types& deleteTypes() {
    static const Types types{{8}};
    return types;
}
const Types& insertTypes() {
    static const Types types{{9}};
    return types;
}
const Types& reloadTypes() {
    static const Types types{{10}, {13}, {12}, {18}, {17}, {19}, {20}, {7}, {26},
                             {11}, {21}, {27}, {22}, {2},  {1},  {4},  {3}};
    return types;
}
const Types& footerTypes() {
    static const Types types{{8}, {9}, {13}, {12}};
    return types;
}

// Hiding or showing a field inside a row moves no table row.
Paths withoutRowPaths(Paths paths) {
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const rr::FieldAccessPath& p) { return p.isRowPath(); }),
                paths.end());
    return paths;
}

std::unordered_set<int> sectionsOf(const std::vector<ViewModelOperation>& operations) {
    std::unordered_set<int> out;
    for (const auto& op : operations)
        if (!op.pointer.asField()) out.insert(op.pointer.sectionIndex());
    return out;
}

// A section that goes away or comes in takes its rows with it.
void dropRowsOfSections(std::vector<ViewModelOperation>& operations, const std::unordered_set<int>& sections) {
    if (sections.empty()) return;
    operations.erase(std::remove_if(operations.begin(), operations.end(),
                                    [&](const ViewModelOperation& op) {
                                        return op.pointer.asField() && sections.count(op.pointer.sectionIndex());
                                    }),
                     operations.end());
}

}  // namespace

// Each path found through the section it was last found in: a change set
// pays for its fields, not for every section before them.
std::vector<ViewModelOperation> FormDataSource::shownOperations(const Paths& paths,
                                                                TableAction action) const {
    std::vector<ViewModelOperation> out;
    for (const auto& path : paths)
        if (auto found = shownPosition(path)) out.push_back({found->pointer, *found, action});
    return out;
}

FormDataSource::TableOperations FormDataSource::operationsAfterRefurbishing(const rr::WorkFlowChangeSet& changes) {
    rr::WorkFlowChangeSet plain = changes.removingCompositeReloadSets();
    Paths deleted = withoutRowPaths(plain.fieldAccessPaths(deleteTypes()));
    Paths inserted = withoutRowPaths(plain.fieldAccessPaths(insertTypes()));
    Paths reloaded = plain.fieldAccessPaths(reloadTypes());
    auto composite = changes.compositeReloadSets();
    reloaded.insert(reloaded.end(), composite.first.begin(), composite.first.end());

    Paths movedRows = parents(deleted);
    Paths insertedParents = parents(inserted);
    movedRows.insert(movedRows.end(), insertedParents.begin(), insertedParents.end());
    Paths reloadParents = removingOccurances(parents(reloaded), movedRows);

    auto reloads = shownOperations(reloadParents, TableAction::reload);
    auto deletes = shownOperations(deleted, TableAction::delete_);
    dropRowsOfSections(reloads, sectionsOf(deletes));

    TableOperations result;
    result.operations = deletes;
    // Only the sections the change set reached are filtered again, so a small
    // change set costs little however long the form is.
    m_displayed.refresh(m_baseViewModel, m_filteredViewModelLibrary);
    auto inserts = shownOperations(inserted, TableAction::insert);
    result.operations.insert(result.operations.end(), inserts.begin(), inserts.end());
    dropRowsOfSections(reloads, sectionsOf(inserts));
    result.operations.insert(result.operations.end(), reloads.begin(), reloads.end());
    result.fieldAccessPathCollection = {std::move(reloadParents), std::move(deleted), std::move(inserted)};
    return result;
}

bool FormDataSource::shouldReloadFooterAfterRefurbishing(const rr::WorkFlowChangeSet& changes) const {
    const rr::Form& form = changes.alteredForm();
    for (const auto& path : changes.fieldAccessPaths(footerTypes())) {
        if (form.getField(path)) continue;
        if (path.kind() != rr::FieldAccessPath::Kind::field) continue;
        auto named = [&](const rr::Button& b) { return b.linkName == path.fieldLinkName(); };
        if (std::any_of(form.buttons.begin(), form.buttons.end(), named)) return true;
    }
    return false;
}

}  // namespace plexora
