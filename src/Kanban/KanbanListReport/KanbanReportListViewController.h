#pragma once
// The list of one kanban column: the report listing's list layout over the
// column's records, its own host. A tap and a card's overflow button go to
// the column presenter's record actions; a long press is left to the board,
// which drags the card; while a card is dragged anywhere on the board the
// list takes no touches. Pull-to-refresh fetches the column again, its
// loading footer the next page.

#include "Kanban/KanbanListReport/KanbanReportListProtocols.h"

#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "RIRavaRodidirov/Component.h"

#include <memory>
#include <vector>

namespace plexora {

class KanbanReportListPresenter;

class KanbanReportListViewController final : public ListReportViewController,
                                             public BaseReportViewControllerProtocol,
                                             public BaseReportViewInteractionProtocol,
                                             public ContentLoading<KanbanReportListViewController>,
                                             public ErrorHandling<KanbanReportListViewController>,
                                             public ReportLoadingView {
public:
    KanbanReportListViewController(RIRavaRodidirov::Component component, UIKit::UITableViewStyle style);
    ~KanbanReportListViewController() override;

    const std::shared_ptr<KanbanReportListPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<KanbanReportListPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    std::shared_ptr<KanbanReportListProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KanbanReportListProtocol> delegate) { m_delegate = std::move(delegate); }
    bool isListReloaded() const { return m_isListReloaded; }
    bool isCellSelected() const { return m_isCellSelected; }
    void setCellSelected(bool selected) { m_isCellSelected = selected; }
    const std::vector<RIRavaRodidirov::Reports::Record>& records() const { return m_records; }

    void viewDidLoad() override;
    std::string className() const override { return "KanbanReportListViewController"; }

    // --- What the presenter shows -------------------------------------------------------
    void showReport(const std::shared_ptr<QuickViewDataSource>& dataSource, bool resetSelection);
    void updateDataSource(const std::shared_ptr<QuickViewDataSource>& dataSource);
    void load(const RIRavaRodidirov::Reports::KanbanReport& kanbanReport);
    void updateRecordCount(std::optional<int> count);

    // --- ReportLoadingView: the loaders of the column's record actions -----------------------
    void hideAllLoaders() override;
    using ActionLoadingProtocol::completeLoading;
    void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                         std::function<void()> completion) override {
        ActionLoadingProtocol::completeLoading(message, type, std::move(completion));
    }

    // --- The list's host ---------------------------------------------------------------------
    void refreshData() override;
    void loadMoreData() override;
    using ListReportViewController::didInteract;
    void didInteract(const ReportInteraction& interaction) override;
    void didInteracted(SwipeCell& cell, const Foundation::IndexPath& indexPath) override;
    void performRecordAction(const ReportAction&, const RIRavaRodidirov::Reports::Record&) override {}
    std::optional<Foundation::IndexPath> willSelectRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    bool showSlowNetworkLabel() override { return false; }
    // The error screen's retry: the column is fetched again.
    void networkFailureReloadData() override { refreshData(); }

private:
    std::shared_ptr<KanbanReportListPresenter> m_presenter;
    std::weak_ptr<KanbanReportListProtocol> m_delegate;
    bool m_isListReloaded = false;
    bool m_isCellSelected = false;
    std::vector<RIRavaRodidirov::Reports::Record> m_records;
};

}  // namespace plexora
