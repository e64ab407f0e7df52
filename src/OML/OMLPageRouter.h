#pragma once
// Builds the markup page screen with its presenter and runs the page's
// open-URL tasks from that screen.

#include "Alert/URLRouterProtocol.h"
#include "Html/HtmlPageViewController.h"

#include "RIRavaRodidirov/Component.h"

#include <memory>
#include <optional>

namespace plexora {

class OMLPageViewController;

class OMLPageRouter final : public URLRouterProtocol {
public:
    ~OMLPageRouter() override;

    static std::shared_ptr<OMLPageViewController> createModule(
        std::optional<RIRavaRodidirov::Component> component, HtmlPageAction action,
        std::weak_ptr<URLRouterProtocol> parentRouter);

    UIKit::UIViewController* viewController() override { return m_viewController.lock().get(); }

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
