/*
 * Loads a report listing online or from the offline store, keeps the latest result in m_report and
 * hands it to the detail and listing presenters. A first load or refresh starts a new generation,
 * and a query edit raises the same number, so answers that carry an older number are dropped.
 * Further pages keep the number, because they extend the rows already there. Online, the record
 * count is asked for beside the list and held back until the list has answered. Editing the query
 * blocks paging until a list has loaded for it or setReport() brings another report.
 */
#include "Report/QuickView/QuickViewInteractor.h"

#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/ReportLoading/ReportServicePromises.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Services.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::ListReport;
using RR::Reports::Filter;
using RR::Reports::ReportQueryItems;
using RR::Reports::SortableColumn;
using Ops = ReportServiceOperations;

ReportInteractorDataSource::~ReportInteractorDataSource() = default;
QuickViewInteractorProtocol::~QuickViewInteractorProtocol() = default;

QuickViewInteractor::QuickViewInteractor() : m_summaryStores(SummaryStores::fresh()) {}

QuickViewInteractor::~QuickViewInteractor() {
    RR::printOnDebug("\n------\nReport Interactor Deinit\n------\n");
}

// First loads and refreshes call this before asking, so that summary stores filled for the earlier
// rows do not carry over. Loading a further page keeps the stores.
void QuickViewInteractor::resetStores() {
    m_summaryStores = SummaryStores::fresh();
}

// A null member leaves the present store in place, so a caller can hand over just one of the two.
void QuickViewInteractor::useStores(const SummaryStores& stores) {
    if (stores.datablock) m_summaryStores.datablock = stores.datablock;
    if (stores.custom) m_summaryStores.custom = stores.custom;
}

// Called before a list is asked for; the request's callbacks capture the returned number. If it
// goes from 4 to 5, answers that captured 4 are ignored. The page flag must be cleared here
// because a dropped page returns before clearing it, and paging would stay blocked.
// m_rewrittenSinceListed is left alone, as only a list that arrives settles it.
unsigned QuickViewInteractor::beginGeneration() {
    m_listAnswer = ListAnswer::pending;
    m_pageInFlight = false;
    m_heldCount.reset();
    return ++m_generation;
}

// Marks the rows in m_report as no longer matching its query. The new number silences lists, pages
// and counts still out for the old one.
void QuickViewInteractor::queryRewritten() {
    ++m_generation;
    // A list still out carries the old query; its answer is dropped.
    m_listAnswer = ListAnswer::none;
    m_pageInFlight = false;
    m_heldCount.reset();
    // Keeps mayAskPage() false until a list for the new query is in. A page asked before that
    // would follow on from the old query's rows and mix the two results.
    m_rewrittenSinceListed = true;
}

// Needs a loaded report; callers check that first. Clearing generatedByUrl makes the footer badges
// count the items from now on. The reference leads into m_report, so it must not be used after the
// report is replaced.
ReportQueryItems& QuickViewInteractor::rewrittenQueryItems() {
    queryRewritten();
    if (!m_report->queryItems) m_report->queryItems = ReportQueryItems{};
    m_report->queryItems->generatedByUrl = false;
    return *m_report->queryItems;
}

// Records the outcome of the list and hands back a count that arrived before it. The outer
// optional says whether one was held, the inner one is empty if that count request failed. A held
// 120 comes back as 120, a held failure as an empty inner value, and nothing held as an empty
// outer one. If the list failed, the held count is discarded.
std::optional<std::optional<int>> QuickViewInteractor::listAnswered(bool listed) {
    m_listAnswer = listed ? ListAnswer::listed : ListAnswer::failed;
    // A failed list leaves the mark in place: after a query edit m_report still has the old rows,
    // so paging stays blocked.
    if (listed) m_rewrittenSinceListed = false;
    auto held = std::exchange(m_heldCount, std::nullopt);
    return listed ? held : std::nullopt;
}

// A failed refresh does not block paging by itself, since m_report then still holds rows and the
// query they came from. A pending list does, because its answer will replace the rows a page would
// be added to.
bool QuickViewInteractor::mayAskPage() const {
    return m_report && m_report->component && m_listAnswer != ListAnswer::pending &&
           !m_rewrittenSinceListed && !m_pageInFlight;
}

