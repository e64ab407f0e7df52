/*
 * Sits between the map screen and the interactor: screen events become fetches or navigation, and
 * answers become pins, footer titles or error states. A fetch starts with the footer's loader,
 * except after a submitted form, which shows the action loader. A loaded report is read from
 * m_state in handleViewForLoadedState(), which works out the new pins, updates the map and then
 * takes the loaders down; errors arrive in dataLoaded(). m_existingRecordArray holds the pins
 * known since the last reset and decides which ones are marked as new. The view is held weakly, so
 * each use locks it first and does nothing with it once it is gone.
 */
#include "Maps/MapsPresenter.h"

#include "Constants/MapsColorConstants.h"
#include "Maps/MapsInteractor.h"
#include "Maps/MapsRouter.h"

#include "Report/QuickView/Layout/MapReportViewController.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/MapReport.h"

#include "Base/SharedSelf.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::Location;
using Ops = ReportServiceOperations;

MapsPresenter::MapsPresenter(std::weak_ptr<MapsViewProtocol> view, std::shared_ptr<MapsInteractor> interactor,
                             std::shared_ptr<MapsRouter> router,
                             std::optional<RR::Reports::ChildReport> report, RR::Component component)
    : m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_component(std::move(component)) {
    // The given report goes into the presenter's own state; it is not passed on to the interactor
    // here.
    m_state.report = std::move(report);
}

MapsPresenter::~MapsPresenter() = default;

std::shared_ptr<ReportLoadInteractor> MapsPresenter::reportInteractor() const {
    return m_interactor;
}

std::shared_ptr<ReportRouterProtocol> MapsPresenter::reportRouter() const {
    return m_router;
}

void MapsPresenter::onViewDidLoad(const std::optional<Location>& location) {
    // The loader must come on before the fetch. The interactor can report a missing position at
    // once, within the call below, and a loader shown afterwards would cover that answer with a
    // spinner nothing is left to stop.
    if (auto view = m_view.lock()) view->showFooterLoader();
    if (m_component.mapInfo()) {
        m_interactor->willFetchRecordsForUserLocation(location);
    } else {
        m_interactor->willFetchRecords(m_component, location);
    }
}

void MapsPresenter::onViewRefresh(const std::optional<Location>&, std::optional<double>) {
    // The region to fetch is the one mapRegionWillUpdate reported last.
    if (auto view = m_view.lock()) view->showFooterLoader();
    // An operation other than Default makes handleViewForLoadedState() forget the known pins and
    // reload the map instead of adding to it.
    m_interactor->willRefershRecords(Ops{Ops::Refresh{false}});
}

void MapsPresenter::mapRegionWillUpdate(const std::optional<Location>& location,
                                        std::optional<double> radius) {
    // Nothing is fetched here; the region waits in the interactor until the next refresh. Unlike
    // willFetchRecords(), passing no location clears the remembered one.
    m_interactor->setMapLocation(location);
    m_interactor->setMapRadius(radius);
}

void MapsPresenter::mapRegionChanged() {
    if (auto view = m_view.lock())
        view->updateFooterTitleAsSearch(KQLocalizedString("maps.label.showresults"));
}

std::vector<RR::Reports::Record> MapsPresenter::mapRecordsForLocation(const Location& location) {
    return m_interactor->willFetchRecordsForLocation(location);
}

void MapsPresenter::onBackClick() {
    if (auto view = m_view.lock()) view->dismissMapView();
}

void MapsPresenter::onSearchTap() {
    if (auto view = m_view.lock()) view->showSearchView();
}

void MapsPresenter::onFilterTap() {
    // The tap brings no view along, while the filter action wants a sender, so an empty button
    // stands in.
    auto sender = UIKit::UIView::make<UIKit::UIButton>(UIKit::CGRect());
    performFilterAction(*sender);
}

ReportActionRouter* MapsPresenter::actionRouter() const {
    return m_router.get();
}

ReportActionInteractor* MapsPresenter::actionInteractor() const {
    return m_interactor.get();
}

void MapsPresenter::showActionLoader(const std::optional<std::string>&) {
    if (auto view = m_view.lock()) view->showActionLoader();
}

bool MapsPresenter::hideActionLoader(std::function<void()> then) {
    auto view = m_view.lock();
    // Without a view the follow-up is not run, and the false result tells the caller so.
    if (!view) return false;
    view->hideActionLoader(true);
    if (then) then();
    return true;
}

