/*
 * Carries one CRM record from the form service to the screen. The presenter shows the loader and
 * asks the interactor, the interactor calls the service, and the answer comes back through
 * dataObtained or dataLoadFailed. Both of these hide the loader first and then replace the
 * screen's data source. View and presenter are weakly held on the way back, so an answer that
 * arrives after they are gone is dropped.
 */
#include "Report/DetailView/CRMSummary/CRMSummaryPresenter.h"

#include "Base/WeakCallback.h"
#include "Report/DetailView/CRMSummary/CRMSummaryDataSource.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

CRMSummaryPresenter::CRMSummaryPresenter(std::weak_ptr<CRMSummaryViewProtocol> view,
                                         std::shared_ptr<CRMSummaryInteractorInputProtocol> interactor,
                                         std::shared_ptr<CRMSummaryRouterProtocol> router,
                                         RR::ModuleType module, std::string id)
    : m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_module(module),
      m_id(std::move(id)) {}

CRMSummaryPresenter::~CRMSummaryPresenter() = default;

void CRMSummaryPresenter::viewDidLoad() {
    if (auto view = m_view.lock()) view->showCRMContentLoader();
    m_interactor->loadCrmData(m_module, m_id);
}

void CRMSummaryPresenter::dataObtained(const RR::CRMFieldValue& crmFieldValue) {
    auto view = m_view.lock();
    if (!view) return;
    view->hideCRMContentLoader();
    // The rows go in before the empty check below, which needs both parts empty: a record with a
    // display text but no pairs shows its title and no empty message.
    view->reload(std::make_shared<CRMSummaryDataSource>(crmFieldValue));
    // An answer naming no record and no field is nothing to show, not a load
    // still on its way.
    if (crmFieldValue.displayText.empty() && crmFieldValue.keyvaluePairs.empty()) view->showCRMEmptyState();
}

void CRMSummaryPresenter::dataLoadFailed(const Base::Error& error) {
    auto view = m_view.lock();
    if (!view) return;
    view->hideCRMContentLoader();
    // An empty source clears the title and rows of an earlier load, so the error does not stand
    // over old data.
    view->reload(std::make_shared<CRMSummaryDataSource>());
    view->handleCRMError(error);
}

void CRMSummaryInteractor::loadCrmData(RR::ModuleType module, const std::string& crmId) {
    std::weak_ptr<CRMSummaryInteractorOutputProtocol> weak = m_presenter;
    RR::KQFormAPIService::shared().fetchDetailsForCRMField(
        module, crmId,
        Base::weakCallback(
            weak, [](CRMSummaryInteractorOutputProtocol& presenter, RR::Result<RR::CRMFieldValue> result) {
                if (result)
                    presenter.dataObtained(*result);
                else
                    presenter.dataLoadFailed(result.error());
            }));
}

}  // namespace plexora
