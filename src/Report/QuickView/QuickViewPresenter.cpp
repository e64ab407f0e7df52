#include "Report/QuickView/QuickViewPresenter.h"

#include "Report/ReportLoading/ReportURLRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/Translator.h"

#include "Base/SharedSelf.h"
#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/UIButton.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using Foundation::IndexPath;
using RR::Reports::MenuItem;
using RR::Reports::MenuPosition;
using RR::Reports::Record;
using Ops = ReportServiceOperations;

QuickViewViewProtocol::~QuickViewViewProtocol() = default;
QuickViewPresenterProtocol::~QuickViewPresenterProtocol() = default;
QuickViewRouterProtocol::~QuickViewRouterProtocol() = default;

QuickViewPresenter::QuickViewPresenter(RR::Component component, std::weak_ptr<QuickViewViewProtocol> view,
                                       std::shared_ptr<QuickViewInteractorProtocol> interactor,
                                       std::shared_ptr<QuickViewRouterProtocol> router,
                                       std::optional<RR::ListReport> report, RR::Reports::RecordList records,
                                       std::vector<RR::Reports::Group> groups,
                                       std::optional<int> totalRecordsCount,
                                       std::optional<ReportAction> onLoadAction)
    : m_component(std::move(component)),
      m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_onLoadAction(std::move(onLoadAction)) {
    m_state.report = std::move(report);
    m_state.records = std::move(records);
    m_state.groups = std::move(groups);
    m_state.totalRecordsCount = totalRecordsCount;
}

QuickViewPresenter::~QuickViewPresenter() = default;

QuickViewPresenter::DisplayFlags QuickViewPresenter::displayFlags() const {
    DisplayFlags flags;
    const auto* embed = embedProperties();
    if (!embed) return flags;
    const auto ui = QuickViewDataSource::UIConfiguration::narrowedBy(embed);
    flags.showTitle = ui.showTitle;
    flags.showHeaderMenu = ui.showHeader;
    flags.showFooterMenu = ui.showFooter;
    flags.showCustomFilter = ui.showCustomFilter;
    const auto footer = FooterConfiguration::narrowedBy(embed);
    flags.allowSearch = footer.allowSearch;
    flags.allowGroup = footer.allowGroup;
    flags.allowSort = footer.allowSort;
    flags.allowAutoFilter = footer.allowAutoFilter;
    flags.showRecordCount = footer.showTotalRecords;
    return flags;
}

std::shared_ptr<QuickViewDataSource> QuickViewPresenter::makeDataSource(QuickViewDataSource::State state) {
    const auto footer = FooterConfiguration::narrowedBy(embedProperties());
    const auto ui = QuickViewDataSource::UIConfiguration::narrowedBy(embedProperties());
    auto made =
        std::make_shared<QuickViewDataSource>(std::move(state), QuickViewDataSource::CellConfiguration{},
                                              footer, ui, actionPermissions(), m_lastDataSource.get());
    m_lastDataSource = made;
    return made;
}

// --- Loading -------------------------------------------------------------------------------

void QuickViewPresenter::viewDidLoad() {
    if (auto screen = view())
        screen->showReport(makeDataSource(QuickViewDataSource::State::componentState(m_component)), true);
    if (m_state.report) {
        onlineReport(m_state.report, m_state.records, m_state.groups, m_state.totalRecordsCount.value_or(0),
                     Ops{Ops::Default{}}, nullptr);
        return;
    }
    if (auto screen = view()) screen->showContentLoader();
    if (!accessingOfflineReport() || embedProperties()) {
        m_interactor->fetchOnlineReport(m_component, ResponseCaching::skip);
    } else {
        m_interactor->fetchOfflineReport(m_component);
    }
}