void MapsPresenter::didPerformRecordAction(const ReportAction& action, const RR::Reports::Record& chosen) {
    performReportAction(action, RR::Reports::MenuPosition::rowTap, {chosen});
}

const std::optional<RR::ListReport>& MapsPresenter::footerReport() const {
    // The interactor's report, not the one in m_state: its query items are what the next refresh
    // sends.
    return m_interactor->report();
}

ReportFooterInteractorProtocol* MapsPresenter::footerInteractor() const {
    return m_interactor.get();
}

ReportFooterRouterProtocol* MapsPresenter::footerRouter() const {
    return m_router.get();
}

std::shared_ptr<ReportFooterViewProtocol> MapsPresenter::footerView() const {
    return m_view.lock();
}

void MapsPresenter::currentLocationTapped() {
    if (auto view = m_view.lock()) view->moveToCurrentLocation();
}

void MapsPresenter::showRecordListInPopOver(const std::shared_ptr<MapReportViewController>& recordLister,
                                            const std::shared_ptr<UIKit::UIView>& selectedView) {
    m_router->presentRecordListerInPopOver(recordLister, selectedView);
}

void MapsPresenter::showMapViewType(const std::shared_ptr<UIKit::UIView>& referenceView) {
    m_router->presentMapViewTypeAlert(referenceView, Base::sharedSelf(this));
}

void MapsPresenter::selectedMapViewType(MapViewType type) {
    if (auto view = m_view.lock()) view->showMapViewWithType(type);
}

void MapsPresenter::dataLoaded(const Base::Error& error) {
    auto view = m_view.lock();
    if (!view) return;
    // Checked before the general case, because a missing position has its own state on the screen
    // and must not turn the map into an error view.
    if (MapsInteractor::isMissingPosition(error)) return view->showPositionUnknown();
    view->prepareMapViewToShowError();
    view->handle(error);
}

void MapsPresenter::formSubmissionCompleted(bool executesTasksOnDismissal) {
    if (auto view = m_view.lock()) view->showActionLoader();
    // FormSubmit is not Default either, so when the answer arrives with it the pins are rebuilt
    // from scratch. The action loader shown above is hidden in handleViewForLoadedState().
    m_interactor->refreshOnlineReport(Ops{Ops::FormSubmit{executesTasksOnDismissal}}, ResponseCaching::skip);
}

std::optional<RR::Reports::Record> MapsPresenter::record(const Foundation::IndexPath& indexPath) const {
    auto view = m_view.lock();
    auto list = view ? view->mapListView() : nullptr;
    // The index path refers to the list opened for a pin, so without that list or its data source
    // there is no record to give.
    if (!list || !list->dataSource()) return std::nullopt;
    return list->dataSource()->record(indexPath);
}

void MapsPresenter::onSelectLocationInMapView(const Location& location) {
    const auto& loaded = m_state.report;
    if (!loaded || loaded->kind != RR::Reports::ChildReport::Kind::map) return;
    auto view = m_view.lock();
    if (!view) return;
    auto records = m_interactor->willFetchRecordsForLocation(location);
    // Counted before the records are moved into the list below. It is the number at this one
    // place, not the report's total.
    const int count = int(records.size());
    RR::Reports::RecordList list;
    list.appendChunk(std::move(records));
    auto dataSource = std::make_shared<QuickViewDataSource>(
        QuickViewDataSource::State::reportState(*loaded, std::move(list), {}, count),
        QuickViewDataSource::CellConfiguration{}, FooterConfiguration::all(),
        QuickViewDataSource::UIConfiguration{}, ReportAction::Permissions::all());
    view->showRecordList(dataSource);
}

void MapsPresenter::handleViewForNoDataState(const Ops& operation) {
    // An empty report takes the same path, so that the map is still updated, the loaders go and
    // the footer says that no records were found.
    handleViewForLoadedState(operation);
}

