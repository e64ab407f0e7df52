/*
 * Checks the promise wrappers around the report service against a fake that stands in for the
 * core. A test calls a wrapper, the fake records the arguments and keeps the completion, the test
 * answers that completion by hand, and pump() runs before the outcome is read. Nothing is answered
 * by itself, so a promise stays open until its test settles it. The fake is new for each test, so
 * front() is that test's first recorded call, while loops within a test use back() and a count
 * taken beforehand.
 */
#include "Report/ReportLoading/ReportServicePromises.h"

#include "support/RuntimeFixture.h"
#include "ReportTestSupport.h"

#include "RIRavaRodidirov/PlexoraError.h"

#include "Promise/Promise.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using plexora::ReportServicePromises;

// The member's constructor makes the fake the shared service and its destructor sets the shared
// service back to null. Being a member, it is built after the RuntimeFixture base and destroyed
// before it, so the fake comes and goes while the base is in place.
class ReportServicePromisesTest : public RuntimeFixture {
protected:
    InstalledReportService installed;
    FakeReportService& fake() { return *installed.service; }
};

TEST_F(ReportServicePromisesTest, ListReportGoesOutWithTheComponentsReportInfoAndSettlesOnce) {
    auto component = reportComponent("orders");
    std::optional<std::string> loaded;
    // Both handlers raise this one counter, so a promise that settled twice would show as 2
    // whichever way the second answer went.
    int settled = 0;
    ReportServicePromises::fetchListReport(component, {}, true)
        .then([&](const Reports::ChildReport& report) {
            loaded = report.meta.linkName;
            ++settled;
        })
        .catch_([&](const Base::Error&) { ++settled; });
    ASSERT_EQ(fake().reports.size(), 1u) << "one core call per wrapper call";
    const auto& info = fake().reportInfos.front();
    EXPECT_EQ(info.linkName, "orders");
    EXPECT_EQ(info.appLinkName, "crm");
    EXPECT_EQ(info.appOwner, "acme");
    EXPECT_EQ(info.type, RIRavaRodidirov::ComponentType::report);
    EXPECT_FALSE(info.environmentInfo.has_value());
    EXPECT_TRUE(fake().cacheFlags.front());

    Reports::ChildReport report;
    report.meta.linkName = "orders";
    report.baseReport.emplace();  // a first page comes with its report
    fake().reports.front()(RIRavaRodidirov::Result<Reports::ChildReport>(report));
    // The fake keeps a completion after it has been called, so the same one can be answered again.
    // The success comes first and the failure second: if the failure got through, settled would
    // reach 2.
    fake().reports.front()(RIRavaRodidirov::Result<Reports::ChildReport>{Base::makeUnexpected(testError())});
    pump();
    EXPECT_EQ(loaded, "orders");
    EXPECT_EQ(settled, 1) << "a second answer cannot change a settled promise";
}

TEST_F(ReportServicePromisesTest, CountsNoReportCanHaveAreErrorsNotTotals) {
    struct Case {
        int answered;
        bool accepted;
    };
    // Zero is a valid total for an empty report. The upper edge is tested from both sides:
    // 2147483646 passes, while 2147483647, the largest 32-bit int, is refused like the negative
    // numbers.
    const Case cases[] = {{0, true},   {300, true}, {2147483646, true},
                          {-1, false}, {-7, false}, {2147483647, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answered);
        std::optional<int> total;
        std::string error;
        // The fake lives through the whole loop and its counts grow with each case, so the check
        // is for one more than before and back() is the completion of the current case.
        const auto before = fake().counts.size();
        ReportServicePromises::fetchTotalRecordsCount(reportComponent(), {})
            .then([&](int count) { total = count; })
            .catch_([&](const Base::Error& e) { error = e->localizedDescription(); });
        ASSERT_EQ(fake().counts.size(), before + 1);
        fake().counts.back()(RIRavaRodidirov::Result<int>(c.answered));
        pump();
        if (c.accepted) {
            EXPECT_EQ(total, c.answered);
        } else {
            // This asks whether the optional is empty, not whether the number is zero, so a
            // refused answer differs from an accepted total of 0.
            EXPECT_FALSE(total) << "shown as a total";
            EXPECT_NE(error.find("cannot be right"), std::string::npos) << error;
        }
    }
}

