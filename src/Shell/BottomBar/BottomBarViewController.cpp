/*
 * Runs the tab bar of an application, from the first loading state through later list changes. A
 * delivered list enters at reload, which builds a new data source against the old one and lets
 * configureView decide between another layout, new tabs or leaving the tabs alone. Tab choices are
 * recorded and remembered in m_lastSelectedEnvironmentComponent, so that a rebuild outside
 * production can return to the same component. A screen opened before the list has loaded is held
 * back and shown at the end of a reload.
 */
#include "Shell/BottomBar/BottomBarViewController.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/HomeBarButtonHandlingProtocol.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Shell/ComponentList/SectionListColorConstant.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"
#include "Shell/OneColumnLayout/OneColumnViewController.h"
#include "Shell/ShellLook.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

// Members are initialised in the order the class declares them, so m_application has to stay
// declared ahead of m_sectionList: the list is moved from in the second step.
BottomBarViewController::BottomBarViewController(
    RIRavaRodidirov::SectionList sectionList, const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo)
    : ShellEnvironmentHandler(environmentInfo),
      m_application(sectionList.application()),
      m_sectionList(std::move(sectionList)) {}

BottomBarViewController::~BottomBarViewController() {
    if (m_presenter) m_presenter->unRegisterOfflineServicenotifications();
}

// Built on first use in the loading state, with no earlier source to compare with. Callers can
// therefore ask for the status before a list has arrived.
BottomBarViewDataSource& BottomBarViewController::viewData() {
    if (!m_viewData) {
        m_viewData = std::make_unique<BottomBarViewDataSource>(SectionListStatus::loading(), nullptr, getEnvironmentInfo());
    }
    return *m_viewData;
}

void BottomBarViewController::viewDidLoad() {
    CustomTabBarController::viewDidLoad();
    if (m_presenter) m_presenter->registerOfflineServiceNotifications();
}

void BottomBarViewController::setUpView() {
    CustomTabBarController::setUpView();
    // The data source gets the bar before the presenter starts the update, since the tabs built
    // later need it.
    viewData().setTabViewProtocol(sharedAs<BottomBarViewController>());
    // The tabs bring navigation controllers of their own, so the outer bar would be a second one
    // above them.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    if (m_presenter) m_presenter->kqViewDidLoad();
    auto home = homeItem(weakController(), [](const std::shared_ptr<void>& target) {
        // The void pointer stands for a UIViewController pointer, so it is cast back to that type
        // before the step down to this class. A direct cast from void could give a wrong address,
        // as the class has several bases.
        static_cast<BottomBarViewController*>(static_cast<UIKit::UIViewController*>(target.get()))->homeBarButtonAction();
    });
    navigationItem().setLeftBarButtonItem(home);
    setTabBarDelegate(sharedAs<BottomBarViewController>());
}

// Runs on each appearance, so coming back to the bar records the application again and looks for
// offline entries again.
void BottomBarViewController::viewWillAppear(bool animated) {
    CustomTabBarController::viewWillAppear(animated);
    recordLastState(currentApplication(), getEnvironmentInfo());
    if (m_presenter) m_presenter->checkForOfflineEntries();
}

void BottomBarViewController::homeBarButtonAction() { plexora::homeBarButtonAction(*this); }

// A reserved item from the holder wins over a new home item. The new item gets the screen as a
// weak pointer, so the button does not keep the bar alive.
std::shared_ptr<CustomBarButtonItem> BottomBarViewController::customLeftBarButtonItem() {
    if (auto kept = holder(*this).reservedCustomBarButtonItem()) return kept;
    return customHomeItem(std::weak_ptr<void>(weakController().lock()), [](void* target) {
        plexora::homeBarButtonAction(*static_cast<UIKit::UIViewController*>(target));
    });
}

void BottomBarViewController::updateTheme(const RIRavaRodidirov::SectionList& sectionList) {
    takeSectionListLook(*this, sectionList);
    reloadNavigationLook(*this);
}

// The order matters here. Environment and theme are set before the tabs are built, and the old
// data source stays alive until the new one has been constructed from it. configureView reads
// viewData(), so the new source must be in place by then, and a held-back screen comes last so
// that it lies over the finished tabs.
void BottomBarViewController::reload(const RIRavaRodidirov::SectionList& sectionList) {
    setParentEnvironmentInfo(*this, getEnvironmentInfo());
    updateTheme(sectionList);
    auto next = std::make_unique<BottomBarViewDataSource>(SectionListStatus::loaded(sectionList), m_viewData.get(),
                                                          getEnvironmentInfo());
    next->setPresenter(m_presenter);
    next->setTabViewProtocol(sharedAs<BottomBarViewController>());
    m_viewData = std::move(next);
    configureView(sectionList);
    executeOpenURLView();
}

