#pragma once
// The presenter of the kanban board: starts the board fetch when the screen
// loads, turns the interactor's answers into screen calls, keeps the board's
// total, offers the report's add action as the only header action, applies
// and removes custom filters, and says which title, header and footer parts
// show when the board is embedded in a page. The footer's search, filter,
// sort and query summary take the report footer's road, as in the listing.

#include "Kanban/KanbanProtocols.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Report/GroupTitle.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ReportAction.h"
#include "Report/ReportFooter/ReportFooterPresenter.h"
#include "Report/Search/SearchModel.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class KanbanInteractor;
class KanbanRouter;

class KanbanPresenter final : public KanbanInteractorOutputProtocol,
                              public FormModuleDelegate,
                              public ReportFooterPresenter,
                              public SearchModuleDelegate {
public:
    KanbanPresenter(RIRavaRodidirov::Component component, std::shared_ptr<KanbanInteractor> interactor,
                    std::shared_ptr<KanbanRouter> router, std::weak_ptr<KanbanViewProtocol> view);
    ~KanbanPresenter() override;

    void viewDidLoad();
    void reloadReport();
    FooterConfiguration footerConfiguration() const;
    QuickViewDataSource::UIConfiguration uiConfiguration() const;
    std::vector<ReportAction> headerActions() const;
    // The add-record form of the report's form.
    void showLiveForm();
    void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter);
    void didRemoveCustomFilter();
    // The search screen over the board's columns, with the conditions in force.
    void performSearchAction(UIKit::UIView& sender);
    // A searched board: the conditions replace the earlier ones and the
    // board is fetched again.
    void didApply(const SearchModel& searchModel) override;
    using ReportFooterPresenter::didApply;

    const OMLKit::EmbedProperties* embedProperties() const override {
        return m_embedProperties ? &*m_embedProperties : nullptr;
    }
    void setEmbedProperties(std::optional<OMLKit::EmbedProperties> properties) {
        m_embedProperties = std::move(properties);
    }
    std::optional<int> totalRecordsCount() const { return m_totalRecordsCount; }
    const std::optional<RIRavaRodidirov::Reports::KanbanReport>& report() const { return m_report; }
    const std::shared_ptr<KanbanInteractor>& interactor() const { return m_interactor; }
    const std::shared_ptr<KanbanRouter>& router() const { return m_router; }
    const RIRavaRodidirov::Component& component() const override { return m_component; }

    // --- The shared report presenter, as the footer's road uses it --------------------------
    std::shared_ptr<ReportLoadingView> reportView() const override { return nullptr; }
    std::shared_ptr<ReportLoadInteractor> reportInteractor() const override;
    std::shared_ptr<ReportRouterProtocol> reportRouter() const override { return nullptr; }
    ReportPresenterState& state() override { return m_state; }

    // --- KanbanInteractorOutputProtocol ------------------------------------------------
    void reportDidLoaded(const RIRavaRodidirov::Reports::KanbanReport& report) override;
    void reportDidLoaded(const Base::Error& error) override;
    void updateRecordCount(std::optional<int> count) override;
    void recordCountFailed() override;

    // --- FormModuleDelegate: a record added from the header refetches the board ------------
    void formSubmissionCompleted(bool executesTasksOnDismissal) override;

protected:
    const std::optional<RIRavaRodidirov::ListReport>& footerReport() const override;
    ReportFooterInteractorProtocol* footerInteractor() const override;
    ReportFooterRouterProtocol* footerRouter() const override;
    std::shared_ptr<ReportFooterViewProtocol> footerView() const override;

private:
    RIRavaRodidirov::Component m_component;
    std::shared_ptr<KanbanInteractor> m_interactor;
    std::shared_ptr<KanbanRouter> m_router;
    std::optional<OMLKit::EmbedProperties> m_embedProperties;
    std::optional<RIRavaRodidirov::Reports::KanbanReport> m_report;
    std::optional<int> m_totalRecordsCount;
    std::weak_ptr<KanbanViewProtocol> m_view;
    ReportPresenterState m_state;
};

}  // namespace plexora
