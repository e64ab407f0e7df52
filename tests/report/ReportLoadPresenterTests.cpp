/*
 * These tests drive the shared report loading, data source and permission logic through
 * `TestPresenter` and a small data source, then compare what the fakes recorded or what the
 * getters answer. The presenter tests set up state first, call one presenter method, and read the
 * interactor's `calls`. Saved offline reports, the network flag and the watch session live outside
 * the presenter, so a test that changes them has to put them back.
 */
#include "ReportPresenterFakes.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "WatchConnectivity/WCSession.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using ReportKind = Reports::ChildReport::Kind;
using InteractorKind = plexora::ReportLoadInteractor::Kind;

// The saved-report registry and the network flag are static and outlive each presenter. Both
// presenter suites alias this fixture, so neither leaves a saved copy or a dead network to the
// next test.
class OfflineState : public ::testing::Test {
protected:
    void TearDown() override {
        RIRavaRodidirov::OfflineReports::reset();
        RIRavaRodidirov::setNetworkAvailable(true);
    }
    // Both halves are needed: with the network up, a saved copy counts as available but is not the
    // one being accessed.
    void useOfflineCopy() {
        RIRavaRodidirov::OfflineReports::setSaved("crm", "orders_report", true);
        RIRavaRodidirov::setNetworkAvailable(false);
    }
};

using ReportLoadPresenterTest = OfflineState;

TEST_F(ReportLoadPresenterTest, RefreshPicksTheLoadByStateAndScreen) {
    struct Case {
        const char* name;
        bool loaded;
        bool offline;
        InteractorKind interactor;
        std::string call;
    };
    // The first row shows that the loaded check comes before the offline one: without a report in
    // the state, even an offline presenter fetches online. None of the expected strings ends in
    // ":cache", so each online call must pass false for `cache`.
    const std::vector<Case> cases{
        {"first load, even offline", false, true, InteractorKind::listing, "fetchOnline:orders_report"},
        {"offline copy in use", true, true, InteractorKind::listing, "refreshOffline"},
        {"online listing", true, false, InteractorKind::listing, "refreshOnline"},
        {"online kanban column", true, false, InteractorKind::kanbanReportList, "refreshOnline:base"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.offline) useOfflineCopy();
        auto presenter = std::make_shared<TestPresenter>();
        presenter->interactor = std::make_shared<FakeInteractor>(c.interactor);
        if (c.loaded) presenter->state().report = childReport();
        presenter->refreshData();
        // Comparing the whole vector also fails a refresh that starts a second load besides the
        // right one.
        EXPECT_EQ(presenter->interactor->calls, (std::vector<std::string>{c.call}));
        // The rows share one fixture, so the offline state has to be undone by hand. Otherwise the
        // third row would still see the saved copy and record "refreshOffline" instead of
        // "refreshOnline". gtest runs this again after the loop, so it must bear repeating.
        TearDown();
    }
}

// The fake interactor never answers, so the first load stays in progress and the second call must
// add nothing.
TEST_F(ReportLoadPresenterTest, OneLoadMoreAtATime) {
    auto presenter = std::make_shared<TestPresenter>();
    presenter->loadMoreData();
    presenter->loadMoreData();
    EXPECT_EQ(presenter->interactor->calls, (std::vector<std::string>{"moreOnline"}));
    // The test answers in the interactor's place. Passing `LoadMore` as the finished operation is
    // what lets the next `loadMoreData` through.
    presenter->onlineReport(childReport(), {}, {}, 0,
                            plexora::ReportServiceOperations{plexora::ReportServiceOperations::LoadMore{}},
                            nullptr);
    useOfflineCopy();
    presenter->loadMoreData();
    // If the third call were still held back, the last entry would remain "moreOnline".
    EXPECT_EQ(presenter->interactor->calls.back(), "moreOffline");
}

// Supplies only the stored data; `isGrouped`, `numberOfRows`, `record` and `shouldLoadMore` are
// the inherited code under test. The getters return references to public members, so a test can
// change the data between two reads.
class FakeDataSource final : public plexora::ReportDataSource {
public:
    const std::optional<Reports::ChildReport>& report() const override { return loaded; }
    const std::vector<Reports::Group>& groups() const override { return grouped; }
    const Reports::RecordList& records() const override { return all; }
    std::optional<int> totalRecordsCount() const override { return std::nullopt; }
    std::optional<Reports::ChildReport> loaded;
    std::vector<Reports::Group> grouped;
    Reports::RecordList all;
};

