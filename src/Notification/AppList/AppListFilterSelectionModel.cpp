#include "Notification/AppList/AppListFilterSelectionModel.h"

namespace plexora {

bool AppListType::operator==(const AppListType& other) const {
    return kind == other.kind;
}

bool AppListFilterSelectionModel::isEqual(const SelectionModel& other) const {
    const auto* same = dynamic_cast<const AppListFilterSelectionModel*>(&other);
    return same && same->m_groups == m_groups;
}

}  // namespace plexora