void MapsPresenter::handleViewForLoadedState(const Ops& operation) {
    auto view = m_view.lock();
    const auto& loaded = m_state.report;
    if (!view) return;
    if (!loaded || loaded->kind != RR::Reports::ChildReport::Kind::map) {
        // An answer without a map holds no places; it is not a fetch still on its way.
        view->hideContentLoader();
        view->hideActionLoader(true);
        view->hideFooterLoader(KQLocalizedString("commonerror.norecordsfound"));
        return;
    }
    // Default adds to the known pins, while other operations start over. With A and B known, a
    // Default answer of A, B and C marks C alone; after a Refresh the same answer marks all three.
    const bool reset = !operation.is<Ops::Default>();
    RR::Reports::RecordList records;
    records.appendChunk(RR::Reports::mapRecords(*loaded).allRecords());
    m_state.records = std::move(records);
    if (reset) m_existingRecordArray.clear();

    MapsDatasource dataSource{*loaded, std::nullopt};
    auto mapped = MapsDatasource::mapForReport(*loaded);
    if (!m_existingRecordArray.empty()) {
        auto fresh = newRecordsForRecordArray(mapped);
        // The new pins are copied into the known ones before the next line moves them away; the
        // other branch likewise copies first and moves last.
        m_existingRecordArray.insert(m_existingRecordArray.end(), fresh.begin(), fresh.end());
        dataSource.shouldMarkRecordArray = std::move(fresh);
    } else {
        dataSource.shouldMarkRecordArray = mapped;
        m_existingRecordArray = std::move(mapped);
    }
    if (reset) {
        view->reloadMap(dataSource, operation);
    } else {
        view->loadMap(dataSource);
    }
    view->hideContentLoader();
    view->hideActionLoader(true);
    // Also ends the footer's loader, since the title is set through hideFooterLoader().
    updateFooterTitle(dataSource);
}

std::vector<MapRecord> MapsPresenter::newRecordsForRecordArray(
    const std::vector<MapRecord>& mapRecordArray) const {
    std::vector<MapRecord> fresh;
    for (const auto& record : mapRecordArray) {
        // Pins are matched by record ID alone, so a known record that has moved or changed its
        // icon is not new. The comparison is with the known pins, not within the answer: two
        // incoming pins sharing an unknown ID are both returned.
        const bool shown =
            std::any_of(m_existingRecordArray.begin(), m_existingRecordArray.end(),
                        [&](const MapRecord& existing) { return existing.recordID == record.recordID; });
        if (!shown) fresh.push_back(record);
    }
    return fresh;
}

void MapsPresenter::updateFooterTitle(const MapsDatasource& dataSource) {
    RR::printOnDebug("updateFooterTitle");
    // Counts the pins of the whole report, not just the newly marked ones: after C joins A and B
    // the title starts with 3. One pin has its own singular text.
    const auto count = MapsDatasource::mapForReport(dataSource.mapReport).size();
    std::string title;
    if (count == 0) {
        title = KQLocalizedString("commonerror.norecordsfound");
    } else if (count == 1) {
        title = "1 " + KQLocalizedString("maps.label.recordfound");
    } else {
        title = std::to_string(count) + " " + KQLocalizedString("maps.label.recordsfound");
    }
    if (auto view = m_view.lock()) view->hideFooterLoader(title);
}

void MapsPresenter::didApply(const RR::Reports::CustomFilter& filter) {
    // The filter must be set before the refresh, which sends the query items it is stored in. The
    // region arguments can stay empty, as onViewRefresh() does not read them.
    m_interactor->setCustomFilter(filter);
    onViewRefresh(std::nullopt, std::nullopt);
}

void MapsPresenter::didRemoveCustomFilter() {
    m_interactor->setCustomFilter(std::nullopt);
    onViewRefresh(std::nullopt, std::nullopt);
}

void MapsPresenter::showLiveForm() {
    if (!m_state.report) return;
    m_router->presentLiveForm(ReportActionRouter::addFormComponent(*m_state.report, m_component),
                              m_component.linkName(), Base::sharedSelf(this));
}

std::vector<ReportAction> MapsPresenter::headerActions(const std::optional<RR::Reports::Record>&) const {
    const auto& loaded = m_state.report;
    // Before a report is loaded, or when it has no base report, the header menu stays empty.
    if (!loaded || !loaded->baseReport) return {};
    // An online report offers no export by address; a map's header offers
    // only the add-record item, as a kanban board's does.
    return ReportActionUtility::addRecordActions(*loaded->baseReport);
}

void MapsPresenter::initiateLatLongAPI() {
    auto view = m_view.lock();
    if (!view) return;
    // Despite the method's name no fetch starts here; the root view, if there is one, just gets
    // its background colour.
    if (auto root = view->rootView()) root->setBackgroundColor(MapsColorConstants::viewBGColor());
}

}  // namespace plexora