TEST(ReportDataSource, GroupedReadsFollowTheGroupsWithinBounds) {
    FakeDataSource source;
    source.loaded = childReport();
    source.loaded->baseReport = Reports::BaseReport{{}, true};
    // Ungrouped and grouped records have different IDs, so an answer tells which of the two lists
    // it came from.
    source.all = {record("a", {}), record("b", {}), record("c", {})};
    source.grouped = {Reports::Group{false, {}, {record("g1", {})}},
                      Reports::Group{false, {}, {record("g2", {}), record("g3", {})}}};
    EXPECT_TRUE(source.isGrouped());
    EXPECT_EQ(source.numberOfRows(1), 2);
    EXPECT_EQ(source.numberOfRows(5), 3) << "a section beyond the groups answers all records";
    // The index path is written row first, then section: {1, 1} is the second row of the second
    // group, and {2, 7} below is row 2 of section 7.
    EXPECT_EQ(source.record({1, 1})->recordID, "g3");
    EXPECT_EQ(source.record({-1, 0}), std::nullopt);
    // The second group has rows 0 and 1, so row 2 is just past its end. The next check asks for a
    // third group that does not exist; unlike `numberOfRows`, `record` does not fall back to all
    // records there.
    EXPECT_EQ(source.record({2, 1}), std::nullopt);
    EXPECT_EQ(source.record({0, 2}), std::nullopt);

    // The groups stay in place, so only the kind can turn grouping off.
    source.loaded->kind = ReportKind::calendar;
    EXPECT_FALSE(source.isGrouped()) << "a calendar report is never grouped";
    EXPECT_EQ(source.record({2, 7})->recordID, "c") << "ungrouped reads ignore the section";
}

TEST(ReportDataSource, LoadMoreNeedsAReportAndTwentyKanbanRecords) {
    FakeDataSource source;
    EXPECT_FALSE(source.shouldLoadMore());
    source.loaded = childReport(ReportKind::kanban);
    source.loaded->shouldLoadMore = true;
    // 19 and then 20 records pin both sides of the threshold, with the report's own flag already
    // on. Clearing that flag at 20 records shows that the count alone is not enough.
    source.all = std::vector<Reports::Record>(19, record("x", {}));
    EXPECT_FALSE(source.shouldLoadMore());
    source.all.push_back(record("y", {}));
    EXPECT_TRUE(source.shouldLoadMore());
    source.loaded->shouldLoadMore = false;
    EXPECT_FALSE(source.shouldLoadMore());
}

using ReportPresenterPropertiesTest = OfflineState;

TEST_F(ReportPresenterPropertiesTest, OfflineCopyNeedsProductionAndSavedReport) {
    auto presenter = std::make_shared<TestPresenter>();
    EXPECT_FALSE(presenter->offlineReportAvailable());
    // From here the copy is available, yet it is accessed only once the network goes down as well.
    RIRavaRodidirov::OfflineReports::setSaved("crm", "orders_report", true);
    EXPECT_TRUE(presenter->offlineReportAvailable());
    EXPECT_FALSE(presenter->accessingOfflineReport()) << "network up";
    RIRavaRodidirov::setNetworkAvailable(false);
    EXPECT_TRUE(presenter->accessingOfflineReport());
}

TEST_F(ReportPresenterPropertiesTest, PrintAndCommentsNeedALoadedReport) {
    auto presenter = std::make_shared<TestPresenter>();
    EXPECT_FALSE(presenter->offlinePrintAvailable());
    EXPECT_FALSE(presenter->isCommentsEnabled());
    auto report = childReport();
    report.meta.commentsEnabled = true;
    presenter->state().report = report;
    EXPECT_TRUE(presenter->offlinePrintAvailable());
    EXPECT_TRUE(presenter->isCommentsEnabled());
    // This edits the presenter's own copy, not the local `report`. A custom summary withdraws
    // offline printing even though the report is still loaded.
    presenter->state().report->meta.hasCustomSummary = true;
    EXPECT_FALSE(presenter->offlinePrintAvailable());
}

TEST_F(ReportPresenterPropertiesTest, WatchNeedsTheInstalledAppInProduction) {
    auto presenter = std::make_shared<TestPresenter>();
    auto& session = WatchConnectivity::WCSession::default_();
    EXPECT_FALSE(presenter->appleWatchAvailable()) << "no watch paired";
    session.setWatchAppInstalled(true);
    EXPECT_TRUE(presenter->appleWatchAvailable()) << "the session says the watch has the app";
    // The session is shared and the fixture's `TearDown` does not touch it, so this reset also
    // cleans up for later tests. The checks before it are EXPECTs, which let the test run on to
    // this line after a failure.
    session.reset();
    EXPECT_FALSE(presenter->appleWatchAvailable());
    EXPECT_FALSE(presenter->savedToAppleWatch()) << "no watch list on disk";
}

TEST(ReportPermissions, EmbeddedReportsFollowTheirSwitches) {
    auto presenter = std::make_shared<TestPresenter>();
    // With `embed` unset the presenter hands out null embed properties, which is the case of a
    // report that is not embedded.
    auto open = presenter->actionPermissions();
    EXPECT_TRUE(open.add && open.edit && open.delete_ && open.print && open.export_ && open.viewRecord);
    EXPECT_FALSE(open.copyLink || open.offline || open.notification || open.watch);

    // Only three switches are given, each as the text "false". Permissions whose switch is absent
    // must stay on, so `add` survives while `edit` goes.
    presenter->embed =
        OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{{"kq_MobileViewPrint", "false"},
                                                                    {"kq_MobileViewExport", "false"},
                                                                    {"kq_MobileViewEditRecord", "false"}});
    auto embedded = presenter->actionPermissions();
    EXPECT_FALSE(embedded.print);
    EXPECT_FALSE(embedded.export_);
    EXPECT_FALSE(embedded.edit);
    EXPECT_TRUE(embedded.add && embedded.import && embedded.customAction && embedded.viewRecord);
}

}  // namespace
