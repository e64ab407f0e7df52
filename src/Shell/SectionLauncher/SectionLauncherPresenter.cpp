/*
 * Carries the launcher's load from request to answer. launch keeps the environment, puts the
 * loader on the view and asks the interactor for the list; the answer comes back through
 * sectionListingLoaded, or through sectionListLoaded with an error. The view is held weakly and
 * locked for each call, so an answer that arrives after the screen is gone skips it.
 */
#include "Shell/SectionLauncher/SectionLauncherPresenter.h"

#include "Shell/SectionLauncher/SectionLauncher.h"

namespace plexora {

SectionLauncherViewProtocol::~SectionLauncherViewProtocol() = default;
SectionLauncherPresenterProtocol::~SectionLauncherPresenterProtocol() = default;
SectionLauncherRouterProtocol::~SectionLauncherRouterProtocol() = default;

SectionLauncherPresenter::SectionLauncherPresenter(
    const std::shared_ptr<SectionLauncherViewProtocol>& view,
    std::shared_ptr<SectionLauncherRouterProtocol> router,
    std::shared_ptr<SectionListInteractorInputProtocol> interactor, RIRavaRodidirov::Application application)
    : m_view(view),
      m_router(std::move(router)),
      m_interactor(std::move(interactor)),
      m_application(std::move(application)) {}

SectionLauncherPresenter::~SectionLauncherPresenter() = default;

// Worked out on the first call and kept in m_displayName, so the returned reference stays good for
// as long as the presenter lives.
const std::string& SectionLauncherPresenter::displayName() {
    if (!m_displayName) m_displayName = m_application.appName.value_or(m_application.appLinkName);
    return *m_displayName;
}

void SectionLauncherPresenter::launch(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    // Kept before the fetch starts, because fetchSectionList(false) sends the same environment
    // again.
    m_environmentInfo = environmentInfo;
    if (auto view = m_view.lock())
        view->showContentLoader(displayName(), currentBackgroundColor(m_application));
    if (m_interactor) m_interactor->fetchSectionListForLauncher(environmentInfo);
}

void SectionLauncherPresenter::fetchSectionList(bool isOffline) {
    if (!m_interactor) return;
    if (isOffline) {
        m_interactor->fetchSectionListForOffline();
    } else {
        // The environment the launcher was opened in: without it a network change would load another
        // environment's list.
        m_interactor->fetchSectionsListFromServer(m_environmentInfo);
    }
}

void SectionLauncherPresenter::sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList,
                                                    bool isFromFile) {
    if (auto view = m_view.lock()) view->renderedSectionList(sectionList, isFromFile);
}

void SectionLauncherPresenter::sectionListLoaded(const Base::Error& error) {
    // The cover goes before the error screen is asked for. The router is called even when the view
    // is gone, and unlike the interactor it must not be null.
    if (auto view = m_view.lock()) view->removeLauncherView();
    m_router->pushErrorController(error);
}

}  // namespace plexora