void QuickViewInteractor::setReport(std::optional<ListReport> report) {
    m_report = std::move(report);
    // The given report counts as matching its own query, so paging may go on from it. The
    // generation is not raised, so a list still out replaces this report when it answers.
    m_rewrittenSinceListed = false;
}

// The data source's wish comes first and works without a report. Otherwise the component's own URL
// info decides, and missing info means the query string is not sent again.
bool QuickViewInteractor::sendQueryString() const {
    if (auto source = dataSource(); source && source->retainQueryOnRefresh()) return true;
    if (!m_report || !m_report->component) return false;
    auto info = m_report->component->openUrlInfo();
    return info && info->isToRetainQuery;
}

std::optional<std::string> QuickViewInteractor::queryStringOf(const RR::ComponentProtocol& component) const {
    auto info = component.openUrlInfo();
    return info ? info->queryString : std::nullopt;
}

// The component of the loaded report, or the one asked for.
namespace {

// The list keeps its own copy of the component it was asked for.
std::shared_ptr<const RR::Component> copyOf(const RR::ComponentProtocol& component) {
    // A component of another concrete type gives null. The loaded report then has a component only
    // if the answer brings one, and without it a refresh ends in noComponentError().
    const auto* concrete = dynamic_cast<const RR::Component*>(&component);
    return concrete ? std::make_shared<RR::Component>(*concrete) : nullptr;
}

// The component a refresh or count asks: a related report asks its parent.
const RR::ComponentProtocol* askedComponent(const ListReport& report) {
    // The pointer is borrowed from the report and may be null if there is neither parent nor
    // component, so callers check it before asking.
    if (report.hierarchy && report.hierarchy->parentReport) return report.hierarchy->parentReport.get();
    return report.component.get();
}

// Rows are counted from 1: a first list asks from 1, and with 50 rows loaded the next page starts
// at 51.
RR::ListReportAPIConfiguration listRequest(RR::ReportAPIConfiguration moreInfo, int startIndex, int limit) {
    RR::ListReportAPIConfiguration configuration;
    configuration.fetchMode = {startIndex, limit};
    configuration.moreInfo = std::move(moreInfo);
    return configuration;
}

std::vector<RR::Column> columnsOf(const ListReport& report) {
    return report.baseReport ? report.baseReport->columns : std::vector<RR::Column>{};
}

Base::Error noComponentError() {
    return Base::makeError<Base::GenericError>(std::string("The report has no component to ask for."));
}

// Record-changing outcomes reach the listing whether or not the detail
// presenter gets round to handing them on.
bool changesRecords(const Ops& operation) {
    return operation.refetchesLoadedRows() || operation.is<Ops::DeleteFailed>() ||
           operation.is<Ops::OperationError>();
}

}  // namespace

// Describes the loaded report for a refresh or a count, and needs m_report to be set. The columns
// go along as they stand, including those hideColumn() has marked hidden.
RR::ReportAPIConfiguration QuickViewInteractor::refreshConfiguration(bool withBaseReport) const {
    RR::ReportAPIConfiguration configuration;
    configuration.recordID = m_recordID;
    configuration.reportHierarchy = m_report->hierarchy;
    configuration.columns = columnsOf(*m_report);
    configuration.queryItems = m_report->queryItems;
    if (sendQueryString() && m_report->component)
        configuration.queryString = queryStringOf(*m_report->component);
    if (withBaseReport && m_report->baseReport) {
        // A copy, so the request has a base report of its own that later edits to m_report do not
        // reach.
        configuration.prefetchedBaseReport = std::make_shared<RR::Reports::BaseReport>(*m_report->baseReport);
    }
    return configuration;
}

// --- Delivery -------------------------------------------------------------------

