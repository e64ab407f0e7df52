/*
 * Wires up the sliding pane module and decides what the content area shows when section lists or
 * errors arrive. The interactor reports to sectionListingLoaded(), which handles empty and
 * unchanged lists itself and leaves the rest to settleComponent(). Both work on the list and the
 * container through weak pointers, which are locked on use and may be null. The remembered
 * component, set by a tap and cleared by opening settings, carries the user's choice from one list
 * to the next outside production.
 */
#include "Shell/SlidingPaneLayout/SlidingPanePresenter.h"

#include "Dispatcher/SectionListUtil.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "SectionList/SectionListInteractor.h"
#include "Shell/ApplicationSettings/LanguageSettingsViewController.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"
#include "Shell/OneColumnLayout/OneColumnRouter.h"
#include "Shell/SlidingPaneLayout/SlidingPaneListViewController.h"
#include "Shell/SlidingPaneLayout/SlidingPaneViewController.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/Fatal.h"

namespace plexora {

SlidingPaneRouter::~SlidingPaneRouter() = default;

// Builds the parts and then links them, since they refer to each other. The presenter needs the
// list, interactor, router and container to exist first, so the router starts empty and gets its
// weak links afterwards. The caller receives the container.
std::shared_ptr<UIKit::UIViewController> SlidingPaneRouter::createModule(
    const RIRavaRodidirov::SectionList& sectionList, bool isToFetchSection,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    auto container = UIKit::UIViewController::make<SlidingPaneViewController>(sectionList.application(), environmentInfo);
    setLanguageLayout(*container, sectionList.language().layout);
    auto list = UIKit::UIViewController::make<SlidingPaneListViewController>(tableStyle(sectionList.layout()));
    setLanguageLayout(*list, sectionList.language().layout);
    auto router = std::make_shared<SlidingPaneRouter>();
    auto interactor = SectionListInteractor::create(sectionList, isToFetchSection, environmentInfo);
    auto presenter = std::make_shared<SlidingPanePresenter>(list, interactor, router, container);
    list->setPresenter(presenter);
    interactor->setInteractorOutput(presenter);
    router->m_viewController = container;
    router->m_interactor = interactor;
    container->setPresenter(presenter);
    container->setListViewController(list);
    return container;
}

// Gives no environment once the container has been released.
RIRavaRodidirov::OptionalEnvironmentInfo SlidingPaneRouter::environmentInfo() const {
    auto container = viewController();
    return container ? container->getEnvironmentInfo() : std::nullopt;
}

// Needs a living interactor and stops the program without one. Fetching from the server is turned
// off before the interactor is handed on with the section list and an empty error.
void SlidingPaneRouter::changeToNoComponent(const RIRavaRodidirov::SectionList& sectionList) {
    auto owner = m_interactor.lock();
    if (!owner) Base::fatal("the sliding pane module lost its section-list interactor");
    owner->setIsToFetchFromServer(false);
    SectionListUtil::changeSectionToNoComponentController(sectionList, Base::Error(), owner, viewController(),
                                                          environmentInfo());
}

void SlidingPaneRouter::add(const RIRavaRodidirov::Component& recentComponent) {
    recordLastComponent(recentComponent, environmentInfo());
}

// The interactor is passed on to the new layout, so a released one is fatal here too.
void SlidingPaneRouter::changeSectionLayout(const RIRavaRodidirov::SectionList& sectionList) {
    auto owner = m_interactor.lock();
    if (!owner) Base::fatal("the sliding pane module lost its section-list interactor");
    changeShellLayout(owner, sectionList, viewController());
}

SlidingPanePresenter::SlidingPanePresenter(const std::shared_ptr<SlidingPaneListViewController>& listProtocol,
                                           std::shared_ptr<SectionListInteractorInputProtocol> interactor,
                                           std::shared_ptr<SlidingPaneRouter> router,
                                           const std::shared_ptr<SlidingPaneViewController>& slidePaneView)
    : m_listProtocol(listProtocol),
      m_slidePaneView(slidePaneView),
      m_router(std::move(router)),
      m_interactor(std::move(interactor)) {}

SlidingPanePresenter::~SlidingPanePresenter() = default;

// The presenter registers itself before it asks for sections, so that even an answer delivered
// during updateSections() reaches it. shared_from_this() requires the presenter to be owned by a
// shared pointer, as createModule() arranges.
void SlidingPanePresenter::viewDidLoad() {
    if (m_interactor) {
        m_interactor->setInteractorOutput(shared_from_this());
        m_interactor->updateSections();
    }
    if (auto list = m_listProtocol.lock()) {
        list->configureRefreshControl();
        list->selected(Foundation::IndexPath(0, 0));
    }
}

// Remembers and records the component before its screen is loaded. The list is passed along as the
// receiver of notification changes, or null if it is gone or does not implement that protocol.
void SlidingPanePresenter::didSelect(const RIRavaRodidirov::Component& component) {
    m_lastSelectedEnvironmentComponent = component;
    m_router->add(component);
    auto list = m_listProtocol.lock();
    auto screen = SectionListUtil::componentController(component, std::nullopt, {}, nullptr, nullptr,
                                                       std::dynamic_pointer_cast<SectionListNotificationProtocol>(list));
    if (auto container = m_slidePaneView.lock()) {
        container->setSelectedComponent(component);
        container->load(screen);
    }
}

// Settings is not a component, so the container's selected component is cleared before the screen
// loads. Forgetting the remembered component keeps the next section list from reopening it over
// the settings.
void SlidingPanePresenter::didTapSettings(const RIRavaRodidirov::SectionList& sectionList) {
    auto settings = SectionListSettingsRouter::createModule(sectionList, shared_from_this());
    if (auto container = m_slidePaneView.lock()) {
        container->setSelectedComponent(std::nullopt);
        container->load(settings);
    }
    m_lastSelectedEnvironmentComponent.reset();
}

void SlidingPanePresenter::fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                                            bool offline) {
    // The namespace is needed: a plain fetchSectionList would find this member function instead of
    // the free one.
    plexora::fetchSectionList(m_interactor.get(), environmentInfo, offline);
}

