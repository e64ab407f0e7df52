#include "Form/LiveForm/Interactor/detail/FormCombine.h"

#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include <set>

namespace plexora::detail {

using RIRavaRodidirov::SubFormField;

void combineChangeSet(RIRavaRodidirov::Form& form, const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                      const std::unordered_map<std::string, std::string>& subFormDeletedRows) {
    const auto& altered = changeSet.alteredForm();
    std::set<std::string> carried;
    for (const auto& path : changeSet.fieldAccessPathArray()) {
        const auto& linkName = path.topLevelLinkName();
        if (!carried.insert(linkName).second) continue;
        auto field = altered.getField(linkName);
        const auto index = form.getIndex(linkName);
        if (!field || !index) continue;
        if (const auto* subForm = dynamic_cast<const SubFormField*>(field.get());
            subForm && !subFormDeletedRows.empty()) {
            auto copy = RIRavaRodidirov::mutableCopy(*subForm);
            for (const auto& [entryId, unused] : subFormDeletedRows) copy->deleteEntry(entryId);
            field = copy;
        }
        form.setField(field, *index);
    }
    if (!changeSet.formChangeSet().empty() || !altered.clientTasks.empty()) form.clientTasks = altered.clientTasks;
    if (!changeSet.formChangeSet().empty() || !altered.alertMessages.empty() || !altered.alertText.empty()) {
        form.alertText = altered.alertText;
        form.alertMessages = altered.alertMessages;
    }
}

}  // namespace plexora::detail
