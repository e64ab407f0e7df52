#pragma once
// The builders by their former names, each forwarding to the module
// registry (Placeholder/ModuleRegistry.h), which answers the registered
// router or the recording placeholder. Kept while callers move to
// ModuleRegistry::build; new code calls the registry.

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

struct FormModuleArguments;
struct ReportModuleArguments;
struct ShellModuleArguments;

using ScreenPtr = std::shared_ptr<UIKit::UIViewController>;

class ModuleBuilders {
public:
    ModuleBuilders() = delete;

    static ScreenPtr createFormModule(const FormModuleArguments& arguments);
    static ScreenPtr createReportModule(const ReportModuleArguments& arguments);
    static ScreenPtr createiPadReportModule(const ReportModuleArguments& arguments);
    static ScreenPtr createCalendarModule(const ReportModuleArguments& arguments);
    static ScreenPtr createOMLPageModule(const ReportModuleArguments& arguments);
    static ScreenPtr createHtmlPageModule(const ReportModuleArguments& arguments);
    static ScreenPtr createRecordSummaryModule(const ReportModuleArguments& arguments);
    static ScreenPtr createPivotViewController(const ReportModuleArguments& arguments);
    static ScreenPtr createMapsModule(const ReportModuleArguments& arguments);
    static ScreenPtr createKanbanModule(const ReportModuleArguments& arguments);
    static ScreenPtr createApprovalListModule(const ReportModuleArguments& arguments);
    static ScreenPtr createReportLaunchModule(const ReportModuleArguments& arguments);

    static ScreenPtr createNotificationListModule();
    static ScreenPtr createNotificationLaunchRouting(const RIRavaRodidirov::KQNotification& notification);

    // Shells, which answer the section-list screen's questions.
    static ScreenPtr createOneColumnShell(const ShellModuleArguments& arguments);
    static ScreenPtr createSlidingPaneShell(const ShellModuleArguments& arguments);
    static ScreenPtr createBottomBarShell(const ShellModuleArguments& arguments);
    static ScreenPtr createOneComponentHolder(const ShellModuleArguments& arguments);
    static ScreenPtr createNoComponentShell(const ShellModuleArguments& arguments);
};

}  // namespace plexora
