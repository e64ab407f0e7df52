#include "OML/OMLPageRouter.h"

#include "OML/OMLPagePresenter.h"
#include "OML/OMLPageViewController.h"

namespace plexora {

OMLPageRouter::~OMLPageRouter() = default;

std::shared_ptr<OMLPageViewController> OMLPageRouter::createModule(
    std::optional<RIRavaRodidirov::Component> component, HtmlPageAction action,
    std::weak_ptr<URLRouterProtocol> parentRouter) {
    auto router = std::make_shared<OMLPageRouter>();
    auto screen = UIKit::UIViewController::make<OMLPageViewController>();
    auto presenter =
        std::make_shared<OMLPagePresenter>(std::move(component), std::move(action), std::move(parentRouter));
    presenter->setView(screen);
    presenter->setRouter(router);
    router->m_viewController = screen;
    screen->setPresenter(std::move(presenter));
    return screen;
}

}  // namespace plexora
