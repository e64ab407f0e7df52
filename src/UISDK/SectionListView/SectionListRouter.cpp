/*
 * Wires the four parts of the section-list module together and closes its screen again. The
 * returned screen owns the presenter, which owns the interactor and the router; the links back are
 * weak, so letting the screen go frees the rest, except an interactor still held by a fetch.
 */
#include "UISDK/SectionListView/SectionListRouter.h"

#include "UISDK/SectionListView/SectionListPresenter.h"
#include "UISDK/SectionListView/SectionListViewController.h"
#include "UISDK/SectionListView/SectionListViewInteractor.h"

#include "RIRavaRodidirov/Application.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

SectionListRouter::SectionListRouter() = default;
SectionListRouter::~SectionListRouter() = default;

std::shared_ptr<SectionListViewController> SectionListRouter::createModule(
    const RIRavaRodidirov::ApplicationProtocol& application) {
    auto view = UIKit::UIViewController::make<SectionListViewController>();
    auto interactor = std::make_shared<SectionListViewInteractor>(RIRavaRodidirov::Application::minimal(
        application.applicationOwnerName(), application.applicationLinkName(), application.applicationDisplayName()));
    auto router = std::make_shared<SectionListRouter>();
    auto presenter = std::make_shared<SectionListPresenter>(nullptr, nullptr, router);
    presenter->setView(view);
    presenter->setInteractor(interactor);
    interactor->setInteractorOutput(presenter);
    router->setViewController(view);
    // The one lasting hold on the presenter: without it, presenter and router would end with this
    // function. It must be set before the screen's view loads, as that starts the fetch.
    view->setPresenter(presenter);
    return view;
}

void SectionListRouter::dismissController() {
    auto screen = m_viewController.lock();
    if (!screen) return;
    auto navigation = screen->navigationController();
    // A lone screen is the root of its stack, which a pop cannot remove.
    if (navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewController(true);
    } else {
        screen->dismiss(true);
    }
}

}  // namespace plexora