void QuickViewPresenter::dataLoaded(const Base::Error& error) {
    // A failed page or refresh must not stop paging for good.
    m_state.loadMoreStarted = false;
    auto screen = view();
    if (screen) screen->hideAllLoaders();
    if (accessingOfflineReport() && !m_fellBackToServer) {
        // The offline copy failed: ask the server once, caching its answer.
        m_fellBackToServer = true;
        if (screen) screen->showContentLoader();
        m_interactor->fetchOnlineReport(m_component, ResponseCaching::keep);
        return;
    }
    if (!screen) return;
    if (m_state.report && m_interactor->rowsMatchQuery()) {
        // The records already shown stay; the failure is told over them.
        screen->showActionLoading(std::nullopt);
        screen->completeLoading(failureText(error), LoaderCompletionType::error, nullptr);
        return;
    }
    // Rows of a query the user has since changed are not its answer: the
    // error stands alone, with no rows and no total under the new chips.
    m_state.records.clear();
    m_state.groups.clear();
    m_state.totalRecordsCount.reset();
    screen->updateCount(std::nullopt);
    screen->showReport(makeDataSource(QuickViewDataSource::State::componentState(m_component)), true);
    if (isCancelled(error)) {
        // Kept quiet elsewhere, but here nothing else is left on screen.
        screen->hideErrorMessage();
        screen->showContentMessage(failureText(error));
        return;
    }
    screen->handleError(error);
}

void QuickViewPresenter::recordCountFailed() {
    m_state.totalRecordsCount.reset();
    m_state.totalCountFailed = true;
    if (auto screen = view()) screen->countFailed();
}

void QuickViewPresenter::updateRecordCount(std::optional<int> count) {
    m_state.totalRecordsCount = count;
    if (count) m_state.totalCountFailed = false;
    if (auto screen = view()) screen->updateCount(count);
}

void QuickViewPresenter::handleViewForLoadedState(const Ops& operation) {
    if (!m_state.report) return;
    m_fellBackToServer = false;
    const bool resetSelection = !operation.is<Ops::LoadMore>();
    auto state = QuickViewDataSource::State::reportState(*m_state.report, m_state.records, m_state.groups,
                                                         m_state.totalRecordsCount);
    state.isOffline = accessingOfflineReport();
    // A page more reloads the rows above too, whose heights the table may
    // estimate anew: the rows in view are pinned as after an edit.
    state.keepsPlace = operation.keepsRowsInView();
    auto dataSource = makeDataSource(std::move(state));
    auto screen = view();
    if (!screen) return;
    screen->showReport(dataSource, resetSelection);
    screen->hideContentMessage();
    screen->hideErrorMessage();
}

void QuickViewPresenter::handleViewForNoDataState(const Ops&) {
    if (!m_state.report) return;
    m_fellBackToServer = false;
    auto state = QuickViewDataSource::State::reportState(*m_state.report, m_state.records, m_state.groups, 0);
    state.isOffline = accessingOfflineReport();
    auto dataSource = makeDataSource(std::move(state));
    auto screen = view();
    if (!screen) return;
    screen->showReport(dataSource, true);
    screen->showContentMessage(KQLocalizedString("recordlisting.nodataavailable"));
}

void QuickViewPresenter::viewDidChangeScrollView(const std::shared_ptr<UIKit::UIView>& scrollView) {
    m_router->setAdjustableScrollView(scrollView);
}

// --- Rows ------------------------------------------------------------------------------------

std::optional<Record> QuickViewPresenter::record(const IndexPath& indexPath) const {
    const auto& loaded = m_state.report;
    if (!loaded) return std::nullopt;
    const bool grouped = loaded->baseReport && loaded->baseReport->isGrouped.value_or(false);
    if (grouped) {
        if (indexPath.section < 0 || indexPath.section >= long(m_state.groups.size())) return std::nullopt;
        const auto& inGroup = m_state.groups[std::size_t(indexPath.section)].records;
        if (indexPath.row < 0 || indexPath.row >= long(inGroup.size())) return std::nullopt;
        return inGroup[std::size_t(indexPath.row)];
    }
    if (indexPath.row < 0 || indexPath.row >= long(m_state.records.size())) return std::nullopt;
    return m_state.records[std::size_t(indexPath.row)];
}

bool QuickViewPresenter::canSelectRow(const IndexPath& indexPath, const std::optional<ReportAction>& action) {
    if (!m_state.report) return false;
    auto found = record(indexPath);
    if (!found) return false;
    if (!action) return true;
    if (action->kind == ReportAction::Kind::menuItem && action->item &&
        action->item->kind == MenuItem::Kind::customAction && action->item->workflowLinkName) {
        const auto* custom = m_state.report->meta.customAction(*action->item->workflowLinkName);
        return custom ? RR::Reports::canPerform(*found, *custom) : true;
    }
    return true;
}