void SlidingPanePresenter::changeInLayout(const RIRavaRodidirov::SectionList& sectionList) {
    m_router->changeSectionLayout(sectionList);
}

void SlidingPanePresenter::changeIn(const std::shared_ptr<UIKit::UIViewController>& sectionController) {
    SectionListUtil::changeInSectionController(sectionController, m_router->viewController());
}

// The loader shown here is taken down by hideAllLoader(), which runs whether a list or an error
// comes back.
void SlidingPanePresenter::reloadSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    if (auto list = m_listProtocol.lock()) list->showActionLoader();
    if (m_interactor) m_interactor->fetchSectionsListFromServer(environmentInfo);
}

void SlidingPanePresenter::hideAllLoader() {
    auto list = m_listProtocol.lock();
    if (!list) return;
    list->hideActionLoader(true);
    list->hideContentMessage();
    list->hideErrorMessage();
}

// Does more than look up: it reloads the table and ends the refresh even when the list has no
// content and the result is empty. Otherwise it returns a new screen for the first component of
// the first section, with a copy of that component. The hasContent() check has to come before the
// front() calls, which are undefined on empty containers.
std::optional<std::pair<std::shared_ptr<UIKit::UIViewController>, RIRavaRodidirov::Component>>
SlidingPanePresenter::intialComponentInfo(const RIRavaRodidirov::SectionList& sectionList) {
    if (auto list = m_listProtocol.lock()) {
        list->reload(sectionList);
        list->endRefreshing();
    }
    if (!hasContent(sectionList)) return std::nullopt;
    const auto& first = sectionList.sections().front().components.front();
    return std::make_pair(SectionListUtil::componentController(first, std::nullopt, {}, nullptr, nullptr, nullptr), first);
}

// A released container or missing environment information counts as production, so no component is
// restored in those cases.
bool SlidingPanePresenter::inNonProductionEnvironment() const {
    auto container = m_slidePaneView.lock();
    if (!container) return false;
    auto info = container->getEnvironmentInfo();
    return info && info->environment != RIRavaRodidirov::Environment::production;
}

