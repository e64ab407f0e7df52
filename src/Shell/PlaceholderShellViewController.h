#pragma once
// A shell that is not built yet: names its module, answers the section-list
// screen's questions from the list it was given and, when asked, shows the
// list's first visible component through the dispatcher.

#include "Placeholder/PlaceholderViewController.h"
#include "Shell/ShellEnvironmentHandler.h"

#include "RIRavaRodidirov/Component.h"

#include <optional>
#include <utility>
#include <vector>

namespace plexora {

struct ShellModuleArguments;

class PlaceholderShellViewController : public PlaceholderViewController, public ShellEnvironmentHandler {
public:
    PlaceholderShellViewController(std::string moduleName, std::shared_ptr<const ShellModuleArguments> arguments);
    ~PlaceholderShellViewController() override;

    const ShellModuleArguments& shellArguments() const { return *m_shellArguments; }
    // What open(viewController:component:) was asked to show, in order.
    const std::vector<std::pair<std::shared_ptr<UIKit::UIViewController>, std::optional<RIRavaRodidirov::Component>>>&
    openedScreens() const {
        return m_opened;
    }

    // Shows the list's first visible component, unless a recent one came first.
    void viewDidLoad() override;
    void open(std::shared_ptr<UIKit::UIViewController> viewController,
              const std::optional<RIRavaRodidirov::Component>& component) override;
    void changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) override;
    void executeScriptType(RIRavaRodidirov::ScriptType type) override;
    void reloadView() override;
    void openInitialComponent() override;
    RIRavaRodidirov::Application currentApplication() override;
    std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() override;
    void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component& component) override;

    std::string className() const override;

private:
    std::shared_ptr<const ShellModuleArguments> m_shellArguments;
    std::vector<std::pair<std::shared_ptr<UIKit::UIViewController>, std::optional<RIRavaRodidirov::Component>>>
        m_opened;
};

}  // namespace plexora
