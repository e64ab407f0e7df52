/*
 * Plays the part of the interactor: it hands loaded reports to a presenter together with the
 * operation that caused the load, then reads what the presenter did to its state, view, router and
 * delegate. Plain loads and refreshes take effect at once. Results of a delete, a duplicate or a
 * failed operation first complete the view's loader, so those tests call finishLoaders before
 * looking at what follows. Custom actions continue in main-queue tasks, so pump or settle has to
 * run before their alerts and tasks can be seen.
 */
#include "ReportPresenterFakes.h"

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using Ops = plexora::ReportServiceOperations;
using ReportKind = Reports::ChildReport::Kind;

class ReportDataLoadOutputTest : public RuntimeFixture {
protected:
    std::shared_ptr<TestPresenter> presenter = std::make_shared<TestPresenter>();
    // The IDs "1" and "2" are what the calendar detail test matches the current record against.
    std::vector<Reports::Record> two{record("1", {}), record("2", {})};

    // Stands in for an online answer. An absent `report` means the load brought none, and an
    // absent `count` means the answer carried no total.
    void load(const std::optional<Reports::ChildReport>& report, std::vector<Reports::Record> records,
              std::optional<int> count, Ops operation, std::function<void()> completion = nullptr) {
        presenter->onlineReport(report, records, {}, count, operation, std::move(completion));
    }
    static std::vector<RIRavaRodidirov::OpenUrlTask> oneTask() {
        RIRavaRodidirov::OpenUrlTask task;
        task.urlString = "#Report:next";
        return {task};
    }
    void TearDown() override {
        // Loader endings and alerts that never ran still hold the presenter,
        // as they do on screen; the fakes keep them, so let them go.
        presenter->view.reset();
        presenter->router.reset();
        // The saved reports and the network flag are process-wide. They are put back here and not
        // at the end of the test that changes them, so a failed assertion there cannot leave later
        // tests offline.
        RIRavaRodidirov::OfflineReports::reset();
        RIRavaRodidirov::setNetworkAvailable(true);
        RuntimeFixture::TearDown();
    }
};

