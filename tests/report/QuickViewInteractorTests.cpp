// The listing interactor: which ranges and shapes it asks for, how answers
// reach the listing and the record detail presenter, that late answers of an
// older load are dropped, and the query rewrites.

#include "Report/QuickView/QuickViewInteractor.h"

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Promise/Promise.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using plexora::QueryElement;
using plexora::QuickViewInteractor;
using plexora::ReportServiceOperations;
using Ops = ReportServiceOperations;
using Reports::SortableColumn;
using Reports::SortOrderType;
using RIRavaRodidirov::ListReport;
using RIRavaRodidirov::SearchableColumn;

// Records what reaches it; calls the completion only when told to.
class Output final : public plexora::ReportDataLoadOutputProtocol {
public:
    // The event keeps the row count and the kind of load, so a test reads order and cause from one
    // string: 100 rows after a page become "online:100:more". The completion is stored before it
    // may run, which lets a test hold it back through callsCompletion and release it later with
    // runPending.
    void onlineReport(const std::optional<Reports::ChildReport>& report, const Reports::RecordList& records,
                      const std::vector<Reports::Group>&, std::optional<int> total, const Ops& after,
                      Completion completion) override {
        events.push_back("online:" + std::to_string(records.size()) + ":" + kind(after));
        totals.push_back(total);
        last = report;
        if (completion) {
            pending.push_back(std::move(completion));
            if (callsCompletion) runPending();
        }
    }
    // The completion is dropped here, so an offline answer goes no further than the presenter that
    // received it.
    void offlineReport(const std::optional<Reports::ChildReport>&, const Reports::RecordList& records,
                       const std::vector<Reports::Group>&, std::optional<int>, const Ops& after,
                       Completion) override {
        events.push_back("offline:" + std::to_string(records.size()) + ":" + kind(after));
    }
    void dataLoaded(const Base::Error& error) override {
        events.push_back("error:" + error->localizedDescription());
    }
    // A missing count is logged as "count:none", which keeps a failed count apart from a count of
    // 0.
    void updateRecordCount(std::optional<int> count) override {
        events.push_back("count:" + (count ? std::to_string(*count) : std::string("none")));
    }
    // The queue is moved to a local and cleared before the loop, because a completion may lead
    // back into onlineReport and push to pending while the loop is running. It also means a
    // completion runs once, however often this is called.
    void runPending() {
        auto run = std::move(pending);
        pending.clear();
        for (auto& f : run) f();
    }
    // Turns the operation that caused the load into the last part of an event string; an operation
    // not tested for here ends up as "other".
    static std::string kind(const Ops& after) {
        if (after.is<Ops::LoadMore>()) return "more";
        if (after.is<Ops::Refresh>()) return "refresh";
        if (after.is<Ops::Default>()) return "default";
        if (after.is<Ops::DeleteSuccessful>()) return "deleted";
        return "other";
    }
    std::vector<std::string> events;
    std::vector<std::optional<int>> totals;
    std::optional<Reports::ChildReport> last;
    // Completions not yet run, in order of arrival.
    std::vector<Completion> pending;
    // Set to false to play a presenter that takes a result but does not hand it on until
    // runPending is called.
    bool callsCompletion = true;
};

// Builds an answer with two columns, "name" and "city", and records named by prefix and index:
// pageOf(3, false, "new") holds new0, new1 and new2. Distinct prefixes let a test tell which
// answer the rows came from. No query items are set, so any seen later in the interactor's report
// were not brought by the page.
ListReport pageOf(std::size_t count, bool more, const std::string& prefix = "r") {
    ListReport page;
    page.meta.linkName = "orders_report";
    page.baseReport = Reports::BaseReport{};
    page.baseReport->columns = {column("name"), column("city")};
    std::vector<Reports::Record> records;
    for (std::size_t i = 0; i < count; ++i) records.push_back(record(prefix + std::to_string(i), {}));
    page.records.appendChunk(std::move(records));
    page.shouldLoadMore = more;
    return page;
}

