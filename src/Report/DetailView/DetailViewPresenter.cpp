/*
 * Drives the record detail screen: it keeps the report, records, groups and total in m_state and
 * tells the view what to show. viewDidLoad either passes on what the opener handed over or asks
 * the interactor to fetch. handleViewForLoadedState, handleViewForNoDataState and dataLoaded then
 * bring the outcome to the screen, building a new data source from m_state unless they close it.
 * The view is held weakly and owns the current index, so the record on screen is looked up through
 * it. Menu items are filtered here before they are offered, and a chosen one goes to
 * chooseReportAction.
 */
#include "Report/DetailView/DetailViewPresenter.h"

#include "Extensions/UIDevice+Idiom.h"

#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewDataSource.h"
#include "Report/DetailView/DetailViewRouter.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Utilities/Translator.h"

#include "Base/SharedSelf.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/PercentEncoding.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::MenuItem;
using RR::Reports::MenuPosition;
using RR::Reports::Record;
using Ops = ReportServiceOperations;
using Kind = ReportAction::Kind;

DetailViewPresenter::DetailViewPresenter(Start start, std::weak_ptr<DetailViewViewProtocol> view,
                                         std::shared_ptr<QuickViewInteractor> interactor,
                                         std::shared_ptr<DetailViewRouter> router)
    : m_component(std::move(start.component)),
      m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_recordID(std::move(start.recordID)),
      m_hierarchy(std::move(start.hierarchy)),
      m_onLoadAction(std::move(start.onLoadAction)) {
    // The kind has to be read here, since the next line moves the report out of start.
    if (start.report) m_reportKind = start.report->kind;
    m_state.report = std::move(start.report);
    m_state.records = std::move(start.records);
    m_state.groups = std::move(start.groups);
    m_state.totalRecordsCount = start.totalRecordsCount;
    // A known total outranks the failure flag: a start with a total of 12 and the flag set is
    // stored as not failed.
    m_state.totalCountFailed = start.totalCountFailed && !start.totalRecordsCount;
}

DetailViewPresenter::~DetailViewPresenter() = default;

std::shared_ptr<ReportLoadInteractor> DetailViewPresenter::reportInteractor() const {
    // When another screen loads on this page's behalf, its interactor is the one to use; the
    // presenter's own serves a record opened without such a screen.
    if (m_loadInteractor) return m_loadInteractor;
    return m_interactor;
}
std::shared_ptr<ReportRouterProtocol> DetailViewPresenter::reportRouter() const {
    return m_router;
}
long DetailViewPresenter::commentCount(const RR::Reports::Record& record) const {
    // Only reported counts are kept, so loads of many records cost nothing here.
    auto found = m_commentCounts.find(record.recordID);
    // A reported count replaces the one in the record even when it is lower. With neither, the
    // count is 0.
    return found != m_commentCounts.end() ? found->second : record.commentCount.value_or(0);
}

void DetailViewPresenter::commentButtonTapped(const RR::Reports::Record& record,
                                              std::weak_ptr<CommentCountsUpdateDelegate> countDelegate) {
    if (!m_state.report || !m_router) return;
    m_router->showCommentsForReport(*m_state.report, record, m_state.report->meta.isReadOnlyComments(), false,
                                    std::move(countDelegate));
}

void DetailViewPresenter::showSummaryForCrmWithURL(const Foundation::URL& url) {
    if (m_router) m_router->showSummaryForCrmWithURL(url);
}

void DetailViewPresenter::openLinkedRecord(const std::string& recordID, const RR::Column& column) {
    auto shown = currentRecord();
    if (!shown || !m_state.report || !m_router) return;
    m_router->presetDetailView(recordID, *shown, *m_state.report, column);
}

// Borrowed pointer, as is the interactor's below: the presenter's shared pointers keep the
// ownership, and the result is null when there is no router.
ReportActionRouter* DetailViewPresenter::actionRouter() const {
    return m_router.get();
}
ReportActionInteractor* DetailViewPresenter::actionInteractor() const {
    return m_interactor.get();
}

// Returns a copy, so the result stays usable after a later load replaces m_state.records. It is
// empty when the view is gone or its index lies outside the loaded records, as with index 0 of an
// empty list.
std::optional<Record> DetailViewPresenter::currentRecord() const {
    auto view = m_view.lock();
    if (!view) return std::nullopt;
    const long index = view->currentRecordIndex();
    if (index < 0 || std::size_t(index) >= m_state.records.size()) return std::nullopt;
    return m_state.records[std::size_t(index)];
}

