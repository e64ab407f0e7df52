// A data folder whose backend is gone and which is then removed (a person
// signs out, an app clears its data): the process holds none of its files
// open, nor their disk space. Each backend reads a report's first page
// (which seeds it and asks the store's locks), is let go, and its folder is
// removed; then this process's descriptors of removed files are listed.

#include "BuildPaths.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"

#include "support/RuntimeFixture.h"

#include "Foundation/RunLoop.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace removed_store {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

class RemovedStoreTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
    }
};

// This process's open descriptors of removed files whose path holds `under`.
std::vector<std::string> removedFilesHeld(const std::string& under) {
    std::vector<std::string> held;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code code;
        const auto target = fs::read_symlink(entry.path(), code).string();
        if (!code && target.find(under) != std::string::npos && target.find("(deleted)") != std::string::npos)
            held.push_back(target);
    }
    return held;
}

TEST_F(RemovedStoreTest, AStoreRemovedAfterItsBackendIsGoneIsNotHeldOpen) {
    const std::string stem = "plx-removed-" + std::to_string(::getpid());
    for (int folder = 1; folder <= 3; ++folder) {
        SCOPED_TRACE(folder);
        const auto root = fs::temp_directory_path() / (stem + "-" + std::to_string(folder));
        fs::remove_all(root);
        {
            LocalBackend backend(fs::path(plx::build::resourcesDir()) / "sample-app", root);
            Reports::ReportInfo report;
            report.appOwner = "plexora_demo";
            report.appLinkName = "field_service";
            report.linkName = "All_Work_Orders";
            ListReportAPIConfiguration configuration;
            configuration.fetchMode = {1, 50};
            std::optional<Result<ListReport>> page;
            backend.fetchListReport(
                report, configuration, [&](Result<ListReport> shown) { page = std::move(shown); }, false);
            Foundation::RunLoop::main().runUntil([&] { return page.has_value(); }, 60);
            ASSERT_TRUE(page && *page);
            EXPECT_EQ((*page)->records.size(), 50u);
        }
        settle();
        fs::remove_all(root);
    }
    EXPECT_THAT(removedFilesHeld(stem), ::testing::IsEmpty());
}

}  // namespace removed_store
