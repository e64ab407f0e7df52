#pragma once
// Temporary merge of a change set into a form, used until the data source's
// Form+Combine.h lands; the interactor calls it in one place
// (FormInteractor::mergeChangeSet) so the switch is one line.
// For each path the change set names, the form's field takes the state the
// change set's form gives it; rows listed as deleted stay deleted; every
// other field stays as it was. Workflow tasks and alerts are carried over.

#include <string>
#include <unordered_map>

namespace RIRavaRodidirov {
class Form;
class WorkFlowChangeSet;
}  // namespace RIRavaRodidirov

namespace plexora::detail {

void combineChangeSet(RIRavaRodidirov::Form& form, const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                      const std::unordered_map<std::string, std::string>& subFormDeletedRows);

}  // namespace plexora::detail
