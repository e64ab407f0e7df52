#pragma once
// What the screen builders see of the runner of one batch of open-URL tasks:
// the component being opened, the routers around the screen that handed the
// batch over, and that screen, on which loaders and alerts show.

#include "RIRavaRodidirov/Component.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>

namespace plexora {

class URLRouterProtocol;

class OpenUrlManagerProtocol {
public:
    OpenUrlManagerProtocol();
    virtual ~OpenUrlManagerProtocol();

    // The component the task being run opens; the builders set it.
    const std::optional<RIRavaRodidirov::Component>& component() const { return m_component; }
    void setComponent(std::optional<RIRavaRodidirov::Component> component) {
        m_component = std::move(component);
    }

    const std::shared_ptr<URLRouterProtocol>& routerProtocol() const { return m_routerProtocol; }
    void setRouterProtocol(std::shared_ptr<URLRouterProtocol> router) {
        m_routerProtocol = std::move(router);
    }
    const std::shared_ptr<URLRouterProtocol>& parentRouterProtocol() const { return m_parentRouterProtocol; }
    void setParentRouterProtocol(std::shared_ptr<URLRouterProtocol> router) {
        m_parentRouterProtocol = std::move(router);
    }

    bool isMultipleWindowTaskExecuted() const { return m_isMultipleWindowTaskExecuted; }
    void setIsMultipleWindowTaskExecuted(bool executed) { m_isMultipleWindowTaskExecuted = executed; }

    // Held for the batch: alerts and previews are presented from it.
    const std::shared_ptr<UIKit::UIViewController>& viewController() const { return m_viewController; }
    void setViewController(std::shared_ptr<UIKit::UIViewController> controller) {
        m_viewController = std::move(controller);
    }

private:
    std::optional<RIRavaRodidirov::Component> m_component;
    std::shared_ptr<URLRouterProtocol> m_routerProtocol;
    std::shared_ptr<URLRouterProtocol> m_parentRouterProtocol;
    bool m_isMultipleWindowTaskExecuted = false;
    std::shared_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
