#pragma once
// Fetches an approval component's tasks: the recent list, one form's first
// page, and further pages of that form appended to what is held. A
// completed-tasks list with forms is shown narrowed to its first form.

#include "RIRavaRodidirov/Approval.h"

#include "Base/Error.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ApprovalListInteractorOutputProtocol {
public:
    virtual ~ApprovalListInteractorOutputProtocol();
    virtual void loadApproval(const RIRavaRodidirov::Approval& approval) = 0;
    virtual void loadApprovalWithError(const Base::Error& error) = 0;
};

class ApprovalListInteractor final : public std::enable_shared_from_this<ApprovalListInteractor> {
public:
    ApprovalListInteractor();
    ~ApprovalListInteractor();

    void setInteractorOutput(std::weak_ptr<ApprovalListInteractorOutputProtocol> output) {
        m_interactorOutput = std::move(output);
    }
    const std::optional<RIRavaRodidirov::Approval>& approval() const { return m_approval; }
    const std::optional<std::string>& formLinkName() const { return m_formLinkName; }

    void fetchApprovalFromComponent(const RIRavaRodidirov::Component& component);
    void fetchApprovalFromFormLinkName(const std::string& formLinkName);
    void loadMoreApproval();
    // A task approved, rejected or recalled leaves the held list too, so the
    // next page starts where the server's list now goes on.
    void removeTask(const std::string& recordID);

private:
    void answer(RIRavaRodidirov::Result<RIRavaRodidirov::Approval> result);

    std::weak_ptr<ApprovalListInteractorOutputProtocol> m_interactorOutput;
    std::optional<RIRavaRodidirov::Approval> m_approval;
    std::optional<RIRavaRodidirov::Component> m_component;
    std::optional<std::string> m_formLinkName;
};

}  // namespace plexora
