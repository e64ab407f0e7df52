/*
 * Forwards rule and action calls to the runner in runnerSlot, which a mutex guards. runner()
 * copies the shared pointer under the lock and releases the lock before the call is made, so a
 * long run does not hold up setRunner, and its runner lives until the call ends even if it is
 * replaced meanwhile.
 */
#include "RIRavaRodidirov/Form/Services/WorkFlowController.h"

#include <mutex>

namespace RIRavaRodidirov {

WorkFlowRunner::~WorkFlowRunner() = default;

namespace {

class NoRules final : public WorkFlowRunner {
public:
    bool hasRule(const Form&, const FieldAccessPath&) const override { return false; }
    WorkFlowChangeSet executeFieldActions(const Form& form, bool) const override {
        // deviceChangeSet takes the form by value, so the answer holds a copy of its own.
        return WorkFlowController::deviceChangeSet(form);
    }
    WorkFlowChangeSet executeFieldActionsWithCondition(const std::string&, const Form& form) const override {
        return WorkFlowController::deviceChangeSet(form);
    }
};

std::mutex runnerMutex;
std::shared_ptr<const WorkFlowRunner> runnerSlot;

// Rules run on background queues while the main thread may install another
// runner: each run keeps the runner it started with.
std::shared_ptr<const WorkFlowRunner> runner() {
    std::lock_guard lock(runnerMutex);
    // Reached on first use and again after setRunner was given null, since null is stored as it
    // is.
    if (!runnerSlot) runnerSlot = std::make_shared<NoRules>();
    return runnerSlot;
}

}  // namespace

WorkFlowChangeSet WorkFlowController::executeFieldActions(const Form& form, bool isInitialExecution) {
    return runner()->executeFieldActions(form, isInitialExecution);
}

WorkFlowChangeSet WorkFlowController::executeFieldActionsWithCondition(const std::string& fieldLinkName,
                                                                       const Form& form) {
    return runner()->executeFieldActionsWithCondition(fieldLinkName, form);
}

bool WorkFlowController::hasRule(const Form& form, const FieldAccessPath& path) {
    return runner()->hasRule(form, path);
}

void WorkFlowController::setRunner(std::shared_ptr<const WorkFlowRunner> newRunner) {
    std::lock_guard lock(runnerMutex);
    runnerSlot = std::move(newRunner);
}

WorkFlowChangeSet WorkFlowController::deviceChangeSet(Form form) {
    return WorkFlowChangeSet({}, {}, {}, std::move(form));
}

Base::Expected<WorkFlowChangeSet, Base::Error> WorkFlowController::deviceChangeSet(
    Base::Expected<Form, Base::Error> form) {
    if (!form) return Base::makeUnexpected(form.error());
    // A moved Form matches the overload above exactly, so this call does not come back here.
    return deviceChangeSet(std::move(*form));
}

}  // namespace RIRavaRodidirov
