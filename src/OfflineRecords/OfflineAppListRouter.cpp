/*
 * Creates the application list's controller, presenter and interactor for one state, links them in
 * both directions, and registers a builder through which other code gets the list as a plain view
 * controller.
 */
#include "OfflineRecords/OfflineAppListRouter.h"

#include "OfflineRecords/OfflineAppListController.h"
#include "OfflineRecords/OfflineAppListInteractor.h"
#include "OfflineRecords/OfflineAppListPresenter.h"

namespace plexora {

std::shared_ptr<OfflineAppListController> OfflineAppListRouter::createModule(OfflineScreenState state) {
    auto cache = std::make_shared<OfflineDBCache>();
    auto controller = UIKit::UIViewController::make<OfflineAppListController>(cache, state);
    auto presenter = std::make_shared<OfflineAppListPresenter>();
    auto interactor = std::make_shared<OfflineAppListInteractor>();
    controller->setPresenter(presenter);
    presenter->setInteractor(interactor);
    presenter->setView(std::static_pointer_cast<OfflineAppListViewHandling>(controller));
    return controller;
}

// The builder holds no module: every call makes a new one with its own cache, so two open lists
// share no objects created here.
void registerOfflineRecordsModules() {
    setOfflineAppListModuleBuilder([](OfflineScreenState state) -> std::shared_ptr<UIKit::UIViewController> {
        return OfflineAppListRouter::createModule(state);
    });
}

}  // namespace plexora
