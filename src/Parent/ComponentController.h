/*
 * The constructor takes over the four values, and with no setters they stay the same for the
 * wrapper's life. The accessors return references into the object, so a caller that may outlive it
 * has to copy what it needs.
 */
#pragma once
// Holds a component's navigation controller with the component's
// application, component and environment; its view is the held controller's.

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Environment.h"

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace plexora {

class ComponentController : public UIKit::UIViewController {
public:
    ComponentController(std::shared_ptr<UIKit::UIViewController> viewController,
                        RIRavaRodidirov::Application application,
                        std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component,
                        RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo);
    ~ComponentController() override;

    // Can be null: the set-up steps then add no child and no view.
    const std::shared_ptr<UIKit::UIViewController>& viewController() const { return m_viewController; }
    const RIRavaRodidirov::Application& application() const { return m_application; }
    const std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>& component() const { return m_component; }
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo() const { return m_environmentInfo; }

    void viewDidLoad() override;

protected:
    // A subclass that overrides this has to call it, or the held controller is never linked as a
    // child.
    void didMake() override;

private:
    std::shared_ptr<UIKit::UIViewController> m_viewController;
    RIRavaRodidirov::Application m_application;
    // Ownership is shared, but the component can't be changed through this pointer.
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> m_component;
    RIRavaRodidirov::OptionalEnvironmentInfo m_environmentInfo;
};

}  // namespace plexora
