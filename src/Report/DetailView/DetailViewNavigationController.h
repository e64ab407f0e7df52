#pragma once
// The navigation controller that record detail screens and the offline
// record sheet are presented in; nothing of its own beyond the base.

#include "Parent/ParentNavigationController.h"

#include <memory>
#include <string>

namespace plexora {

class DetailViewNavigationController final : public ParentNavigationController {
public:
    explicit DetailViewNavigationController(std::shared_ptr<UIKit::UIViewController> rootViewController);
    ~DetailViewNavigationController() override;

    std::string className() const override;
};

}  // namespace plexora