// The link name doubles as the display name and the value fills both halves of the condition's
// single pair. The result of searchOperatorFromRaw is dereferenced unchecked, so the raw number
// must be one it knows.
SearchableColumn searchable(const std::string& linkName, const std::string& value) {
    return SearchableColumn(
        linkName, linkName, {}, RIRavaRodidirov::ColumnType{}, {},
        RIRavaRodidirov::SearchCondition(*RIRavaRodidirov::searchOperatorFromRaw(26), {{value, value}},
                                         RIRavaRodidirov::SearchCondition::ValueType::applied),
        std::nullopt, RIRavaRodidirov::ColumnAccessType::standard);
}

SortableColumn sortable(const std::string& linkName, SortOrderType order) {
    return SortableColumn(linkName, linkName, RIRavaRodidirov::ColumnType{}, {}, {}, order);
}

// Drives one interactor against a fake service that stores the callbacks of its requests. Nothing
// is answered until a test calls answer or fail, so each test decides the order in which answers
// arrive.
class QuickViewInteractorTest : public RuntimeFixture {
protected:
    // The base set-up runs first, then the listing is attached. A test that replaces the
    // interactor has to attach the listing again itself.
    void SetUp() override {
        RuntimeFixture::SetUp();
        interactor->setQuickViewPresenter(listing);
    }
    FakeReportService& service() { return *installed.service; }
    // Answers the list request at index i.
    void answer(std::size_t i, const ListReport& page) {
        service().reports.at(i)(RIRavaRodidirov::Result<Reports::ChildReport>(page));
        pump();
    }
    // Same numbering as answer, but the request ends in an error whose text the presenters log as
    // "error:" plus the message.
    void fail(std::size_t i, const std::string& message = "down") {
        service().reports.at(i)(
            RIRavaRodidirov::Result<Reports::ChildReport>{Base::makeUnexpected(testError(message))});
        pump();
    }
    // Start index and limit of list request i; the start is 1-based, so the page after 50 rows is
    // {51, 50}.
    std::pair<int, int> range(std::size_t i) {
        const auto& mode = service().listConfigurations.at(i).fetchMode;
        return {mode.startIndex, mode.limit};
    }

    // Declared before the interactor, so the service is installed before the interactor is built
    // and outlives the fixture's hold on it.
    InstalledReportService installed;
    std::shared_ptr<Output> listing = std::make_shared<Output>();
    std::shared_ptr<QuickViewInteractor> interactor = std::make_shared<QuickViewInteractor>();
    RIRavaRodidirov::Component component = reportComponent();
};

TEST_F(QuickViewInteractorTest, PagesAskFromTheLoadedCountPlusOne) {
    interactor->fetchOnlineReport(component, false);
    ASSERT_EQ(service().counts.size(), 1u) << "the count goes with the first page";
    EXPECT_EQ(range(0), std::make_pair(1, 50));
    answer(0, pageOf(50, true));
    interactor->loadMoreOnlineRecords();
    // 50 rows are loaded, so the page starts at 50 + 1 = 51.
    EXPECT_EQ(range(1), std::make_pair(51, 50));
    EXPECT_EQ(service().counts.size(), 1u) << "pages ask no count";
    answer(1, pageOf(50, true, "s"));
    EXPECT_EQ(interactor->report()->records.size(), 100u);
    // The listing is handed the whole joined list of 50 + 50 rows, not only the new page.
    EXPECT_EQ(listing->events.back(), "online:100:more");

    // An empty first page: the next page starts at 1 again.
    interactor->fetchOnlineReport(component, false);
    // This is request 2, as the numbering runs on across loads. It has no rows but says there are
    // more, so the next page is still asked for, from 0 + 1.
    answer(2, pageOf(0, true));
    interactor->loadMoreOnlineRecords();
    EXPECT_EQ(range(3), std::make_pair(1, 50));

    // A single record: refreshes ask for one record until a report is fetched again.
    interactor->fetchOnlineRecord("r7", std::nullopt, component, false);
    EXPECT_EQ(range(4), std::make_pair(1, 1));
    EXPECT_EQ(service().listConfigurations.back().moreInfo.recordID, "r7");
    answer(4, pageOf(1, false));
    // No count request has been answered in this test, so the total of 1 comes with the record
    // itself.
    EXPECT_EQ(listing->events.back(), "count:1");
    interactor->refreshOnlineReport(Ops::refresh(false), false);
    EXPECT_EQ(range(5), std::make_pair(1, 1));
    interactor->fetchOnlineReport(component, false);
    // Request 5 was the one-record refresh and stays unanswered; request 6 is the new fetch, which
    // brings the limit back to 50.
    answer(6, pageOf(50, true));
    interactor->refreshOnlineReport(Ops::refresh(false), false);
    EXPECT_EQ(range(7), std::make_pair(1, 50));
}