std::vector<Record> QuickViewPresenter::records(const std::vector<IndexPath>& indexPaths) {
    std::vector<Record> found;
    for (const auto& indexPath : indexPaths) {
        if (auto one = record(indexPath)) found.push_back(std::move(*one));
    }
    return found;
}

void QuickViewPresenter::previewFile(const std::string& url, const RR::Column& column,
                                     const std::optional<Record>& record) {
    previewFileInFilePath(url, column, record);
}

// --- Actions ---------------------------------------------------------------------------------

namespace {

bool isBulkKind(MenuItem::Kind kind) {
    return kind == MenuItem::Kind::export_ || kind == MenuItem::Kind::pdf ||
           kind == MenuItem::Kind::customAction || kind == MenuItem::Kind::delete_ ||
           kind == MenuItem::Kind::duplicate || kind == MenuItem::Kind::print ||
           kind == MenuItem::Kind::bulkEdit;
}

bool isExportKind(MenuItem::Kind kind) {
    return kind == MenuItem::Kind::export_ || kind == MenuItem::Kind::pdf;
}

}  // namespace

std::vector<ReportAction> QuickViewPresenter::headerActions(const std::optional<Record>&) {
    const auto& loaded = m_state.report;
    if (!loaded || !loaded->baseReport) return {};
    const auto& base = *loaded->baseReport;
    auto actions = ReportActionUtility::reportActions(base.filterAllowedAction(base.menuItems, false));
    actions.push_back(ReportAction::ofKind(ReportAction::Kind::copyLink));
    const bool offlineAvailable = offlineReportAvailable();
    actions.push_back(ReportAction::ofKind(offlineAvailable ? ReportAction::Kind::removeOffline
                                                            : ReportAction::Kind::saveOffline));
    if (base.notificationEnabled)
        actions.push_back(ReportAction::ofKind(ReportAction::Kind::disableNotifications));
    if (appleWatchAvailable()) {
        actions.push_back(ReportAction::ofKind(savedToAppleWatch() ? ReportAction::Kind::removeFromWatch
                                                                   : ReportAction::Kind::showOnWatch));
    }
    dropOfflineForbidden(actions);
    const auto& items = loaded->queryItems;
    const bool queried = items && (items->searchedColumns || items->selectedFilters);
    if (m_state.records.empty() && !queried) dropForEmptyReport(actions);
    const auto permissions = actionPermissions();
    std::erase_if(actions, [&](const ReportAction& a) {
        // The listing's header deletes and duplicates in bulk.
        if (a.kind == ReportAction::Kind::menuItem && a.item) {
            if (a.item->kind == MenuItem::Kind::delete_) return !permissions.bulkDelete;
            if (a.item->kind == MenuItem::Kind::duplicate) return !permissions.bulkDuplicate;
        }
        return !permissions.permits(a);
    });
    return actions;
}

std::vector<GridAction> QuickViewPresenter::gridActions() {
    std::vector<GridAction> made;
    const auto& loaded = m_state.report;
    if (!loaded || !loaded->baseReport) return made;
    const auto& base = *loaded->baseReport;
    const auto flags = displayFlags();
    auto headers = headerActions(std::nullopt);
    const bool hasBulk = std::any_of(headers.begin(), headers.end(), [](const ReportAction& a) {
        return a.kind == ReportAction::Kind::menuItem && a.item && isBulkKind(a.item->kind);
    });
    std::vector<ReportAction> headerList;
    for (const auto& action : headers) {
        if (action.kind != ReportAction::Kind::menuItem) {
            headerList.push_back(action);
        } else if (action.item &&
                   (isExportKind(action.item->kind) || action.item->kind == MenuItem::Kind::add)) {
            headerList.push_back(action);
        }
    }
    if (!m_state.records.empty() && hasBulk) made.push_back(GridAction::of(GridAction::Kind::select));
    if (!base.columns.empty() && flags.allowSearch) made.push_back(GridAction::search(std::nullopt));
    auto isAdd = [](const ReportAction& a) {
        return a.kind == ReportAction::Kind::menuItem && a.item && a.item->kind == MenuItem::Kind::add;
    };
    if (std::any_of(headerList.begin(), headerList.end(), isAdd)) {
        made.push_back(GridAction::of(GridAction::Kind::add));
        headerList.erase(std::remove_if(headerList.begin(), headerList.end(), isAdd), headerList.end());
    }
    if (!base.filters.empty() && flags.allowAutoFilter)
        made.push_back(GridAction::of(GridAction::Kind::filter));
    const auto* block = base.firstDataBlock();
    const bool tablet = isPadIdiom();
    const bool skipGroupSort =
        !block || (tablet && block->layoutType == RR::Reports::DataBlock::LayoutType::summary);
    if (!skipGroupSort && std::any_of(base.columns.begin(), base.columns.end(), isGroupSortableColumn)) {
        if (flags.allowGroup) made.push_back(GridAction::of(GridAction::Kind::groupBy));
        if (flags.allowSort) made.push_back(GridAction::of(GridAction::Kind::sortBy));
    }
    for (const auto& action : headerList) made.push_back(GridAction::reportAction(action));
    return made;
}

