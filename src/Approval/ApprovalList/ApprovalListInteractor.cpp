#include "Approval/ApprovalList/ApprovalListInteractor.h"

#include "Base/WeakCallback.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;

ApprovalListInteractorOutputProtocol::~ApprovalListInteractorOutputProtocol() = default;

ApprovalListInteractor::ApprovalListInteractor() = default;
ApprovalListInteractor::~ApprovalListInteractor() = default;

void ApprovalListInteractor::answer(RR::Result<RR::Approval> result) {
    auto output = m_interactorOutput.lock();
    if (!output) return;
    if (!result) return output->loadApprovalWithError(result.error());
    m_approval = *result;
    output->loadApproval(*result);
}

void ApprovalListInteractor::fetchApprovalFromComponent(const RR::Component& component) {
    m_component = component;
    m_formLinkName.reset();
    std::weak_ptr<ApprovalListInteractor> weak = weak_from_this();
    RR::KQApprovalAPIService::fetchRecentApprovalList(
        RR::ApprovalAPIInfo::make(component),
        Base::weakCallback(weak, [](ApprovalListInteractor& self, RR::Result<RR::Approval> result) {
            // The completed list is always shown narrowed to its first form.
            if (result && self.m_component->type() == RR::ComponentType::completedApprovals &&
                !result->forms.empty()) {
                return self.fetchApprovalFromFormLinkName(result->forms.front().linkName);
            }
            self.answer(std::move(result));
        }));
}

void ApprovalListInteractor::fetchApprovalFromFormLinkName(const std::string& formLinkName) {
    m_formLinkName = formLinkName;
    if (!m_component) return;
    std::weak_ptr<ApprovalListInteractor> weak = weak_from_this();
    RR::KQApprovalAPIService::fetchApprovalList(
        RR::ApprovalAPIInfo::make(*m_component), formLinkName, 1,
        Base::weakCallback(weak, [](ApprovalListInteractor& self, RR::Result<RR::Approval> result) {
            self.answer(std::move(result));
        }));
}

void ApprovalListInteractor::loadMoreApproval() {
    if (!m_formLinkName) {
        if (auto output = m_interactorOutput.lock())
            output->loadApprovalWithError(
                Base::makeError<RR::ApprovalError>(RR::ApprovalError::Case::parsing, "FormLinkName"));
        return;
    }
    if (!m_component || !m_approval) return;
    const auto held = static_cast<int>(m_approval->approvalTasks.size());
    std::weak_ptr<ApprovalListInteractor> weak = weak_from_this();
    RR::KQApprovalAPIService::fetchApprovalList(
        RR::ApprovalAPIInfo::make(*m_component), *m_formLinkName, held,
        Base::weakCallback(weak, [](ApprovalListInteractor& self, RR::Result<RR::Approval> result) {
            if (!result || !self.m_approval) return self.answer(std::move(result));
            auto tasks = self.m_approval->approvalTasks;
            // A page that overlaps the held tasks (the list moved on the
            // server meanwhile) adds only the ones not held.
            for (const auto& task : result->approvalTasks) {
                const bool already =
                    std::any_of(tasks.begin(), tasks.end(),
                                [&](const RR::ApprovalTask& mine) { return mine.recordID == task.recordID; });
                if (!already) tasks.push_back(task);
            }
            // Forms and the list kind stay those of the held list; whether
            // more follow is the page's to say, so paging ends at the last.
            auto combined = RR::Approval::make(std::move(tasks), *self.m_approval);
            combined.hasMore = result->hasMore;
            self.answer(std::move(combined));
        }));
}

void ApprovalListInteractor::removeTask(const std::string& recordID) {
    if (!m_approval) return;
    auto& tasks = m_approval->approvalTasks;
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(),
                               [&](const RR::ApprovalTask& task) { return task.recordID == recordID; }),
                tasks.end());
}

}  // namespace plexora
