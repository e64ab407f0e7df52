/*
 * Gives an embedded component's loading screen its light grey background once the base class has
 * finished its own view setup.
 */
#include "Html/PageComponentLoadingController.h"

#include "Extensions/UIColor+Utilities.h"

namespace plexora {

PageComponentLoadingController::PageComponentLoadingController() = default;
PageComponentLoadingController::~PageComponentLoadingController() = default;

void PageComponentLoadingController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // The markup page's default background.
    view()->setBackgroundColor(hexString("#f2f4f5", 1));
}

}  // namespace plexora
