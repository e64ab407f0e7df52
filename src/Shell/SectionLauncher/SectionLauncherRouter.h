#pragma once
// Builds the section launcher module and switches it for the layout screen
// or the no-component screen.

#include "Dispatcher/SectionListUtil.h"
#include "Shell/SectionLauncher/SectionLauncherProtocols.h"

#include "RIRavaRodidirov/Application.h"

#include <memory>
#include <optional>

namespace plexora {

class SectionLauncher;
class SectionListInteractor;

class SectionLauncherRouter final : public SectionLauncherRouterProtocol {
public:
    SectionLauncherRouter(const std::shared_ptr<SectionLauncher>& viewController,
                          std::shared_ptr<SectionListInteractor> interactor,
                          std::optional<RIRavaRodidirov::Application> application,
                          std::optional<RecentComponentInfo> recentComponentInfo,
                          RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo);
    ~SectionLauncherRouter() override;

    // The launcher of the application; it must be the root of a navigation
    // controller for its cover to fill the screen.
    static std::shared_ptr<SectionLauncher> createModule(
        const RIRavaRodidirov::Application& application,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
        const std::optional<RecentComponentInfo>& recentComponentInfo = std::nullopt);

    void pushRespectiveLayout(const RIRavaRodidirov::SectionList& sectionList) override;
    void pushErrorController(const Base::Error& error) override;

private:
    std::weak_ptr<SectionLauncher> m_viewController;
    std::shared_ptr<SectionListInteractor> m_interactor;
    std::optional<RIRavaRodidirov::Application> m_application;
    std::optional<RecentComponentInfo> m_recentComponentInfo;
    RIRavaRodidirov::OptionalEnvironmentInfo m_environmentInfo;
};

// Registers the launcher in the module registry.
void registerSectionLauncherModule();

}  // namespace plexora
