/*
 * Builds the calendar screen with its collaborators and opens the record list from it.
 * createCalendarModule connects screen, presenter, interactor and router, and the router then
 * holds the screen weakly. showRecordList relies on that link: it copies the calendar's state into
 * a new list, then pushes it on phones or presents it on tablets. registerCalendarModule makes the
 * builder available through the module registry.
 */
#include "Calendar/CalendarRouter.h"

#include "Calendar/CalendarDataSource.h"
#include "Calendar/CalendarInteractor.h"
#include "Calendar/CalendarPresenter.h"
#include "Calendar/CalendarReportViewController.h"
#include "Calendar/CalendarViewController.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "Report/QuickView/QuickViewDataSource.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

CalendarRouter::CalendarRouter() = default;

CalendarRouter::~CalendarRouter() = default;

std::shared_ptr<UIViewController> CalendarRouter::createCalendarModule(
    const ReportModuleArguments& arguments) {
    // The presenter and the title need a component, so a placeholder screen is returned without
    // one.
    if (!arguments.component) {
        return UIViewController::make<UnavailableScreenViewController>(
            "CalendarRouter.createCalendarModule: no component");
    }
    const RR::Component& component = *arguments.component;
    auto screen = UIViewController::make<CalendarViewController>();
    screen->setComponentUIDelegate(arguments.componentUIDelegate);
    screen->setTitle(component.displayName());
    auto interactor = std::make_shared<CalendarInteractor>();
    auto router = std::make_shared<CalendarRouter>();
    auto presenter = std::make_shared<CalendarPresenter>(screen, interactor, router, std::nullopt, component);

    // The presenter is wired before the screen, interactor and router are connected to each other,
    // and the preloaded report comes last, once those links exist.
    presenter->wire(arguments);
    screen->setPresenter(presenter);
    interactor->setPresenter(presenter);
    interactor->setQuickViewPresenter(presenter);
    router->attach(screen);
    // A report the caller holds shows at once, through the wired module; the
    // screen then fetches nothing.
    if (const auto* given = arguments.preloadedReport.get())
        presenter->showPreloaded(*given, arguments.initialDate.value_or(Foundation::Date::now()));
    return screen;
}

void CalendarRouter::showRecordList(
    const RR::Reports::ChildReport& report, const RR::ComponentProtocol&,
    const std::shared_ptr<CalendarDataSource>& calendarDataSource, Foundation::Date viewDate,
    std::vector<RR::Reports::Record> records,
    const std::shared_ptr<BaseReportViewControllerProtocol>& baseReportProtocol,
    const std::shared_ptr<UIView>& sourceView) {
    // Does nothing once the screen is gone or when it has no navigation controller, on tablets
    // too.
    auto from = m_viewController.lock();
    if (!from || !from->navigationController()) return;
    auto dataSource = CalendarReportViewController::makeDataSource(report, std::move(records));
    auto list = UIViewController::make<CalendarReportViewController>(UITableViewStyle::plain, dataSource);
    if (auto* calendar = dynamic_cast<CalendarViewController*>(from.get())) {
        CalendarReportProperty property;
        // Without a calendar configuration the property keeps its defaults: no events dictionary
        // and not a date field configuration.
        if (const auto* configuration = RR::Reports::calendarConfiguration(report)) {
            property.eventsDictionary = configuration->events;
            property.eventTitleLinkName = configuration->titleField;
            property.isDateFieldConfiguration =
                configuration->type == RR::Reports::CalendarConfiguration::Type::dateField;
        }
        property.isGrouped = calendar->dataSource() && calendar->dataSource()->isGrouped();
        property.viewType = calendar->currentCalendarViewType();
        property.viewDate = viewDate;
        // Set before the list is shown, because its rows read the property as they are built.
        list->setCalendarReportProperty(std::move(property));
        calendar->setCalendarListView(list);
    }
    (void)calendarDataSource;
    list->setBaseReportView(baseReportProtocol);
    if (!isPadIdiom()) {
        from->navigationController()->pushViewController(list, true);
        return;
    }
    // The wrapper gives the presented list a navigation bar for its title and Cancel button.
    auto navigation = UIViewController::make<ParentNavigationController>(list);
    navigation->setPreferredContentSize({400, 350});
    // Stops a swipe or a tap outside from closing the list, so it has to be dismissed in code, as
    // dismissView does.
    navigation->setModalInPresentation(true);
    // UIKit needs an anchor for a popover, so the tapped view decides the style: with one the list
    // points at its bounds, without one it becomes a form sheet.
    if (sourceView) {
        navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
        // Asked for after the popover style is set, since UIKit provides this controller according
        // to the style.
        if (auto popover = navigation->popoverPresentationController()) {
            popover->setSourceView(sourceView);
            popover->setSourceRect(sourceView->bounds());
            popover->setPermittedArrowDirections(UIPopoverArrowDirection::any);
            // The cast gives null when the screen does not implement the popover delegate, and the
            // popover then has none.
            popover->setDelegate(std::dynamic_pointer_cast<UIPopoverPresentationControllerDelegate>(from));
        }
    } else {
        navigation->setModalPresentationStyle(UIModalPresentationStyle::formSheet);
    }
    from->present(navigation, true);
}

// Has to run before the registry is asked for the calendar screen; it stores the builder and
// creates no screen itself.
void registerCalendarModule() {
    ModuleRegistry::registerModule(ScreenModule::calendar, ModuleRegistry::Builder<ReportModuleArguments>(
                                                               &CalendarRouter::createCalendarModule));
}

}  // namespace plexora
