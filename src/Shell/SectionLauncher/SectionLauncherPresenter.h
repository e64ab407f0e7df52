#pragma once
// Starts the launcher's fetch and passes each answer on: a list to the
// screen's hand-over, a failure to the no-component screen.

#include "SectionList/SectionListInteractorProtocols.h"
#include "Shell/SectionLauncher/SectionLauncherProtocols.h"

#include "RIRavaRodidirov/Application.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SectionLauncherPresenter final : public SectionLauncherPresenterProtocol,
                                       public SectionListInteractorOutputProtocol {
public:
    SectionLauncherPresenter(const std::shared_ptr<SectionLauncherViewProtocol>& view,
                             std::shared_ptr<SectionLauncherRouterProtocol> router,
                             std::shared_ptr<SectionListInteractorInputProtocol> interactor,
                             RIRavaRodidirov::Application application);
    ~SectionLauncherPresenter() override;

    // The application's name, or its link name when it has none.
    const std::string& displayName();

    void launch(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;
    void fetchSectionList(bool isOffline) override;
    SectionLauncherRouterProtocol& router() override { return *m_router; }

    void sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool isFromFile) override;
    void sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList&) override {}
    void sectionListLoaded(const Base::Error& error) override;

private:
    std::weak_ptr<SectionLauncherViewProtocol> m_view;
    std::shared_ptr<SectionLauncherRouterProtocol> m_router;
    std::shared_ptr<SectionListInteractorInputProtocol> m_interactor;
    RIRavaRodidirov::Application m_application;
    std::optional<std::string> m_displayName;
    RIRavaRodidirov::OptionalEnvironmentInfo m_environmentInfo;
};

}  // namespace plexora
