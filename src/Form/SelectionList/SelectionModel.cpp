#include "Form/SelectionList/SelectionModel.h"

#include "Base/Fatal.h"

#include <algorithm>

namespace plexora {

SelectionElement::~SelectionElement() = default;
SelectionGroup::~SelectionGroup() = default;
SelectionModel::~SelectionModel() = default;

bool SelectionModel::contains(const Foundation::IndexPath& indexPath) const {
    return indexPath.section >= 0 && std::size_t(indexPath.section) < groupCount() && indexPath.row >= 0 &&
           std::size_t(indexPath.row) < group(std::size_t(indexPath.section)).elementCount();
}

void SelectionModel::selectElement(const Foundation::IndexPath& indexPath) {
    auto& chosen = selectedIndexPaths();
    if (std::find(chosen.begin(), chosen.end(), indexPath) != chosen.end()) return;
    if (!contains(indexPath)) return;
    chosen.push_back(indexPath);
    group(std::size_t(indexPath.section)).element(std::size_t(indexPath.row)).setSelected(true);
}

void SelectionModel::deselectElement(const Foundation::IndexPath& indexPath) {
    auto& chosen = selectedIndexPaths();
    auto at = std::find(chosen.begin(), chosen.end(), indexPath);
    if (at == chosen.end()) return;
    if (!contains(indexPath)) return;
    chosen.erase(at);
    group(std::size_t(indexPath.section)).element(std::size_t(indexPath.row)).setSelected(false);
}

std::unique_ptr<SelectionModel> EmptySelectionModel::clone() const {
    return std::make_unique<EmptySelectionModel>(*this);
}

SelectionGroup& EmptySelectionModel::group(std::size_t) {
    Base::fatal("an empty selection model has no groups");
}

const SelectionGroup& EmptySelectionModel::group(std::size_t) const {
    Base::fatal("an empty selection model has no groups");
}

}  // namespace plexora
