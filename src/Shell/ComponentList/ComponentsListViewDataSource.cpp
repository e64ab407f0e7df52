/*
 * Answers a component list's questions about sections, rows, headers and cells from the
 * application's section list. It holds that list twice: inside m_status, which enableNotification
 * replaces, and as m_sectionList, which the row, header and layout methods read. numberOfSections
 * copies the first into the second, so a table that reloads sees one consistent list from its
 * first question on. The title and the current application come straight from the status. A
 * position without a component is shown as the Settings entry.
 */
#include "Shell/ComponentList/ComponentsListViewDataSource.h"

#include "Utilities/Translator.h"
#include "PluginController/ThemeColorConstant.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Shell/ComponentList/ComponentListCells.h"

#include "UIKit/UITableView.h"

namespace plexora {

using RIRavaRodidirov::ApplicatioLayout;

namespace {

// In the application's stored language: on a fresh launch no screen has the
// application's dictionary yet.
std::string localized(const std::string& key, const std::optional<RIRavaRodidirov::SectionList>& list) {
    // Without a list there is no application whose language could be used, so the general lookup
    // serves instead.
    return list ? Translator::shared().languageLocalizedString(key, list->application())
                : KQLocalizedString(key);
}

// The list with every component of that link name carrying the flag.
RIRavaRodidirov::SectionList withNotificationFlag(const RIRavaRodidirov::SectionList& list, bool enabled,
                                                  const std::string& linkName) {
    // Works on a copy of the sections, so the list passed in stays as it was. A link name that
    // occurs in two sections is changed in both; one that occurs nowhere gives a list with the
    // same content.
    auto sections = list.sections();
    for (auto& section : sections) {
        for (auto& component : section.components) {
            if (component.linkName() == linkName) component.setNotificationEnabled(enabled);
        }
    }
    // The list is built anew, so its other parts have to be handed over here or they would be
    // lost.
    return RIRavaRodidirov::SectionList(list.application(), std::move(sections), list.environmentInfo(),
                                        list.isConnectionReferenced());
}

}  // namespace

std::string applicationTitle(const RIRavaRodidirov::Application& application) {
    return application.appName ? *application.appName : application.appLinkName;
}

// m_sectionList reads m_status, not the parameter, which has been moved from by then. This relies
// on m_status being declared before m_sectionList, since members are initialised in the order of
// declaration.
ComponentsListViewDataSource::ComponentsListViewDataSource(SectionListStatus sectionListStatus,
                                                           std::optional<std::string> searchString)
    : m_searchString(std::move(searchString)), m_status(std::move(sectionListStatus)), m_sectionList(m_status.list()) {}

ComponentsListViewDataSource::~ComponentsListViewDataSource() = default;

// In the bottom bar layout this list is the one behind the More tab, so it is titled as such and
// not with the application's name.
std::optional<std::string> ComponentsListViewDataSource::title() const {
    const auto& list = m_status.list();
    if (!list) return std::nullopt;
    if (list->layout() == ApplicatioLayout::bottomBar) return localized("ui.label.more", list);
    return applicationTitle(list->application());
}

// Not const, because it brings m_sectionList up to date with the status. UIKit asks for the
// sections before the rows when it reloads, which is why the copy is made here. While loading it
// returns 0 and copies nothing.
long ComponentsListViewDataSource::numberOfSections() {
    if (!m_status.isLoaded()) return 0;
    m_sectionList = m_status.list();
    return long(m_sectionList->sections().size());
}

long ComponentsListViewDataSource::numberOfRows(long section) const {
    if (!m_sectionList || section < 0 || section >= long(m_sectionList->sections().size())) return 0;
    const auto count = long(m_sectionList->sections()[std::size_t(section)].components.size());
    // An empty section still gets one row, for the Settings entry. Sections with 3 and 0
    // components therefore have 3 rows and 1 row.
    return count == 0 ? 1 : count;
}

// No value can mean a position out of range, no list yet, or a section without a name; callers
// treat these alike.
std::optional<std::string> ComponentsListViewDataSource::header(long section) const {
    if (!m_sectionList || section < 0 || section >= long(m_sectionList->sections().size())) return std::nullopt;
    return m_sectionList->sections()[std::size_t(section)].displayName;
}

// component() finds nothing for the single row of an empty section, and that leads to the Settings
// entry. A position out of range ends there as well. Its colour is the application's theme colour,
// or themeOne when there is no list or the theme gives none.
ComponentViewModel ComponentsListViewDataSource::cellViewModel(const Foundation::IndexPath& indexPath) const {
    if (auto found = component(indexPath)) return ComponentViewModel(*found, m_searchString);
    std::optional<UIKit::UIColor> colour;
    if (m_sectionList) colour = getThemeColour(m_sectionList->themeInfo(), false);
    if (!colour) colour = ThemeColorConstant::themeOne();
    return ComponentViewModel(localized("ui.label.settings", m_sectionList), settingsIconValue,
                              m_searchString, colour);
}

// Returns a copy, or nothing when the position holds no component. Negative indices are ruled out
// before the cast to std::size_t, which would turn -1 into a huge number.
std::optional<RIRavaRodidirov::Component> ComponentsListViewDataSource::component(
    const Foundation::IndexPath& indexPath) const {
    if (!m_sectionList || indexPath.section < 0) return std::nullopt;
    const auto& sections = m_sectionList->sections();
    if (indexPath.section >= long(sections.size())) return std::nullopt;
    const auto& components = sections[std::size_t(indexPath.section)].components;
    if (indexPath.row < 0 || indexPath.row >= long(components.size())) return std::nullopt;
    return components[std::size_t(indexPath.row)];
}

// The view model is built only to read its icon type. Because the controller fills the cell from
// the same cellViewModel, the cell class and its content agree.
std::shared_ptr<ComponentCellProtocol> ComponentsListViewDataSource::cell(const Foundation::IndexPath& indexPath,
                                                                          UIKit::UITableView& tableView) const {
    if (cellViewModel(indexPath).iconType == ComponentViewModel::IconType::asset) {
        return tableView.dequeue<ComponentListIconImageCell>(indexPath);
    }
    return tableView.dequeue<ComponentListIconLabelCell>(indexPath);
}

// The same choice as in cell(), but between the sliding pane's two classes; a new icon type has to
// be handled in both.
std::shared_ptr<SlidingPaneListComponentCellProtocol> ComponentsListViewDataSource::slidingPaneCell(
    const Foundation::IndexPath& indexPath, UIKit::UITableView& tableView) const {
    if (cellViewModel(indexPath).iconType == ComponentViewModel::IconType::asset) {
        return tableView.dequeue<SlidingPaneListImageCell>(indexPath);
    }
    return tableView.dequeue<SlidingPaneListIconCell>(indexPath);
}

std::shared_ptr<ComponentListHeaderViewProtocol> ComponentsListViewDataSource::headerViewForTableView(
    UIKit::UITableView& tableView) const {
    // Before a list is there the layout counts as classic, so the plain header is used.
    const auto layout = previousLayout().value_or(ApplicatioLayout::classic);
    // Plain bands for the tables the builders make plain.
    if (layout == ApplicatioLayout::classic || layout == ApplicatioLayout::bottomBar) {
        return tableView.dequeueHeaderFooter<ComponentListPlainHeaderView>();
    }
    return tableView.dequeueHeaderFooter<ComponentListGroupedHeaderView>();
}

std::optional<ApplicatioLayout> ComponentsListViewDataSource::previousLayout() const {
    if (!m_sectionList) return std::nullopt;
    return m_sectionList->layout();
}

std::optional<Foundation::IndexPath> ComponentsListViewDataSource::indexPath(
    const RIRavaRodidirov::Component& wanted) const {
    if (!m_sectionList) return std::nullopt;
    const auto& sections = m_sectionList->sections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const auto& components = sections[s].components;
        for (std::size_t r = 0; r < components.size(); ++r) {
            // IndexPath takes the row first and then the section: a match at the start of the
            // third section gives IndexPath(0, 2). Only link names are compared, so a component
            // from an older copy of the list is found too.
            if (components[r].linkName() == wanted.linkName()) return Foundation::IndexPath(long(r), long(s));
        }
    }
    return std::nullopt;
}

// Only the status gets the changed list. Rows, and component(), show the new flag after the next
// numberOfSections(), so the table needs a reload. Without a list the call does nothing.
void ComponentsListViewDataSource::enableNotification(bool enabled, const std::string& componentLinkName) {
    if (!m_sectionList) return;
    m_status = SectionListStatus::loaded(withNotificationFlag(*m_sectionList, enabled, componentLinkName));
}

std::optional<RIRavaRodidirov::Component> ComponentsListViewDataSource::initalComponent() const {
    if (!m_sectionList) return std::nullopt;
    return m_sectionList->firstVisibleComponent();
}

// Reads the status and not m_sectionList, as title() does, so it gives nothing while loading.
std::optional<RIRavaRodidirov::Application> ComponentsListViewDataSource::currentApplication() const {
    const auto& list = m_status.list();
    if (!list) return std::nullopt;
    return list->application();
}

}  // namespace plexora
