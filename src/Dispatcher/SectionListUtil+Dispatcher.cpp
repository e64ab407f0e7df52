/*
 * Builds the screen for a component. The two public entries pack their arguments into a
 * DispatchInputs, which differ in isPage, the embed properties and the notification protocol.
 * dispatch() then switches on the component's type, fills an argument struct and has
 * ModuleRegistry build the module. Forms go through formScreen(); most other types start from
 * reportArguments() and then add or reset fields. No state is kept here between calls.
 */
#include "Dispatcher/SectionListUtil.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

#include "UIKit/UIViewController.h"

namespace plexora {

using RIRavaRodidirov::Component;
using RIRavaRodidirov::ComponentData;
using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::FormAccessType;

namespace {

// Most members are references, so an instance must not outlive the call that fills it. The entries
// below pass their own parameters and named locals, which live until dispatch() returns.
struct DispatchInputs {
    const Component& component;
    const std::optional<ComponentData>& componentData;
    const std::optional<OMLKit::EmbedProperties>& embedProperties;
    const Foundation::AnyObject& moduleDelegate;
    const std::shared_ptr<ComponentUIDelegate>& componentUIDelegate;
    const std::shared_ptr<URLRouterProtocol>& parentRouter;
    const std::shared_ptr<SectionListNotificationProtocol>& notificationProtocol;
    // Embedded in a page: embed parameters everywhere, compact forms.
    bool isPage;
};

std::shared_ptr<UIKit::UIViewController> formScreen(const DispatchInputs& in) {
    FormModuleArguments arguments;
    const auto& info = in.component.openUrlInfo();
    // Record details in the open-URL info mean an existing record: the form takes the component's
    // edit title and receives the record's id and report link name. Without them it takes the add
    // title and those two fields keep their defaults.
    if (info && info->recordInfo) {
        arguments.component = Component::withCustomTitle(in.component, in.component.editRecordTitle());
        // In a page the access type is newRecord even with record details present; the record's id
        // and report are still passed.
        arguments.accessType = in.isPage ? FormAccessType::newRecord : FormAccessType::editRecord;
        arguments.recordLinkId = info->recordInfo->recordID;
        arguments.viewLinkName = info->recordInfo->reportLinkName;
    } else {
        arguments.component = Component::withCustomTitle(in.component, in.component.addRecordTitle());
        arguments.accessType = FormAccessType::newRecord;
    }
    arguments.forceDismissalOnSubmit = false;
    if (in.isPage) arguments.embedProperties = in.embedProperties;
    arguments.mode = in.isPage ? FormUIMode::compact : FormUIMode::normal;
    // The module delegate arrives type-erased, and a form asks it for a different protocol than
    // the report-like modules do.
    arguments.delegate = in.moduleDelegate.as<FormModuleDelegate>();
    arguments.componentUIDelegate = in.componentUIDelegate;
    arguments.parentRouter = in.parentRouter;
    return ModuleRegistry::build(ScreenModule::form, arguments);
}

// What every report-like module is given; each case below adds its own.
ReportModuleArguments reportArguments(const DispatchInputs& in) {
    ReportModuleArguments arguments;
    arguments.component = in.component;
    // Outside a page the field keeps its default, so a module can tell the two uses apart by it.
    if (in.isPage) arguments.embedProperties = in.embedProperties;
    arguments.componentUIDelegate = in.componentUIDelegate;
    arguments.parentRouter = in.parentRouter;
    return arguments;
}

// The switch has no default label, so a compiler with switch warnings can point out a component
// type that was added without a case. A case that breaks out ends at the plain controller after
// the switch.
std::shared_ptr<UIKit::UIViewController> dispatch(const DispatchInputs& in) {
    const auto reportDelegate = in.moduleDelegate.as<ReportModuleDelegate>();
    switch (in.component.type()) {
        case ComponentType::form:
            return formScreen(in);
        case ComponentType::report:
        case ComponentType::spreadsheetReport:
        case ComponentType::gridReport: {
            auto arguments = reportArguments(in);
            // The data may be absent, or present without a list report; both give false. The check
            // on componentData must come first, since reading through an empty optional is
            // undefined.
            arguments.hasPreloadedReport = in.componentData && in.componentData->listReport().has_value();
            if (arguments.hasPreloadedReport) {
                // The module gets a shared report object of its own, so it does not depend on how
                // long the caller keeps componentData.
                arguments.preloadedReport =
                    std::make_shared<const RIRavaRodidirov::ListReport>(*in.componentData->listReport());
            }
            arguments.delegate = reportDelegate;
            if (!in.isPage) arguments.notificationDelegate = in.notificationProtocol;
            // The same object goes along twice: above as a report delegate, here by its identity,
            // which does not depend on the protocol asked for.
            arguments.moduleDelegate = in.moduleDelegate.identity();
            // This is the one case that picks a different module on an iPad.
            return isPadIdiom() ? ModuleRegistry::build(ScreenModule::iPadReport, arguments)
                                : ModuleRegistry::build(ScreenModule::report, arguments);
        }
        case ComponentType::calendar:
        case ComponentType::timeline: {
            auto arguments = reportArguments(in);
            // There are two levels here: calendar data may be present without a report inside. The
            // flag follows the outer level, so it can be true while preloadedReport stays unset.
            const auto preloaded = in.componentData ? in.componentData->calendarReport() : std::nullopt;
            arguments.hasPreloadedReport = preloaded.has_value();
            if (preloaded && preloaded->report)
                arguments.preloadedReport =
                    std::make_shared<const RIRavaRodidirov::ListReport>(*preloaded->report);
            const auto& calendar = in.component.calendarInfo();
            // Missing calendar info and calendar info without an initial date both open the
            // calendar at the current moment.
            arguments.initialDate =
                calendar && calendar->initialDate ? *calendar->initialDate : Foundation::Date::now();
            arguments.delegate = reportDelegate;
            return ModuleRegistry::build(ScreenModule::calendar, arguments);
        }
        case ComponentType::page: {
            auto arguments = reportArguments(in);
            // A page takes its embed parameters from the component's open-URL info, which
            // pageComponentController() sets before dispatching, and not from this field.
            arguments.embedProperties.reset();
            // Only an embedded page reports to the screen around it.
            if (!in.isPage) arguments.componentUIDelegate.reset();
            return ModuleRegistry::build(ScreenModule::omlPage, arguments);
        }
        case ComponentType::htmlPage: {
            auto arguments = reportArguments(in);
            // An HTML page gets neither embed properties nor a UI delegate, embedded or not; of
            // the shared arguments it keeps the component and the parent router.
            arguments.embedProperties.reset();
            arguments.componentUIDelegate.reset();
            return ModuleRegistry::build(ScreenModule::htmlPage, arguments);
        }
        case ComponentType::recordSummary: {
            auto arguments = reportArguments(in);
            arguments.viewConfiguration = DetailViewConfiguration{};
            arguments.delegate = reportDelegate;
            arguments.moduleDelegate = in.moduleDelegate.identity();
            return ModuleRegistry::build(ScreenModule::recordSummary, arguments);
        }
        case ComponentType::pivotChart:
        case ComponentType::pivotTable: {
            auto arguments = reportArguments(in);
            // reportArguments() fills in the parent router, so it has to be cleared again for a
            // pivot.
            arguments.parentRouter.reset();
            if (in.componentData) {
                // Data of another kind yields no pivot, and reportURLString then keeps its
                // default.
                if (const auto* pivot = in.componentData->pivot())
                    arguments.reportURLString = pivot->urlString;
            }
            return ModuleRegistry::build(ScreenModule::pivot, arguments);
        }
        case ComponentType::map: {
            auto arguments = reportArguments(in);
            arguments.hasPreloadedReport = in.componentData && in.componentData->mapReport().has_value();
            arguments.delegate = reportDelegate;
            return ModuleRegistry::build(ScreenModule::maps, arguments);
        }
        case ComponentType::kanban: {
            auto arguments = reportArguments(in);
            const auto preloaded = in.componentData ? in.componentData->kabanReport() : std::nullopt;
            // As with the calendar, the flag can be true while no board is handed over.
            arguments.hasPreloadedReport = preloaded.has_value();
            if (preloaded && preloaded->board)
                arguments.preloadedBoard =
                    std::make_shared<const RIRavaRodidirov::Reports::KanbanReport>(*preloaded->board);
            // A page hands its delegate on as it is; elsewhere only a report delegate passes.
            arguments.moduleDelegate =
                in.isPage ? in.moduleDelegate.identity() : Foundation::ObjectIdentity(reportDelegate);
            return ModuleRegistry::build(ScreenModule::kanban, arguments);
        }
        case ComponentType::pendingApprovals:
        case ComponentType::completedApprovals: {
            // Starts from blank arguments instead of reportArguments(), so an approval list gets
            // the component alone: no parent router, delegates or embed properties, even inside a
            // page.
            ReportModuleArguments arguments;
            arguments.component = in.component;
            return ModuleRegistry::build(ScreenModule::approvalList, arguments);
        }
        case ComponentType::reportLauncher: {
            auto arguments = reportArguments(in);
            arguments.delegate = reportDelegate;
            arguments.moduleDelegate = in.moduleDelegate.identity();
            if (!in.isPage) arguments.notificationDelegate = in.notificationProtocol;
            return ModuleRegistry::build(ScreenModule::reportLaunch, arguments);
        }
        case ComponentType::empty:
            break;
    }
    // An empty component gets a plain controller here, not null, so this path needs no check by
    // the caller.
    return UIKit::UIViewController::make<UIKit::UIViewController>();
}

}  // namespace

std::shared_ptr<UIKit::UIViewController> SectionListUtil::componentController(
    const Component& component, const std::optional<ComponentData>& componentData,
    const Foundation::AnyObject& moduleDelegate,
    const std::shared_ptr<ComponentUIDelegate>& componentUIDelegate,
    const std::shared_ptr<URLRouterProtocol>& parentURLRouterProtocol,
    const std::shared_ptr<SectionListNotificationProtocol>& notificationProtocol) {
    // DispatchInputs stores a reference, so the absent value needs a named object that lasts
    // through the call.
    const std::optional<OMLKit::EmbedProperties> noEmbedProperties;
    return dispatch({component, componentData, noEmbedProperties, moduleDelegate, componentUIDelegate,
                     parentURLRouterProtocol, notificationProtocol, false});
}

std::shared_ptr<UIKit::UIViewController> SectionListUtil::pageComponentController(
    const Component& component, const std::optional<ComponentData>& componentData,
    const std::optional<OMLKit::EmbedProperties>& embedProperties,
    const Foundation::AnyObject& moduleDelegate,
    const std::shared_ptr<ComponentUIDelegate>& componentUIDelegate,
    const std::shared_ptr<URLRouterProtocol>& parentURLRouter) {
    const std::shared_ptr<SectionListNotificationProtocol> noNotifications;
    // Without embed properties the component goes on unchanged, with whatever open-URL info it
    // already carries. It still counts as embedded, so a form is compact.
    if (!embedProperties) {
        return dispatch({component, componentData, embedProperties, moduleDelegate, componentUIDelegate,
                         parentURLRouter, noNotifications, true});
    }
    // The new open-URL info takes the place of the component's own in this copy; the caller's
    // component is untouched. dispatch() therefore sees the embed parameters: formScreen(), for
    // instance, chooses between editing and adding by the record details in the new info. The copy
    // must stay alive until dispatch() returns, because the inputs refer to it.
    const Component embedded =
        component.set(RIRavaRodidirov::ComponentOpenUrlInfo(*embedProperties, component));
    return dispatch({embedded, componentData, embedProperties, moduleDelegate, componentUIDelegate,
                     parentURLRouter, noNotifications, true});
}

}  // namespace plexora
