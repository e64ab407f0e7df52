/*
 * Wires the list screen behind the More tab and carries its events to the bottom bar. The screen
 * calls the presenter, which reads sections from its own interactor and leaves navigation to the
 * router. Opening a component also tells the bar, so that the bar can adapt its separator. A
 * language change goes the other way round: the settings screen calls the presenter, which has the
 * bar's interactor fetch, since the bar rebuilds its tabs from the answer.
 */
#include "Shell/BottomBar/BottomBarMoreRouter.h"

#include "Dispatcher/SectionListUtil.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "SectionList/SectionListInteractor.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"
#include "Shell/ApplicationSettings/LanguageSettingsViewController.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"
#include "Shell/OneColumnLayout/OneColumnRouter.h"
#include "Shell/OneColumnLayout/OneColumnViewController.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

BottomBarPresenterProtocol::~BottomBarPresenterProtocol() = default;
BottomBarViewProtocol::~BottomBarViewProtocol() = default;
BottomBarMoreRouter::~BottomBarMoreRouter() = default;

// The interactor is created with fetching off, as the bar already holds the list passed in. The
// presenter needs screen, interactor and router to exist first, so the links back to it are set
// afterwards. The router gets weak pointers to screen and presenter, because the presenter owns
// the router and strong ones would close a cycle.
std::shared_ptr<OneColumnViewController> BottomBarMoreRouter::createModule(
    const RIRavaRodidirov::SectionList& sectionList, const std::weak_ptr<BottomBarViewProtocol>& tabViewProtocol,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    auto interactor = SectionListInteractor::create(sectionList, false, environmentInfo);
    auto screen = UIKit::UIViewController::make<OneColumnViewController>(tableStyle(sectionList.layout()));
    setLanguageLayout(*screen, sectionList.language().layout);
    auto router = std::make_shared<BottomBarMoreRouter>();
    auto presenter = std::make_shared<BottomBarMorePresenter>(screen, interactor, router, tabViewProtocol);
    screen->setPresenter(presenter);
    interactor->setInteractorOutput(presenter);
    router->m_viewController = screen;
    router->m_presenter = presenter;
    return screen;
}

// Does nothing once the list screen is gone.
void BottomBarMoreRouter::pushComponent(const RIRavaRodidirov::Component& component) {
    auto list = m_viewController.lock();
    if (!list) return;
    auto screen = SectionListUtil::componentController(component, std::nullopt, {}, nullptr, nullptr, list);
    auto navigation = list->navigationController();
    // The environment is looked up from the parent of the navigation controller, since the list
    // screen sits inside that controller as a tab's content.
    auto owner = navigation ? navigation->parent() : nullptr;
    // The component is recorded before the push, and also when there is no navigation controller
    // to push on.
    recordLastComponent(component, shellEnvironment(owner));
    if (navigation) navigation->pushViewController(screen, true);
}

void BottomBarMoreRouter::pushSetting(const RIRavaRodidirov::SectionList& sectionList) {
    auto list = m_viewController.lock();
    auto navigation = list ? list->navigationController() : nullptr;
    if (!navigation) return;
    // This presenter is passed as the one to notify, so Done on the settings screen ends in
    // reloadSectionList below.
    auto settings = SectionListSettingsRouter::createModule(sectionList, m_presenter.lock());
    navigation->pushViewController(settings, true);
}

BottomBarMorePresenter::BottomBarMorePresenter(const std::shared_ptr<OneColumnListViewProtocol>& view,
                                               std::shared_ptr<SectionListInteractorInputProtocol> interactor,
                                               std::shared_ptr<ComponentListRouterProtocol> router,
                                               std::weak_ptr<BottomBarViewProtocol> tabView)
    : m_view(view), m_router(std::move(router)), m_interactor(std::move(interactor)), m_tabView(std::move(tabView)) {}

BottomBarMorePresenter::~BottomBarMorePresenter() = default;

void BottomBarMorePresenter::viewDidLoad() {
    if (m_interactor) {
        // The output is set before updateSections, so that the sections it delivers reach this
        // presenter. shared_from_this needs the presenter to be owned by a shared_ptr already,
        // which createModule sees to.
        m_interactor->setInteractorOutput(shared_from_this());
        m_interactor->updateSections();
    }
    if (auto shown = m_view.lock()) shown->configureSearchController();
}

void BottomBarMorePresenter::sectionViewAppeared() {
    if (auto tab = m_tabView.lock()) tab->moreListAppeared();
}

// The bar is told first, so its separator suits the component's type before the new screen is
// pushed. If the bar is gone, the push still happens.
void BottomBarMorePresenter::didSelect(const RIRavaRodidirov::Component& component) {
    if (auto tab = m_tabView.lock()) tab->pushed(component);
    m_router->pushComponent(component);
}

void BottomBarMorePresenter::didTapSettings(const RIRavaRodidirov::SectionList& sectionList) {
    m_router->pushSetting(sectionList);
}

// The filtered list comes back as a return value and is passed straight to the search output
// method, which reloads the list without touching the loader or the refresh control.
void BottomBarMorePresenter::filter(const std::optional<std::string>& searchText) {
    if (m_interactor) sectionListLoadedForSearchString(m_interactor->filteredSectionList(searchText));
}

void BottomBarMorePresenter::reloadSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    if (auto shown = m_view.lock()) shown->showActionLoader();
    // The bar's own interactor refetches; its answer rebuilds every tab, this one included.
    auto tab = m_tabView.lock();
    // The way to the interactor leads through the tab and its presenter, and either may be null;
    // then no fetch is started.
    auto presenter = tab ? tab->presenter() : nullptr;
    if (auto interactor = presenter ? presenter->interactor() : nullptr) {
        interactor->fetchSectionsListFromServer(environmentInfo);
    }
}

// Ends both kinds of waiting display, the loader and the pull to refresh, around the reload.
// Whether the list came from a file makes no difference here.
void BottomBarMorePresenter::sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool) {
    auto shown = m_view.lock();
    if (!shown) return;
    shown->hideActionLoader(true);
    shown->reload(sectionList);
    shown->endRefreshing();
}

void BottomBarMorePresenter::sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList& sectionList) {
    if (auto shown = m_view.lock()) shown->reload(sectionList);
}

// The loader goes first, then the view itself is given the error to present.
void BottomBarMorePresenter::sectionListLoaded(const Base::Error& error) {
    auto shown = m_view.lock();
    if (!shown) return;
    shown->hideActionLoader(true);
    shown->loadData(error);
}

}  // namespace plexora