// Covers the online and the offline entry point. Both return before touching the state, and the
// completion is not run either, so a caller cannot use it to learn that a load came back without a
// report.
TEST_F(ReportDataLoadOutputTest, AbsentReportChangesNothing) {
    presenter->state().records = two;
    bool completed = false;
    load(std::nullopt, {}, 5, Ops{}, [&] { completed = true; });
    presenter->offlineReport(std::nullopt, {}, {}, 5, Ops{}, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(presenter->state().records.size(), 2u);
    EXPECT_TRUE(presenter->viewStates.empty());
    EXPECT_TRUE(presenter->moduleDelegate->updates.empty());
}

TEST_F(ReportDataLoadOutputTest, RefreshStoresTheLoadHidesLoadersAndTellsTheDelegate) {
    bool completed = false;
    load(childReport(ReportKind::list, "orders_meta"), two, 40, Ops::refresh(false),
         [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(presenter->state().records.size(), 2u);
    EXPECT_EQ(presenter->state().totalRecordsCount, 40);
    EXPECT_EQ(presenter->view->calls, (std::vector<std::string>{"hideAllLoaders"}));
    EXPECT_EQ(presenter->viewStates, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(presenter->moduleDelegate->updates, (std::vector<std::string>{"orders_meta"}));

    // The three loads run on one presenter, so each starts from the state the last one left: the
    // total of 40 survives the list page without a count and is then cleared by the map.
    load(childReport(), {}, std::nullopt, Ops{});
    EXPECT_EQ(presenter->state().totalRecordsCount, 40) << "a list page without a count keeps the total";
    EXPECT_EQ(presenter->viewStates.back(), "empty");
    load(childReport(ReportKind::map), two, std::nullopt, Ops{});
    EXPECT_EQ(presenter->state().totalRecordsCount, std::nullopt) << "other kinds clear it";
}

TEST_F(ReportDataLoadOutputTest, ReportOfAnotherKindIsStoredAsNone) {
    // The presenter accepts list reports here, so the calendar report is dropped while its two
    // records are kept. The delegate is still told, with no report to name.
    presenter->kind = ReportKind::list;
    load(childReport(ReportKind::calendar), two, 2, Ops{});
    EXPECT_FALSE(presenter->state().report.has_value());
    EXPECT_EQ(presenter->moduleDelegate->updates, (std::vector<std::string>{"<none>"}));
    EXPECT_EQ(presenter->viewStates, (std::vector<std::string>{"loaded"})) << "the view follows the records";
}

TEST_F(ReportDataLoadOutputTest, CalendarDetailKeepsOnlyTheCurrentRecord) {
    // On a calendar detail the loaded records are narrowed to the one with the current record's
    // ID: "2" leaves one of the two, "9" matches neither and the view turns empty.
    presenter->detail = true;
    presenter->current = record("2", {});
    load(childReport(ReportKind::calendar), two, 2, Ops{});
    ASSERT_EQ(presenter->state().records.size(), 1u);
    EXPECT_EQ(presenter->state().records.front().recordID, "2");
    presenter->current = record("9", {});
    load(childReport(ReportKind::calendar), two, 2, Ops{});
    EXPECT_TRUE(presenter->state().records.empty());
    EXPECT_EQ(presenter->viewStates.back(), "empty");
}

TEST_F(ReportDataLoadOutputTest, LoadMoreClearsItsFlagWithoutHidingLoaders) {
    // Both operations end a page load: they lower the flag, and the view's loaders are left alone.
    for (Ops operation : {Ops{Ops::LoadMore{}}, Ops{Ops::OfflineSave{}}}) {
        presenter->state().loadMoreStarted = true;
        load(childReport(), two, 2, operation);
        EXPECT_FALSE(presenter->state().loadMoreStarted);
    }
    EXPECT_TRUE(presenter->view->calls.empty());
}

// A page that never answers (asked for before any report came, or lost)
// must not stop paging for good: the first load and every refresh end it.
TEST_F(ReportDataLoadOutputTest, AFirstLoadOrARefreshEndsAPageThatNeverAnswered) {
    // The second call is swallowed because the first page is still pending. Each load in the loop
    // then ends the pending page and allows one more call, which makes 1 + 1 + 1 = 3.
    presenter->loadMoreData();
    presenter->loadMoreData();
    for (Ops operation : {Ops{}, Ops::refresh(false)}) {
        load(childReport(), two, 2, operation);
        presenter->loadMoreData();
    }
    EXPECT_EQ(presenter->interactor->calls,
              (std::vector<std::string>{"moreOnline", "moreOnline", "moreOnline"}));
}

TEST_F(ReportDataLoadOutputTest, DeleteRunsItsTasksOnlyForThePresenterThatStartedIt) {
    // The operation carries the presenter that started it. With another one in it, the result is
    // still stored and shown, but the tasks are left for that other presenter to run.
    auto other = std::make_shared<TestPresenter>();
    load(childReport(), two, 2, Ops{Ops::DeleteSuccessful{"Deleted", oneTask(), other}});
    EXPECT_EQ(presenter->view->calls,
              (std::vector<std::string>{"complete:Deleted:" + std::to_string(int(plexora::LoaderCompletionType::delete_))}));
    EXPECT_TRUE(presenter->viewStates.empty()) << "waits for the loader";
    presenter->view->finishLoaders();
    pump();
    EXPECT_EQ(presenter->viewStates, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(presenter->moduleDelegate->updates.size(), 1u);
    EXPECT_TRUE(presenter->router->executed.empty());

    // A failed delete runs its tasks as well, now that the operation names this presenter.
    load(childReport(), two, 2, Ops{Ops::DeleteFailed{"Failed", oneTask(), presenter}});
    EXPECT_EQ(presenter->view->calls.back(), "complete:Failed:" + std::to_string(int(plexora::LoaderCompletionType::error)));
    presenter->view->finishLoaders();
    pump();
    EXPECT_EQ(presenter->router->executed.size(), 1u);
}

TEST_F(ReportDataLoadOutputTest, WithoutAViewActionResultsOnlyStoreValues) {
    // With no view there is no loader to complete, and neither the completion nor the delegate is
    // called; the records are stored all the same.
    presenter->view = nullptr;
    bool completed = false;
    load(childReport(), two, 2, Ops{Ops::DuplicateSuccessful{"Copied"}}, [&] { completed = true; });
    load(childReport(), two, 2, Ops{Ops::OperationError{testError()}}, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(presenter->state().records.size(), 2u);
    EXPECT_TRUE(presenter->moduleDelegate->updates.empty());
}

TEST_F(ReportDataLoadOutputTest, OperationErrorShowsTheGenericMessage) {
    // The error carries a detail of its own. The whole string is compared, so that detail would be
    // noticed if it reached the user.
    load(childReport(), two, 2, Ops{Ops::OperationError{testError("secret detail")}});
    EXPECT_EQ(presenter->view->calls.back(), "complete:" + plexora::KQLocalizedString("commonerror.erroroccured") + ":" +
                                                 std::to_string(int(plexora::LoaderCompletionType::error)));
}

TEST_F(ReportDataLoadOutputTest, DetailOverCalendarShowsEmptyAfterDeleteOrDuplicate) {
    presenter->detail = true;
    // A detail whose interactor is of the calendar kind shows empty after a duplicate, although
    // two records were loaded and the report itself is a list.
    presenter->interactor = std::make_shared<FakeInteractor>(plexora::ReportLoadInteractor::Kind::calendar);
    load(childReport(ReportKind::list), two, 2, Ops{Ops::DuplicateSuccessful{"Copied"}});
    presenter->view->finishLoaders();
    EXPECT_EQ(presenter->viewStates, (std::vector<std::string>{"empty"}));
}

TEST_F(ReportDataLoadOutputTest, CustomActionShowsTheLastMessageThenRunsTasks) {
    Reports::CustomActionResponse response;
    // Two messages, one URL and one task of another sort. Only "last" becomes an alert, and the
    // tasks wait until it is dismissed; the list then executed has one entry, as it holds neither
    // the messages nor the other task.
    response.tasks = {Reports::CustomActionResponse::Message{"first"},
                      Reports::CustomActionResponse::OpenUrl{"#Report:next", "same window", std::nullopt},
                      Reports::CustomActionResponse::Other{}, Reports::CustomActionResponse::Message{"last"}};
    load(childReport(), two, 2, Ops{Ops::CustomAction{response, presenter}});
    EXPECT_EQ(presenter->view->calls, (std::vector<std::string>{"hideAllLoaders"}));
    EXPECT_TRUE(presenter->router->alerts.empty()) << "handled in a later main-queue task";
    pump();
    EXPECT_EQ(presenter->router->alerts, (std::vector<std::string>{"last"}));
    EXPECT_TRUE(presenter->router->executed.empty());
    presenter->router->dismissAlert();
    pump();
    ASSERT_EQ(presenter->router->executed.size(), 1u);
    EXPECT_EQ(presenter->router->executed.front().size(), 1u);

    auto other = std::make_shared<TestPresenter>();
    // The same response under another presenter adds no alert, so the count stays at the 1 from
    // before.
    load(childReport(), two, 2, Ops{Ops::CustomAction{response, other}});
    pump();
    EXPECT_EQ(presenter->router->alerts.size(), 1u) << "a response for another presenter is ignored";
}

TEST_F(ReportDataLoadOutputTest, OpenUrlAskingForDataRefreshesTheReport) {
    // With this status, opening the URL leads to a refresh of the report. The steps from response
    // to refresh are spread over several queued tasks, hence settle.
    presenter->router->status = plexora::OpenUrlManagerStatus::loadData;
    Reports::CustomActionResponse response;
    response.tasks = {Reports::CustomActionResponse::OpenUrl{"#Report:next", "same window", std::nullopt}};
    load(childReport(), two, 2, Ops{Ops::CustomAction{response, presenter}});
    settle();
    EXPECT_EQ(presenter->interactor->calls, (std::vector<std::string>{"refreshOnline"}));

    // The offline refresh is set up with both conditions: the report is saved on the device and
    // the network is gone.
    RIRavaRodidirov::OfflineReports::setSaved("crm", "orders_report", true);
    RIRavaRodidirov::setNetworkAvailable(false);
    load(childReport(), two, 2, Ops{Ops::CustomAction{response, presenter}});
    settle();
    EXPECT_EQ(presenter->interactor->calls.back(), "refreshOffline");
}

}  // namespace
