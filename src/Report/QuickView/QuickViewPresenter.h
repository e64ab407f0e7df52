#pragma once
// The report listing's presenter: turns every load, error and count of its
// interactor into a new data source for the screen; answers the screen's
// questions (the record of a row, whether a row may be selected, the header
// and grid actions, a record's detail screen); and turns the user's query
// edits into query rewrites and a refetch one second later.
//
// A failing read of the offline copy falls back to the server once; a second
// failure shows its error.

#include "Report/Actions/ReportActionListing.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewProtocols.h"
#include "Report/ReportActionFactory.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterPresenter.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"
#include "Report/ReportLoading/ReportLoadPresenter.h"
#include "Report/ReportLoading/ReportModuleWiring.h"
#include "Report/Search/SearchModel.h"

#include "Dispatcher/ModuleProtocols.h"

#include <memory>
#include <optional>

namespace plexora {

class QuickViewPresenter final : public ReportDataLoadOutput,
                                 public ReportLoadPresenter,
                                 public ReportActionListing,
                                 public QuickViewPresenterProtocol,
                                 public ReportHeaderActionPresenter,
                                 public ReportFooterPresenter,
                                 public CustomFilterPresenter,
                                 public SearchModuleDelegate,
                                 public ReportModuleWiring {
public:
    QuickViewPresenter(RIRavaRodidirov::Component component, std::weak_ptr<QuickViewViewProtocol> view,
                       std::shared_ptr<QuickViewInteractorProtocol> interactor,
                       std::shared_ptr<QuickViewRouterProtocol> router,
                       std::optional<RIRavaRodidirov::ListReport> report,
                       RIRavaRodidirov::Reports::RecordList records,
                       std::vector<RIRavaRodidirov::Reports::Group> groups,
                       std::optional<int> totalRecordsCount, std::optional<ReportAction> onLoadAction);
    ~QuickViewPresenter() override;

    // --- Module wiring ------------------------------------------------------------------
    void setNotificationDelegate(std::weak_ptr<SectionListNotificationProtocol> delegate) {
        m_notificationDelegate = std::move(delegate);
    }
    std::shared_ptr<SectionListNotificationProtocol> notificationDelegate() const override {
        return m_notificationDelegate.lock();
    }
    // What the embedding page says of caching the listing's answers.
    std::optional<bool> shouldCacheResponse() const {
        const auto* embed = embedProperties();
        return embed ? std::optional<bool>(embed->reportEmbedProperties().shouldCacheResponse) : std::nullopt;
    }
    const std::optional<ReportAction>& onLoadAction() const { return m_onLoadAction; }
    bool performedOnLoadAction() const { return m_performedOnLoadAction; }
    const std::shared_ptr<QuickViewInteractorProtocol>& interactor() const { return m_interactor; }
    const std::shared_ptr<QuickViewRouterProtocol>& router() const { return m_router; }
    std::shared_ptr<QuickViewViewProtocol> view() const { return m_view.lock(); }

    // --- ReportPresenterProtocol -----------------------------------------------------------
    std::shared_ptr<ReportLoadingView> reportView() const override { return m_view.lock(); }
    std::shared_ptr<ReportLoadInteractor> reportInteractor() const override { return m_interactor; }
    std::shared_ptr<ReportRouterProtocol> reportRouter() const override { return m_router; }
    ReportPresenterState& state() override { return m_state; }
    const RIRavaRodidirov::Component& component() const override { return m_component; }
    std::optional<RIRavaRodidirov::Reports::ChildReport::Kind> reportKind() const override {
        return RIRavaRodidirov::Reports::ChildReport::Kind::list;
    }

    // --- Loads ------------------------------------------------------------------------------
    void dataLoaded(const Base::Error& error) override;
    void updateRecordCount(std::optional<int> count) override;
    void recordCountFailed() override;
    void handleViewForLoadedState(const ReportServiceOperations& operation) override;
    void handleViewForNoDataState(const ReportServiceOperations& operation) override;

    // --- The screen's questions ---------------------------------------------------------------
    void viewDidLoad() override;
    void viewDidChangeScrollView(const std::shared_ptr<UIKit::UIView>& scrollView) override;
    std::optional<RIRavaRodidirov::Reports::Record> record(
        const Foundation::IndexPath& indexPath) const override;
    bool canSelectRow(const Foundation::IndexPath& indexPath,
                      const std::optional<ReportAction>& action) override;
    std::vector<RIRavaRodidirov::Reports::Record> records(
        const std::vector<Foundation::IndexPath>& indexPaths) override;
    std::shared_ptr<UIKit::UIViewController> detailView(
        const RIRavaRodidirov::Reports::Record& record) override;
    void previewFile(const std::string& url, const RIRavaRodidirov::Column& column,
                     const std::optional<RIRavaRodidirov::Reports::Record>& record) override;
    std::vector<GridAction> gridActions() override;
    // A tablet header button, an overflow pick or a query chip: a query
    // popover, selection mode, a report action or the overflow menu.
    void didPerform(const GridAction& action, const ActionAnchor& anchor) override;
    void didInteract(const ReportInteraction& interaction) override {
        RecordListingInteraction::didInteract(interaction);
    }

    // --- Query edits --------------------------------------------------------------------------
    void didSelectColumn(const RIRavaRodidirov::Column& column, UIKit::UIView& sender) override;
    void didTapButton(UIKit::UIView& button, const QueryElement& element) override;
    void didToggleOrder(const QueryElement& element) override;
    void didTapQueryElement(const QueryElement& element, const std::shared_ptr<UIKit::UIView>& chip) override;
    void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) override;
    void didRemoveCustomFilter() override;
    void performFooterOperation(FooterViewActionType action, UIKit::UIButton& sender) override;
    // The footer's own screens (QuickViewPresenter+Footer.cpp).
    void performQueryFooterOperation(FooterViewActionType action, UIKit::UIButton& sender);
    // A footer screen as a popover on the anchor, a sheet without one.
    void presentFooterPopover(const std::optional<ReportFooterOperation>& operation,
                              const ActionAnchor& anchor);
    using QuickViewPresenterProtocol::didApply;
    using ReportFooterPresenter::didApply;