// Decides what a new list does to the bar. Another layout goes to the presenter and leaves the
// tabs untouched. Changed data gives new tabs. Unchanged data keeps the present tabs, unless
// reloadView has asked for a rebuild. So a refetch that returns the same list ends at the early
// return, while the same list after reloadView is built once more and the flag is cleared.
void BottomBarViewController::configureView(const RIRavaRodidirov::SectionList& sectionList) {
    auto leftItem = customLeftBarButtonItem();
    const auto& list = viewData().sectionList();
    if (list && list->layout() != RIRavaRodidirov::ApplicatioLayout::bottomBar) {
        if (m_presenter) m_presenter->changeInSectionLayout(sectionList);
        return;
    }
    std::optional<std::vector<CustomTabInfo>> tabs;
    if (viewData().isDataChanged()) {
        tabs = viewData().getTabsInfo(leftItem);
        // An empty set of tabs counts as no change, so it goes through the same check as unchanged
        // data.
        if (tabs && tabs->empty()) tabs.reset();
    }
    if (!tabs) {
        if (!m_isToReloadView) return;
        tabs = viewData().getTabsInfo(leftItem);
        if (!tabs) return;
        m_isToReloadView = false;
    }
    // This sets the initial index, so it has to run before the tabs are handed over.
    configureViewForLastEnvironmentComponent(sectionList, *tabs);
    setCustomTabsInfo(*tabs);
}

// Finds the tab to start on after a rebuild. In production, without an environment or without a
// remembered component, it is the first tab. Otherwise the component is looked up in the new list
// and then among the tabs: if its link name is the key of the second tab, the initial index
// becomes 1. A component that has left the list also leads back to the first tab.
void BottomBarViewController::configureViewForLastEnvironmentComponent(const RIRavaRodidirov::SectionList& sectionList,
                                                                       const std::vector<CustomTabInfo>& tabs) {
    auto reset = [this] {
        setInitalSelectedIndex(0);
        m_lastSelectedEnvironmentComponent.reset();
    };
    const auto environment = getSelectedEnvironment();
    if (!environment || *environment == RIRavaRodidirov::Environment::production ||
        !m_lastSelectedEnvironmentComponent) {
        reset();
        return;
    }
    std::optional<RIRavaRodidirov::Component> found;
    for (const auto& section : sectionList.sections()) {
        for (const auto& component : section.components) {
            // The link name alone is not enough; a component whose view properties differ counts
            // as another one.
            if (component.linkName() == m_lastSelectedEnvironmentComponent->linkName() &&
                sameViewProperty(component, *m_lastSelectedEnvironmentComponent)) {
                found = component;
                break;
            }
        }
        if (found) break;
    }
    if (!found) {
        reset();
        return;
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].tabBarItem->key == found->linkName()) {
            setInitalSelectedIndex(long(i));
            return;
        }
    }
    // In the More list: shown over the initial tab once the new tabs are set.
    auto wrapped = getmodifiedNavigationViewController(
        SectionListUtil::componentController(*found, std::nullopt, {}, nullptr, nullptr, nullptr), found);
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // The lambda copies the wrapped screen and the component, because it runs after this method
    // has returned. The component is set again after showing, since didSelect writes to the same
    // field when a tab is chosen.
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback<BottomBarViewController>(weak, [wrapped, found](BottomBarViewController& strong) {
            strong.showWrapped(wrapped.first, wrapped.second);
            strong.m_lastSelectedEnvironmentComponent = found;
        }));
}

// Puts the screen into a navigation controller with the home item. The tab item is made when a
// component is given and is null otherwise; showWrapped picks its call by that.
std::pair<std::shared_ptr<UIKit::UIViewController>, std::shared_ptr<CustomTabBarItem>>
BottomBarViewController::getmodifiedNavigationViewController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                                             const std::optional<RIRavaRodidirov::Component>& component) {
    auto navigation = prepareTabScreen(controller, customLeftBarButtonItem());
    std::shared_ptr<CustomTabBarItem> item;
    if (component) {
        item = std::make_shared<CustomTabBarItem>(ComponentViewModel(*component, std::nullopt), component->linkName());
    }
    return {navigation, item};
}

void BottomBarViewController::showWrapped(const std::shared_ptr<UIKit::UIViewController>& controller,
                                          const std::shared_ptr<CustomTabBarItem>& item) {
    if (item) {
        setViewController(controller, item);
    } else {
        setViewController(controller);
    }
}

// Called after each reload but shows the held screen once: the flag is cleared afterwards, so
// later reloads do not bring it up again. With nothing held, the flag stays set.
void BottomBarViewController::executeOpenURLView() {
    if (!m_replacableItem || !m_isFirstTimeLaunch) return;
    showWrapped(m_replacableItem->controller, m_replacableItem->tabBarItem);
    m_lastSelectedEnvironmentComponent = m_replacableItem->component;
    m_isFirstTimeLaunch = false;
}

void BottomBarViewController::pushed(const RIRavaRodidirov::Component& component) {
    changeSeperatorType(seperatorType(component.type()));
}

void BottomBarViewController::moreListAppeared() { changeSeperatorType(SeperatorType::dark); }

