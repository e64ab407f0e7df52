#pragma once
// What a workflow returns: changed paths with one task type each, form-level
// tasks, and the form as the workflow left it.

#include <utility>
#include <vector>

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldTaskType.h"
#include "RIRavaRodidirov/Form/Form.h"

namespace RIRavaRodidirov {

class WorkFlowChangeSet {
public:
    WorkFlowChangeSet() = default;
    // Path i belongs to task type i. Lists of different lengths are cut to
    // the shorter one, so that every entry has both halves.
    WorkFlowChangeSet(std::vector<FieldAccessPath> fieldAccessPathArray, std::vector<FieldTaskType> taskType,
                      std::vector<FieldTaskType> formChangeSet, Form alteredForm);

    const std::vector<FieldAccessPath>& fieldAccessPathArray() const { return m_paths; }
    const std::vector<FieldTaskType>& taskType() const { return m_taskTypes; }
    const std::vector<FieldTaskType>& formChangeSet() const { return m_formChangeSet; }
    const Form& alteredForm() const { return m_alteredForm; }
    std::size_t entryCount() const { return m_paths.size(); }
    bool isEmpty() const { return m_paths.empty() && m_formChangeSet.empty(); }

    // Removes entry i (path and task type); false when out of range.
    bool removeEntry(std::size_t index);

    // The paths of the entries of the given task types: grouped by requested
    // type in the requested order, change-set order within a group.
    std::vector<FieldAccessPath> fieldAccessPaths(const std::vector<FieldTaskType>& types) const;
    // The entries that hide or show a sub-field of a composite form field.
    std::pair<std::vector<FieldAccessPath>, std::vector<FieldTaskType>> compositeReloadSets() const;
    // A copy without those entries.
    WorkFlowChangeSet removingCompositeReloadSets() const;

private:
    static bool isCompositeReload(const FieldAccessPath& path, FieldTaskType type);

    std::vector<FieldAccessPath> m_paths;
    std::vector<FieldTaskType> m_taskTypes;
    std::vector<FieldTaskType> m_formChangeSet;
    Form m_alteredForm;
};

}  // namespace RIRavaRodidirov
