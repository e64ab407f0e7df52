/*
 * Wires the one-column module together and carries out its navigation. The presenter owns the
 * router, while the router points back at the list, holder, interactor and presenter weakly, so
 * each use locks first and copes with an object that is gone. Pushes go to the navigation
 * controller around the list; a changed layout instead exchanges the holder for a new shell.
 */
#include "Shell/OneColumnLayout/OneColumnRouter.h"

#include "Dispatcher/SectionListUtil.h"
#include "SectionList/SectionListInteractor.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"
#include "Shell/ApplicationSettings/LanguageSettingsViewController.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"
#include "Shell/OneColumnLayout/OneColumnViewController.h"

#include "Base/Fatal.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using RIRavaRodidirov::ApplicatioLayout;

// Classic and bottomBar give a plain table; every other layout falls to grouped, including one
// added later.
UIKit::UITableViewStyle tableStyle(ApplicatioLayout layout) {
    return layout == ApplicatioLayout::classic || layout == ApplicatioLayout::bottomBar ? UIKit::UITableViewStyle::plain
                                                                                          : UIKit::UITableViewStyle::grouped;
}

OneColumnRouter::OneColumnRouter() = default;
OneColumnRouter::~OneColumnRouter() = default;

std::shared_ptr<UIKit::UIViewController> OneColumnRouter::viewController() const {
    return m_viewController.lock();
}

// The caller must keep the returned holder, since the router's own pointers to the module do not
// keep it alive.
std::shared_ptr<UIKit::UIViewController> OneColumnRouter::createModule(
    const RIRavaRodidirov::SectionList& sectionList, bool isToFetchSection,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    auto holderScreen = UIKit::UIViewController::make<OneColumnController>(tableStyle(sectionList.layout()),
                                                                           sectionList.application(), environmentInfo);
    auto router = std::make_shared<OneColumnRouter>();
    auto interactor = SectionListInteractor::create(sectionList, isToFetchSection, environmentInfo);
    const auto& list = holderScreen->listController();
    auto presenter = std::make_shared<OneColumnPresenter>(list, interactor, router);
    list->setPresenter(presenter);
    // Strong pointers here would close a cycle, because the presenter already holds the router.
    router->m_viewController = list;
    router->m_holderViewController = holderScreen;
    router->m_interactor = interactor;
    router->m_presenter = presenter;
    // Only the environment is kept; the user ID is asked for at each push, so a later change of
    // user is picked up.
    if (environmentInfo) router->m_selectedEnvironment = environmentInfo->environment;
    interactor->setInteractorOutput(presenter);
    return holderScreen;
}

void OneColumnRouter::pushSetting(const RIRavaRodidirov::SectionList& sectionList) {
    auto list = viewController();
    auto navigation = list ? list->navigationController() : nullptr;
    if (!navigation) return;
    // The presenter is passed on so that the settings can ask for the list again after a language
    // change.
    auto settings = SectionListSettingsRouter::createModule(sectionList, m_presenter.lock());
    navigation->pushViewController(settings, true);
}

// Replaces whatever lies above the root: a stack of root, A, B becomes root, X. Neither step is
// animated, so the root does not slide past in between.
void OneColumnRouter::push(const std::shared_ptr<UIKit::UIViewController>& componentController) {
    auto list = viewController();
    auto navigation = list ? list->navigationController() : nullptr;
    if (!navigation || !componentController) return;
    navigation->popToRootViewController(false);
    navigation->pushViewController(componentController, false);
    // UIKit takes the back button's title from the item below the top one, so the blank title is
    // set on the list and not on the pushed screen.
    list->navigationItem().setBackBarButtonItem(UIKit::UIBarButtonItem::withTitle(""));
}

void OneColumnRouter::pushComponent(const RIRavaRodidirov::Component& component) {
    auto list = m_viewController.lock();
    if (!list) return;
    auto navigation = list->navigationController();
    RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo;
    // The user ID lives in the navigation controller's parent. Without that handler or a selected
    // environment, the component is recorded with no environment.
    auto* handler = navigation ? dynamic_cast<SectionOpenUrlHandlerProtocol*>(navigation->parent().get()) : nullptr;
    if (handler && m_selectedEnvironment) {
        environmentInfo = RIRavaRodidirov::EnvironmentInfo{*m_selectedEnvironment, handler->getSelectedUserID()};
    }
    // The choice is recorded before its screen is built, and even when there is no navigation
    // controller to push on.
    recordLastComponent(component, environmentInfo);
    auto screen = SectionListUtil::componentController(component, std::nullopt, {}, nullptr, nullptr, list);
    if (navigation) navigation->pushViewController(screen, true);
}

// The flag is cleared before the new shell is built, because that shell takes over this same
// interactor and the list is already at hand.
void OneColumnRouter::changeSectionLayout(const RIRavaRodidirov::SectionList& sectionList) {
    auto owner = interactor();
    if (!owner) Base::fatal("the one-column module lost its section-list interactor");
    owner->setIsToFetchFromServer(false);
    changeShellLayout(owner, sectionList, holderViewController());
}

}  // namespace plexora
