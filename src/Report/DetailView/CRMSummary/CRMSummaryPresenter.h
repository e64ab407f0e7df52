#pragma once
// Loads the CRM record when the screen loads and hands the screen a new
// data source: the record's fields, or an empty one and the error.

#include "Report/DetailView/CRMSummary/CRMSummaryProtocols.h"

#include <memory>
#include <string>

namespace plexora {

class CRMSummaryPresenter final : public CRMSummaryPresenterProtocol,
                                  public CRMSummaryInteractorOutputProtocol {
public:
    CRMSummaryPresenter(std::weak_ptr<CRMSummaryViewProtocol> view,
                        std::shared_ptr<CRMSummaryInteractorInputProtocol> interactor,
                        std::shared_ptr<CRMSummaryRouterProtocol> router, RIRavaRodidirov::ModuleType module,
                        std::string id);
    ~CRMSummaryPresenter() override;

    void viewDidLoad() override;
    void dataObtained(const RIRavaRodidirov::CRMFieldValue& crmFieldValue) override;
    void dataLoadFailed(const Base::Error& error) override;

private:
    std::weak_ptr<CRMSummaryViewProtocol> m_view;
    std::shared_ptr<CRMSummaryInteractorInputProtocol> m_interactor;
    std::shared_ptr<CRMSummaryRouterProtocol> m_router;
    RIRavaRodidirov::ModuleType m_module;
    std::string m_id;
};

// Makes the one core call; the answer reaches the presenter while it lives.
class CRMSummaryInteractor final : public CRMSummaryInteractorInputProtocol {
public:
    void setPresenter(std::weak_ptr<CRMSummaryInteractorOutputProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    void loadCrmData(RIRavaRodidirov::ModuleType module, const std::string& crmId) override;

private:
    std::weak_ptr<CRMSummaryInteractorOutputProtocol> m_presenter;
};

}  // namespace plexora
