#include "Placeholder/ModuleBuilders.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

namespace plexora {

ScreenPtr ModuleBuilders::createFormModule(const FormModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::form, arguments);
}
ScreenPtr ModuleBuilders::createReportModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::report, arguments);
}
ScreenPtr ModuleBuilders::createiPadReportModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::iPadReport, arguments);
}
ScreenPtr ModuleBuilders::createCalendarModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::calendar, arguments);
}
ScreenPtr ModuleBuilders::createOMLPageModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::omlPage, arguments);
}
ScreenPtr ModuleBuilders::createHtmlPageModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::htmlPage, arguments);
}
ScreenPtr ModuleBuilders::createRecordSummaryModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::recordSummary, arguments);
}
ScreenPtr ModuleBuilders::createPivotViewController(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::pivot, arguments);
}
ScreenPtr ModuleBuilders::createMapsModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::maps, arguments);
}
ScreenPtr ModuleBuilders::createKanbanModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::kanban, arguments);
}
ScreenPtr ModuleBuilders::createApprovalListModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::approvalList, arguments);
}
ScreenPtr ModuleBuilders::createReportLaunchModule(const ReportModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::reportLaunch, arguments);
}

ScreenPtr ModuleBuilders::createNotificationListModule() {
    return ModuleRegistry::build(ScreenModule::notificationList, NotificationModuleArguments{});
}
ScreenPtr ModuleBuilders::createNotificationLaunchRouting(const RIRavaRodidirov::KQNotification& notification) {
    NotificationModuleArguments arguments;
    arguments.notification = notification;
    return ModuleRegistry::build(ScreenModule::notificationLaunchRouting, arguments);
}

ScreenPtr ModuleBuilders::createOneColumnShell(const ShellModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::oneColumnShell, arguments);
}
ScreenPtr ModuleBuilders::createSlidingPaneShell(const ShellModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::slidingPaneShell, arguments);
}
ScreenPtr ModuleBuilders::createBottomBarShell(const ShellModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::bottomBarShell, arguments);
}
ScreenPtr ModuleBuilders::createOneComponentHolder(const ShellModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::oneComponentHolder, arguments);
}
ScreenPtr ModuleBuilders::createNoComponentShell(const ShellModuleArguments& arguments) {
    return ModuleRegistry::build(ScreenModule::noComponentShell, arguments);
}

}  // namespace plexora
