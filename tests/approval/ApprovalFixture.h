#pragma once
// The approval screens over the sample application's approvals (Field
// Service: Alex Morgan approves twelve work orders, two purchase requests
// and a leave request, and has two requests of his own waiting). The
// fixture opens the modules through the registry on a phone or a tablet,
// counts every approval call, and reads the list as a person would.

#include "Approval/ApprovalList/ApprovalListCells.h"
#include "Approval/ApprovalList/ApprovalListRouter.h"
#include "Approval/ApprovalList/ApprovalListViewController.h"
#include "Approval/ApprovalList/ApprovalSplitViewController.h"

#include "BuildPaths.h"
#include "Database/DBManager.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "support/AppFixture.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/TimeZone.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace approval_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;

// Keeps every approval request and answers it from the local backend.
class ApprovalRequestRecorder final : public RR::KQApprovalService {
public:
    explicit ApprovalRequestRecorder(std::shared_ptr<RR::LocalBackend> backend) : m_backend(std::move(backend)) {}

    struct Page {
        std::string form;
        int from;
    };
    void fetchRecentApprovalList(const RR::ApprovalAPIInfo& info,
                                 RR::CompletionHandler<RR::Approval> completion) override {
        ++recent;
        m_backend->fetchRecentApprovalList(info, std::move(completion));
    }
    void fetchApprovalList(const RR::ApprovalAPIInfo& info, const std::string& formLinkName, int fromIndex,
                           RR::CompletionHandler<RR::Approval> completion) override {
        pages.push_back({formLinkName, fromIndex});
        m_backend->fetchApprovalList(info, formLinkName, fromIndex, std::move(completion));
    }
    void fetchApprovalSummary(const std::string& formLinkName, const std::string& recordID,
                              const std::string& approvalID, const RR::Component& component,
                              RR::CompletionHandler<RR::ApprovalSummary> completion) override {
        summaries.push_back(approvalID);
        m_backend->fetchApprovalSummary(formLinkName, recordID, approvalID, component, std::move(completion));
    }
    void executeApprovalAction(RR::ApprovalStatus status, const std::string& comment,
                               const RR::ApprovalSummary& summary,
                               RR::CompletionHandler<RR::ApprovalAction> completion,
                               const std::optional<std::string>& writeKey = std::nullopt) override {
        actions.push_back({status, comment});
        writeKeys.push_back(writeKey.value_or(""));
        if (info) {
            m_backend->executeApprovalAction(
                status, comment, summary,
                [info = *info,
                 completion = std::move(completion)](RR::Result<RR::ApprovalAction> answer) mutable {
                    if (answer) answer->info = info;
                    completion(std::move(answer));
                },
                writeKey);
            return;
        }
        m_backend->executeApprovalAction(status, comment, summary, std::move(completion), writeKey);
    }

    int recent = 0;
    std::vector<Page> pages;
    std::vector<std::string> summaries;
    std::vector<std::pair<RR::ApprovalStatus, std::string>> actions;
    std::vector<std::string> writeKeys;
    // Added to every successful action's answer when set.
    std::optional<RR::ApprovalInfo> info;

private:
    std::shared_ptr<RR::LocalBackend> m_backend;
};

class ApprovalTest : public AppFixture {
protected:
    static constexpr const char* approver = "alex.morgan@fieldservice.example";

    void SetUp() override {
        AppFixture::SetUp();
        DBManager::resetShared();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_data = fs::temp_directory_path() /
                 ("plx-approval-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        backend = std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", m_data);
        RR::ServiceLocator::setBackend(backend);
        recorder = std::make_shared<ApprovalRequestRecorder>(backend);
        RR::KQApprovalService::setShared(recorder);
        clock().setNow(moment("2026-12-19 11:30:00"));
    }
    void TearDown() override {
        screen.reset();
        driver.reset();
        navigation.reset();
        RR::ServiceLocator::reset();
        recorder.reset();
        backend.reset();
        fs::remove_all(m_data);
        DBManager::resetShared();
        AppFixture::TearDown();
    }

    static double moment(const std::string& text) {
        Foundation::DateFormatter formatter;
        formatter.setDateFormat("yyyy-MM-dd HH:mm:ss");
        return formatter.date(text)->timeIntervalSince1970;
    }

    static RR::Component approvals(RR::ComponentType type) {
        const bool pending = type == RR::ComponentType::pendingApprovals;
        return RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                             pending ? "kq_pending" : "kq_completed", pending ? "Pending Tasks" : "Completed Tasks",
                             type, false, {}, std::nullopt, std::nullopt, std::nullopt);
    }

    // The list module in a navigation controller, on a phone or a tablet.
    void open(RR::ComponentType type, UIKit::UIUserInterfaceIdiom idiom = UIKit::UIUserInterfaceIdiom::phone) {
        UIKit::PlatformSettings::setIdiom(idiom);
        screen.reset();
        driver.reset();
        navigation.reset();
        ReportModuleArguments arguments;
        arguments.component = approvals(type);
        screen = ModuleRegistry::build(ScreenModule::approvalList, arguments);
        ASSERT_TRUE(screen);
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        if (idiom == UIKit::UIUserInterfaceIdiom::pad) driver->resizeWindow({1024, 768});
        driver->pump();
    }

    ApprovalListViewController& list() {
        if (auto split = std::dynamic_pointer_cast<ApprovalSplitViewController>(screen))
            return *split->approvalListViewController();
        return dynamic_cast<ApprovalListViewController&>(*screen);
    }

    // Each section as a person reads it: its title, then each row's form
    // name, time and submitter.
    struct Shown {
        std::string title;
        std::vector<std::string> rows;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shownList() {
        driver->pump();
        auto& table = *list().tableView();
        std::vector<Shown> sections;
        for (long s = 0; s < table.numberOfSections(); ++s) {
            Shown shown{list().approvalData().sectionTitle(s), {}};
            for (long r = 0; r < table.numberOfRows(s); ++r) {
                auto cell = std::dynamic_pointer_cast<ApprovalListTableViewCell>(
                    table.dataSource()->cellForRow(table, Foundation::IndexPath::forRow(r, s)));
                shown.rows.push_back(cell->formNameLabel().text() + " " + cell->submittedTimeLabel().text() +
                                     " " + cell->submitterLabel().text());
            }
            sections.push_back(std::move(shown));
        }
        return sections;
    }
    std::vector<std::string> shownRecordIDs() {
        std::vector<std::string> ids;
        for (const auto& group : list().approvalData().groupedTasks())
            for (const auto& task : group) ids.push_back(task.recordID);
        return ids;
    }
    // Rows measured on the way down grow the content: scroll on until the bottom stays put.
    void scrollListToBottom() {
        auto& table = *list().tableView();
        for (int i = 0; i < 5; ++i) {
            const auto before = table.contentSize().height;
            ASSERT_TRUE(driver->scrollToBottom(table));
            driver->pump();
            if (table.contentSize().height == before) return;
        }
    }
    std::string subtitle() { return list().approvalData().getTitleInfo().subTitle; }
    const fs::path& dataFolder() const { return m_data; }

    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<ApprovalRequestRecorder> recorder;
    std::shared_ptr<UIKit::UIViewController> screen;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    fs::path m_data;
};

}  // namespace approval_tests