void QuickViewInteractor::onlineReport(const ListReport& report, const Ops& loadedAfter) {
    // Without a detail presenter the listing gets the report directly. Otherwise the detail
    // presenter gets it first, together with a callback that passes the same report on to the
    // listing when called.
    auto detail = detailViewPresenter();
    if (!detail) {
        if (auto listing = quickViewPresenter()) {
            listing->onlineReport(report, report.records, report.groups, report.totalRecords, loadedAfter,
                                  nullptr);
        }
        return;
    }
    std::weak_ptr<QuickViewInteractor> weak = weak_from_this();
    // The flag is shared, not captured by value, because the callback may be copied and the copies
    // must agree. Whichever runs first delivers, and later calls do nothing, so the listing hears
    // of a report at most once.
    auto delivered = std::make_shared<bool>(false);
    // Holds its own copy of the report, since m_report may have changed by the time this runs, and
    // only a weak pointer, so a presenter that keeps the callback does not keep the interactor
    // alive.
    auto forward = [weak, report, loadedAfter, delivered] {
        if (*delivered) return;
        *delivered = true;
        auto self = weak.lock();
        if (!self) return;
        if (auto listing = self->quickViewPresenter()) {
            listing->onlineReport(report, report.records, report.groups, report.totalRecords, loadedAfter,
                                  nullptr);
        }
    };
    detail->onlineReport(report, report.records, report.groups, report.totalRecords, loadedAfter, forward);
    // After a change to the records the listing must not wait for the detail presenter. If that
    // presenter has already called the callback, this call has no effect.
    if (changesRecords(loadedAfter)) forward();
}

void QuickViewInteractor::onlineRecord(const ListReport& report, const Ops& loadedAfter) {
    // The total is removed from a copy, so m_report keeps what the answer brought. The presenters
    // are told a count of 1 instead, which is why fetchOnlineRecord() sends no count request.
    auto delivered = report;
    delivered.totalRecords.reset();
    onlineReport(delivered, loadedAfter);
    deliverCount(1);
}

void QuickViewInteractor::detailShows(const RR::Reports::Record& record) {
    // The view is reached through the concrete presenter type, so a listing with another
    // presenter, or with none, is skipped.
    auto listing = std::dynamic_pointer_cast<QuickViewPresenter>(quickViewPresenter());
    if (auto view = listing ? listing->view() : nullptr) view->markShownRecord(record.recordID);
}

// Both presenters are told directly, the detail one first. The null callback means there is
// nothing to pass on, unlike online.
void QuickViewInteractor::offlineReport(const ListReport& report, const Ops& loadedAfter) {
    if (auto detail = detailViewPresenter()) {
        detail->offlineReport(report, report.records, report.groups, report.totalRecords, loadedAfter,
                              nullptr);
    }
    if (auto listing = quickViewPresenter()) {
        listing->offlineReport(report, report.records, report.groups, report.totalRecords, loadedAfter,
                               nullptr);
    }
}

void QuickViewInteractor::deliverError(const Base::Error& error) {
    if (auto detail = detailViewPresenter()) detail->dataLoaded(error);
    if (auto listing = quickViewPresenter()) listing->dataLoaded(error);
}

// No count is a count request that failed.
void QuickViewInteractor::deliverCount(std::optional<int> count) {
    if (!count) {
        if (auto detail = detailViewPresenter()) detail->recordCountFailed();
        if (auto listing = quickViewPresenter()) listing->recordCountFailed();
        return;
    }
    if (auto detail = detailViewPresenter()) detail->updateRecordCount(count);
    if (auto listing = quickViewPresenter()) listing->updateRecordCount(count);
}

// --- Answers ------------------------------------------------------------------------

void QuickViewInteractor::handleReportPromise(Promises::Promise<ListReport> promise,
                                              std::shared_ptr<const RR::Component> asked, const Ops& after,
                                              unsigned generation, Delivery deliver) {
    // Shared by first loads and refreshes, online and offline; deliver is the member function that
    // tells the presenters. The weak pointer keeps a pending request from holding the interactor.
    std::weak_ptr<QuickViewInteractor> weak = weak_from_this();
    promise.tap(Base::weakCallback(
        weak, [asked, after, generation, deliver](QuickViewInteractor& self,
                                                  const Promises::Promise<ListReport>::Result& result) {
            // A newer request or a query edit has taken over, so neither the rows nor the error of
            // this answer may reach m_report or the presenters.
            if (generation != self.m_generation) return;
            if (!result.hasValue()) {
                self.listAnswered(false);
                self.deliverError(result.error());
                return;
            }
            // Replaced only on success, so a failed refresh leaves the earlier rows in place.
            self.m_report = result.value();
            // Later refreshes and pages ask through this component, so an answer that brings none
            // gets the one the request was made with.
            if (!self.m_report->component) self.m_report->component = asked;
            // Settled before delivery, so a presenter that asks for the next page while it is
            // being told finds the list answered, not pending.
            const auto held = self.listAnswered(true);
            (self.*deliver)(*self.m_report, after);
            // Checked again because a presenter may have started a refresh or edited the query
            // during delivery, and the held count would then belong to the earlier request.
            if (held && generation == self.m_generation) self.deliverCount(*held);
        }));
}

