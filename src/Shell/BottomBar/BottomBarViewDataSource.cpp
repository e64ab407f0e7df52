/*
 * Flattens a section list into components, builds a wrapped screen and a tab item for each entry
 * that fits in the bar, and gathers the overflow for the More tab. The constructor only compares
 * and filters; getTabsInfo() does the building. The presenter and the tab view have to be set
 * before getTabsInfo(), because the settings and More screens receive them while being built.
 * Component tabs stand at the same index in the tab list and in the flat component list, which
 * getTabViewController() uses to rebuild one screen.
 */
#include "Shell/BottomBar/BottomBarViewDataSource.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/ThemeColorConstant.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Shell/ApplicationSettings/LanguageSettingsViewController.h"
#include "Shell/BottomBar/BottomBarMoreRouter.h"
#include "Shell/OneColumnLayout/OneColumnViewController.h"
#include "Utilities/Translator.h"

namespace plexora {

namespace {
constexpr const char* moreIconValue = "\xEE\xA4\x80";  // U+E900
}

// The screen must not be null, as it is dereferenced to reach its carrier.
std::shared_ptr<UIKit::UIViewController> prepareTabScreen(const std::shared_ptr<UIKit::UIViewController>& screen,
                                                          const std::shared_ptr<CustomBarButtonItem>& leftItem) {
    InstanceCarrier& carrier = holder(*screen);
    carrier.setReservedCustomBarButtonItem(leftItem);
    // Both reserved slots are written even without a left item, so a null argument clears whatever
    // the carrier held before.
    carrier.setReservedLeftBarButtonItem(leftItem ? leftItem->getBarButtonItem() : nullptr);
    return UIKit::UIViewController::make<ParentNavigationController>(screen);
}

SeperatorType seperatorType(RIRavaRodidirov::ComponentType type) {
    using T = RIRavaRodidirov::ComponentType;
    // The conditional applies to the whole || chain: any of the three types gives dull, every
    // other type gives dark.
    return type == T::report || type == T::calendar || type == T::kanban ? SeperatorType::dull : SeperatorType::dark;
}

// The old view data is only read here and no pointer to it is kept, so it may be destroyed once
// the constructor returns.
BottomBarViewDataSource::BottomBarViewDataSource(SectionListStatus sectionListStatus,
                                                 const BottomBarViewDataSource* oldViewData,
                                                 RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo)
    : m_status(std::move(sectionListStatus)), m_environmentInfo(std::move(environmentInfo)) {
    // Copied before the early return, so the previous tabs also survive a loading state. The
    // component list is not carried over; getTabsInfo() has to fill it before
    // getTabViewController() can find a screen.
    if (oldViewData) m_tabInfos = oldViewData->m_tabInfos;
    const auto& list = m_status.list();
    // Without a list the object stays unchanged, with no section list and no visible components.
    if (!list) return;
    // The checks run left to right, so the old list is dereferenced only when it exists. A first
    // list counts as changed, and so does an equal list that follows a loading state, because the
    // loading object stored none.
    m_isDataChanged = !oldViewData || !oldViewData->m_sectionList || !(*oldViewData->m_sectionList == *list);
    std::vector<RIRavaRodidirov::Component> visible;
    for (const auto& section : list->sections()) {
        if (section.isHidden) continue;
        for (const auto& component : section.components) {
            if (component.viewProperty() && !component.viewProperty()->isHidden) visible.push_back(component);
        }
    }
    // An empty result is left as nullopt, so callers never get an empty vector.
    if (!visible.empty()) m_visibleComponents = std::move(visible);
    m_sectionList = list;
}

BottomBarViewDataSource::~BottomBarViewDataSource() = default;

// Rebuilds the flat component list as a side effect. Clearing it first keeps repeated calls from
// adding duplicates.
long BottomBarViewDataSource::componentsCount() {
    if (!m_sectionList) return 0;
    m_components.clear();
    for (const auto& section : m_sectionList->sections()) {
        // A section without components stands for the settings entry. However many such sections
        // there are, they add one entry: sections of 3, 0 and 2 components give 5 + 1 = 6.
        if (section.components.empty()) m_isLocalizedApp = true;
        m_components.insert(m_components.end(), section.components.begin(), section.components.end());
    }
    return long(m_components.size()) + (m_isLocalizedApp ? 1 : 0);
}

std::optional<std::vector<CustomTabInfo>> BottomBarViewDataSource::getTabsInfo(
    const std::shared_ptr<CustomBarButtonItem>& leftItem) {
    if (!m_status.list()) return std::nullopt;
    m_sectionList = m_status.list();
    return constructTabInfo(leftItem);
}

std::vector<CustomTabInfo> BottomBarViewDataSource::constructTabInfo(const std::shared_ptr<CustomBarButtonItem>& leftItem) {
    const long count = componentsCount();
    std::vector<CustomTabInfo> tabs;
    // Up to 4 + 1 = 5 entries all stand in the bar. Four components plus settings make 5 and need
    // no More; five components plus settings make 6, so four components and More are shown.
    if (count <= maximumTabCount + 1) {
        for (long i = 0; i < count; ++i) {
            // The count exceeds the number of components by at most one, so only the last index
            // can reach the settings branch.
            if (i < long(m_components.size())) {
                tabs.push_back(constructTabForComponent(m_components[std::size_t(i)], leftItem));
            } else {
                tabs.push_back(constructTabForSetting(leftItem));
            }
        }
    } else {
        // At least six entries with at most one for settings means at least five components, so
        // indexes 0 to 3 exist.
        for (long i = 0; i < maximumTabCount; ++i) tabs.push_back(constructTabForComponent(m_components[std::size_t(i)], leftItem));
        tabs.push_back(constructTabForMore(leftItem));
    }
    m_tabInfos = tabs;
    return tabs;
}

std::optional<UIKit::UIColor> BottomBarViewDataSource::tabColour() const {
    std::optional<UIKit::UIColor> colour;
    if (m_sectionList) colour = getThemeColour(m_sectionList->themeInfo(), false);
    // Falls back to the default theme colour when there is no list or its theme yields no colour.
    return colour ? colour : ThemeColorConstant::themeOne();
}

CustomTabInfo BottomBarViewDataSource::constructTabForComponent(const RIRavaRodidirov::Component& component,
                                                                const std::shared_ptr<CustomBarButtonItem>& leftItem) {
    auto screen = SectionListUtil::componentController(component, std::nullopt, {}, nullptr, nullptr, nullptr);
    auto item = std::make_shared<CustomTabBarItem>(
        ComponentViewModel(component, tabColour(), ComponentViewModel::ViewType::defaultView), component.linkName());
    return {prepareTabScreen(screen, leftItem), item, seperatorType(component.type())};
}

// Needs a section list, which getTabsInfo() has checked. The cast gives null when no presenter is
// set or it does not implement the language setting protocol.
CustomTabInfo BottomBarViewDataSource::constructTabForSetting(const std::shared_ptr<CustomBarButtonItem>& leftItem) {
    auto screen = SectionListSettingsRouter::createModule(
        *m_sectionList, std::dynamic_pointer_cast<SectionLanguageSettingProtocol>(m_presenter));
    auto item = std::make_shared<CustomTabBarItem>(
        ComponentViewModel(KQLocalizedString("ui.label.settings"), settingsIconValue, std::nullopt, tabColour()),
        settingsTabKey);
    return {prepareTabScreen(screen, leftItem), item, SeperatorType::dark};
}

CustomTabInfo BottomBarViewDataSource::constructTabForMore(const std::shared_ptr<CustomBarButtonItem>& leftItem) {
    auto screen = BottomBarMoreRouter::createModule(getMoreTabSectionList(), m_tabViewProtocol, m_environmentInfo);
    auto item = std::make_shared<CustomTabBarItem>(
        ComponentViewModel(KQLocalizedString("ui.label.more"), moreIconValue, std::nullopt, tabColour()), moreTabKey);
    return {prepareTabScreen(screen, leftItem), item, SeperatorType::dark};
}

// Relies on the component list filled by componentsCount(), and on a section list being present.
// With seven components and a settings entry, the result is one untitled section with components
// five to seven, then an empty one.
RIRavaRodidirov::SectionList BottomBarViewDataSource::getMoreTabSectionList() const {
    std::vector<RIRavaRodidirov::Component> rest;
    if (long(m_components.size()) > maximumTabCount) rest.assign(m_components.begin() + maximumTabCount, m_components.end());
    std::vector<RIRavaRodidirov::Section> sections;
    sections.emplace_back("", "", RIRavaRodidirov::ComponentIcon::none(), false, std::move(rest));
    // The empty section carries the settings entry onward, following the same convention that
    // componentsCount() reads.
    if (m_isLocalizedApp) {
        const auto other = KQLocalizedString("ui.label.other");
        sections.emplace_back(other, other, RIRavaRodidirov::ComponentIcon::none(), false,
                              std::vector<RIRavaRodidirov::Component>{});
    }
    return RIRavaRodidirov::SectionList(m_sectionList->application(), std::move(sections),
                                        m_sectionList->environmentInfo(), m_sectionList->isConnectionReferenced());
}

std::shared_ptr<UIKit::UIViewController> BottomBarViewDataSource::getTabViewController(
    const CustomTabBarItem& item, const std::shared_ptr<CustomBarButtonItem>& leftItem) {
    for (std::size_t i = 0; i < m_tabInfos.size(); ++i) {
        // The settings tab sits one past the last component, so the bounds check skips it instead
        // of reading beyond the list.
        if (m_tabInfos[i].tabBarItem->key != item.key || i >= m_components.size()) continue;
        auto screen = SectionListUtil::componentController(m_components[i], std::nullopt, {}, nullptr, nullptr, nullptr);
        return prepareTabScreen(screen, leftItem);
    }
    return nullptr;
}

}  // namespace plexora
