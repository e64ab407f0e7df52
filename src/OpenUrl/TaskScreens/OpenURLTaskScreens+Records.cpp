// Record edit, record summary and print tasks.

#include "OpenUrl/TaskScreens/OpenURLTaskScreens.h"

#include "OpenUrl/OpenURLUtil.h"
#include "OpenUrl/OpenUrlManager.h"

#include "Dispatcher/ComponentInfoResolution.h"
#include "Dispatcher/SectionListUtil.h"
#include "Html/HtmlPageRouter.h"
#include "Html/HtmlPageViewController.h"
#include "OML/OMLPageRouter.h"
#include "OML/OMLPageViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"

#include "RIRavaRodidirov/ThemeInfo.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using UrlAction = RR::PrintOrPDFInfo::UrlAction;

namespace {

// A summary of one record of a component the device may not know: the
// stand-by application around the component's link name.
RR::Component recordTaskSummaryComponent(const RR::ComponentInfo& info) {
    // The link name goes in twice because info is the only source here: no cache is consulted, so
    // nothing better than the link name is at hand.
    return RR::Component(OpenURLUtil::standByApplication(info.appOwner, info.applinkName),
                         info.componentLinkName, info.componentLinkName, RR::ComponentType::recordSummary,
                         false, RR::ThemeColor::blue, std::nullopt, std::nullopt, std::nullopt);
}

// Shared by the plain summary and the print task, which differ only in onLoad. An empty optional
// means no load action at all; a ReportLoadAction left at its defaults still counts as one, so the
// two must not be swapped for each other.
OpenUrlScreen recordTaskSummary(const RR::ComponentInfo& info, const std::string& recordID,
                                std::optional<ReportLoadAction> onLoad,
                                const RR::OptionalEnvironmentInfo& environmentInfo) {
    ReportModuleArguments arguments;
    arguments.component = recordTaskSummaryComponent(info);
    arguments.recordID = recordID;
    // Numbered pages that page on, as every summary has them, in the custom layout.
    DetailViewConfiguration configuration;
    configuration.summaryType = DetailViewConfiguration::SummaryType::custom;
    arguments.viewConfiguration = configuration;
    // onLoad is a by-value parameter and is not read again, so it can be moved from.
    arguments.onLoadAction = std::move(onLoad);
    auto screen = ModuleRegistry::build(ScreenModule::recordSummary, arguments);
    setParentEnvironmentInfo(*screen, environmentInfo);
    return screen;
}

}  // namespace

// Works in two passes: stand-by values first, then whatever the cache knows on top. With no cache
// entry the form keeps the stand-by theme and application. With an entry that has no component,
// theme and application come from the cache while the form component stays the one built from
// info.
OpenUrlScreenPromise OpenURLTaskScreens::recordEditController(
    const RR::RecordEditInfo& info, OpenUrlManager* openUrlManager,
    const RR::OptionalEnvironmentInfo& environmentInfo) {
    RR::Component formComponent = component(info.component, RR::ComponentType::form, environmentInfo);
    RR::ThemeInfo theme = OpenURLUtil::standByTheme();
    RR::Application application =
        OpenURLUtil::standByApplication(info.component.appOwner, info.component.applinkName);
    // Kept for the whole method, because the language layout further down is read from the same
    // entry.
    const auto cached = SectionListUtil::fullComponentInfo(info.component, environmentInfo);
    if (cached) {
        if (cached->first)
            formComponent = RR::Component::withCustomTitle(*cached->first, cached->first->editRecordTitle());
        theme = cached->second.themeInfo();
        application = cached->second.application();
        // The manager gets the cached component itself, not formComponent, whose title was
        // replaced by the edit title. A null manager is accepted and simply skipped.
        if (openUrlManager) openUrlManager->setComponent(cached->first);
    }
    FormModuleArguments arguments;
    arguments.component = formComponent;
    arguments.accessType = RR::FormAccessType::editRecord;
    arguments.forceDismissalOnSubmit = false;
    // Without recordEditInfo the view link name stays at the default of the arguments.
    if (info.component.recordEditInfo) arguments.viewLinkName = info.component.recordEditInfo->reportLinkName;
    arguments.recordLinkId = info.recordID;
    arguments.mode = FormUIMode::normal;
    auto screen = ModuleRegistry::build(ScreenModule::form, arguments);
    // Only a cache entry carries a language, and the stand-by values have none to offer, so
    // without an entry the screen's layout is left untouched.
    if (cached) setLanguageLayout(*screen, cached->second.language().layout);
    setTheme(*screen, theme);
    setParentApplication(*screen, application);
    setParentEnvironmentInfo(*screen, environmentInfo);
    // The dictionary is derived from application, so this must come after the cache had its chance
    // to replace the stand-by one; otherwise the texts would belong to a different application
    // than the screen's parent.
    setParentLocalizableDictionary(*screen, ApplicationUtil::updatedLanguageDict(application));
    return OpenUrlScreenPromise::value(screen);
}