TEST_F(ReportServicePromisesTest, AFirstPageWithoutItsReportIsAnErrorALaterOneAndAGarbageTotalAreNot) {
    struct Case {
        const char* name;
        int startIndex;
        bool withReport;
        std::optional<int> total;
        bool fulfilled;
        std::optional<int> keptTotal;
    };
    // Start index 1 asks for the first page and 51 for a later one. A missing base report rejects
    // the first page but is accepted at 51. An impossible total does not reject the page: with -7
    // the page still arrives and its total is empty, unlike fetchTotalRecordsCount, which rejects
    // for the same number.
    const Case cases[] = {
        {"first page with its report", 1, true, 300, true, 300},
        {"first page without its report", 1, false, 300, false, std::nullopt},
        {"a later page needs none", 51, false, 300, true, 300},
        {"a total below zero is dropped", 1, true, -7, true, std::nullopt},
        {"the largest number is dropped", 51, false, 2147483647, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RIRavaRodidirov::ListReportAPIConfiguration configuration;
        configuration.fetchMode.startIndex = c.startIndex;
        std::optional<Reports::ChildReport> page;
        bool failed = false;
        const auto before = fake().reports.size();
        ReportServicePromises::fetchListReport(reportComponent("orders"), configuration, false)
            .then([&](const Reports::ChildReport& report) { page = report; })
            .catch_([&](const Base::Error&) { failed = true; });
        ASSERT_EQ(fake().reports.size(), before + 1);
        Reports::ChildReport answer;
        if (c.withReport) answer.baseReport.emplace();
        answer.totalRecords = c.total;
        fake().reports.back()(RIRavaRodidirov::Result<Reports::ChildReport>(answer));
        pump();
        EXPECT_EQ(page.has_value(), c.fulfilled);
        // Together with the check above, this requires exactly one of the two handlers to have
        // run; a promise left open would fail here or there.
        EXPECT_EQ(failed, !c.fulfilled);
        if (page) {
            EXPECT_EQ(page->totalRecords, c.keptTotal);
        }
    }
}

TEST_F(ReportServicePromisesTest, CoreFailureRejectsWithTheSameError) {
    auto component = reportComponent();
    auto error = testError("server down");
    // Starts out as a default error, so the comparison at the end fails if the rejection handler
    // never ran.
    Base::Error received;
    ReportServicePromises::performCustomAction("approve", {"1", "2"}, component)
        .then([](const Reports::CustomActionResponse&) { ADD_FAILURE() << "should not fulfil"; })
        .catch_([&](const Base::Error& e) { received = e; });
    ASSERT_EQ(fake().customActions.size(), 1u);
    EXPECT_EQ(fake().workflows.front(), "approve");
    EXPECT_EQ(fake().recordIDs, (std::vector<std::string>{"1", "2"}));
    fake().customActions.front()(RIRavaRodidirov::Result<Reports::CustomActionResponse>{Base::makeUnexpected(error)});
    pump();
    EXPECT_EQ(received, error);
}

// A custom action is a write: it carries a key, the same one when it is
// asked again after an answer that said nothing (the core's own time-out,
// a dropped connection), another once an answer said what happened.
TEST_F(ReportServicePromisesTest, ACustomActionIsKeyedAndItsRetryCarriesTheSameKeyUntilAnswered) {
    auto component = reportComponent();
    auto ask = [&](const std::string& workflow) {
        ReportServicePromises::performCustomAction(workflow, {"1", "2"}, component)
            .catch_([](const Base::Error&) {});
    };
    // Answers the most recent ask, so it must follow the ask it belongs to. It pumps before
    // returning, so the outcome has been dealt with before the next ask picks its key.
    auto answer = [&](RIRavaRodidirov::Result<Reports::CustomActionResponse> result) {
        fake().customActions.back()(std::move(result));
        pump();
    };
    using RIRavaRodidirov::PlexoraError::NetworkError;
    ask("close_order");
    answer(Base::makeUnexpected(Base::makeError<NetworkError>(NetworkError::Case::timedOut)));
    ask("close_order");
    answer(Base::makeUnexpected(Base::makeError<NetworkError>(NetworkError::Case::notConnected)));
    ask("close_order");
    answer(Reports::CustomActionResponse{});
    ask("close_order");
    // This is asked while the fourth request is still unanswered, so its different key comes from
    // the different workflow and not from an answer in between. Neither of the last two needs an
    // answer, as the fake records the key at the time of the call.
    ask("reopen_order");
    const auto& keys = fake().customActionKeys;
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_FALSE(keys[0].empty()) << "a custom action carries its attempt's key";
    EXPECT_EQ(keys[1], keys[0]) << "the core's time-out ends nothing";
    EXPECT_EQ(keys[2], keys[0]) << "a dropped connection ends nothing";
    EXPECT_NE(keys[3], keys[0]) << "answered, the same action again is a new write";
    EXPECT_NE(keys[4], keys[3]) << "another action is another write";
}

TEST_F(ReportServicePromisesTest, EmptyDataFulfilsAndDecryptTakesTheComponentItself) {
    // An optional keeps a download of zero bytes, which fulfils with 0, apart from a promise that
    // never settled.
    std::optional<std::size_t> bytes;
    ReportServicePromises::downloadImage(text("photo", ""), "rec-9").then([&](const Foundation::Data& data) {
        bytes = data.count();
    });
    ASSERT_EQ(fake().imageRecordIDs, (std::vector<std::string>{"rec-9"}));
    fake().images.front()(RIRavaRodidirov::Result<Foundation::Data>(Foundation::Data()));
    pump();
    EXPECT_EQ(bytes, 0u);

    auto component = reportComponent("people");
    ReportServicePromises::decryptValue(text("ssn", "***"), record("1", {}), component);
    // The fake notes the component of an aggregate call in decryptComponents too, which is why the
    // two calls together leave "people" there twice.
    ReportServicePromises::fetchAggregateSummary(component, {});
    EXPECT_EQ(fake().decryptComponents, (std::vector<std::string>{"people", "people"}))
        << "decrypt and aggregates hand the component itself";
    ReportServicePromises::fetchCalendarReport(component, {});
    // The fake's decrypt and aggregate calls add nothing to reportInfos, so the single entry
    // belongs to the calendar call.
    ASSERT_EQ(fake().reportInfos.size(), 1u);
    EXPECT_EQ(fake().reportInfos.front().linkName, "people");
}

TEST_F(ReportServicePromisesTest, WithoutAnInstalledServiceEveryCallFailsClearly) {
    // Takes away the service the fixture installed. No completion exists to answer, so the wrapper
    // itself has to reject, and the message must name the method that was called.
    RIRavaRodidirov::KQReportService::setShared(nullptr);
    std::string message;
    ReportServicePromises::downloadSubFormImage("https://x").catch_([&](const Base::Error& e) {
        message = e->localizedDescription();
    });
    pump();
    EXPECT_NE(message.find("downloadSubFormImage"), std::string::npos);
}

}  // namespace
