/*
 * Builds the map module and opens the screens that the map leads to. createMapsModule makes the
 * screen, interactor, router and presenter, links them, and only then starts the first load, from
 * a report the caller already holds or from the component's map info. The presenting methods build
 * their screen and pass it to present, which shows it over whatever presentingController names.
 * The router holds the map screen weakly, so its methods have to cope with a screen that is gone.
 */
#include "Maps/MapsRouter.h"

#include "Maps/MapsInteractor.h"
#include "Maps/MapsPresenter.h"
#include "Maps/MapsReportViewController.h"
#include "Maps/MapsViewTypeController.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "Report/QuickView/Layout/MapReportViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIPopoverPresentationController.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

MapsRouter::MapsRouter() = default;

MapsRouter::~MapsRouter() = default;

std::shared_ptr<UIViewController> MapsRouter::createMapsModule(const ReportModuleArguments& arguments) {
    if (!arguments.component) {
        return UIViewController::make<UnavailableScreenViewController>(
            "MapsRouter.createMapsModule: no component");
    }
    const RR::Component& component = *arguments.component;
    auto screen = UIViewController::make<MapsReportViewController>();
    auto interactor = std::make_shared<MapsInteractor>();
    auto router = std::make_shared<MapsRouter>();
    // The presenter takes the other three in its constructor, so it is made last; the setters
    // below hand it back to the screen and the interactor.
    auto presenter = std::make_shared<MapsPresenter>(screen, interactor, router, std::nullopt, component);
    presenter->wire(arguments);
    screen->setPresenter(presenter);
    screen->setComponent(component);
    screen->setComponentUIDelegate(arguments.componentUIDelegate);
    interactor->setPresenter(presenter);
    interactor->setComponent(component);
    interactor->setQuickViewPresenter(presenter);
    // Must come before the loading below, since the router can't reach the screen until it is
    // attached.
    router->attach(screen);

    const auto* given = arguments.preloadedReport.get();
    // A report of another kind is ignored here and the component's map info is tried instead. With
    // neither, the screen is returned and no load is started from this method.
    if (given && given->kind == RR::Reports::ChildReport::Kind::map) {
        // The caller's report shows at once, without a fetch.
        presenter->state().report = *given;
        // The presenter's state and the interactor both hold the report before the view is asked
        // to show it, so the two agree from the first display.
        interactor->setReport(*given);
        presenter->handleViewForLoadedState(ReportServiceOperations{ReportServiceOperations::Default{}});
    } else if (component.mapInfo()) {
        RR::printOnDebug("mapInfo AVAILABLE distance " +
                         MapsInteractor::decimalText(component.mapInfo()->distance));
        presenter->initiateLatLongAPI();
    }
    return screen;
}

UIViewController* MapsRouter::viewController() const {
    // The temporary shared pointer ends with this statement, so the raw pointer is good only while
    // something else owns the screen. It is null once the screen is gone; check it and don't store
    // it.
    return m_viewController.lock().get();
}

void MapsRouter::present(const std::shared_ptr<UIViewController>& screen) {
    // With no controller to present from, the new screen is dropped silently.
    if (auto* from = presentingController()) from->present(screen, true);
}

void MapsRouter::presentLiveForm(const RR::Component& component, const std::string& reportLinkName,
                                 const std::weak_ptr<FormModuleDelegate>& delegate) {
    // Tested first so that no form is built for a map that has gone.
    if (m_viewController.expired()) return;
    present(addFormScreen(component, reportLinkName, delegate));
}

void MapsRouter::presentRecordListerInPopOver(const std::shared_ptr<MapReportViewController>& recordLister,
                                              const std::shared_ptr<UIView>& selectedView) {
    auto navigation = UIViewController::make<ParentNavigationController>(recordLister);
    navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
    navigation->setPreferredContentSize({400, 400});
    if (auto popover = navigation->popoverPresentationController()) {
        // The map screen is the delegate so that a tap outside the pop-over reaches its
        // presentationControllerDidDismiss, which deselects the pin.
        popover->setDelegate(std::weak_ptr<UIPopoverPresentationControllerDelegate>(m_viewController.lock()));
        popover->setSourceView(selectedView);
        // The source rectangle is in the pin view's own coordinates, hence the origin at 0, 0 and
        // the size of its bounds.
        if (selectedView)
            popover->setSourceRect({0, 0, selectedView->bounds().width(), selectedView->bounds().height()});
        // The up direction is left out, so the pop-over sits above or beside the pin and not below
        // it.
        popover->setPermittedArrowDirections(UIPopoverArrowDirection::down | UIPopoverArrowDirection::left |
                                             UIPopoverArrowDirection::right);
    }
    present(navigation);
}

void MapsRouter::presentMapViewTypeAlert(const std::shared_ptr<UIView>& referenceView,
                                         const std::weak_ptr<MapViewTypeDelegate>& delegate) {
    auto chooser = UIViewController::make<MapsViewTypeController>(UITableViewStyle::plain);
    // If the delegate is already gone this sets null, which the chooser checks for before it
    // reports a choice.
    chooser->setDelegate(delegate.lock());
    auto frame = ChoiceSelectionNavigationController::wrap(chooser);
    auto sheet = UIViewController::make<DraggableViewController>(
        frame, referenceView, std::nullopt,
        UIPopoverArrowDirection::down | UIPopoverArrowDirection::left | UIPopoverArrowDirection::right);
    sheet->setPreferredContentSize({300, 207});
    present(sheet);
}

void registerMapsModule() {
    ModuleRegistry::registerModule(
        ScreenModule::maps, ModuleRegistry::Builder<ReportModuleArguments>(&MapsRouter::createMapsModule));
}

}  // namespace plexora
