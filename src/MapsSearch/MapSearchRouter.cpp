/*
 * Creates and wires the search parts; the returned panel owns the presenter, which owns the
 * interactor.
 */
#include "MapsSearch/MapSearchRouter.h"

#include "MapsSearch/MapSearchInteractor.h"
#include "MapsSearch/MapSearchPresenter.h"
#include "MapsSearch/MapSearchView.h"

namespace plexora {

std::shared_ptr<MapSearchView> MapSearchRouter::createMapSearchModules() {
    auto interactor = std::make_shared<MapSearchInteractor>();
    auto presenter = std::make_shared<MapSearchPresenter>();
    presenter->setInteractor(interactor);
    auto view = UIKit::UIView::make<MapSearchView>(presenter);
    interactor->setPresenter(presenter);
    presenter->setView(view);
    // Comes last because it starts the first read of the recents, when the wiring should be
    // complete.
    view->configureViews();
    return view;
}

}  // namespace plexora