TEST_F(QuickViewInteractorTest, RefreshesSendTheReportsShapeAndPrefetchItsBaseUnlessRefreshing) {
    // Nothing loaded: nothing asked.
    interactor->refreshOnlineReport(Ops::refresh(false), false);
    interactor->loadMoreOnlineRecords();
    EXPECT_TRUE(service().listConfigurations.empty());
    // Starts at 0 so that the -1 expected below proves the callback ran and did not just leave the
    // variable alone.
    int absolute = 0;
    interactor->getAbsoluteRecordCount().then([&](int n) { absolute = n; });
    pump();
    EXPECT_EQ(absolute, -1);

    interactor->fetchOnlineReport(component, true);
    // The second argument of fetchOnlineReport reaches the service as the cache flag of the
    // request.
    EXPECT_TRUE(service().cacheFlags.front());
    answer(0, pageOf(50, true));
    // The edit changes only the query held by the interactor; the refresh below is what sends it.
    interactor->updateQueryItems(QueryElement::sort(
        SortableColumn("name", "Name", RIRavaRodidirov::ColumnType{}, {}, {}, SortOrderType::ascending)));
    interactor->refreshOnlineReport(Ops::refresh(true), false);
    // A reference into the recorded requests, so it is read only before the next refresh adds
    // another one.
    const auto& refreshed = service().listConfigurations.back().moreInfo;
    ASSERT_TRUE(refreshed.queryItems && refreshed.queryItems->sortedColumns);
    EXPECT_EQ(refreshed.queryItems->sortedColumns->front().linkName, "name");
    EXPECT_EQ(refreshed.columns.size(), 2u);
    EXPECT_FALSE(refreshed.prefetchedBaseReport) << "a refresh fetches the base again";
    // The count request carries the same sort as the list request, so the total belongs to the
    // same query as the rows.
    EXPECT_EQ(service().countConfigurations.back().queryItems->sortedColumns->size(), 1u);
    // With Default in place of Refresh the base report already loaded goes along with the request.
    interactor->refreshOnlineReport(Ops{Ops::Default{}}, false);
    EXPECT_TRUE(service().listConfigurations.back().moreInfo.prefetchedBaseReport);
}

TEST_F(QuickViewInteractorTest, LateAnswersOfAnOlderLoadAreDropped) {
    interactor->fetchOnlineReport(component, false);
    answer(0, pageOf(50, true, "old"));
    interactor->loadMoreOnlineRecords();                          // request 1: a page of the old query
    interactor->refreshOnlineReport(Ops::refresh(false), false);  // request 2: the new search
    // The newer request is answered first, which leaves the page of the old query to arrive when
    // the new rows are already in place.
    answer(2, pageOf(3, false, "new"));
    answer(1, pageOf(50, true, "old"));
    ASSERT_TRUE(interactor->report());
    EXPECT_EQ(interactor->report()->records.size(), 3u) << "the old page does not overwrite the new search";
    EXPECT_EQ(interactor->report()->records.front().recordID, "new0");
    // The old count is dropped too.
    service().counts.front()(RIRavaRodidirov::Result<int>(999));
    pump();
    EXPECT_EQ(std::count(listing->events.begin(), listing->events.end(), "count:999"), 0);
    // Pages ask no count, so the last count request is the refresh's. It is still current, and its
    // failure is told as a missing count.
    service().counts.back()(RIRavaRodidirov::Result<int>{Base::makeUnexpected(testError("no count"))});
    pump();
    EXPECT_EQ(listing->events.back(), "count:none");
}