void QuickViewInteractor::handlePagePromise(
    Promises::Promise<ListReport> promise,
    std::function<void(ListReport& report, const ListReport& page)> add, Delivery deliver) {
    // Taken over, not raised: the page belongs to the rows now in m_report. A refresh or edit
    // before the answer raises the number and the page is dropped.
    const unsigned generation = m_generation;
    m_pageInFlight = true;
    std::weak_ptr<QuickViewInteractor> weak = weak_from_this();
    promise.tap(Base::weakCallback(
        weak, [generation, add, deliver](QuickViewInteractor& self,
                                         const Promises::Promise<ListReport>::Result& result) {
            // Returns without touching the page flag. Whoever raised the number has cleared it
            // already, and by now it may stand for a newer page.
            if (generation != self.m_generation) return;
            self.m_pageInFlight = false;
            if (!result.hasValue()) {
                self.deliverError(result.error());
                return;
            }
            add(*self.m_report, result.value());
            // Delivers a copy, so what the presenters are reading stays as it is even if they
            // cause m_report to change.
            auto grown = *self.m_report;
            (self.*deliver)(grown, Ops{Ops::LoadMore{}});
        }));
}

void QuickViewInteractor::requestCount(const RR::ComponentProtocol& component,
                                       const RR::ReportAPIConfiguration& configuration, unsigned generation) {
    std::weak_ptr<QuickViewInteractor> weak = weak_from_this();
    ReportServicePromises::fetchTotalRecordsCount(component, configuration)
        .tap(Base::weakCallback(
            weak, [generation](QuickViewInteractor& self, const Promises::Promise<int>::Result& result) {
                if (generation != self.m_generation) return;
                const auto count = result.hasValue() ? std::optional<int>(result.value()) : std::nullopt;
                // The count and the list can answer in either order. If the count, say 120, comes
                // first, it is held until the rows have been delivered; if the list was first, it
                // goes straight out. A failed count takes the same paths as an empty value.
                // Without a list to belong to, it is dropped.
                switch (self.m_listAnswer) {
                    case ListAnswer::pending:
                        self.m_heldCount = count;
                        break;
                    case ListAnswer::listed:
                        self.deliverCount(count);
                        break;
                    case ListAnswer::none:
                    case ListAnswer::failed:
                        break;
                }
            }));
}

// --- Online -------------------------------------------------------------------------

void QuickViewInteractor::fetchOnlineReport(const RR::ComponentProtocol& component,
                                            bool shouldCacheResponse) {
    resetStores();
    // Forgets an earlier single record; otherwise later refreshes would ask for that one row.
    m_recordID.reset();
    const unsigned generation = beginGeneration();
    RR::ReportAPIConfiguration configuration;
    configuration.queryString = queryStringOf(component);
    handleReportPromise(ReportServicePromises::fetchListReport(
                            component, listRequest(configuration, 1, pageSize), shouldCacheResponse),
                        copyOf(component), Ops{Ops::Default{}}, generation,
                        &QuickViewInteractor::onlineReport);
    // Sends the configuration and generation of the list, so the total answers the same query and
    // is dropped along with the list.
    requestCount(component, configuration, generation);
}

void QuickViewInteractor::fetchOnlineRecord(const std::string& recordID,
                                            const std::optional<RR::Reports::ReportHierarchy>& hierarchy,
                                            const RR::ComponentProtocol& component,
                                            bool shouldCacheResponse) {
    resetStores();
    // Remembered so that refreshes keep asking for this record, with a limit of 1.
    m_recordID = recordID;
    const unsigned generation = beginGeneration();
    RR::ReportAPIConfiguration configuration;
    configuration.recordID = recordID;
    configuration.reportHierarchy = hierarchy;
    // A related report is asked through its parent, as askedComponent() does on refresh. The
    // component passed in is still the one kept with the answer.
    const RR::ComponentProtocol& asked =
        hierarchy && hierarchy->parentReport
            ? static_cast<const RR::ComponentProtocol&>(*hierarchy->parentReport)
            : component;
    handleReportPromise(
        ReportServicePromises::fetchListReport(asked, listRequest(configuration, 1, 1), shouldCacheResponse),
        copyOf(component), Ops{Ops::Default{}}, generation, &QuickViewInteractor::onlineRecord);
}

