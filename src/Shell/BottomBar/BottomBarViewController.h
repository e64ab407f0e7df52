/*
 * Joins several roles in one controller: tab container, view for its presenter, and delegate for
 * the tab bar and other shell screens. Section lists come in through the constructor and reload(),
 * and a BottomBarViewDataSource turns them into tab screens and tab items. The presenter, the view
 * data and the last selected environment component are the state these roles share. The presenter
 * is supplied through setPresenter() and handed out again by presenter().
 */
#pragma once
// The bottom-bar layout: a tab container whose tabs are the application's
// components, More and Settings. Each delivered section list restyles the
// screen and rebuilds the tabs when it changed, or hands the shell to
// another layout.

#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Reachability/ReachabilityHandler.h"
#include "Shell/BottomBar/BottomBarProtocols.h"
#include "Shell/BottomBar/BottomBarViewDataSource.h"
#include "Shell/CustomTabBar/CustomTabBarController.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"
#include "Shell/ShellEnvironmentHandler.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CustomBarButtonItem;

// ErrorHandling takes this class as its template argument, so that base can work with the concrete
// controller type. Calls through any of the bases land on this one object, which is why a single
// override can answer the same question for two of them.
class BottomBarViewController : public CustomTabBarController,
                                public BottomBarViewProtocol,
                                public ErrorHandling<BottomBarViewController>,
                                public CustomTabBarControllerDelegate,
                                public OneColumnViewControllerDelegate,
                                public ShellEnvironmentHandler,
                                public NetworkChangeHandling {
public:
    BottomBarViewController(RIRavaRodidirov::SectionList sectionList,
                            const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    ~BottomBarViewController() override;

    std::shared_ptr<BottomBarPresenterProtocol> presenter() const override { return m_presenter; }
    // Replaces the previous presenter and shares ownership of the new one. A null pointer is
    // accepted and is then what presenter() returns.
    void setPresenter(std::shared_ptr<BottomBarPresenterProtocol> presenter) { m_presenter = std::move(presenter); }
    BottomBarViewDataSource& viewData();
    // Hands out a reference to the member, not a copy: it is valid only while the controller
    // lives, and its content changes when the member does. Empty means no component is recorded.
    const std::optional<RIRavaRodidirov::Component>& lastSelectedEnvironmentComponent() const {
        return m_lastSelectedEnvironmentComponent;
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void reload(const RIRavaRodidirov::SectionList& sectionList) override;
    void pushed(const RIRavaRodidirov::Component& component) override;
    void moreListAppeared() override;

    void didSelect(const std::shared_ptr<CustomTabBarItem>& tabBarItem) override;
    // Deliberately empty: this layout does nothing on the notification, but the interface wants an
    // answer.
    void didChangeComponent() override {}
    void didSelectedComponent(const std::optional<RIRavaRodidirov::Component>& component) override;

    void open(std::shared_ptr<UIKit::UIViewController> viewController,
              const std::optional<RIRavaRodidirov::Component>& component) override;
    void changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) override;
    void executeScriptType(RIRavaRodidirov::ScriptType type) override;
    void reloadView() override;
    void openInitialComponent() override { configureInitialView(); }
    RIRavaRodidirov::Application currentApplication() override;
    std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() override;
    // Also the tab bar's question.
    std::optional<RIRavaRodidirov::Environment> getSelectedEnvironment() const override {
        // The qualified name is needed: an unqualified call would resolve to this override and
        // recurse without end.
        return ShellEnvironmentHandler::getSelectedEnvironment();
    }
    // A failed restore changes nothing in this layout.
    void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component&) override {}

    void reloadComponent();
    void networkDidChange(bool isNetworkAvailable) override;
    void homeBarButtonAction();

    std::string className() const override;

protected:
    void setUpView() override;
    // The controller offers itself as the entries screen, so the reference is valid as long as the
    // controller is.
    UIKit::UIViewController& entriesScreen() override { return *this; }

private:
    std::shared_ptr<CustomBarButtonItem> customLeftBarButtonItem();
    void updateTheme(const RIRavaRodidirov::SectionList& sectionList);
    void configureView(const RIRavaRodidirov::SectionList& sectionList);
    void configureViewForLastEnvironmentComponent(const RIRavaRodidirov::SectionList& sectionList,
                                                  const std::vector<CustomTabInfo>& tabs);
    std::pair<std::shared_ptr<UIKit::UIViewController>, std::shared_ptr<CustomTabBarItem>>
    getmodifiedNavigationViewController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                        const std::optional<RIRavaRodidirov::Component>& component);
    void executeOpenURLView();
    void showWrapped(const std::shared_ptr<UIKit::UIViewController>& controller,
                     const std::shared_ptr<CustomTabBarItem>& item);

    // Keeps a screen together with its tab item and component, so the three are stored and dropped
    // as one. Both pointers may be null and the component may be empty.
    struct ReplacableItem {
        std::shared_ptr<UIKit::UIViewController> controller;
        std::shared_ptr<CustomTabBarItem> tabBarItem;
        std::optional<RIRavaRodidirov::Component> component;
    };

    std::shared_ptr<BottomBarPresenterProtocol> m_presenter;
    // Owned by this controller alone. A successor reads the old object's tabs and section list in
    // its constructor, so build the new one before releasing the old. The data source holds its
    // view weakly, so owning it does not keep the controller alive.
    std::unique_ptr<BottomBarViewDataSource> m_viewData;
    std::optional<ReplacableItem> m_replacableItem;
    bool m_isToReloadView = false;
    bool m_isFirstTimeLaunch = true;
    RIRavaRodidirov::Application m_application;
    RIRavaRodidirov::SectionList m_sectionList;
    std::optional<RIRavaRodidirov::Component> m_lastSelectedEnvironmentComponent;
};

}  // namespace plexora
