#pragma once
// The record detail presenter: shows the records its opener already loaded
// (the listing shares its interactor, so every later load reaches both), or
// fetches one record by ID or the component's report. After each load it
// keeps the screen's record index valid (after the last record was deleted
// the screen shows the new last one), decides whether the screen stays when
// nothing is left, and runs the action its opener asked for once a record
// shows. Header and footer actions go through the report action mixin.

#include "Report/Actions/ReportActionPresenter.h"
#include "Report/DetailView/DetailViewProtocols.h"
#include "Report/ReportActionFactory.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"
#include "Report/ReportLoading/ReportLoadPresenter.h"
#include "Report/ReportLoading/ReportModuleWiring.h"

#include <map>
#include <memory>
#include <optional>

namespace plexora {

class DetailViewRouter;
class QuickViewInteractor;

class DetailViewPresenter final : public ReportDataLoadOutput,
                                  public ReportLoadPresenter,
                                  public ReportActionPresenter,
                                  public ReportHeaderActionPresenter,
                                  public DetailViewPresenterProtocol,
                                  public ReportModuleWiring {
public:
    struct Start {
        RIRavaRodidirov::Component component;
        std::optional<RIRavaRodidirov::ListReport> report;
        RIRavaRodidirov::Reports::RecordList records;
        std::vector<RIRavaRodidirov::Reports::Group> groups;
        std::optional<int> totalRecordsCount;
        // Set when the module shows one record by ID.
        std::optional<std::string> recordID;
        std::optional<ReportAction> onLoadAction;
        // A linked record: the path from the first parent record to it; the
        // record ID is then that parent record's.
        std::optional<RIRavaRodidirov::Reports::ReportHierarchy> hierarchy;
        // No total because the listing's count failed.
        bool totalCountFailed = false;
    };

    DetailViewPresenter(Start start, std::weak_ptr<DetailViewViewProtocol> view,
                        std::shared_ptr<QuickViewInteractor> interactor,
                        std::shared_ptr<DetailViewRouter> router);
    ~DetailViewPresenter() override;

    const std::shared_ptr<QuickViewInteractor>& interactor() const { return m_interactor; }
    // Refreshes and further pages come from the screen the page was opened
    // over (a kanban column) instead of a listing fetch of its report.
    void setLoadInteractor(std::shared_ptr<ReportLoadInteractor> loader) {
        m_loadInteractor = std::move(loader);
    }
    const std::optional<std::string>& recordID() const { return m_recordID; }

    // --- ReportPresenterProtocol -----------------------------------------------------------
    std::shared_ptr<ReportLoadingView> reportView() const override { return m_view.lock(); }
    std::shared_ptr<ReportLoadInteractor> reportInteractor() const override;
    std::shared_ptr<ReportRouterProtocol> reportRouter() const override;
    ReportPresenterState& state() override { return m_state; }
    const RIRavaRodidirov::Component& component() const override { return m_component; }
    // The kind of report the caller handed over (a board's or a calendar's
    // records page through their own report); a listing's otherwise.
    std::optional<RIRavaRodidirov::Reports::ChildReport::Kind> reportKind() const override {
        return m_reportKind;
    }
    bool isDetailViewPresenter() const override { return true; }
    std::optional<RIRavaRodidirov::Reports::Record> currentRecord() const override;

    // --- Loads ------------------------------------------------------------------------------
    void viewDidLoad() override;
    void dataLoaded(const Base::Error& error) override;
    void updateRecordCount(std::optional<int> count) override;
    void recordCountFailed() override;
    void handleViewForNoDataState(const ReportServiceOperations& operation) override;
    void handleViewForLoadedState(const ReportServiceOperations& operation) override;

    // --- Actions ------------------------------------------------------------------------------
    std::vector<ReportAction> headerActions(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) override;
    std::vector<ReportAction> footerActions(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) override;
    std::optional<RIRavaRodidirov::Reports::Record> presentedRecord() const override {
        return currentRecord();
    }
    bool isReadingOfflineCopy() const override { return accessingOfflineReport(); }
    void didPerformHeaderAction(const ReportAction& action,
                                const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) override;
    void didTapFooterAction(const ReportAction& action, const RIRavaRodidirov::Reports::Record& record,
                            const std::shared_ptr<UIKit::UIView>& sourceView) override;
    long commentCount(const RIRavaRodidirov::Reports::Record& record) const override;
    void setCommentCount(const std::string& recordID, long count) override {
        m_commentCounts[recordID] = count;
    }
    void commentButtonTapped(const RIRavaRodidirov::Reports::Record& record,
                             std::weak_ptr<CommentCountsUpdateDelegate> countDelegate) override;
    // A CRM link on a summary page: the CRM record's own summary.
    void showSummaryForCrmWithURL(const Foundation::URL& url) override;
    // A linked record opens in a detail screen of its own.
    void openLinkedRecord(const std::string& recordID, const RIRavaRodidirov::Column& column) override;
    void previewFile(const std::string& localPath, const RIRavaRodidirov::Column& column,
                     const std::optional<RIRavaRodidirov::Reports::Record>& record) override {
        previewFileInFilePath(localPath, column, record);
    }
    void setupToAddRecord(const RIRavaRodidirov::Reports::Record& record,
                          std::size_t dataBlockIndex) override;
    void didTapTransition(const RIRavaRodidirov::Reports::Transition& transition,
                          const RIRavaRodidirov::Reports::BlueprintInfo& blueprint,
                          const RIRavaRodidirov::Reports::Record& record) override {
        ReportActionPresenter::didTapTransition(transition, blueprint, record);
    }
    bool commentsEnabled() const override { return isCommentsEnabled(); }
    ReportActionRouter* actionRouter() const override;
    ReportActionInteractor* actionInteractor() const override;
    void showActionLoader(const std::optional<std::string>& message) override;
    bool hideActionLoader(std::function<void()> then) override;
    ProgressiveLoadingProtocol* progressiveLoader() const override;
    std::vector<ReportAction> headerActionsFor(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) override {
        return headerActions(record);
    }
    std::vector<ReportAction> footerActionsFor(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) override {
        return footerActions(record);
    }

private:
    std::vector<ReportAction> filteredActions(const std::vector<RIRavaRodidirov::Reports::MenuItem>& items,
                                              const std::optional<RIRavaRodidirov::Reports::Record>& record,
                                              bool forHeaderMenu) const;
    bool belongsToList() const;
    std::shared_ptr<DetailViewDataSource> makeDataSource(bool withTotal) const;
    void keepIndexValid(DetailViewViewProtocol& view) const;

    RIRavaRodidirov::Component m_component;
    std::weak_ptr<DetailViewViewProtocol> m_view;
    std::shared_ptr<QuickViewInteractor> m_interactor;
    std::shared_ptr<ReportLoadInteractor> m_loadInteractor;
    std::map<std::string, long> m_commentCounts;
    std::shared_ptr<DetailViewRouter> m_router;
    std::optional<std::string> m_recordID;
    std::optional<RIRavaRodidirov::Reports::ReportHierarchy> m_hierarchy;
    std::optional<ReportAction> m_onLoadAction;
    RIRavaRodidirov::Reports::ChildReport::Kind m_reportKind =
        RIRavaRodidirov::Reports::ChildReport::Kind::list;
    bool m_performedOnLoadAction = false;
    ReportPresenterState m_state;
};

}  // namespace plexora