// After an operation that refetches loaded rows, the rows already paged in are asked for again in
// one go, so the list does not shrink. If pageSize were 50, 120 loaded rows would ask for 120 and
// 30 for 50. Other operations go back to one page.
int QuickViewInteractor::refreshedRows(const Ops& after) const {
    return after.refetchesLoadedRows() && m_report ? std::max(pageSize, int(m_report->records.size()))
                                                   : pageSize;
}

void QuickViewInteractor::refreshOnlineReport(const Ops& after, bool shouldCacheResponse) {
    if (!m_report) return;
    const auto* asked = askedComponent(*m_report);
    const int limit = m_recordID ? 1 : refreshedRows(after);
    resetStores();
    const unsigned generation = beginGeneration();
    // The generation has already begun, so older answers are out of the way; the list is marked
    // failed, or it would stay pending and block paging.
    if (!asked) {
        listAnswered(false);
        deliverError(noComponentError());
        return;
    }
    // A plain refresh leaves out the loaded base report, while other operations send a copy of it
    // with the request.
    const bool prefetch = !after.is<Ops::Refresh>();
    auto configuration = refreshConfiguration(prefetch);
    handleReportPromise(ReportServicePromises::fetchListReport(*asked, listRequest(configuration, 1, limit),
                                                               shouldCacheResponse),
                        m_report->component, after, generation, &QuickViewInteractor::onlineReport);
    requestCount(*asked, configuration, generation);
}

void QuickViewInteractor::loadMoreOnlineRecords() {
    if (!mayAskPage()) return;
    RR::ReportAPIConfiguration configuration;
    configuration.queryItems = m_report->queryItems;
    if (sendQueryString()) configuration.queryString = queryStringOf(*m_report->component);
    if (m_report->baseReport) {
        configuration.prefetchedBaseReport = std::make_shared<RR::Reports::BaseReport>(*m_report->baseReport);
    }
    // Follows the last loaded row: 50 rows give 51. This holds only because mayAskPage() rules out
    // a second page in flight and rows from an earlier query.
    const int start = int(m_report->records.size()) + 1;
    handlePagePromise(
        ReportServicePromises::fetchListReport(*m_report->component,
                                               listRequest(configuration, start, pageSize), false),
        // The same number: the rows are still the ones this page follows.
        [](ListReport& report, const ListReport& page) { report.merge(page); },
        &QuickViewInteractor::onlineReport);
}

// Answers its caller alone: the presenters are not told and the generation plays no part. The
// value -1 stands for no report or no component to ask, whereas a failed request fails the
// promise.
Promises::Promise<int> QuickViewInteractor::getAbsoluteRecordCount() {
    if (!m_report) return Promises::Promise<int>::value(-1);
    const auto* asked = askedComponent(*m_report);
    if (!asked) return Promises::Promise<int>::value(-1);
    return ReportServicePromises::fetchTotalRecordsCount(*asked, refreshConfiguration(false));
}

// --- Offline ------------------------------------------------------------------------

void QuickViewInteractor::fetchOfflineReport(const RR::ComponentProtocol& component) {
    // Follows the same steps as the online load but asks for no separate count, so the presenters
    // get the total the stored report carries.
    resetStores();
    m_recordID.reset();
    const unsigned generation = beginGeneration();
    handleReportPromise(RR::OfflineServices::shared().fetchListReportFromOffline(component, std::nullopt),
                        copyOf(component), Ops{Ops::Default{}}, generation,
                        &QuickViewInteractor::offlineReport);
}

