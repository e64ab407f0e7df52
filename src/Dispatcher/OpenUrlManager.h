#pragma once
// The runner of open-URL tasks. Only the screen it runs them on is declared
// here, on which raw component resolution shows its action loader.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class OpenUrlManager {
public:
    OpenUrlManager();
    virtual ~OpenUrlManager();

    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }
    void setViewController(const std::shared_ptr<UIKit::UIViewController>& controller) { m_viewController = controller; }

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
