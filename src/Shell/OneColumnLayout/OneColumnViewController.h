#pragma once
// The list screen of the one-column layout: the component table plus a
// search bar that filters it, pull-to-refresh, the home button, the
// no-components message, the failed-load screens, network changes, the
// application's restoration record and the choice of a row. The bottom
// bar's More tab drives the same screen with its own presenter.

#include "Reachability/ReachabilityHandler.h"
#include "Shell/ComponentList/ComponentsListViewController.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"

#include "RIRavaRodidirov/Component.h"

#include "UIKit/Forward.h"
#include "UIKit/UISearchBar.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class OneColumnViewController : public ComponentsListViewController,
                                public OneColumnListViewProtocol,
                                public NetworkChangeHandling,
                                public ErrorHandling<OneColumnViewController>,
                                public UIKit::UISearchBarDelegate {
public:
    explicit OneColumnViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~OneColumnViewController() override;

    const std::shared_ptr<OneColumnPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<OneColumnPresenterProtocol> presenter) { m_presenter = std::move(presenter); }
    std::shared_ptr<OneColumnViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<OneColumnViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::optional<RIRavaRodidirov::Component>& stateRestoredComponent() const { return m_stateRestoredComponent; }
    void setStateRestoredComponent(std::optional<RIRavaRodidirov::Component> component) {
        m_stateRestoredComponent = std::move(component);
    }
    // Made on first use.
    const std::shared_ptr<UIKit::UISearchBar>& searchBar();
    const std::shared_ptr<UIKit::UIRefreshControl>& refreshControl() const { return m_refreshControl; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // OneColumnViewProtocol
    void reload(const RIRavaRodidirov::SectionList& sectionList) override;
    void loadData(const Base::Error& error) override;
    void endRefreshing() override;
    void configureRefreshControl() override;
    void showNoComponentLabel() override;
    void enableNotification(bool enabled, const std::string& componentLinkName) override;
    void networkFailureReloadData() override;
    void bannerHeightUpdated(UIKit::CGFloat) override {}

    // OneColumnSearchProtocol
    void configureSearchController() override;
    bool isSearchActive() const override { return m_searchActive; }
    const std::optional<std::string>& searchString() const override { return m_searchString; }
    std::optional<RIRavaRodidirov::ApplicatioLayout> currentlayout() override;

    void pushInitialComponent();
    void scrollTableView(const RIRavaRodidirov::Component& component);
    void networkDidChange(bool isNetworkAvailable) override;
    void refreshView();
    void updateSearchResults();

    void searchBarTextDidBeginEditing(UIKit::UISearchBar& searchBar) override;
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarCancelButtonClicked(UIKit::UISearchBar& searchBar) override;

    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    virtual void registerForStateRestoration();
    virtual void updateSearchHolderTextAndTitle(const RIRavaRodidirov::SectionList& sectionList);
    virtual void sectionReloaded(const RIRavaRodidirov::SectionList& sectionList);

    // The one-column holder's environment, when this list is inside one that has one.
    RIRavaRodidirov::OptionalEnvironmentInfo holderEnvironment();

    std::string className() const override;

private:
    void reloadTheme(const RIRavaRodidirov::SectionList& sectionList);
    void removeSearchController();

    std::shared_ptr<OneColumnPresenterProtocol> m_presenter;
    std::shared_ptr<UIKit::UIRefreshControl> m_refreshControl;
    std::optional<std::string> m_searchString;
    std::optional<RIRavaRodidirov::Component> m_stateRestoredComponent;
    std::weak_ptr<OneColumnViewControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UISearchBar> m_searchBar;
    // The bar's own home item, named again when the application's language changes.
    std::shared_ptr<UIKit::UIBarButtonItem> m_homeItem;
    bool m_searchActive = false;
};

}  // namespace plexora
