#pragma once
// The map report module's router: builds and wires the module for a map
// component (with the report when the caller already has one), and opens the
// report's add form, the record list of a pin in a pop-over and the map type
// chooser, each from the map screen while it lives.

#include "Maps/MapsProtocols.h"

#include "Report/Actions/ReportActionRouter.h"
#include "Report/ReportFooter/ReportFooterRouter.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class MapsReportViewController;
struct ReportModuleArguments;

class MapsRouter final : public MapsRouterProtocol, public ReportActionRouter, public ReportFooterRouter {
public:
    MapsRouter();
    ~MapsRouter() override;

    // The map screen of a map component; a placeholder without a component.
    static std::shared_ptr<UIKit::UIViewController> createMapsModule(const ReportModuleArguments& arguments);

    UIKit::UIViewController* viewController() const override;
    void attach(std::weak_ptr<MapsReportViewController> screen) { m_viewController = std::move(screen); }
    // What the map opens goes over what it presents (a pin's record list).
    bool presentsFromPresentedController() const override { return true; }
    UIKit::UIViewController* actionPresentingController() const override { return presentingController(); }
    UIKit::UIViewController* detailPresentingController() const override { return viewController(); }
    bool isCalendarOrMapScreen() const override { return true; }

    void presentLiveForm(const RIRavaRodidirov::Component& component, const std::string& reportLinkName,
                         const std::weak_ptr<FormModuleDelegate>& delegate) override;
    void presentRecordListerInPopOver(const std::shared_ptr<MapReportViewController>& recordLister,
                                      const std::shared_ptr<UIKit::UIView>& selectedView) override;
    void presentMapViewTypeAlert(const std::shared_ptr<UIKit::UIView>& referenceView,
                                 const std::weak_ptr<MapViewTypeDelegate>& delegate) override;

private:
    UIKit::UIViewController* footerPresentingController() const override { return presentingController(); }
    void present(const std::shared_ptr<UIKit::UIViewController>& screen);

    std::weak_ptr<MapsReportViewController> m_viewController;
};

// Registers the map report module in the module registry.
void registerMapsModule();

}  // namespace plexora