// Sorts an arriving list into three cases: without content, the same as the one set aside while
// offline, or one that needs a component chosen. The container gets the new list first in each of
// them.
void SlidingPanePresenter::sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool) {
    auto container = m_slidePaneView.lock();
    auto list = m_listProtocol.lock();
    if (container) container->updated(sectionList);
    hideAllLoader();
    if (!hasContent(sectionList)) {
        if (RIRavaRodidirov::isNetworkAvailable()) {
            // With a network the list really is empty, so the whole module gives way to another
            // screen and nothing below applies.
            m_router->changeToNoComponent(sectionList);
            return;
        }
        // Sets aside the list on display, and must do so before reload() brings in the empty one.
        // Say list A is shown and an empty list arrives offline: A is kept here. When A arrives
        // again, the next branch only reloads the table and leaves the open screen alone.
        m_preLoadedSectionList = list ? list->viewData().status().list() : std::nullopt;
        if (list) {
            list->reload(sectionList);
            list->showNoComponentLabel();
        }
    } else if (m_preLoadedSectionList && *m_preLoadedSectionList == sectionList) {
        m_preLoadedSectionList.reset();
        if (list) list->reload(sectionList);
    } else {
        // settleComponent() deals with the remembered component and notifies the container itself,
        // so the steps below must not run a second time.
        settleComponent(sectionList);
        return;
    }
    // Neither branch that gets here tries to reopen the remembered component, so the container is
    // told that it was not restored.
    if (m_lastSelectedEnvironmentComponent && container) {
        container->failedToRestoreEvironmentComponent(*m_lastSelectedEnvironmentComponent);
    }
    m_lastSelectedEnvironmentComponent.reset();
    if (container) container->sectionListLoaded();
}

// Picks the component for a list with content. It first tries the remembered one, then replaces a
// screen opened from a different list, and otherwise fills a still empty content area with the
// first component.
void SlidingPanePresenter::settleComponent(const RIRavaRodidirov::SectionList& sectionList) {
    auto container = m_slidePaneView.lock();
    auto list = m_listProtocol.lock();
    // After an environment switch, the component left open comes back when the new list has it.
    if (inNonProductionEnvironment() && m_lastSelectedEnvironmentComponent) {
        for (const auto& section : sectionList.sections()) {
            for (const auto& component : section.components) {
                // The link name alone is not enough; the view properties must agree as well. The
                // first match in section order wins.
                if (component.linkName() != m_lastSelectedEnvironmentComponent->linkName() ||
                    !sameViewProperty(component, *m_lastSelectedEnvironmentComponent)) {
                    continue;
                }
                auto screen = SectionListUtil::componentController(component, std::nullopt, {}, nullptr, nullptr, nullptr);
                if (container) container->load(screen);
                if (list) {
                    list->reload(sectionList);
                    list->updateIndexPath(component);
                }
                m_router->add(component);
                if (container) container->sectionListLoaded();
                // The remembered component is kept on this path, so the next list can bring it
                // back again.
                return;
            }
        }
    }
    // Both values are taken before intialComponentInfo() reloads the table. Read afterwards, the
    // shown list would be the new one and the comparison would find no difference.
    const bool contentShown = container && !container->contentView()->subviews().empty();
    const auto shownList = list ? list->viewData().status().list() : std::nullopt;
    if (contentShown && shownList && !(*shownList == sectionList)) {
        if (auto info = intialComponentInfo(sectionList)) {
            // An open screen is replaced just when there is a network to load the new one.
            if (RIRavaRodidirov::isNetworkAvailable()) {
                container->setSelectedComponent(info->second);
                container->load(info->first);
            }
            if (list) list->updateIndexPath(info->second);
            m_router->add(info->second);
        }
    } else {
        auto info = intialComponentInfo(sectionList);
        if (!info) return;
        // The flag is set before rendering, so the first screen is rendered once even if another
        // list arrives while the content area is still empty.
        if (container && container->contentView()->subviews().empty() && !container->isInitialViewLoaded()) {
            container->setIsInitialViewLoaded(true);
            container->setSelectedComponent(info->second);
            container->render(info->first);
        }
        m_router->add(info->second);
    }
    if (m_lastSelectedEnvironmentComponent && container) {
        container->failedToRestoreEvironmentComponent(*m_lastSelectedEnvironmentComponent);
    }
    m_lastSelectedEnvironmentComponent.reset();
    // Gives the next environment switch something to look for. If X was open and the new list
    // lacks X, the container is told so and the list's first component F is remembered; a later
    // list containing F then opens F.
    if (inNonProductionEnvironment() && hasContent(sectionList)) {
        m_lastSelectedEnvironmentComponent = sectionList.sections().front().components.front();
    }
    if (container) container->sectionListLoaded();
}

// hideAllLoader() also hides the error message, so it has to run before loadData() passes on the
// new error. The open screen and the remembered component stay as they are.
void SlidingPanePresenter::sectionListLoaded(const Base::Error& error) {
    hideAllLoader();
    if (auto list = m_listProtocol.lock()) list->loadData(error);
}

}  // namespace plexora
