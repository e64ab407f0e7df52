#pragma once
// Turns one section list into the bottom bar's tabs: up to five entries
// stand in the bar; from six on, four components and More, which lists the
// rest and the settings entry.

#include "Shell/BottomBar/BottomBarProtocols.h"
#include "Shell/ComponentList/ComponentsListViewDataSource.h"
#include "Shell/CustomTabBar/CustomTabBarController.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class CustomBarButtonItem;

class BottomBarViewDataSource {
public:
    static constexpr long maximumTabCount = 4;

    BottomBarViewDataSource(SectionListStatus sectionListStatus, const BottomBarViewDataSource* oldViewData,
                            RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo);
    ~BottomBarViewDataSource();

    void setTabViewProtocol(std::weak_ptr<BottomBarViewProtocol> view) { m_tabViewProtocol = std::move(view); }
    void setPresenter(std::shared_ptr<BottomBarPresenterProtocol> presenter) { m_presenter = std::move(presenter); }
    const SectionListStatus& status() const { return m_status; }
    bool isDataChanged() const { return m_isDataChanged; }
    const std::optional<RIRavaRodidirov::SectionList>& sectionList() const { return m_sectionList; }
    const std::optional<std::vector<RIRavaRodidirov::Component>>& visibleComponents() const {
        return m_visibleComponents;
    }

    // None while loading.
    std::optional<std::vector<CustomTabInfo>> getTabsInfo(const std::shared_ptr<CustomBarButtonItem>& leftItem);
    // A freshly built screen for the component tab with the item's key.
    std::shared_ptr<UIKit::UIViewController> getTabViewController(const CustomTabBarItem& item,
                                                                   const std::shared_ptr<CustomBarButtonItem>& leftItem);
    RIRavaRodidirov::SectionList getMoreTabSectionList() const;

private:
    long componentsCount();
    std::vector<CustomTabInfo> constructTabInfo(const std::shared_ptr<CustomBarButtonItem>& leftItem);
    CustomTabInfo constructTabForComponent(const RIRavaRodidirov::Component& component,
                                           const std::shared_ptr<CustomBarButtonItem>& leftItem);
    CustomTabInfo constructTabForSetting(const std::shared_ptr<CustomBarButtonItem>& leftItem);
    CustomTabInfo constructTabForMore(const std::shared_ptr<CustomBarButtonItem>& leftItem);
    std::optional<UIKit::UIColor> tabColour() const;

    std::weak_ptr<BottomBarViewProtocol> m_tabViewProtocol;
    std::shared_ptr<BottomBarPresenterProtocol> m_presenter;
    SectionListStatus m_status;
    bool m_isLocalizedApp = false;
    bool m_isDataChanged = false;
    std::optional<RIRavaRodidirov::SectionList> m_sectionList;
    RIRavaRodidirov::OptionalEnvironmentInfo m_environmentInfo;
    std::vector<RIRavaRodidirov::Component> m_components;
    std::vector<CustomTabInfo> m_tabInfos;
    std::optional<std::vector<RIRavaRodidirov::Component>> m_visibleComponents;
};

// Wraps a tab screen: the shell's left item in its carrier, inside a navigation controller.
std::shared_ptr<UIKit::UIViewController> prepareTabScreen(const std::shared_ptr<UIKit::UIViewController>& screen,
                                                          const std::shared_ptr<CustomBarButtonItem>& leftItem);
// Reports, calendars and kanban boards have the light line above the bar.
SeperatorType seperatorType(RIRavaRodidirov::ComponentType type);

}  // namespace plexora
