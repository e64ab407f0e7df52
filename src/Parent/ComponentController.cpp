/*
 * Embeds the held controller as a child in two stages: didMake links it as a child, viewDidLoad
 * places its view and completes the move. The other constructor arguments are just kept for the
 * accessors.
 */
#include "Parent/ComponentController.h"

#include "Extensions/UIView+Layout.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"

namespace plexora {

ComponentController::ComponentController(std::shared_ptr<UIKit::UIViewController> viewController,
                                         RIRavaRodidirov::Application application,
                                         std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component,
                                         RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo)
    : m_viewController(std::move(viewController)),
      m_application(std::move(application)),
      m_component(std::move(component)),
      m_environmentInfo(std::move(environmentInfo)) {}

ComponentController::~ComponentController() = default;

void ComponentController::didMake() {
    UIViewController::didMake();
    if (m_viewController) addChild(m_viewController);
}

void ComponentController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Without a held controller the screen stays empty and the reserved bar item isn't applied
    // either.
    if (!m_viewController) return;
    // The child's view joins the hierarchy before it is stretched to the parent, and didMove
    // follows once it is in place.
    view()->addSubview(m_viewController->view());
    fillParent(*m_viewController);
    m_viewController->didMove(this);
    if (const auto& item = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(item);
}

}  // namespace plexora