// Passes no load action, so the summary just opens. The promise is already fulfilled when it is
// returned.
OpenUrlScreenPromise OpenURLTaskScreens::recordSummaryController(
    const RR::RecordSummaryInfo& info, const RR::OptionalEnvironmentInfo& environmentInfo) {
    return OpenUrlScreenPromise::value(
        recordTaskSummary(info.component, info.recordID, std::nullopt, environmentInfo));
}

OpenUrlScreenPromise OpenURLTaskScreens::recordPrintSummaryController(
    const RR::RecordPrintOrPDFInfo& info, const RR::OptionalEnvironmentInfo& environmentInfo) {
    // Passed on even when nothing below changes it. For pdf with the file name "a.pdf" it carries
    // kind pdf and that name; for any other action it keeps its default kind, and the file name is
    // not forwarded.
    ReportLoadAction onLoad;
    if (info.action == UrlAction::pdf) {
        onLoad.kind = ReportLoadAction::Kind::pdf;
        onLoad.fileName = info.fileName;
    }
    return OpenUrlScreenPromise::value(
        recordTaskSummary(info.component, info.recordID, onLoad, environmentInfo));
}

// Looks the component up, then lets OpenURLUtil::componentController choose the screen and hands
// it the action. The recover step stands before then on purpose: a failed lookup turns into an
// empty RawComponentResult and still reaches componentController, instead of skipping it.
OpenUrlScreenPromise OpenURLTaskScreens::componentPrintController(
    const RR::ComponentPrintOrPDFInfo& info, const std::shared_ptr<OpenUrlManager>& openUrlManager,
    const RR::OptionalEnvironmentInfo& environmentInfo) {
    // Copied out of info because the continuation may run after the caller's reference has ended.
    // Capturing the manager's shared pointer likewise keeps it alive until then.
    const auto componentInfo = info.component;
    const auto action = info.action;
    return SectionListUtil::rawComponent(componentInfo, openUrlManager, environmentInfo)
        .recover([](const Base::Error&) { return RawComponentResult(); })
        .then([componentInfo, action, openUrlManager, environmentInfo](const RawComponentResult& raw) {
            return OpenURLUtil::componentController(componentInfo, openUrlManager, raw, std::nullopt,
                                                    std::nullopt, action, environmentInfo);
        });
}

// Installed into OpenURLUtil by registerOpenUrlTaskScreens. Each case has to assign a screen,
// because the application context is applied to the dereferenced pointer after the switch.
OpenUrlScreen OpenURLTaskScreens::printController(const RawComponentInfo& rawComponentInfo,
                                                  UrlAction action) {
    const auto& [component, sectionList] = rawComponentInfo;
    OpenUrlScreen screen;
    switch (component.type()) {
        case RR::ComponentType::htmlPage:
            screen = HtmlPageRouter::createModule(component, std::nullopt, std::nullopt,
                                                  HtmlPageAction{action, {}}, {}, std::nullopt);
            break;
        case RR::ComponentType::page:
            screen = OMLPageRouter::createModule(component, HtmlPageAction{action, {}}, {}, {});
            break;
        case RR::ComponentType::report: {
            ReportModuleArguments arguments;
            arguments.component = component;
            // A report prints for the action that asks for neither too; its
            // PDF is the export, without the requested name.
            ReportLoadAction onLoad;
            // Differs from recordPrintSummaryController, which uses kind pdf for the same action;
            // here the kind is pdfExport. Any other action leaves the default kind.
            if (action == UrlAction::pdf) onLoad.kind = ReportLoadAction::Kind::pdfExport;
            arguments.onLoadAction = onLoad;
            screen = ModuleRegistry::build(ScreenModule::report, arguments);
            break;
        }
        default:
            // The action is dropped here, since this call has no argument for it.
            screen =
                SectionListUtil::componentController(component, std::nullopt, {}, nullptr, nullptr, nullptr);
            break;
    }
    // Done once after the switch so that pages, reports and other kinds all receive the context of
    // the same section list.
    OpenURLUtil::applyApplicationContext(*screen, sectionList);
    return screen;
}

}  // namespace plexora
