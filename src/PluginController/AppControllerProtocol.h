#pragma once
// Adopted by the application shells: the screen of the component they show.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class AppControllerProtocol {
public:
    virtual ~AppControllerProtocol();
    virtual std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() = 0;
};

}  // namespace plexora