// --- Query edits -------------------------------------------------------------------------------

void QuickViewPresenter::refreshReport(const Ops& operation, bool shouldCacheResponse) {
    // On the main queue, where the interactor's report is read and rewritten.
    auto self = Base::sharedSelf(this);
    Dispatch::DispatchQueue::main().asyncAfter(1.0, [self, operation, shouldCacheResponse] {
        self->ReportPresenterProperties::refreshReport(operation, shouldCacheResponse);
    });
}

void QuickViewPresenter::applySortOrGroup(const RR::Column& column, ColumnAction action) {
    const bool sort = action == ColumnAction::sortAsc || action == ColumnAction::sortDes;
    if (auto screen = view())
        screen->showActionLoading(KQLocalizedString(sort ? "report.label.sorting" : "report.label.grouping"));
    RR::Reports::SortableColumn sortable(column.linkName, column.displayName, column.type, {},
                                         column.property, RR::Reports::SortOrderType::none);
    sortable.sortType = action == ColumnAction::sortAsc || action == ColumnAction::groupAsc
                            ? RR::Reports::SortOrderType::ascending
                            : RR::Reports::SortOrderType::descending;
    auto items =
        m_interactor->updateQueryItems(sort ? QueryElement::sort(sortable) : QueryElement::group(sortable));
    if (auto screen = view()) screen->updateView(items);
    refreshReport(Ops::refreshRecords(), ResponseCaching::skip);
}

void QuickViewPresenter::didSelectColumn(const RR::Column& column, UIKit::UIView& sender) {
    const auto flags = displayFlags();
    const FooterConfiguration configuration{
        flags.allowSearch,    flags.allowAutoFilter, flags.allowGroup, flags.allowSort, true,
        flags.showRecordCount};
    const auto actions = filteredActions(column, configuration);
    // The router keeps the menu's callback; a strong capture would keep this presenter alive.
    std::weak_ptr<QuickViewPresenter> weak = Base::sharedSelf(this);
    m_router->showSelectionMenuOptions(
        actions, sender, Base::weakCallback(weak, [column](QuickViewPresenter& self, ColumnAction chosen) {
            switch (chosen) {
                case ColumnAction::search:
                    if (auto screen = self.view())
                        screen->updateView(self.m_state.report ? self.m_state.report->queryItems
                                                               : std::nullopt);
                    self.openSearch(column, std::nullopt);
                    break;
                case ColumnAction::sortAsc:
                case ColumnAction::sortDes:
                case ColumnAction::groupAsc:
                case ColumnAction::groupDes:
                    self.applySortOrGroup(column, chosen);
                    break;
                case ColumnAction::hide:
                    if (auto screen = self.view())
                        screen->showActionLoading(KQLocalizedString("ui.label.loading"));
                    self.m_interactor->hideColumn(column);
                    self.refreshReport(Ops::refreshRecords(), ResponseCaching::skip);
                    break;
            }
        }));
}

