#pragma once
// Runs a form's field actions on the device: the actions a form runs when it
// loads offline, and the rules (actions with conditions) of one field. The
// actions themselves come from an installed runner; without one a form has
// no rules and its actions change nothing. Runners may be called from any
// thread.

#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include "Base/Error.h"
#include "Base/Expected.h"

#include <memory>
#include <string>

namespace RIRavaRodidirov {

class WorkFlowRunner {
public:
    virtual ~WorkFlowRunner();
    virtual bool hasRule(const Form& form, const FieldAccessPath& path) const = 0;
    virtual WorkFlowChangeSet executeFieldActions(const Form& form, bool isInitialExecution) const = 0;
    virtual WorkFlowChangeSet executeFieldActionsWithCondition(const std::string& fieldLinkName,
                                                               const Form& form) const = 0;
};

class WorkFlowController {
public:
    static WorkFlowChangeSet executeFieldActions(const Form& form, bool isInitialExecution);
    static WorkFlowChangeSet executeFieldActionsWithCondition(const std::string& fieldLinkName,
                                                              const Form& form);
    // Whether the form has a rule on the field.
    static bool hasRule(const Form& form, const FieldAccessPath& path);

    // Null restores the runner that knows no rules.
    static void setRunner(std::shared_ptr<const WorkFlowRunner> runner);

    // A change set made on the device that only carries a form.
    static WorkFlowChangeSet deviceChangeSet(Form form);
    // The same for a form that may have failed to load; the error passes on.
    static Base::Expected<WorkFlowChangeSet, Base::Error> deviceChangeSet(
        Base::Expected<Form, Base::Error> form);
};

}  // namespace RIRavaRodidirov
