/*
 * Replaces the shared URL handling with one that opens nothing: each execute call stores the
 * router's screen, the parent router and the task addresses, then reports success. A scoped holder
 * installs this recorder when built and sets the real handling when destroyed, so it has to
 * outlive the actions a test follows. The service wraps another one and adds a custom action to
 * its calendar and map answers; running that action answers at once with an open-URL task. A test
 * can therefore go from a record tap to the recorded run and compare its parent with the page
 * router it supplied.
 */
#pragma once
// The open-URL layer as a recorder, for report tests that follow a record
// action's answer: which screen ran which tasks under which parent, the page
// around an embedded report, and a service whose record tap runs a custom
// action answered with an open-URL task.

#include "Alert/URLRouterProtocol.h"
#include "OpenUrl/URLRouterHandling.h"

#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ReportService.h"

#include "UIKit/UIViewController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace report_fixture {

// Installed for its lifetime; the real handling comes back after.
class RecordingHandling final : public plexora::URLRouterProtocol::Handling {
public:
    // The screen is a plain pointer and is not kept alive, so it serves for comparing identity.
    // The parent is shared and does stay alive with the record.
    struct Run {
        UIKit::UIViewController* from;
        std::shared_ptr<plexora::URLRouterProtocol> parent;
        std::vector<std::string> urls;
    };
    Promises::Promise<plexora::OpenUrlManagerStatus> execute(
        plexora::URLRouterProtocol& router, const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks,
        const std::shared_ptr<plexora::URLRouterProtocol>& parent,
        const std::shared_ptr<plexora::GeneralModuleDelegate>&, plexora::OpenUrlState) override {
        Run run{router.viewController(), parent, {}};
        for (const auto& task : tasks) run.urls.push_back(task.urlString);
        runs.push_back(std::move(run));
        // The promise is already fulfilled, so callers take their success path without anything
        // having been opened.
        return Promises::Promise<plexora::OpenUrlManagerStatus>::value(
            plexora::OpenUrlManagerStatus::success);
    }
    // Tasks meant for the parent are dropped here and do not show up in runs.
    void executeParentOpenUrlTasks(plexora::URLRouterProtocol&,
                                   const std::vector<RIRavaRodidirov::OpenUrlTask>&) override {}
    std::vector<Run> runs;
};

class ScopedRecordingHandling {
public:
    ScopedRecordingHandling() : handling(std::make_shared<RecordingHandling>()) {
        plexora::URLRouterProtocol::setHandling(handling);
    }
    // A new real handling is set, not the one that was in place before. With two holders nested,
    // recording would stop as soon as the inner one goes.
    ~ScopedRecordingHandling() {
        plexora::URLRouterProtocol::setHandling(std::make_shared<plexora::URLRouterHandling>());
    }
    // A copy's destructor would put the real handling back while the first holder is still in use.
    ScopedRecordingHandling(const ScopedRecordingHandling&) = delete;
    ScopedRecordingHandling& operator=(const ScopedRecordingHandling&) = delete;
    std::shared_ptr<RecordingHandling> handling;
};

// The page around an embedded report: its router.
class PageRouter final : public plexora::URLRouterProtocol {
public:
    // The router owns the page, so the pointer is valid for as long as the router lives.
    UIKit::UIViewController* viewController() override { return page.get(); }
    std::shared_ptr<UIKit::UIViewController> page = UIKit::UIViewController::make();
};

