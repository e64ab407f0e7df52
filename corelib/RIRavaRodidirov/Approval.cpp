/*
 * Forwards approval calls to whichever service is installed and builds the small values those
 * calls use. A call passes through two guards: shared() returns the boundary's guard, and the
 * static calls wrap the caller's handler in a second one that answers through the main queue. The
 * installed service sits in one mutex-protected slot, with the default backend used while that
 * slot is empty.
 */
#include "RIRavaRodidirov/Approval.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Dispatch/DispatchQueue.h"

#include <mutex>
#include <utility>

namespace RIRavaRodidirov {

// The case's number is stored as the base's case index and errorCase() casts it back, so
// notAllowed travels as 2.
ApprovalError::ApprovalError(Case errorCase, std::string message)
    : CoreError("ApprovalError", static_cast<int>(errorCase), std::move(message)) {}

// The component's type is not checked: any type other than pendingApprovals gives the completed
// list.
ApprovalAPIInfo ApprovalAPIInfo::make(const ComponentProtocol& component) {
    return {component.workSpaceName(), component.appLinkName(),
            component.type() == ComponentType::pendingApprovals ? ApprovalListType::pending
                                                                 : ApprovalListType::completed,
            component.environmentInfo()};
}

Approval Approval::make(std::vector<ApprovalTask> approvalTasks, const Approval& approval) {
    Approval made = approval;
    // Replaces only the tasks; forms, hasMore and listKind stay as the given approval had them.
    made.approvalTasks = std::move(approvalTasks);
    return made;
}

KQApprovalService::~KQApprovalService() = default;

namespace {

struct ApprovalServiceSlot {
    std::mutex mutex;
    std::shared_ptr<KQApprovalService> service;
};

ApprovalServiceSlot& approvalServiceSlot() {
    // Allocated once and never deleted, so the mutex and the slot stay usable while other statics
    // are destroyed at exit.
    static auto* made = new ApprovalServiceSlot();
    return *made;
}

std::shared_ptr<KQApprovalService> approvalService() { return KQApprovalService::shared(); }

}  // namespace

std::shared_ptr<KQApprovalService> KQApprovalService::shared() {
    return callguard::boundary<KQApprovalService>();
}

std::shared_ptr<KQApprovalService> KQApprovalService::installed() {
    auto& s = approvalServiceSlot();
    {
        // The lock ends with this block, so the default backend is asked for without holding the
        // slot's mutex.
        std::lock_guard lock(s.mutex);
        if (s.service) return s.service;
    }
    return ServiceLocator::defaultBackend();
}

// A null service empties the slot, and installed() then answers with the default backend again.
void KQApprovalService::setShared(std::shared_ptr<KQApprovalService> service) {
    auto& s = approvalServiceSlot();
    std::lock_guard lock(s.mutex);
    s.service = std::move(service);
}

// Each answer goes to the caller once, on the main queue, after the call has
// returned, however the service answered; one that does not come in time
// ends in the time-out.
void KQApprovalAPIService::fetchRecentApprovalList(const ApprovalAPIInfo& info,
                                                   CompletionHandler<Approval> completion) {
    approvalService()->fetchRecentApprovalList(info, guarded(std::move(completion)));
}

void KQApprovalAPIService::fetchApprovalList(const ApprovalAPIInfo& info, const std::string& formLinkName,
                                             int fromIndex, CompletionHandler<Approval> completion) {
    approvalService()->fetchApprovalList(info, formLinkName, fromIndex, guarded(std::move(completion)));
}

void KQApprovalAPIService::fetchApprovalSummary(const std::string& formLinkName, const std::string& recordID,
                                                const std::string& approvalID, const Component& component,
                                                CompletionHandler<ApprovalSummary> completion) {
    approvalService()->fetchApprovalSummary(formLinkName, recordID, approvalID, component,
                                            guarded(std::move(completion)));
}

// The completion can run twice: first with the time-out error, then with the real answer, so it
// must accept a result after a failure. A time-out reported by the boundary's guard counts as this
// guard's own and leaves it open for that later answer.
void KQApprovalAPIService::executeApprovalAction(ApprovalStatus status, const std::string& comment,
                                                 const ApprovalSummary& summary,
                                                 CompletionHandler<ApprovalAction> completion,
                                                 const std::optional<std::string>& writeKey) {
    // A write: its answer after the time-out still comes (it was acted on).
    approvalService()->executeApprovalAction(status, comment, summary, guardedWrite(std::move(completion)),
                                             writeKey);
}

}  // namespace RIRavaRodidirov
