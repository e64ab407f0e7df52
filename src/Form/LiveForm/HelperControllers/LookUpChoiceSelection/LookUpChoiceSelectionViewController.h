#pragma once
// The lookup picker's screen: the rows its presenter hands it, a spinning
// loading row at the end while more pages exist (its coming into view asks
// for the next page), a search bar over long lists, and the selected count
// of a multiple selection. It decides nothing.

#include "Form/LiveForm/HelperControllers/ChoiceSelection/ChoiceSelectionViewController.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/PickerScreenParts.h"
#include "Form/LiveForm/HelperControllers/LookUpChoiceSelection/LookUpChoiceSelectionPresenter.h"

#include "UIKit/UISearchBar.h"
#include "UIKit/UITableViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plexora {

class LookUpChoiceSelectionViewController final : public UIKit::UITableViewController,
                                                  public UIKit::UITableViewDataSource,
                                                  public UIKit::UITableViewDelegate,
                                                  public UIKit::UISearchBarDelegate,
                                                  public LookUpChoiceSelectionViewProtocol,
                                                  public ChoiceSelectionContent {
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
    bool showsContentLoader() const { return m_showsContentLoader; }
    UIKit::UIButton* floatingButton() const { return m_floatingButton.get(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::string className() const override { return "LookUpChoiceSelectionViewController"; }
    UIKit::CGFloat contentHeight() const override;

    // --- Table and search bar ------------------------------------------------------------
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const UIKit::IndexPath& indexPath) override;
    void didEndDisplayingCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                              const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;

    // --- What the presenter asks ----------------------------------------------------------
    void reloadData() override;
    void installSearchBar() override;
    void unInstallSearchBar() override;
    void showContentMessage(const std::string& message) override;
    void hideContentMessage() override;
    void showContentLoader() override;
    void hideContentLoader() override;
    void activateSearch() override;
    void deactivateSearch() override;
    void dismiss(std::function<void()> completion) override;
    using UIKit::UIViewController::dismiss;
    void setFloatingButton(bool shows, const std::string& text) override;

private:
    std::shared_ptr<LookUpChoiceSelectionPresenter> m_presenter;
    PickerSearchBar m_searchBar;
    PickerMessage m_message;
    std::shared_ptr<UIKit::UIButton> m_floatingButton;
    bool m_showsContentLoader = false;
    // A reload takes every row off and back on: that is not the loading row
    // leaving the view.
    bool m_reloading = false;
};

// Builds the picker of a lookup field: the screen and its presenter, which
// the opener keeps weakly as the field's call-back.
struct LookUpChoiceSelectionRouter {
    static std::pair<std::shared_ptr<LookUpChoiceSelectionViewController>,
                     std::shared_ptr<LookUpChoiceSelectionCallBackDelegate>>
    createModule(const FieldViewModel& choiceViewModel, std::weak_ptr<ChoiceSelectionDelegate> delegate);
};

}  // namespace plexora