// Answers calendars and maps from another service, with a record tap (or
// the menu of another position) that runs the custom action "Confirm
// visit"; the action answers with an open-URL task for the site's report.
class TapRunsCustomActionService final : public RIRavaRodidirov::KQReportService {
public:
    // The inner service must not be null, since the fetches call straight through it.
    explicit TapRunsCustomActionService(
        std::shared_ptr<RIRavaRodidirov::KQReportService> inner,
        RIRavaRodidirov::Reports::MenuPosition position = RIRavaRodidirov::Reports::MenuPosition::rowTap)
        : m_inner(std::move(inner)), m_position(position) {}
    void fetchCalendarReport(
        const RIRavaRodidirov::Reports::ReportInfo& report,
        const RIRavaRodidirov::Reports::CalendarReportAPIConfiguration& configuration,
        RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::Reports::ChildReport> completion) override {
        // Report and configuration pass unchanged; only the completion is wrapped, so the answer
        // is altered on its way back.
        m_inner->fetchCalendarReport(report, configuration, reshaped(std::move(completion), m_position));
    }
    void fetchMapReport(
        const RIRavaRodidirov::Reports::ReportInfo& report,
        const RIRavaRodidirov::Reports::MapReportAPIConfiguration& configuration,
        RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::Reports::ChildReport> completion) override {
        m_inner->fetchMapReport(report, configuration, reshaped(std::move(completion), m_position));
    }
    void fetchLocations(
        const std::string& searchText, int limit,
        RIRavaRodidirov::CompletionHandler<std::vector<RIRavaRodidirov::Reports::LocationInfo>> completion)
        override {
        // Locations carry no menus, so their completion goes through as it is.
        m_inner->fetchLocations(searchText, limit, std::move(completion));
    }
    void performCustomAction(
        const std::string& workFlowLinkName, const std::vector<std::string>& recordIDs,
        const RIRavaRodidirov::Reports::ReportInfo&,
        RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::Reports::CustomActionResponse> completion,
        const std::optional<std::string>& = std::nullopt) override {
        // The list is flat, workflow first and its records after it: "Confirm_Visit" run on record
        // "7" adds "Confirm_Visit", "7". Further runs follow without a separator.
        performed.push_back(workFlowLinkName);
        for (const auto& id : recordIDs) performed.push_back(id);
        RIRavaRodidirov::Reports::CustomActionResponse response;
        // The same task is answered whatever workflow is named; a test checks the name through
        // performed.
        response.tasks = {
            RIRavaRodidirov::Reports::CustomActionResponse::OpenUrl{"#Report:All_Sites", "same window", {}}};
        // The completion runs before this call returns, so the caller's follow-up happens within
        // the tap.
        completion(
            RIRavaRodidirov::Result<RIRavaRodidirov::Reports::CustomActionResponse>(std::move(response)));
    }
    // The workflow and record identifiers of each action run.
    std::vector<std::string> performed;

private:
    using Answer = RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::Reports::ChildReport>;
    // The position is captured by value and the service not at all, so an answer may arrive after
    // the service has gone.
    static Answer reshaped(Answer completion, RIRavaRodidirov::Reports::MenuPosition position) {
        return [completion = std::move(completion),
                position](RIRavaRodidirov::Result<RIRavaRodidirov::Reports::ChildReport> answer) mutable {
            namespace Reports = RIRavaRodidirov::Reports;
            // A failure, or an answer without a base report, is passed on untouched.
            if (answer && answer->baseReport) {
                // The action is entered twice, in the report's list of actions and in the blocks'
                // menus. Both entries must carry the same link name, "Confirm_Visit".
                answer->meta.customActions.push_back({"Confirm_Visit", "Confirm visit", std::nullopt});
                Reports::MenuItem confirm;
                confirm.kind = Reports::MenuItem::Kind::customAction;
                confirm.name = "Confirm visit";
                confirm.workflowLinkName = "Confirm_Visit";
                // Assigning replaces whatever the block had at this position; menus at other
                // positions stay as they were.
                for (auto& block : answer->baseReport->dataBlocks) block.menuActions[position] = {confirm};
            }
            completion(std::move(answer));
        };
    }
    std::shared_ptr<RIRavaRodidirov::KQReportService> m_inner;
    RIRavaRodidirov::Reports::MenuPosition m_position;
};

}  // namespace report_fixture