bool QuickViewPresenter::hasMultipleCriteria(const QueryElement& element) const {
    const auto& loaded = m_interactor->report();
    if (!loaded || !loaded->queryItems) return false;
    const auto& items = *loaded->queryItems;
    switch (element.kind.index()) {
        case 0: {
            if (!items.searchedColumns) return false;
            std::size_t parts = 0;
            for (const auto& column : *items.searchedColumns) {
                if (column.searchedSubColumns) parts += column.searchedSubColumns->size();
            }
            return items.searchedColumns->size() > 1 || parts >= 1;
        }
        case 1:
            return items.selectedFilters && items.selectedFilters->size() >= 2;
        case 2:
            return items.sortedColumns && items.sortedColumns->size() >= 2;
        case 3:
            return items.groupedColumns && items.groupedColumns->size() >= 2;
        default:
            return false;
    }
}

void QuickViewPresenter::didTapButton(UIKit::UIView& button, const QueryElement& element) {
    std::weak_ptr<QuickViewPresenter> weak = Base::sharedSelf(this);
    m_router->showCriteriaDeletionConfirmation(
        element, hasMultipleCriteria(element), button,
        Base::weakCallback(weak, [element](QuickViewPresenter& self, CriteriaRemoveOptions option) {
            if (option == CriteriaRemoveOptions::cancel) return;
            std::optional<RR::Reports::ReportQueryItems> items;
            if (option == CriteriaRemoveOptions::remove) {
                if (auto screen = self.view())
                    screen->showActionLoading(KQLocalizedString("ui.label.loading"));
                items = self.m_interactor->removeQueryElement(element);
            } else {
                if (auto screen = self.view()) screen->showActionLoading(element.clearingMessage());
                items = self.m_interactor->removeQueryElements(element);
            }
            if (auto screen = self.view()) screen->updateView(items);
            self.refreshReport(Ops::refreshRecords(), ResponseCaching::skip);
        }));
}

void QuickViewPresenter::didToggleOrder(const QueryElement& element) {
    const RR::Reports::SortableColumn* column = nullptr;
    bool sort = false;
    if (const auto* s = element.get<QueryElement::Sort>()) {
        column = &s->column;
        sort = true;
    } else if (const auto* g = element.get<QueryElement::Group>()) {
        column = &g->column;
    }
    if (!column) return;
    if (auto screen = view()) screen->showActionLoading(KQLocalizedString("ui.label.loading"));
    auto flipped = *column;
    if (flipped.sortType == RR::Reports::SortOrderType::ascending) {
        flipped.sortType = RR::Reports::SortOrderType::descending;
    } else if (flipped.sortType == RR::Reports::SortOrderType::descending) {
        flipped.sortType = RR::Reports::SortOrderType::ascending;
    }
    auto items =
        m_interactor->updateQueryItems(sort ? QueryElement::sort(flipped) : QueryElement::group(flipped));
    if (auto screen = view()) screen->updateView(items);
    refreshReport(Ops::refreshRecords(), ResponseCaching::skip);
}

void QuickViewPresenter::didTapQueryElement(const QueryElement& element,
                                            const std::shared_ptr<UIKit::UIView>& chip) {
    if (const auto* search = element.get<QueryElement::Search>()) {
        const auto& named = search->parent ? *search->parent : search->column;
        const auto& loaded = m_state.report;
        if (!loaded || !loaded->column(named.linkName)) return;
        openSearch(*loaded->column(named.linkName), std::nullopt);
    } else if (element.get<QueryElement::Filter>()) {
        // On the chip tapped, its arrow at it; else on the screen's filter button; a sheet when it has none.
        auto screen = view();
        presentFooterPopover(filterOperation(),
                             chip ? ActionAnchor{nullptr, chip}
                                  : ActionAnchor{screen ? screen->filterBarButtonItem() : nullptr, nullptr});
    }
}

void QuickViewPresenter::didApply(const RR::Reports::CustomFilter& filter) {
    CustomFilterPresenter::didApply(filter);
}

void QuickViewPresenter::didRemoveCustomFilter() {
    CustomFilterPresenter::didRemoveCustomFilter();
}

void QuickViewPresenter::showCustomFilterLoader() {
    if (auto screen = view()) screen->showActionLoading(std::nullopt);
}

void QuickViewPresenter::refreshOnlineReportAfter(const Ops& after, bool shouldCacheResponse) {
    m_interactor->refreshOnlineReport(after, shouldCacheResponse);
}

void QuickViewPresenter::performFooterOperation(FooterViewActionType action, UIKit::UIButton& sender) {
    performQueryFooterOperation(action, sender);
}

}  // namespace plexora
