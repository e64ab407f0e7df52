/*
 * Assembles the bottom-bar screen with its router, interactor and presenter, and turns each answer
 * of the interactor into a change on screen. A list with content goes to the screen as new tabs,
 * and an empty one replaces the screen by the no-component display. When a list asks for another
 * layout, the screen reports it and the router hands the running interactor to the new shell.
 */
#include "Shell/BottomBar/BottomBarRouter.h"

#include "Dispatcher/SectionListUtil.h"
#include "SectionList/SectionListInteractor.h"
#include "Shell/BottomBar/BottomBarViewController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

namespace plexora {

BottomBarRouter::~BottomBarRouter() = default;

// The router receives its weak pointers last, as the presenter that owns it is built in between.
// The presenter holds the interactor strongly, so the router's pointer to it stays valid for as
// long as the presenter lives.
std::shared_ptr<UIKit::UIViewController> BottomBarRouter::createModule(
    const RIRavaRodidirov::SectionList& sectionList, bool isToFetchSection,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    auto screen = UIKit::UIViewController::make<BottomBarViewController>(sectionList, environmentInfo);
    auto router = std::make_shared<BottomBarRouter>();
    auto interactor = SectionListInteractor::create(sectionList, isToFetchSection, environmentInfo);
    auto presenter = std::make_shared<BottomBarPresenter>(screen, interactor, router);
    screen->setPresenter(presenter);
    interactor->setInteractorOutput(presenter);
    router->m_viewController = screen;
    router->m_interactor = interactor;
    return screen;
}

void BottomBarRouter::changeLayoutForSectionList(const RIRavaRodidirov::SectionList& sectionList) {
    auto owner = interactor();
    if (!owner) return;
    // Fetching is switched off before the interactor is handed on, because the list that caused
    // the change is already here. Otherwise the interactor would go to the new shell with its
    // former fetch setting.
    owner->setIsToFetchFromServer(false);
    changeShellLayout(owner, sectionList, viewController());
}

BottomBarPresenter::BottomBarPresenter(const std::shared_ptr<BottomBarViewProtocol>& bottomBarView,
                                       std::shared_ptr<SectionListInteractorInputProtocol> interactor,
                                       std::shared_ptr<BottomBarRouter> router)
    : m_bottomBarView(bottomBarView), m_router(std::move(router)), m_interactor(std::move(interactor)) {}

BottomBarPresenter::~BottomBarPresenter() = default;

// The screen calls this in the middle of setUpView, so the update is posted to the main queue and
// runs after that method has finished, with the tab bar delegate in place. The weak callback does
// nothing if the interactor is gone by then.
void BottomBarPresenter::kqViewDidLoad() {
    if (!m_interactor) return;
    m_interactor->setInteractorOutput(shared_from_this());
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(std::weak_ptr(m_interactor), &SectionListInteractorInputProtocol::updateSections));
}

void BottomBarPresenter::changeInSectionLayout(const RIRavaRodidirov::SectionList& sectionList) {
    m_router->changeLayoutForSectionList(sectionList);
}

void BottomBarPresenter::changeIn(const std::shared_ptr<UIKit::UIViewController>& sectionController) {
    SectionListUtil::changeInSectionController(sectionController, m_router->viewController());
}

void BottomBarPresenter::fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) {
    // The qualified name is needed: without it the member of the same name would be found and hide
    // the free function.
    plexora::fetchSectionList(m_interactor.get(), environmentInfo, offline);
}

void BottomBarPresenter::reloadSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    if (auto shown = m_bottomBarView.lock()) shown->showActionLoader();
    if (m_interactor) m_interactor->fetchSectionsListFromServer(environmentInfo);
}

// The loader is hidden in both cases, before the list is looked at.
void BottomBarPresenter::sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool) {
    auto shown = m_bottomBarView.lock();
    if (shown) shown->hideActionLoader(true);
    if (hasContent(sectionList)) {
        if (shown) shown->reload(sectionList);
        return;
    }
    auto screen = m_router->viewController();
    // An empty list is no failure, so a default error is passed along with it. The interactor goes
    // too, and the screen may be null here if it has already been released.
    SectionListUtil::changeSectionToNoComponentController(sectionList, Base::Error(), m_router->interactor(), screen,
                                                          shellEnvironment(screen));
}

void BottomBarPresenter::sectionListLoaded(const Base::Error&) {
    // The tabs shown before stay; only the loader goes.
    if (auto shown = m_bottomBarView.lock()) shown->hideActionLoader(true);
}

}  // namespace plexora
