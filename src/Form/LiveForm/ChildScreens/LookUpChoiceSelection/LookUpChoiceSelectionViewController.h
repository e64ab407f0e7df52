#pragma once
// The lookup picker's screen: the rows its presenter hands it, a spinning
// loading row at the end while more pages exist (its coming into view asks
// for the next page), a search bar over long lists, and the selected count
// of a multiple selection, the search button of a lookup with several
// display fields and the add-entry footer. It decides nothing.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/PickerScreenParts.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionPresenter.h"
#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionRouter.h"
#include "PluginController/Views/ActionLoadingProtocol.h"

#include "UIKit/UIImageView.h"
#include "UIKit/UISearchBar.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plexora {

class ChoiceSelectionBarButtonItem;

class LookUpChoiceSelectionViewController final : public ChoiceSelectionTableAdapter,
                                                  public UIKit::UITableViewDataSource,
                                                  public UIKit::UISearchBarDelegate,
                                                  public LookUpChoiceSelectionViewProtocol,
                                                  public ActionLoading<LookUpChoiceSelectionViewController> {
public:
    static constexpr const char* loaderIdentifier = "FormLoaderCell";

    LookUpChoiceSelectionViewController();
    ~LookUpChoiceSelectionViewController() override;

    const std::shared_ptr<LookUpChoiceSelectionPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<LookUpChoiceSelectionPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<UIKit::UISearchBar>& searchBar() { return m_searchBar.bar(*this); }
    const std::optional<std::string>& contentMessage() const { return m_message.text(); }
    const std::shared_ptr<UIKit::UIButton>& retryButton() const { return m_message.retryButton(); }
    // Right for a drop-down field, left otherwise.
    const std::string& reuseIdentifier() const;
    bool showsContentLoader() const { return m_showsContentLoader; }
    using SearchType = LookUpChoiceSelectionPresenter::SearchType;
    // The search bar's look: a criteria lookup looks advanced while criteria stand.
    SearchType lookupSearchType() const { return m_lookupSearchType; }
    // The search field's leading icon (search by criteria, or the search glass).
    const std::shared_ptr<UIKit::UIImageView>& searchIconImageView();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override { return "LookUpChoiceSelectionViewController"; }

    // --- Table and search bar ------------------------------------------------------------
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const UIKit::IndexPath& indexPath) override;
    void didEndDisplayingCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                              const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    bool searchBarShouldBeginEditing(UIKit::UISearchBar& searchBar) override;
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) override;
    void searchBarCancelButtonClicked(UIKit::UISearchBar& searchBar) override;

    // --- What the presenter asks ----------------------------------------------------------
    void reloadData() override;
    void installSearchBar() override;
    void unInstallSearchBar() override;
    void showContentMessage(const std::string& message) override;
    void showContentFailure(const std::string& message) override;
    void hideContentMessage() override;
    void showContentLoader() override;
    void hideContentLoader() override;
    void activateSearch() override;
    void deactivateSearch() override;
    void dismiss(std::function<void()> completion) override;
    void showPop(const std::string& text, double duration) override;
    void hidePop() override;
    using UIKit::UIViewController::dismiss;
    void setFloatingButton(bool shows, const std::string& text) override;
    void setFloatingButtonSelected(bool selected) override { setIsFloatingButtonSelected(selected); }
    void showActionLoader(const std::optional<std::string>& message) override;
    void hideActionLoader(bool animated) override;
    void showActionLoader() override { ActionLoadingProtocol::showActionLoader(); }
    void hideActionLoader(bool animated, ActionLoadingProtocol::Completion completion) override {
        ActionLoadingProtocol::hideActionLoader(animated, std::move(completion));
    }
    void criteriaApplied(const RIRavaRodidirov::IntegrationSearchCriteriaList& searchCriterias) override;
    void clearCriteriaInSearchBar() override;
    // The search button's badge: the number of criteria applied, empty for none.
    void reloadSearchBarButton();
    const std::shared_ptr<ChoiceSelectionBarButtonItem>& searchButton() const { return m_searchButton; }

private:
    void configureViewForLookupSearchType();
    void configureSearchViewForAdvancedOnlyLookupSearch();
    void resetSearchTypeFromAdvancedToCombined();
    void configureVerticalContainerView(SearchType type);
    void addVerticalContainerViewToSearchBarLeftView();
    void changeSearchBarLeftViewTintColor(const std::string& searchText);
    void configureSearchBarRightView();
    void showDisplayFieldsView();
    const std::shared_ptr<UIKit::UIView>& verticalSeperatorView();
    void floatingButtonTapped();
    void searchTapped();
    void addNewEntryTapped();
    std::shared_ptr<ChoiceSelectionBarButtonItem> m_searchButton;
    std::shared_ptr<LookUpChoiceSelectionPresenter> m_presenter;
    PickerSearchBar m_searchBar;
    PickerMessage m_message;
    PickerToolTip m_toolTip;
    SearchType m_lookupSearchType = SearchType::NormalOnly;
    std::shared_ptr<UIKit::UIView> m_verticalSeperatorView;
    std::shared_ptr<UIKit::UIImageView> m_searchIconImageView;
    std::shared_ptr<UIKit::UIImageView> m_verticalSeperatorContainer;
    // A text change made while the bar was not edited (its clear button)
    // must not open the criteria screen on the next editing attempt.
    bool m_shouldShowCriteriaScreen = true;
    bool m_showsContentLoader = false;
    // A reload takes every row off and back on: that is not the loading row
    // leaving the view.
    bool m_reloading = false;
};

}  // namespace plexora