void QuickViewInteractor::refreshOfflineReport(const Ops& after) {
    if (!m_report) return;
    const int limit = m_recordID ? 1 : refreshedRows(after);
    resetStores();
    const unsigned generation = beginGeneration();
    // As online, the new generation has begun, so the list must be marked failed here to leave the
    // pending state.
    if (!m_report->component) {
        listAnswered(false);
        deliverError(noComponentError());
        return;
    }
    RR::OfflineReportQueryItem query{m_report->queryItems, 1, limit};
    handleReportPromise(RR::OfflineServices::shared().fetchListReportFromOffline(*m_report->component, query),
                        m_report->component, after, generation, &QuickViewInteractor::offlineReport);
}

void QuickViewInteractor::loadMoreOfflineRecords() {
    if (!mayAskPage()) return;
    RR::OfflineReportQueryItem query{m_report->queryItems, int(m_report->records.size()) + 1, pageSize};
    handlePagePromise(
        RR::OfflineServices::shared().fetchListReportFromOffline(*m_report->component, query),
        [](ListReport& report, const ListReport& page) {
            // Appended first, because the test below counts the new rows too. With a total of 120,
            // going from 50 to 100 rows leaves more to load, and reaching 120 ends it.
            report.append(page);
            // Without a total nothing says more is stored: stop paging.
            report.shouldLoadMore = report.totalRecords && int(report.records.size()) < *report.totalRecords;
        },
        &QuickViewInteractor::offlineReport);
}

// --- Query rewriting -----------------------------------------------------------------

namespace {

// Replaces the first entry with the same identity, else appends.
template <class T, class Same>
void replaceOrAppend(std::optional<std::vector<T>>& list, const T& entry, Same same) {
    // A replaced entry keeps its position, so changing the second of three sort columns does not
    // alter their order. An absent list is created with this entry alone.
    if (!list) {
        list = std::vector<T>{entry};
        return;
    }
    auto found =
        std::find_if(list->begin(), list->end(), [&](const T& existing) { return same(existing, entry); });
    if (found != list->end()) {
        *found = entry;
    } else {
        list->push_back(entry);
    }
}

// Removing the last entry leaves an empty list, not an absent one; readers such as
// querySummaryAvailable() treat both alike. An entry that is not there changes nothing.
template <class T, class Same>
void removeFirst(std::optional<std::vector<T>>& list, const T& entry, Same same) {
    if (!list) return;
    auto found =
        std::find_if(list->begin(), list->end(), [&](const T& existing) { return same(existing, entry); });
    if (found != list->end()) list->erase(found);
}

// Entries are the same if their link names match, whatever else differs. That lets a changed
// filter or sort replace the earlier one for its column.
constexpr auto sameLinkName = [](const auto& lhs, const auto& rhs) { return lhs.linkName == rhs.linkName; };

// Calls change with the list of the query items that a filter, sort or
// grouping belongs to, and the element's entry; a search is the caller's.
template <class Change>
void changeElementList(ReportQueryItems& items, const QueryElement& element, Change change) {
    // The lists hold different entry types, so change has to be generic. An absent list is passed
    // on as it is, and change decides whether to create it.
    if (const auto* filter = element.get<QueryElement::Filter>()) {
        change(items.selectedFilters, filter->filter);
    } else if (const auto* sort = element.get<QueryElement::Sort>()) {
        change(items.sortedColumns, sort->column);
    } else if (const auto* group = element.get<QueryElement::Group>()) {
        change(items.groupedColumns, group->column);
    }
}

}  // namespace

std::optional<ReportQueryItems> QuickViewInteractor::applyFooterOperation(
    const ReportFooterOperation& operation) {
    // Done before the base class applies the operation, so an answer still out for the old query
    // cannot land on the new one.
    if (m_report) queryRewritten();
    return ReportFooterInteractor::applyFooterOperation(operation);
}

std::optional<ReportQueryItems> QuickViewInteractor::clearFooterOperation(
    const ReportFooterOperation& operation) {
    // Without query items there is nothing to clear, so a list still loading is left to arrive and
    // paging is not blocked.
    if (m_report && m_report->queryItems) queryRewritten();
    return ReportFooterInteractor::clearFooterOperation(operation);
}

void QuickViewInteractor::applyCustomFilter(const RR::Reports::CustomFilter& filter) {
    if (m_report) queryRewritten();
    CustomFilterInteractor::applyCustomFilter(filter);
}

void QuickViewInteractor::removeCustomFilter() {
    if (m_report && m_report->queryItems) queryRewritten();
    CustomFilterInteractor::removeCustomFilter();
}