    // --- Search (QuickViewPresenter+Search.cpp) ------------------------------------------------
    // The report's searchable columns and the searched ones of its query.
    SearchModel searchModel() const;
    void openSearch(const std::optional<RIRavaRodidirov::Column>& column,
                    const std::optional<ActionAnchor>& anchor);
    // The footer's search button: the search screen, or first the modify,
    // clear and cancel menu while a search stands.
    void performSearchAction(UIKit::UIView& sender);
    // The applied search becomes the query's searched columns (and is
    // remembered in the report's history); the listing refetches.
    void didApply(const SearchModel& searchModel) override;

    // --- Actions ------------------------------------------------------------------------------
    std::vector<ReportAction> headerActions(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) override;
    bool isReadingOfflineCopy() const override { return accessingOfflineReport(); }
    void didPerformHeaderAction(const ReportAction& action,
                                const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) override;
    void didPerform(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                    const RIRavaRodidirov::Reports::Record& record) override;
    void didPerform(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                    const std::vector<RIRavaRodidirov::Reports::Record>& records,
                    const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) override;
    void didPerformOnRecords(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                             const std::vector<RIRavaRodidirov::Reports::Record>& records,
                             const std::shared_ptr<UIKit::UIView>& sourceView) override;

    // --- Report actions (QuickViewPresenter+Actions.cpp) ---------------------------------------
    ReportActionRouter* actionRouter() const override;
    ReportActionInteractor* actionInteractor() const override;
    void showActionLoader(const std::optional<std::string>& message) override;
    bool hideActionLoader(std::function<void()> then) override;
    ProgressiveLoadingProtocol* progressiveLoader() const override;
    void prepareForSelectionMode(const ReportAction& action) override;
    void resetViewToNormalState() override;
    std::vector<ReportAction> headerActionsFor(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) override {
        return headerActions(record);
    }

    // The flags the host's embed parameters give (all true without them).
    struct DisplayFlags {
        bool showTitle = true, showHeaderMenu = true, showFooterMenu = true, allowSearch = true,
             allowGroup = true, allowSort = true, allowAutoFilter = true, showCustomFilter = true,
             showRecordCount = true;
    };
    DisplayFlags displayFlags() const;

protected:
    const std::optional<RIRavaRodidirov::ListReport>& footerReport() const override {
        return m_interactor->report();
    }
    ReportFooterInteractorProtocol* footerInteractor() const override { return m_interactor.get(); }
    void showCustomFilterLoader() override;
    CustomFilterInteractorProtocol* customFilterInteractor() const override { return m_interactor.get(); }
    void refreshOnlineReportAfter(const ReportServiceOperations& after, bool shouldCacheResponse) override;
    ReportFooterRouterProtocol* footerRouter() const override;
    std::shared_ptr<ReportFooterViewProtocol> footerView() const override { return m_view.lock(); }

private:
    std::shared_ptr<QuickViewDataSource> makeDataSource(QuickViewDataSource::State state);
    void refreshReport(const ReportServiceOperations& operation, bool shouldCacheResponse);
    void applySortOrGroup(const RIRavaRodidirov::Column& column, ColumnAction action);
    bool hasMultipleCriteria(const QueryElement& element) const;

    RIRavaRodidirov::Component m_component;
    std::weak_ptr<QuickViewViewProtocol> m_view;
    std::shared_ptr<QuickViewInteractorProtocol> m_interactor;
    std::shared_ptr<QuickViewRouterProtocol> m_router;
    std::weak_ptr<SectionListNotificationProtocol> m_notificationDelegate;
    std::optional<ReportAction> m_onLoadAction;
    bool m_performedOnLoadAction = false;
    ReportPresenterState m_state;
    // The last data source made, whose record configurations the next reuses.
    std::shared_ptr<QuickViewDataSource> m_lastDataSource;
    // The offline copy failed once and the server was asked instead.
    bool m_fellBackToServer = false;
};

}  // namespace plexora
