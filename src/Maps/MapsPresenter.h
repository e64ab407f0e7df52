#pragma once
// The map report's presenter: turns the map screen's events into fetches and
// navigation, each loaded report into a data source for the screen (marking
// the pins that are new since the last reset), the footer's record count,
// the header actions, and opens the report's add form; a submitted form
// refreshes the map. The records of a pin's list take taps, long presses,
// swipes and overflow menus as a listing's rows do, and the report's
// filters refetch the map.

#include "Maps/MapsProtocols.h"

#include "Report/Actions/ReportActionListing.h"
#include "Report/ReportFooter/ReportFooterPresenter.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"
#include "Report/ReportLoading/ReportLoadPresenter.h"
#include "Report/ReportLoading/ReportModuleWiring.h"

#include "Dispatcher/ModuleProtocols.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class MapsInteractor;
class MapsRouter;

class MapsPresenter final : public MapsPresenterProtocol,
                            public MapsOutputInteractorProtocol,
                            public MapViewTypeDelegate,
                            public ReportDataLoadOutput,
                            public ReportLoadPresenter,
                            public ReportActionListing,
                            public ReportFooterPresenter,
                            public ReportModuleWiring {
public:
    MapsPresenter(std::weak_ptr<MapsViewProtocol> view, std::shared_ptr<MapsInteractor> interactor,
                  std::shared_ptr<MapsRouter> router,
                  std::optional<RIRavaRodidirov::Reports::ChildReport> report,
                  RIRavaRodidirov::Component component);
    ~MapsPresenter() override;

    const std::shared_ptr<MapsInteractor>& interactor() const { return m_interactor; }
    const std::shared_ptr<MapsRouter>& router() const { return m_router; }
    const std::vector<MapRecord>& existingRecordArray() const { return m_existingRecordArray; }

    // --- MapsPresenterProtocol ---
    void onViewDidLoad(const std::optional<RIRavaRodidirov::Reports::Location>& location) override;
    void onViewRefresh(const std::optional<RIRavaRodidirov::Reports::Location>& location,
                       std::optional<double> radius) override;
    std::vector<RIRavaRodidirov::Reports::Record> mapRecordsForLocation(
        const RIRavaRodidirov::Reports::Location& location) override;
    void onBackClick() override;
    void onSearchTap() override;
    void onFilterTap() override;
    void currentLocationTapped() override;
    void showLiveForm() override;
    void mapRegionChanged() override;
    void mapRegionWillUpdate(const std::optional<RIRavaRodidirov::Reports::Location>& location,
                             std::optional<double> radius) override;
    void showRecordListInPopOver(const std::shared_ptr<MapReportViewController>& recordLister,
                                 const std::shared_ptr<UIKit::UIView>& selectedView) override;
    void onSelectLocationInMapView(const RIRavaRodidirov::Reports::Location& location) override;
    void showMapViewType(const std::shared_ptr<UIKit::UIView>& referenceView) override;
    std::optional<RIRavaRodidirov::Reports::Record> record(
        const Foundation::IndexPath& indexPath) const override;
    void didInteract(const ReportInteraction& interaction) override {
        RecordListingInteraction::didInteract(interaction);
    }
    void didPerformRecordAction(const ReportAction& action,
                                const RIRavaRodidirov::Reports::Record& record) override;
    // The map is fetched again for the shown region with the filter (or without any).
    void didApply(const RIRavaRodidirov::Reports::CustomFilter& filter) override;
    void didRemoveCustomFilter() override;
    using ReportFooterPresenter::didApply;

    // --- Interactor answers, the chooser and the form ---
    void dataLoaded(const Base::Error& error) override;
    void updateRecordCount(std::optional<int>) override {}
    void selectedMapViewType(MapViewType type) override;
    void formSubmissionCompleted(bool executesTasksOnDismissal) override;
    void handleViewForLoadedState(const ReportServiceOperations& operation) override;
    void handleViewForNoDataState(const ReportServiceOperations& operation) override;

    // Only the add-record item of the report's header menu; no footer actions.
    std::vector<ReportAction> headerActions(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) const;
    std::vector<ReportAction> footerActions(const std::optional<RIRavaRodidirov::Reports::Record>&) const {
        return {};
    }
    void updateFooterTitle(const MapsDatasource& dataSource);
    // The map records, in order, whose record IDs none of the shown ones has.
    std::vector<MapRecord> newRecordsForRecordArray(const std::vector<MapRecord>& mapRecordArray) const;
    // Readies the screen for a map that fetches around its settings.
    void initiateLatLongAPI();

    // --- The shared report presenter ---
    std::shared_ptr<ReportLoadingView> reportView() const override { return m_view.lock(); }
    std::shared_ptr<ReportLoadInteractor> reportInteractor() const override;
    std::shared_ptr<ReportRouterProtocol> reportRouter() const override;
    ReportPresenterState& state() override { return m_state; }
    const RIRavaRodidirov::Component& component() const override { return m_component; }
    std::optional<RIRavaRodidirov::Reports::ChildReport::Kind> reportKind() const override {
        return RIRavaRodidirov::Reports::ChildReport::Kind::map;
    }
    void refreshData() override {}
    void loadMoreData() override {}

    // --- Report actions on the records of a pin ---
    ReportActionRouter* actionRouter() const override;
    ReportActionInteractor* actionInteractor() const override;
    void showActionLoader(const std::optional<std::string>& message) override;
    bool hideActionLoader(std::function<void()> then) override;
    std::vector<ReportAction> headerActionsFor(
        const std::optional<RIRavaRodidirov::Reports::Record>& record) override {
        return headerActions(record);
    }

protected:
    const std::optional<RIRavaRodidirov::ListReport>& footerReport() const override;
    ReportFooterInteractorProtocol* footerInteractor() const override;
    ReportFooterRouterProtocol* footerRouter() const override;
    std::shared_ptr<ReportFooterViewProtocol> footerView() const override;

private:
    std::weak_ptr<MapsViewProtocol> m_view;
    std::shared_ptr<MapsInteractor> m_interactor;
    std::shared_ptr<MapsRouter> m_router;
    ReportPresenterState m_state;
    RIRavaRodidirov::Component m_component;
    std::vector<MapRecord> m_existingRecordArray;
};

}  // namespace plexora
