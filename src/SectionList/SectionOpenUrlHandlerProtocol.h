#pragma once
// What the open-URL layer and the shells ask of a section-list screen: open
// a built screen for a component, change layout, run a script, reload, open
// the first component, and which application and component are current.

#include "PluginController/AppControllerProtocol.h"
#include "SectionList/ApplicationEnvironmentProtocol.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>

namespace plexora {

class SectionOpenUrlHandlerProtocol : public AppControllerProtocol, public ApplicationEnvironmentProtocol {
public:
    ~SectionOpenUrlHandlerProtocol() override;
    virtual void open(std::shared_ptr<UIKit::UIViewController> viewController,
                      const std::optional<RIRavaRodidirov::Component>& component) = 0;
    virtual void changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) = 0;
    virtual void executeScriptType(RIRavaRodidirov::ScriptType type) = 0;
    virtual void reloadView() = 0;
    virtual void openInitialComponent() = 0;
    virtual RIRavaRodidirov::Application currentApplication() = 0;
    // The environment and user the shell shows its application in.
    virtual RIRavaRodidirov::OptionalEnvironmentInfo getEnvironmentInfo() = 0;
    // A component that could not be shown again in the environment it was
    // left in.
    virtual void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component& component) = 0;
};

}  // namespace plexora
