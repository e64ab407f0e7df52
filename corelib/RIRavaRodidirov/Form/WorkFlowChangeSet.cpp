#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include <algorithm>

namespace RIRavaRodidirov {

WorkFlowChangeSet::WorkFlowChangeSet(std::vector<FieldAccessPath> paths, std::vector<FieldTaskType> taskTypes,
                                     std::vector<FieldTaskType> formChangeSet, Form alteredForm)
    : m_paths(std::move(paths)),
      m_taskTypes(std::move(taskTypes)),
      m_formChangeSet(std::move(formChangeSet)),
      m_alteredForm(std::move(alteredForm)) {
    std::size_t count = std::min(m_paths.size(), m_taskTypes.size());
    m_paths.resize(count, FieldAccessPath::field({}));
    m_taskTypes.resize(count);
}

bool WorkFlowChangeSet::removeEntry(std::size_t index) {
    if (index >= m_paths.size()) return false;
    m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
    m_taskTypes.erase(m_taskTypes.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::vector<FieldAccessPath> WorkFlowChangeSet::fieldAccessPaths(const std::vector<FieldTaskType>& types) const {
    std::vector<FieldAccessPath> out;
    for (FieldTaskType wanted : types)
        for (std::size_t i = 0; i < m_paths.size(); ++i)
            if (m_taskTypes[i] == wanted) out.push_back(m_paths[i]);
    return out;
}

bool WorkFlowChangeSet::isCompositeReload(const FieldAccessPath& path, FieldTaskType type) {
    return path.kind() == FieldAccessPath::Kind::subField &&
           (type == FieldTaskType::hide() || type == FieldTaskType::show());
}

std::pair<std::vector<FieldAccessPath>, std::vector<FieldTaskType>> WorkFlowChangeSet::compositeReloadSets() const {
    std::pair<std::vector<FieldAccessPath>, std::vector<FieldTaskType>> out;
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        if (!isCompositeReload(m_paths[i], m_taskTypes[i])) continue;
        out.first.push_back(m_paths[i]);
        out.second.push_back(m_taskTypes[i]);
    }
    return out;
}

WorkFlowChangeSet WorkFlowChangeSet::removingCompositeReloadSets() const {
    WorkFlowChangeSet copy = *this;
    copy.m_paths.clear();
    copy.m_taskTypes.clear();
    for (std::size_t i = 0; i < m_paths.size(); ++i) {
        if (isCompositeReload(m_paths[i], m_taskTypes[i])) continue;
        copy.m_paths.push_back(m_paths[i]);
        copy.m_taskTypes.push_back(m_taskTypes[i]);
    }
    return copy;
}

}  // namespace RIRavaRodidirov
