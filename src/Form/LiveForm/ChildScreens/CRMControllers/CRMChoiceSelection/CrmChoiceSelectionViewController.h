#pragma once
// The CRM record picker's screen: one row per record (a check mark on the
// chosen user), a spinning loading row while more pages exist, whose coming
// into view asks for the next page, and a search bar over lists of more
// than ten records. It decides nothing.

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceSelection/CrmChoiceSelectionPresenter.h"
#include "Parent/ParentTableViewController.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/NavigationBarPopProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CrmChoiceSelectionViewController final : public ParentTableViewController,
                                               public CRMChoiceSelectionViewProtocol,
                                               public UIKit::UITableViewDataSource,
                                               public UIKit::UITableViewDelegate,
                                               public UIKit::UISearchBarDelegate,
                                               public UIKit::UISearchResultsUpdating,
                                               public UIKit::UISearchControllerDelegate,
                                               public ContentLoading<CrmChoiceSelectionViewController>,
                                               public ErrorHandling<CrmChoiceSelectionViewController>,
                                               public NavigationBarPopProtocol,
                                               public KeyboardToggle<CrmChoiceSelectionViewController> {
public:
    static constexpr const char* recordIdentifier = "UITableViewCell";
    static constexpr const char* loaderIdentifier = "FormLoaderCell";

    CrmChoiceSelectionViewController();
    ~CrmChoiceSelectionViewController() override;
    std::string className() const override { return "CrmChoiceSelectionViewController"; }

    const std::shared_ptr<CrmChoiceSelectionPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<CrmChoiceSelectionPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    // Made on first use.
    const std::shared_ptr<UIKit::UISearchController>& searchController();
    bool hasSearchBar() const;
    const std::optional<std::string>& contentMessage() const { return m_message; }
    bool showsContentLoader() const { return m_showsLoader; }
    bool shouldDismiss() const { return m_shouldDismiss; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void navigationBarTapped();
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;
    std::optional<std::string> searchString() const;

    // --- Table and search ---------------------------------------------------------------------
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const UIKit::IndexPath& indexPath) override;
    void didEndDisplayingCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                              const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    void searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) override;
    void searchBarCancelButtonClicked(UIKit::UISearchBar& searchBar) override;
    void updateSearchResults(UIKit::UISearchController& searchController) override;
    void didDismissSearchController(UIKit::UISearchController& searchController) override;

    // --- What the presenter asks ------------------------------------------------------------
    void showRecordsLoader() override;
    void hideRecordsLoader() override;
    void showRecordsMessage(const std::string& message) override;
    void hideRecordsMessage() override;
    void installSearchBar() override;
    bool isSearchActive() const override;
    void activateSearch() override;
    void deactivateSearch() override;
    void reload() override;
    void setTitle(const std::string& title, const std::optional<std::string>& subTitle) override;
    using UIKit::UIViewController::setTitle;
    void showToolTipPop(const std::string& text, double duration) override { showPop(text, duration); }
    void hideToolTipPop() override { hidePop(); }
    void configureToolTipTap() override;
    void dismissAfterChoice() override;

    void showPop(const std::optional<std::string>& text, std::optional<double> duration) override;

private:
    void configureBarButtons();
    void configureTableProperties();
    void setContentOffsetIfNeeded();
    void dismissController(std::function<void()> completion);

    std::shared_ptr<CrmChoiceSelectionPresenter> m_presenter;
    std::shared_ptr<UIKit::UISearchController> m_searchController;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_barTap;
    bool m_shouldDismiss = false;
    std::function<void()> m_dismissCompletion;
    std::optional<std::string> m_message;
    bool m_showsLoader = false;
    // A reload takes every row off and back on: that is not the loading row
    // leaving the view.
    bool m_reloading = false;
};

}  // namespace plexora