// Returns a copy of the items after the edit and sends no request; the rows match again only after
// a refresh.
std::optional<ReportQueryItems> QuickViewInteractor::updateQueryItems(const QueryElement& element) {
    if (!m_report) return std::nullopt;
    auto& items = rewrittenQueryItems();
    if (const auto* search = element.get<QueryElement::Search>()) {
        if (!search->parent) {
            replaceOrAppend(items.searchedColumns, search->column, sameLinkName);
        } else {
            // This copy, with the new sub-column as its only one, is used if the parent is not
            // searched yet. If it is, the sub-column joins those already there: a parent searched
            // by a becomes a and b, while a new parent gets b alone.
            auto parent = *search->parent;
            parent.searchedSubColumns = std::vector<RR::SearchableColumn>{search->column};
            if (!items.searchedColumns) {
                items.searchedColumns = std::vector<RR::SearchableColumn>{parent};
            } else {
                auto& columns = *items.searchedColumns;
                auto found = std::find_if(columns.begin(), columns.end(), [&](const RR::SearchableColumn& c) {
                    return c.linkName == parent.linkName;
                });
                if (found == columns.end()) {
                    columns.push_back(parent);
                } else {
                    replaceOrAppend(found->searchedSubColumns, search->column, sameLinkName);
                }
            }
        }
    } else {
        changeElementList(items, element,
                          [](auto& list, const auto& entry) { replaceOrAppend(list, entry, sameLinkName); });
    }
    return items;
}

std::optional<ReportQueryItems> QuickViewInteractor::removeQueryElement(const QueryElement& element) {
    if (!m_report || !m_report->queryItems) return std::nullopt;
    // Counts as an edit even if no entry matches below, so paging then waits for the next list as
    // well.
    auto& items = rewrittenQueryItems();
    if (const auto* search = element.get<QueryElement::Search>()) {
        if (!search->parent) {
            removeFirst(items.searchedColumns, search->column, sameLinkName);
        } else if (items.searchedColumns) {
            auto& columns = *items.searchedColumns;
            auto parent = std::find_if(columns.begin(), columns.end(), [&](const RR::SearchableColumn& c) {
                return c.linkName == search->parent->linkName;
            });
            if (parent != columns.end() && parent->searchedSubColumns &&
                !parent->searchedSubColumns->empty()) {
                auto& parts = *parent->searchedSubColumns;
                auto part = std::find_if(parts.begin(), parts.end(), [&](const RR::SearchableColumn& c) {
                    return c.linkName == search->column.linkName;
                });
                if (part != parts.end()) {
                    parts.erase(part);
                    // A parent without searched sub-columns would remain as an empty search and
                    // still add 1 to the search badge, so it goes with its last one.
                    if (parts.empty()) columns.erase(parent);
                }
            }
        }
    } else {
        changeElementList(items, element,
                          [](auto& list, const auto& entry) { removeFirst(list, entry, sameLinkName); });
    }
    return items;
}

std::optional<ReportQueryItems> QuickViewInteractor::removeQueryElements(const QueryElement& containing) {
    if (!m_report || !m_report->queryItems) return std::nullopt;
    auto& items = rewrittenQueryItems();
    // Only the kind of the element is looked at, not its content, and the whole list of that kind
    // is cleared. The cases are positions in kind, so reordering its alternatives would clear the
    // wrong list.
    switch (containing.kind.index()) {
        case 0:
            items.searchedColumns.reset();
            break;
        case 1:
            items.selectedFilters.reset();
            break;
        case 2:
            items.sortedColumns.reset();
            break;
        case 3:
            items.groupedColumns.reset();
            break;
        default:
            break;
    }
    return items;
}

void QuickViewInteractor::hideColumn(const RR::Column& column) {
    if (!m_report || !m_report->baseReport) return;
    auto& columns = m_report->baseReport->columns;
    auto found = std::find(columns.begin(), columns.end(), column);
    // Left before anything is marked, so an unknown column neither drops a pending answer nor
    // blocks paging.
    if (found == columns.end()) return;
    // Called for its effects; the returned items are not needed. It leaves the column list alone,
    // so found stays valid for the next line.
    rewrittenQueryItems();
    found->setHidden(true);
}

}  // namespace plexora
