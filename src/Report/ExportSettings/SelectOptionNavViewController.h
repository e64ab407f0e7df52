#pragma once
// A navigation controller for option screens: shown inside a custom
// presentation, it has that presentation lay its container out again on the
// next turn of the main queue each time it is about to appear.

#include "Parent/ParentNavigationController.h"

namespace plexora {

class SelectOptionNavViewController final : public ParentNavigationController {
public:
    using ParentNavigationController::ParentNavigationController;
    ~SelectOptionNavViewController() override;
    std::string className() const override { return "SelectOptionNavViewController"; }

    void viewWillAppear(bool animated) override;
};

}  // namespace plexora