void DetailViewPresenter::showActionLoader(const std::optional<std::string>& message) {
    if (auto view = m_view.lock()) view->showDetailActionLoader(message);
}

// Opens the add form of a related data block with its link field prefilled with this record's ID.
// Nothing happens when the report, the block, its form component or its link field name is
// missing.
void DetailViewPresenter::setupToAddRecord(const Record& record, std::size_t dataBlockIndex) {
    const auto& report = m_state.report;
    if (!report || !report->baseReport || !report->component || !m_router) return;
    const auto& blocks = report->baseReport->dataBlocks;
    if (dataBlockIndex >= blocks.size()) return;
    const auto& block = blocks[dataBlockIndex];
    auto component =
        block.formComponent(report->component->workSpaceName(), report->component->environmentInfo());
    if (!component || !block.linkFieldName) return;
    // Both halves are escaped: an id holding "&" or "=" must not add or
    // change a parameter of the prefill.
    static const auto allowed = Foundation::CharacterSet::charactersIn(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~");
    // A field "Order" and an ID "a&b=1" give "Order=a%26b%3D1": one parameter, with the separators
    // inside its value escaped. A "%" is outside the allowed set too, so an ID that already looks
    // escaped keeps its literal text.
    const auto query = Foundation::Strings::addingPercentEncoding(*block.linkFieldName, allowed) + "=" +
                       Foundation::Strings::addingPercentEncoding(record.recordID, allowed);
    component->setOpenUrlInfo(RR::ComponentOpenUrlInfo(query, std::nullopt, std::nullopt, query, false));
    m_router->previewAddRecord(*component, Base::sharedSelf(this));
}

// False means the view is gone and `then` was dropped without running, so a caller that depends on
// it has to carry on by itself.
bool DetailViewPresenter::hideActionLoader(std::function<void()> then) {
    auto view = m_view.lock();
    if (!view) return false;
    view->hideDetailActionLoader(std::move(then));
    return true;
}

ProgressiveLoadingProtocol* DetailViewPresenter::progressiveLoader() const {
    auto view = m_view.lock();
    // The pointer leads into the view, and the lock taken here ends on return; use it at once
    // instead of storing it.
    return view ? &view->detailProgressiveLoading() : nullptr;
}

// --- Loads ------------------------------------------------------------------------------------

void DetailViewPresenter::viewDidLoad() {
    if (auto view = m_view.lock()) view->showDetailContentLoader();
    // Offline is tested first, so a handed-over report then goes through offlineReport and the
    // fetches at the end are not reached.
    if (accessingOfflineReport()) {
        if (!m_state.report) {
            // Nothing was handed over and the offline copy answers nothing by
            // itself: say so instead of loading for ever.
            handleViewForNoDataState(Ops{Ops::Default{}});
            return;
        }
        offlineReport(m_state.report, m_state.records, m_state.groups, m_state.totalRecordsCount,
                      Ops{Ops::Default{}}, nullptr);
        return;
    }
    if (m_state.report) {
        onlineReport(m_state.report, m_state.records, m_state.groups, m_state.totalRecordsCount,
                     Ops{Ops::Default{}}, nullptr);
        return;
    }
    // Without a record ID the component's whole report is fetched, with response caching skipped;
    // with one, just that record is, along with its place in the hierarchy.
    if (!m_recordID) {
        m_interactor->fetchOnlineReport(m_component, ResponseCaching::skip);
    } else {
        m_interactor->fetchOnlineRecord(*m_recordID, m_hierarchy, m_component, false);
    }
}

// True for a screen opened neither by record ID nor as a record summary. dataLoaded closes such a
// screen on an error, while the others stay and show it.
bool DetailViewPresenter::belongsToList() const {
    return !m_recordID && m_component.type() != RR::ComponentType::recordSummary;
}

std::shared_ptr<DetailViewDataSource> DetailViewPresenter::makeDataSource(bool withTotal) const {
    DetailViewDataSource::UIConfiguration ui;
    // Without embed properties the configuration keeps its defaults, which show all three parts.
    if (const auto* embed = embedProperties()) {
        const auto& report = embed->reportEmbedProperties();
        ui.showTitle = report.isShown("kq_MobileViewTitle");
        ui.showCustomFilter = report.isShown("kq_MobileViewCustomFilter");
        ui.showHeader = report.isShown("kq_MobileViewHeaderMenu");
    }
    if (!m_state.report) return std::make_shared<DetailViewDataSource>(std::nullopt, ui);
    // The state is copied, so later changes to m_state do not reach a data source already on
    // screen. Without withTotal the source gets a known total of 0, not an unknown one, and the
    // count failure is left out.
    return std::make_shared<DetailViewDataSource>(
        DetailViewDataSource::Loaded{*m_state.report, m_state.records, m_state.groups,
                                     withTotal ? m_state.totalRecordsCount : std::optional<int>(0),
                                     accessingOfflineReport(), withTotal && m_state.totalCountFailed},
        ui);
}

void DetailViewPresenter::keepIndexValid(DetailViewViewProtocol& view) const {
    const long index = view.currentRecordIndex();
    const auto count = long(m_state.records.size());
    // Holds only when the index equals a count above zero, as after the last record is removed:
    // index 4 with 4 records left becomes 3. Index 0 of an empty list stays, and so does an index
    // further past the end.
    if (index >= count && index - 1 < count && index - 1 >= 0) view.setCurrentRecordIndex(index - 1);
}

void DetailViewPresenter::dataLoaded(const Base::Error& error) {
    // Dropped before the view is checked, so the data source made below is the empty one, though
    // the embed's display settings still apply to it.
    m_state.report.reset();
    auto view = m_view.lock();
    if (!view) return;
    if (belongsToList()) {
        view->closeDetail();
        return;
    }
    view->hideAllLoaders();
    view->setCanDisplayPageNumber(false);
    view->showRecordSummary(makeDataSource(true), true);
    view->updateCount(m_state.totalRecordsCount);
    view->handleDetailError(error);
}

void DetailViewPresenter::updateRecordCount(std::optional<int> count) {
    m_state.totalRecordsCount = count;
    // An empty count leaves the failure flag as it was; only an actual number clears it.
    if (count) m_state.totalCountFailed = false;
    if (auto view = m_view.lock()) view->updateCount(count);
}

void DetailViewPresenter::recordCountFailed() {
    // The total is cleared along with setting the flag because the data source reports a failed
    // count only while it has no total.
    m_state.totalRecordsCount.reset();
    m_state.totalCountFailed = true;
    if (auto view = m_view.lock()) view->countFailed();
}

void DetailViewPresenter::handleViewForNoDataState(const Ops& operation) {
    auto view = m_view.lock();
    if (!view) return;
    const auto* submit = operation.get<Ops::FormSubmit>();
    const bool newWindowSubmit = submit && submit->containsNewWindowOpenURL;
    const bool customAction = operation.is<Ops::CustomAction>();
    const bool calendar = m_component.type() == RR::ComponentType::calendar ||
                          m_component.type() == RR::ComponentType::timeline;
    // A tablet calendar's popover stays to tell what a submit or an action did.
    const bool calendarSays = !m_recordID && calendar && isPadIdiom() && (newWindowSubmit || customAction);
    // An online list record opened without an ID closes here. A record opened by ID, a record
    // summary, an offline report and the calendar case stay, provided there is a report; without
    // one the screen closes in all of these cases.
    const bool stays = m_recordID || m_component.type() == RR::ComponentType::recordSummary || calendarSays;
    if ((!stays && !accessingOfflineReport()) || !m_state.report) {
        view->closeDetail();
        return;
    }
    keepIndexValid(*view);
    view->hideAllLoaders();
    view->setCanDisplayPageNumber(false);
    view->showRecordSummary(makeDataSource(false), true);
    view->updateCount(m_state.totalRecordsCount);
    view->hideDetailErrorMessage();
    const char* message = "recordlisting.nodataavailable";
    if (calendarSays)
        message =
            newWindowSubmit ? "form.submit.update.success" : "calendar.lablel.popover.customaction.message";
    view->showDetailContentMessage(KQLocalizedString(message));
}

void DetailViewPresenter::handleViewForLoadedState(const Ops& operation) {
    if (!m_state.report) return;
    // The screen that loads for the page starts new caches with each load.
    if (m_loadInteractor) m_interactor->useStores(m_loadInteractor->summaryStores());
    auto view = m_view.lock();
    if (!view) return;
    // The index is corrected before the data source is shown and before currentRecord reads it
    // below, so both work with a position inside the new list when its last record has gone.
    keepIndexValid(*view);
    view->setCanDisplayPageNumber(m_state.records.size() > 1);
    view->updateCount(m_state.totalRecordsCount);
    view->showRecordSummary(makeDataSource(true), operation.is<Ops::LoadMore>());
    view->hideDetailContentMessage();
    view->hideDetailErrorMessage();
    // Read only after showRecordSummary, which may move the view's index to follow the record on
    // screen.
    const auto shown = currentRecord();
    if (shown) m_interactor->detailShows(*shown);
    if (shown && m_onLoadAction && !m_performedOnLoadAction) {
        // Set before the action is queued, so a second load arriving before the block runs cannot
        // queue it again. The block holds the presenter and copies of the action and record, so it
        // acts on the record shown now even if the page has turned by then.
        m_performedOnLoadAction = true;
        auto self = Base::sharedSelf(this);
        auto action = *m_onLoadAction;
        auto record = *shown;
        Dispatch::DispatchQueue::main().async(
            [self, action, record] { self->performReportAction(action, MenuPosition::header, {record}); });
    }
}

// --- Actions ------------------------------------------------------------------------------------

std::vector<ReportAction> DetailViewPresenter::filteredActions(const std::vector<MenuItem>& items,
                                                               const std::optional<Record>& record,
                                                               bool forHeaderMenu) const {
    const auto& loaded = m_state.report;
    if (!loaded || !loaded->baseReport) return {};
    // With a record the base report judges the items against that record; without one it judges
    // them for the report as a whole.
    auto allowed = record ? loaded->baseReport->filterAllowedAction(items, *record, false)
                          : loaded->baseReport->filterAllowedAction(items, false);
    auto actions = ReportActionUtility::reportActions(allowed);
    // An import adds records to the report: nothing a record's menu can do.
    if (record) {
        std::erase_if(actions,
                      [](const ReportAction& a) { return a.item && a.item->kind == MenuItem::Kind::import; });
    }
    const bool summary = m_component.type() == RR::ComponentType::recordSummary;
    // A record summary gets copy link in its record menu but not in the header; other components
    // get it in both once a record is loaded. It is added before the offline, empty-report and
    // permission filters, so those can still take it out.
    if (summary ? !forHeaderMenu : !m_state.records.empty())
        actions.push_back(ReportAction::ofKind(Kind::copyLink));
    dropOfflineForbidden(actions);
    if (m_state.records.empty()) dropForEmptyReport(actions);
    // A report with a hierarchy offers no actions at all, copy link included.
    if (loaded->hierarchy) return {};
    const auto permissions = actionPermissions();
    std::erase_if(actions, [&](const ReportAction& a) { return !permissions.permits(a); });
    return actions;
}

namespace {

// The record menu of a report: its data block's footer menu, else its
// overflow menu.
const std::vector<MenuItem>* recordMenuItems(const RR::Reports::BaseReport& base) {
    // Only the first data block is consulted, and a footer menu that exists but is empty counts as
    // absent. The result points into the base report, so it must be used before that report is
    // replaced.
    const auto* block = base.firstDataBlock();
    if (!block) return nullptr;
    for (auto position : {MenuPosition::footer, MenuPosition::overflowMenu}) {
        auto found = block->menuActions.find(position);
        if (found != block->menuActions.end() && !found->second.empty()) return &found->second;
    }
    return nullptr;
}

}  // namespace

std::vector<ReportAction> DetailViewPresenter::headerActions(const std::optional<Record>& record) {
    if (!m_state.report || !m_state.report->baseReport) return {};
    return filteredActions(m_state.report->baseReport->menuItems, record, true);
}

std::vector<ReportAction> DetailViewPresenter::footerActions(const std::optional<Record>& record) {
    if (!m_state.report || !m_state.report->baseReport) return {};
    const auto* items = recordMenuItems(*m_state.report->baseReport);
    // Returning before filteredActions means a report without a record menu gets no footer
    // actions, not even copy link.
    if (!items) return {};
    return filteredActions(*items, record, false);
}

void DetailViewPresenter::didPerformHeaderAction(
    const ReportAction& action, const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) {
    // The header belongs to the screen and not to one record, so the record is taken at the moment
    // of the tap and may be empty.
    chooseReportAction(action, MenuPosition::header, currentRecord(), {barButtonItem, nullptr});
}

void DetailViewPresenter::didTapFooterAction(const ReportAction& action, const Record& record,
                                             const std::shared_ptr<UIKit::UIView>& sourceView) {
    // The caller names the record, so the action applies to the page whose footer was tapped,
    // whatever the current index says. The source view fills the second slot, where a header
    // action fills the first with its bar button.
    chooseReportAction(action, MenuPosition::footer, record, {nullptr, sourceView});
}

}  // namespace plexora
