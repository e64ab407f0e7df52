#pragma once
// Builds the SDK section-list module and closes it.

#include "UISDK/SectionListView/SectionListViewProtocols.h"

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class SectionListViewController;

class SectionListRouter : public SectionListRouterProtocol {
public:
    SectionListRouter();
    ~SectionListRouter() override;

    // The module's screen, not wrapped. Only the owner, link name and display
    // name of the application are kept; the rest comes with its list.
    static std::shared_ptr<SectionListViewController> createModule(
        const RIRavaRodidirov::ApplicationProtocol& application);

    // The module's screen while it lives; the open-URL tasks run from it.
    UIKit::UIViewController* viewController() override { return m_viewController.lock().get(); }
    void setViewController(const std::shared_ptr<UIKit::UIViewController>& controller) { m_viewController = controller; }
    // Pops when the screen is above another in its stack, else dismisses it.
    void dismissController() override;

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