// A service that answers late: every page asked while a first load, a
// refresh, another page or an unapplied query edit is out would join rows of
// another query or repeat rows.
TEST_F(QuickViewInteractorTest, NoPageWhileALoadIsOutAndAPageJoinsOnlyTheQueryItWasAskedFor) {
    // Captured by reference in the last case below, so it has to stay alive until the loop has
    // finished.
    const auto sortByName = QueryElement::sort(sortable("name", SortOrderType::ascending));
    struct Case {
        const char* name;
        std::function<void(QuickViewInteractor&)> meanwhile;
    };
    // Each case leaves something open after a completed first load: the first three have a request
    // out, the last has an edited query whose rows were not fetched again.
    const std::vector<Case> cases = {
        {"a first load", [&](QuickViewInteractor& i) { i.fetchOnlineReport(component, false); }},
        {"a refresh", [](QuickViewInteractor& i) { i.refreshOnlineReport(Ops::refresh(false), false); }},
        {"a page", [](QuickViewInteractor& i) { i.loadMoreOnlineRecords(); }},
        {"a sort not yet refetched", [&](QuickViewInteractor& i) { i.updateQueryItems(sortByName); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh interactor and emptied request lists for each case, so nothing open from the
        // case before counts and the first load is request 0 again.
        interactor = std::make_shared<QuickViewInteractor>();
        interactor->setQuickViewPresenter(listing);
        service().listConfigurations.clear();
        service().reports.clear();
        interactor->fetchOnlineReport(component, false);
        answer(0, pageOf(50, true));
        each.meanwhile(*interactor);
        // Taken after the case has acted, since its own request is allowed: a refresh makes it 2,
        // while the sort sends nothing and leaves it at 1. Only the two page calls that follow
        // must add none.
        const auto asked = service().listConfigurations.size();
        interactor->loadMoreOnlineRecords();
        interactor->loadMoreOnlineRecords();
        EXPECT_EQ(service().listConfigurations.size(), asked) << "no page asked meanwhile";
    }

    // A page out while the user sorts: its rows (of the old order) are dropped,
    // the sort stays in the query and the refetch carries it.
    interactor = std::make_shared<QuickViewInteractor>();
    interactor->setQuickViewPresenter(listing);
    service().listConfigurations.clear();
    service().reports.clear();
    interactor->fetchOnlineReport(component, false);
    answer(0, pageOf(50, true, "a"));
    interactor->loadMoreOnlineRecords();  // request 1
    interactor->updateQueryItems(sortByName);
    // False as soon as the query is edited, before any refetch: the 50 rows held are still in the
    // old order.
    EXPECT_FALSE(interactor->rowsMatchQuery());
    answer(1, pageOf(50, true, "old"));
    EXPECT_EQ(interactor->report()->records.size(), 50u) << "the late page of the old order is dropped";
    // The dropped page carried no query items, so the sort found here is the user's edit,
    // untouched by that answer.
    ASSERT_TRUE(interactor->report()->queryItems && interactor->report()->queryItems->sortedColumns);
    interactor->refreshOnlineReport(Ops::refresh(false), false);  // request 2
    ASSERT_TRUE(service().listConfigurations.at(2).moreInfo.queryItems->sortedColumns);
    answer(2, pageOf(50, true, "sorted"));
    EXPECT_TRUE(interactor->rowsMatchQuery());
    interactor->loadMoreOnlineRecords();  // request 3
    // The sorted refetch replaced the rows, so paging counts from its 50 rows; the dropped page
    // does not move the start to 101.
    EXPECT_EQ(range(3), std::make_pair(51, 50));
    answer(3, pageOf(10, false, "tail"));
    // 50 sorted rows and 10 of the tail. The first and last record show that the tail was appended
    // and that no row of the old order is among them.
    ASSERT_EQ(interactor->report()->records.size(), 60u);
    EXPECT_EQ(interactor->report()->records.front().recordID, "sorted0");
    EXPECT_EQ(interactor->report()->records.back().recordID, "tail9");

    // A refresh out when the user edits the query again: its answer carries
    // the old query and must not take the new one away.
    interactor->refreshOnlineReport(Ops::refresh(false), false);  // request 4
    interactor->updateQueryItems(QueryElement::search(searchable("name", "Oslo"), std::nullopt));
    // The whole answer is dropped, rows and query alike, so the list keeps its 60 rows from
    // before.
    answer(4, pageOf(50, true, "stale"));
    EXPECT_EQ(interactor->report()->records.front().recordID, "sorted0");
    ASSERT_TRUE(interactor->report()->queryItems);
    EXPECT_TRUE(interactor->report()->queryItems->searchedColumns) << "the new search stands";
}

TEST_F(QuickViewInteractorTest, ACountIsToldOnlyAfterItsListAndNeverOverAFailedOne) {
    interactor->fetchOnlineReport(component, false);
    answer(0, pageOf(50, true));
    listing->events.clear();

    // The count of a search comes first, then its list fails: no total is told.
    interactor->updateQueryItems(QueryElement::search(searchable("name", "Oslo"), std::nullopt));
    interactor->refreshOnlineReport(Ops::refresh(false), false);
    // Count 0 belongs to the first load and is never answered; count 1 was asked together with
    // list request 1. The same pairing holds for 2 and 3 below.
    service().counts.at(1)(RIRavaRodidirov::Result<int>(25));
    pump();
    EXPECT_TRUE(listing->events.empty()) << "the count waits for its list";
    fail(1, "search failed");
    // The whole log is compared, so a count of 25 told after the error would show up here.
    EXPECT_EQ(listing->events, std::vector<std::string>{"error:search failed"});
    EXPECT_FALSE(interactor->rowsMatchQuery()) << "the rows held are of the unsearched query";

    // The same road answered: rows first, then their total.
    listing->events.clear();
    // The search is still in the query after the failure, so a plain refresh is enough to try it
    // again.
    interactor->refreshOnlineReport(Ops::refresh(false), false);
    service().counts.at(2)(RIRavaRodidirov::Result<int>(3));
    pump();
    answer(2, pageOf(3, false, "oslo"));
    EXPECT_EQ(listing->events, (std::vector<std::string>{"online:3:refresh", "count:3"}));
    EXPECT_TRUE(interactor->rowsMatchQuery());

    // A count after its failed list is dropped too.
    listing->events.clear();
    interactor->refreshOnlineReport(Ops::refresh(false), false);
    fail(3, "down");
    // The reverse order of the first part: the list has already failed, so there are no rows this
    // total could describe.
    service().counts.at(3)(RIRavaRodidirov::Result<int>(300));
    pump();
    EXPECT_EQ(listing->events, std::vector<std::string>{"error:down"});
}

TEST_F(QuickViewInteractorTest, DetailPresenterSeesAnswersFirstAndRecordChangesReachTheListingAnyway) {
    auto detail = std::make_shared<Output>();
    // The detail presenter keeps its completions, which makes the hand-over to the listing visible
    // as a separate step.
    detail->callsCompletion = false;
    interactor->setDetailViewPresenter(detail);
    interactor->fetchOnlineReport(component, false);
    answer(0, pageOf(50, true));
    EXPECT_EQ(detail->events, std::vector<std::string>{"online:50:default"});
    EXPECT_TRUE(listing->events.empty()) << "the listing waits for the detail presenter";
    // Running the completion is what passes the answer on, with the same rows and the same
    // operation.
    detail->runPending();
    EXPECT_EQ(listing->events, std::vector<std::string>{"online:50:default"});

    // A detail screen without a view never hands results on; a deletion must still reach the listing.
    interactor->refreshOnlineReport(Ops{Ops::DeleteSuccessful{"Deleted", {}, nullptr}}, false);
    answer(1, pageOf(49, true));
    EXPECT_EQ(listing->events.back(), "online:49:deleted");
    // The listing already has the deletion. Running the completion now must not deliver it a
    // second time, as the count of exactly one shows.
    detail->runPending();
    EXPECT_EQ(std::count(listing->events.begin(), listing->events.end(), "online:49:deleted"), 1) << "once";

    interactor->loadMoreOnlineRecords();
    fail(2, "page lost");
    // An error carries no completion, so it reaches both presenters without waiting for either.
    EXPECT_EQ(detail->events.back(), "error:page lost");
    EXPECT_EQ(listing->events.back(), "error:page lost");
    EXPECT_EQ(interactor->report()->records.size(), 49u) << "a failed page changes nothing";
}

TEST_F(QuickViewInteractorTest, OfflinePagesAppendAndStopWithoutATotal) {
    class Offline final : public RIRavaRodidirov::OfflineServices {
    public:
        Promises::Promise<std::optional<RIRavaRodidirov::SectionList>> sectionListAvailableInOffline(
            const RIRavaRodidirov::Application&) override {
            return Promises::Promise<std::optional<RIRavaRodidirov::SectionList>>::value(std::nullopt);
        }
        bool isOfflineEnabled(const RIRavaRodidirov::ComponentProtocol&) override { return true; }
        Promises::Promise<ListReport> fetchListReportFromOffline(
            const RIRavaRodidirov::ComponentProtocol&,
            const std::optional<RIRavaRodidirov::OfflineReportQueryItem>& item) override {
            // A request without a query item is noted as 0, which sets the first load apart from a
            // page that names its start.
            froms.push_back(item ? item->fromIndex : 0);
            // Gives 50 rows at the start and 10 for a later page, and claims there is more each
            // time. A false shouldLoadMore afterwards is therefore the interactor's own decision.
            auto page = pageOf(item && item->fromIndex > 1 ? 10 : 50, true);
            page.totalRecords = total;
            return Promises::Promise<ListReport>::value(page);
        }
        std::vector<int> froms;
        // Copied into each page as its total; the test clears it to play a store that knows none.
        std::optional<int> total = 60;
    };
    auto offline = std::make_shared<Offline>();
    RIRavaRodidirov::ServiceLocator::setOfflineServices(offline);
    interactor->fetchOfflineReport(component);
    pump();
    interactor->loadMoreOfflineRecords();
    pump();
    // The first load sends no start, and the page begins at 50 + 1 = 51.
    EXPECT_EQ(offline->froms, (std::vector<int>{0, 51}));
    EXPECT_EQ(interactor->report()->records.size(), 60u);
    EXPECT_FALSE(interactor->report()->shouldLoadMore) << "all 60 of 60 are there";
    // From here pages come without a total. The refresh starts over with 50 rows and the next page
    // brings them to 60 again.
    offline->total.reset();
    interactor->refreshOfflineReport(Ops::refresh(false));
    pump();
    interactor->loadMoreOfflineRecords();
    pump();
    EXPECT_FALSE(interactor->report()->shouldLoadMore) << "without a total nothing says more is stored";
    EXPECT_EQ(listing->events.back(), "offline:60:more");
    // Takes the local service out of the locator. The checks above are EXPECTs, so a failed one
    // does not skip this line.
    RIRavaRodidirov::ServiceLocator::reset();
}

TEST_F(QuickViewInteractorTest, QueryRewritesReplaceInPlaceAppendAndRemove) {
    EXPECT_FALSE(interactor->updateQueryItems(QueryElement::sort(sortable("a", SortOrderType::ascending))))
        << "nothing without a report";
    auto report = pageOf(1, false);
    report.queryItems = Reports::ReportQueryItems{};
    // Set here so that the edits below can be seen to clear it: a query changed by the user no
    // longer counts as generated by a URL.
    report.queryItems->generatedByUrl = true;
    interactor->setReport(report);

    interactor->updateQueryItems(QueryElement::sort(sortable("a", SortOrderType::ascending)));
    interactor->updateQueryItems(QueryElement::sort(sortable("b", SortOrderType::ascending)));
    // The third edit names a column already in the list: a up, b up, then a down gives a down, b
    // up, two entries and not three.
    auto items = interactor->updateQueryItems(QueryElement::sort(sortable("a", SortOrderType::descending)));
    ASSERT_TRUE(items && items->sortedColumns);
    EXPECT_FALSE(items->generatedByUrl);
    ASSERT_EQ(items->sortedColumns->size(), 2u);
    EXPECT_EQ(items->sortedColumns->at(0).linkName, "a") << "replaced where it was";
    EXPECT_EQ(items->sortedColumns->at(0).sortType, SortOrderType::descending);

    // Sub-column searches live inside their parent's entry.
    const auto parent = searchable("address", "");
    interactor->updateQueryItems(QueryElement::search(searchable("city", "Oslo"), parent));
    interactor->updateQueryItems(QueryElement::search(searchable("zip", "01"), parent));
    // Three edits under one parent leave one entry, address, with the parts city = Bergen and zip
    // = 01; the second city replaced the first in place.
    items = interactor->updateQueryItems(QueryElement::search(searchable("city", "Bergen"), parent));
    ASSERT_EQ(items->searchedColumns->size(), 1u);
    // Refers into items, so it must not be used once items is assigned again below.
    const auto& parts = *items->searchedColumns->front().searchedSubColumns;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].searchCondition->values.front().string, "Bergen");
    // The value given is empty while the stored one is "Bergen": a part is found by its column,
    // not by what is searched for.
    interactor->removeQueryElement(QueryElement::search(searchable("city", ""), parent));
    items = interactor->removeQueryElement(QueryElement::search(searchable("zip", ""), parent));
    EXPECT_TRUE(items->searchedColumns->empty()) << "the last part takes its parent with it; the list stays";

    // The plural call clears the sort list as a whole, whichever column is named. The optional
    // itself becomes empty, unlike the search list above, which stays as an empty list.
    items = interactor->removeQueryElements(QueryElement::sort(sortable("anything", SortOrderType::none)));
    EXPECT_FALSE(items->sortedColumns.has_value());

    // Hiding a column the report does not have changes nothing at all.
    interactor->setReport(pageOf(1, false));
    // Starts from a report without query items, so creating them for an unknown column would be
    // noticed.
    interactor->hideColumn(column("elsewhere"));
    EXPECT_FALSE(interactor->report()->queryItems.has_value());
    interactor->hideColumn(column("city"));
    EXPECT_TRUE(interactor->report()->column("city")->isHidden);
    EXPECT_FALSE(interactor->report()->column("name")->isHidden);
    EXPECT_TRUE(interactor->report()->queryItems.has_value());
}

TEST_F(QuickViewInteractorTest, TheInteractorFreesItselfWithAnswersStillOut) {
    // A weak pointer, so that the fixture's own pointer is the only strong one the test holds.
    std::weak_ptr<QuickViewInteractor> weak = interactor;
    interactor->fetchOnlineReport(component, false);
    interactor.reset();
    // Expires although the list and count requests are still out, so the callbacks kept by the
    // service must not own the interactor.
    EXPECT_TRUE(weak.expired());
    // The stored callback is run after its interactor is gone; it has to do nothing, and the
    // listing, still alive in the fixture, hears nothing.
    answer(0, pageOf(50, true));
    EXPECT_TRUE(listing->events.empty());
}

}  // namespace
