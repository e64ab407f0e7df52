// Saving a report for offline use, page by page: progress after each page,
// the copy kept only after the last one, a pause that holds the next page
// back, and a cancel that keeps nothing.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Report/OfflineDownload.h"

#include "BuildPaths.h"
#include "ReportTestSupport.h"
#include "support/AppFixture.h"

#include "RIRavaRodidirov/Report/Cacher.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include <gtest/gtest.h>

namespace offlinedownloadtest {

namespace RR = RIRavaRodidirov;
namespace Reports = RR::Reports;

// Keeps each callback as text, so a test can compare the exact sequence of calls. The downloads of
// one test share one recorder, so its lists gather over all of them.
class Progress final : public RR::ProgressUpdateDelegate {
public:
    void didUpdateProgress(int downloaded, int total) override {
        seen.push_back(std::to_string(downloaded) + "/" + std::to_string(total));
    }
    void didFinishDownload(const Base::Error& error) override {
        // An empty error means success and is stored as "kept"; otherwise the description is
        // stored, such as "offline".
        finished.push_back(error ? error->localizedDescription() : "kept");
    }
    std::vector<std::string> seen;
    std::vector<std::string> finished;
};

class OfflineDownloadTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RR::ServiceLocator::setDefaultBackendFolders(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", sandbox() / "data");
        installed = std::make_unique<reporttest::InstalledReportService>();
    }
    void TearDown() override {
        // The saved flag is process-wide.
        const auto report = reporttest::reportComponent();
        // Without this, the checks that a report is not saved could see the flag left by a test
        // that did save it.
        RR::OfflineReports::setSaved(report.appLinkName(), report.linkName(), false);
        installed.reset();
        AppFixture::TearDown();
    }
    // Answers the oldest open page request with `count` records.
    void answer(int count) {
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_FALSE(installed->service->reports.empty());
        std::vector<Reports::Record> records(std::size_t(count), reporttest::record("r", {}));
        Reports::ChildReport page;
        page.records.appendChunk(std::move(records));
        // The handler leaves the list before it runs, because running it can ask for the next page
        // and so add to the same list.
        auto handler = std::move(installed->service->reports.front());
        installed->service->reports.erase(installed->service->reports.begin());
        handler(RR::Result<Reports::ChildReport>{std::move(page)});
    }
    // Answered requests stay in this list, so it shows the whole history in order and not just
    // what is open.
    std::vector<int> askedStarts() const {
        std::vector<int> starts;
        for (const auto& asked : installed->service->listConfigurations)
            starts.push_back(asked.fetchMode.startIndex);
        return starts;
    }
    std::unique_ptr<reporttest::InstalledReportService> installed;
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
};

TEST_F(OfflineDownloadTest, PagesUntilEveryRecordArrivedAndAPauseHoldsTheNextPageBack) {
    // Starts count from 1: with 450 records and answers of 200, the requests begin at 1, 201 and
    // 401.
    auto download = RR::OfflineReportDownloader::start(reporttest::reportComponent(), progress, 450);
    EXPECT_EQ(askedStarts(), std::vector<int>{1});
    answer(200);
    EXPECT_EQ(askedStarts(), (std::vector<int>{1, 201}));
    // The request from 201 is already open here. Its answer still counts, giving 400/450, but the
    // request from 401 waits for resume().
    download->pause();
    answer(200);
    EXPECT_EQ(progress->seen, (std::vector<std::string>{"200/450", "400/450"}));
    EXPECT_EQ(askedStarts(), (std::vector<int>{1, 201})) << "paused: no further page";
    download->resume();
    EXPECT_EQ(askedStarts(), (std::vector<int>{1, 201, 401}));
    answer(50);
    EXPECT_EQ(progress->seen.back(), "450/450");
    // The copy is written off the main thread; the answer comes on the main queue.
    settle();
    EXPECT_EQ(progress->finished, std::vector<std::string>{"kept"});
    EXPECT_TRUE(RR::OfflineReports::isReportSavedInOffline(reporttest::reportComponent()));
}

TEST_F(OfflineDownloadTest, ACancelledOrFailedDownloadKeepsNothingAndFinishesOnce) {
    auto cancelled = RR::OfflineReportDownloader::start(reporttest::reportComponent(), progress, 450);
    cancelled->cancel();
    // The page asked for before the cancel is still answered. That answer must be dropped, with no
    // progress, no further request and no finish.
    answer(200);
    EXPECT_TRUE(progress->seen.empty());
    EXPECT_TRUE(progress->finished.empty());
    EXPECT_EQ(askedStarts().size(), 1u);
    EXPECT_FALSE(RR::OfflineReports::isReportSavedInOffline(reporttest::reportComponent()));

    // Cancelled while the copy is being written: nothing is kept, nothing told.
    auto late = RR::OfflineReportDownloader::start(reporttest::reportComponent(), progress, 450);
    // This answer must leave no request open, since the failing download below takes
    // reports.front() as its own.
    answer(50);
    late->cancel();
    settle();
    EXPECT_TRUE(progress->finished.empty());
    EXPECT_FALSE(RR::OfflineReports::isReportSavedInOffline(reporttest::reportComponent()));

    auto failing = RR::OfflineReportDownloader::start(reporttest::reportComponent(), progress, 450);
    // The handler runs in place and stays in the list, unlike in answer(). This relies on a
    // failure asking for no further page.
    installed->service->reports.front()(
        RR::Result<Reports::ChildReport>{Base::makeUnexpected(reporttest::testError("offline"))});
    // The shared recorder holds this one entry, so neither cancelled download has told anything.
    // No settle() is needed, as the failure is told within the handler's call.
    EXPECT_EQ(progress->finished, std::vector<std::string>{"offline"});
}

}  // namespace offlinedownloadtest
