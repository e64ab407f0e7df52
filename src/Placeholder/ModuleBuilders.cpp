#include "Placeholder/ModuleBuilders.h"

#include "Form/LiveForm/FormRouter.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderShellViewController.h"
#include "Placeholder/PlaceholderViewController.h"
#include "SectionList/SectionListInteractor.h"
#include "Shell/BottomBar/BottomBarRouter.h"
#include "Shell/NoComponent/NoComponentRouter.h"
#include "Shell/OneColumnLayout/OneColumnRouter.h"
#include "Shell/OneComponent/OneComponentHolderController.h"
#include "Shell/SlidingPaneLayout/SlidingPanePresenter.h"

namespace plexora {

namespace {

template <typename Arguments>
ScreenPtr placeholder(const char* moduleName, const Arguments& arguments) {
    return UIKit::UIViewController::make<PlaceholderViewController>(moduleName,
                                                                    std::make_shared<const Arguments>(arguments));
}

ScreenPtr shell(const char* moduleName, const ShellModuleArguments& arguments) {
    return UIKit::UIViewController::make<PlaceholderShellViewController>(
        moduleName, std::make_shared<const ShellModuleArguments>(arguments));
}

}  // namespace

ScreenPtr ModuleBuilders::createFormModule(const FormModuleArguments& arguments) {
    if (!arguments.component) return placeholder("FormRouter.createFormModule", arguments);
    FormRouter::ModuleOptions options;
    options.accessType = arguments.accessType;
    options.forceDismissalOnSubmit = arguments.forceDismissalOnSubmit;
    options.embedProperties = arguments.embedProperties;
    options.viewLinkName = arguments.viewLinkName;
    options.recordLinkId = arguments.recordLinkId;
    options.bulkRecordLinkIds = arguments.bulkRecordLinkIds;
    options.mode = arguments.mode;
    options.delegate = arguments.delegate;
    options.sdkDelegate = arguments.sdkDelegate;
    options.componentUIDelegate = arguments.componentUIDelegate;
    options.parentURLRouter = arguments.parentRouter;
    return FormRouter::createFormModule(std::make_shared<const RIRavaRodidirov::Component>(*arguments.component),
                                        options);
}
ScreenPtr ModuleBuilders::createReportModule(const ReportModuleArguments& arguments) {
    return placeholder("QuickViewRouter.createReportModule", arguments);
}
ScreenPtr ModuleBuilders::createiPadReportModule(const ReportModuleArguments& arguments) {
    return placeholder("QuickViewRouter.createiPadReportModule", arguments);
}
ScreenPtr ModuleBuilders::createCalendarModule(const ReportModuleArguments& arguments) {
    return placeholder("CalendarRouter.createCalendarModule", arguments);
}
ScreenPtr ModuleBuilders::createOMLPageModule(const ReportModuleArguments& arguments) {
    return placeholder("OMLPageRouter.createModule", arguments);
}
ScreenPtr ModuleBuilders::createHtmlPageModule(const ReportModuleArguments& arguments) {
    return placeholder("HtmlPageRouter.createModule", arguments);
}
ScreenPtr ModuleBuilders::createRecordSummaryModule(const ReportModuleArguments& arguments) {
    return placeholder("DetailViewRouter.createRecordSummaryModule", arguments);
}
ScreenPtr ModuleBuilders::createPivotViewController(const ReportModuleArguments& arguments) {
    return placeholder("PivotViewController", arguments);
}
ScreenPtr ModuleBuilders::createMapsModule(const ReportModuleArguments& arguments) {
    return placeholder("MapsRouter.createMapsModule", arguments);
}
ScreenPtr ModuleBuilders::createKanbanModule(const ReportModuleArguments& arguments) {
    return placeholder("KanbanRouter.createModule", arguments);
}
ScreenPtr ModuleBuilders::createApprovalListModule(const ReportModuleArguments& arguments) {
    return placeholder("ApprovalListRouter.createModule", arguments);
}
ScreenPtr ModuleBuilders::createReportLaunchModule(const ReportModuleArguments& arguments) {
    return placeholder("ReportLaunchRouter.createModule", arguments);
}

ScreenPtr ModuleBuilders::createNotificationListModule() {
    return placeholder("NotificationRouter.createModule", NotificationModuleArguments{});
}
ScreenPtr ModuleBuilders::createNotificationLaunchRouting(const RIRavaRodidirov::KQNotification& notification) {
    NotificationModuleArguments arguments;
    arguments.notification = notification;
    return placeholder("NotificationLaunchRoutingViewController", arguments);
}

ScreenPtr ModuleBuilders::createOneColumnShell(const ShellModuleArguments& arguments) {
    if (!arguments.sectionList) return shell("OneColumnRouter.createModule", arguments);
    return OneColumnRouter::createModule(*arguments.sectionList, arguments.isToFetchSection, arguments.environmentInfo);
}
ScreenPtr ModuleBuilders::createSlidingPaneShell(const ShellModuleArguments& arguments) {
    if (!arguments.sectionList) return shell("SlidingPaneRouter.createModule", arguments);
    return SlidingPaneRouter::createModule(*arguments.sectionList, arguments.isToFetchSection, arguments.environmentInfo);
}
ScreenPtr ModuleBuilders::createBottomBarShell(const ShellModuleArguments& arguments) {
    if (!arguments.sectionList) return shell("BottomBarRouter.createModule", arguments);
    return BottomBarRouter::createModule(*arguments.sectionList, arguments.isToFetchSection, arguments.environmentInfo);
}
ScreenPtr ModuleBuilders::createOneComponentHolder(const ShellModuleArguments& arguments) {
    if (!arguments.sectionList) return shell("OneComponentHolderController", arguments);
    return UIKit::UIViewController::make<OneComponentHolderController>(*arguments.sectionList, arguments.isToFetchSection,
                                                                      arguments.environmentInfo);
}
ScreenPtr ModuleBuilders::createNoComponentShell(const ShellModuleArguments& arguments) {
    if (!arguments.sectionList) return shell("NoComponentRouter.createModuleWithInteractor", arguments);
    // The section-list screen keeps the list's interactor; this module gets one of its own on the same list.
    auto interactor = SectionListInteractor::create(*arguments.sectionList, false, arguments.environmentInfo);
    interactor->setIsToFetchFromServer(arguments.isToFetchSection);
    return NoComponentRouter::createModuleWithInteractor(interactor, *arguments.sectionList, arguments.error,
                                                         arguments.environmentInfo);
}

}  // namespace plexora