// Splits on whether the item stands for a visible component. If so, the component is recorded and
// remembered. More, settings and unmatched keys record the application alone and clear the memory,
// so a later rebuild starts on the first tab.
void BottomBarViewController::didSelect(const std::shared_ptr<CustomTabBarItem>& item) {
    std::optional<RIRavaRodidirov::Component> component;
    const auto& visible = viewData().visibleComponents();
    if (item->key != moreTabKey && item->key != settingsTabKey && visible) {
        for (const auto& candidate : *visible) {
            if (candidate.linkName() == item->key) {
                component = candidate;
                break;
            }
        }
    }
    if (!component) {
        for (const auto& tab : customTabsInfo()) {
            // Compared by pointer, so it has to be the very item held in the tabs.
            if (tab.tabBarItem != item) continue;
            auto* navigation = dynamic_cast<UIKit::UINavigationController*>(tab.viewController.get());
            auto stack = navigation ? navigation->viewControllers() : std::vector<std::shared_ptr<UIKit::UIViewController>>{};
            if (getSelectedEnvironment() && !stack.empty()) {
                // When the tab's root is a list screen, the bar becomes its delegate, so that a
                // component picked there reaches didSelectedComponent.
                if (auto* list = dynamic_cast<OneColumnViewController*>(stack.front().get())) {
                    list->setDelegate(sharedAs<BottomBarViewController>());
                }
            }
            break;
        }
        recordLastState(currentApplication(), getEnvironmentInfo());
        m_lastSelectedEnvironmentComponent.reset();
        return;
    }
    recordLastComponent(*component, getEnvironmentInfo());
    m_lastSelectedEnvironmentComponent = component;
}

// Counts while the More tab is selected, and is ignored otherwise. The write is posted to the main
// queue, so it comes after the rest of the current call; an empty component clears the memory.
void BottomBarViewController::didSelectedComponent(const std::optional<RIRavaRodidirov::Component>& component) {
    if (!selectedItem() || selectedItem()->key != moreTabKey) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback<BottomBarViewController>(weak, [component](BottomBarViewController& strong) {
            strong.m_lastSelectedEnvironmentComponent = component;
        }));
}

// A null controller is ignored. Until a list has loaded, the wrapped screen is kept for
// executeOpenURLView, and a second call in that time replaces the first. Once loaded, it is shown
// at once.
void BottomBarViewController::open(std::shared_ptr<UIKit::UIViewController> viewController,
                                   const std::optional<RIRavaRodidirov::Component>& component) {
    if (!viewController) return;
    auto wrapped = getmodifiedNavigationViewController(viewController, component);
    if (!viewData().status().isLoaded()) {
        m_replacableItem = ReplacableItem{wrapped.first, wrapped.second, component};
        return;
    }
    showWrapped(wrapped.first, wrapped.second);
}

void BottomBarViewController::changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) {
    if (m_presenter) m_presenter->changeIn(viewController);
}

// Both closing types lead home; the remaining ones reload the current component.
void BottomBarViewController::executeScriptType(RIRavaRodidirov::ScriptType type) {
    if (type == RIRavaRodidirov::ScriptType::close || type == RIRavaRodidirov::ScriptType::closeAll) {
        homeBarButtonAction();
        return;
    }
    reloadComponent();
}

// The More tab goes back to its list and keeps its screens' root. Another tab gets a newly built
// controller, and if none can be built the present one stays.
void BottomBarViewController::reloadComponent() {
    const auto item = selectedItem();
    if (!item) return;
    if (item->key == moreTabKey) {
        popToRootViewForTabBarItem(item);
        return;
    }
    if (auto fresh = viewData().getTabViewController(*item, customLeftBarButtonItem())) setViewController(fresh);
}

void BottomBarViewController::reloadView() {
    showActionLoader(KQLocalizedString("ui.label.loading"));
    if (m_presenter) m_presenter->fetchSectionList(getEnvironmentInfo(), false);
    // Makes configureView rebuild the tabs even if the fetched list equals the shown one.
    m_isToReloadView = true;
}

// Before a list has loaded, the application given at construction is the answer.
RIRavaRodidirov::Application BottomBarViewController::currentApplication() {
    if (const auto& list = viewData().status().list()) return list->application();
    return m_application;
}

// In the More tab the root is the list, so the component is the second screen: for list,
// component, detail the result is the component. With the list alone on the stack, the list itself
// is returned. The settings tab has no component and gives null.
std::shared_ptr<UIKit::UIViewController> BottomBarViewController::currentActiveComponentController() {
    auto* navigation = dynamic_cast<ParentNavigationController*>(contentViewController().get());
    if (!navigation) return nullptr;
    auto stack = navigation->viewControllers();
    if (stack.empty()) return nullptr;
    const auto& item = selectedItem();
    if (item && item->key == moreTabKey && stack.size() > 1) return stack[1];
    if (item && item->key == settingsTabKey) return nullptr;
    return stack.front();
}

// Acts when the network is back, not when it is lost. The refetch leaves the tabs alone if the
// list has not changed, as configureView then returns early.
void BottomBarViewController::networkDidChange(bool isNetworkAvailable) {
    if (!isNetworkAvailable || !m_presenter) return;
    m_presenter->fetchSectionList(getEnvironmentInfo(), false);
    m_presenter->checkForOfflineEntries();
}

std::string BottomBarViewController::className() const { return "BottomBarViewController"; }

}  // namespace plexora
