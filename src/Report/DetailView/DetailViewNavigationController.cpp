/*
 * Hands its root controller to the base navigation controller and answers with its own class name;
 * everything else it does is the base's behaviour.
 */
#include "Report/DetailView/DetailViewNavigationController.h"

namespace plexora {

DetailViewNavigationController::DetailViewNavigationController(
    std::shared_ptr<UIKit::UIViewController> rootViewController)
    : ParentNavigationController(std::move(rootViewController)) {}

DetailViewNavigationController::~DetailViewNavigationController() = default;

std::string DetailViewNavigationController::className() const {
    return "DetailViewNavigationController";
}

}  // namespace plexora
