/*
 * Keeps the sliding pane's table in step with its presenter, which hands it section lists through
 * reload(), failures through loadData() and selection moves through selected() and
 * updateIndexPath(). The controller holds the presenter strongly, while SlidingPanePresenter holds
 * the list weakly, so the two do not keep each other alive. The presenter is set after
 * construction and is null until then. The selection is stored as a row position, so it has to be
 * worked out again when a new section list moves the components.
 */
#pragma once
// The sliding pane's component list: one row stays selected for the
// component shown beside it, the shown screen is asked before it is
// replaced, a component opened from outside is scrolled into view, and pull
// to refresh reloads the section list.

#include "Shell/ComponentList/ComponentsListViewController.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Component.h"

#include <memory>
#include <optional>

namespace plexora {

class SlidingPaneListViewController : public ComponentsListViewController,
                                      public OneColumnViewProtocol,
                                      public ErrorHandling<SlidingPaneListViewController> {
public:
    explicit SlidingPaneListViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::grouped);
    ~SlidingPaneListViewController() override;

    const std::shared_ptr<OneColumnPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<OneColumnPresenterProtocol> presenter) { m_presenter = std::move(presenter); }
    const std::optional<RIRavaRodidirov::Component>& stateRestoreComponent() const { return m_stateRestoreComponent; }
    void setStateRestoreComponent(std::optional<RIRavaRodidirov::Component> component) {
        m_stateRestoreComponent = std::move(component);
    }
    // Row 0 of section 0 until something sets it; none once cleared.
    std::optional<Foundation::IndexPath> selectedIndexPath();
    const std::shared_ptr<UIKit::UIRefreshControl>& refreshControl() const { return m_refreshControl; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void executeDidSelectAction(const Foundation::IndexPath& indexPath);
    void selected(const std::optional<Foundation::IndexPath>& indexPath);
    // Moves the selection to the row of the given component. SlidingPanePresenter calls it after
    // reload(), so the component belongs to the sections just handed to the table.
    void updateIndexPath(const std::optional<RIRavaRodidirov::Component>& component);
    void selectInitalComponent();
    void handleViewForRestoredComponent();

    void reload(const RIRavaRodidirov::SectionList& sectionList) override;
    void loadData(const Base::Error& error) override;
    void endRefreshing() override;
    void configureRefreshControl() override;
    void showNoComponentLabel() override;
    void enableNotification(bool enabled, const std::string& componentLinkName) override;
    // Changes of the banner height have no effect on this list.
    void bannerHeightUpdated(UIKit::CGFloat) override {}
    void refreshView();

    std::string className() const override;

private:
    std::optional<Foundation::IndexPath> positionOf(const RIRavaRodidirov::Component& component);
    bool isInTable(const Foundation::IndexPath& indexPath);

    std::shared_ptr<OneColumnPresenterProtocol> m_presenter;
    std::optional<RIRavaRodidirov::Component> m_stateRestoreComponent;
    std::optional<Foundation::IndexPath> m_selectedIndexPath;
    // Tells a selection that was never set, which reads as section 0, row 0, from one that was
    // cleared, which reads as none. m_selectedIndexPath is empty in both cases and cannot tell
    // them apart.
    bool m_selectedIndexPathSet = false;
    std::shared_ptr<UIKit::UIRefreshControl> m_refreshControl;
};

}  // namespace plexora
