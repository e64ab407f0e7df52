#pragma once
// What a component list shows: the loading status of the application's
// section list, the list itself and the search text. A section without
// components shows one row, the Settings entry.

#include "Shell/ComponentList/ComponentViewModel.h"

#include "RIRavaRodidirov/SectionList.h"

#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace plexora {

class ComponentCellProtocol;
class ComponentListHeaderViewProtocol;
class SlidingPaneListComponentCellProtocol;

// loaded(SectionList) or loading.
class SectionListStatus {
public:
    static SectionListStatus loading() { return SectionListStatus(); }
    static SectionListStatus loaded(RIRavaRodidirov::SectionList list) { return SectionListStatus(std::move(list)); }
    bool isLoaded() const { return m_list.has_value(); }
    const std::optional<RIRavaRodidirov::SectionList>& list() const { return m_list; }

private:
    SectionListStatus() = default;
    explicit SectionListStatus(RIRavaRodidirov::SectionList list) : m_list(std::move(list)) {}
    std::optional<RIRavaRodidirov::SectionList> m_list;
};

class ComponentsListViewDataSource {
public:
    ComponentsListViewDataSource(SectionListStatus sectionListStatus, std::optional<std::string> searchString);
    virtual ~ComponentsListViewDataSource();

    const std::optional<std::string>& searchString() const { return m_searchString; }
    const SectionListStatus& status() const { return m_status; }
    const std::optional<RIRavaRodidirov::SectionList>& sectionList() const { return m_sectionList; }

    // None while loading; "ui.label.more" for the bottom bar; else the application's name or link name.
    std::optional<std::string> title() const;
    long numberOfSections();
    long numberOfRows(long section) const;
    std::optional<std::string> header(long section) const;
    ComponentViewModel cellViewModel(const Foundation::IndexPath& indexPath) const;
    std::optional<RIRavaRodidirov::Component> component(const Foundation::IndexPath& indexPath) const;
    // Unfilled; the kind that fits the row's icon.
    std::shared_ptr<ComponentCellProtocol> cell(const Foundation::IndexPath& indexPath, UIKit::UITableView& tableView) const;
    std::shared_ptr<SlidingPaneListComponentCellProtocol> slidingPaneCell(const Foundation::IndexPath& indexPath,
                                                                          UIKit::UITableView& tableView) const;
    std::shared_ptr<ComponentListHeaderViewProtocol> headerViewForTableView(UIKit::UITableView& tableView) const;
    std::optional<RIRavaRodidirov::ApplicatioLayout> previousLayout() const;
    // The first component with the same link name, in section order.
    std::optional<Foundation::IndexPath> indexPath(const RIRavaRodidirov::Component& component) const;
    void enableNotification(bool enabled, const std::string& componentLinkName);
    std::optional<RIRavaRodidirov::Component> initalComponent() const;
    std::optional<RIRavaRodidirov::Application> currentApplication() const;

private:
    std::optional<std::string> m_searchString;
    SectionListStatus m_status;
    std::optional<RIRavaRodidirov::SectionList> m_sectionList;
};

// The name an application is shown by: its name, else its link name.
std::string applicationTitle(const RIRavaRodidirov::Application& application);

}  // namespace plexora
