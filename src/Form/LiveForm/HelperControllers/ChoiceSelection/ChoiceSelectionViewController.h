#pragma once
// The static choice picker's screen: a table of the rows its presenter hands
// it (a tick on each selected one), a search bar over long lists, and the
// count and select-all buttons of a multiple selection. It decides nothing.
// ChoiceSelectionNavigationController frames it with a bar for the sheet.

#include "Form/LiveForm/HelperControllers/ChoiceSelection/ChoiceSelectionContent.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/ChoiceSelectionPresenter.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/PickerScreenParts.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plexora {

class ChoiceSelectionDelegate;

class ChoiceSelectionViewController final : public UIKit::UITableViewController,
                                            public UIKit::UITableViewDataSource,
                                            public UIKit::UITableViewDelegate,
                                            public UIKit::UISearchBarDelegate,
                                            public ChoiceSelectionViewProtocol,
                                            public ChoiceSelectionContent {
public:
    ChoiceSelectionViewController();
    ~ChoiceSelectionViewController() override;

    const std::shared_ptr<ChoiceSelectionPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<ChoiceSelectionPresenter> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<UIKit::UISearchBar>& searchBar() { return m_searchBar.bar(*this); }
    UIKit::UIButton* floatingButton() const { return m_floatingButton.get(); }
    UIKit::UIButton* selectAllButton() const { return m_selectAllButton.get(); }
    const std::optional<std::string>& contentMessage() const { return m_message.text(); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::string className() const override { return "ChoiceSelectionViewController"; }
    UIKit::CGFloat contentHeight() const override;

    // --- Table ----------------------------------------------------------------------
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    UIKit::CGFloat estimatedHeightForFooter(UIKit::UITableView& tableView, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;

    // --- What the presenter asks ----------------------------------------------------------
    void reloadData() override;
    void installSearchBar() override;
    void unInstallSearchBar() override;
    void showContentMessage(const std::string& message) override;
    void hideContentMessage() override;
    void makeOtherTextFieldFirstResponder() override;
    void showPop(const std::string& text, double duration) override;
    void dismiss(std::function<void()> completion) override;
    using UIKit::UIViewController::dismiss;
    void setFloatingButton(bool shows, const std::string& text) override;
    void setSelectAllButton(bool shows, const std::string& text) override;

private:
    void layoutButtons();
    std::shared_ptr<ChoiceSelectionPresenter> m_presenter;
    PickerSearchBar m_searchBar;
    PickerMessage m_message;
    std::shared_ptr<UIKit::UIButton> m_floatingButton;
    std::shared_ptr<UIKit::UIButton> m_selectAllButton;
};

// The frame of a picker in the sheet: the bar with its title over the screen,
// sized from the rows it lists.
class ChoiceSelectionNavigationController final : public UIKit::UINavigationController,
                                                  public DraggableDelegate {
public:
    explicit ChoiceSelectionNavigationController(std::shared_ptr<UIKit::UITableViewController> root);
    ~ChoiceSelectionNavigationController() override;

    UIKit::CGFloat nominalHeight() const override;
    UIKit::CGFloat minimumHeight() const override;
    UIKit::UIScrollView* scrollView() const override;
    std::string className() const override { return "ChoiceSelectionNavigationController"; }

private:
    std::weak_ptr<UIKit::UITableViewController> m_root;
};

// Builds the picker of a choice field that is not a lookup: the screen and
// its presenter, which the opener keeps weakly as the field's call-back.
struct ChoiceSelectionRouter {
    static std::pair<std::shared_ptr<ChoiceSelectionViewController>,
                     std::shared_ptr<ChoiceSelectionCallBackDelegate>>
    createModule(const FieldViewModel& choiceViewModel, std::weak_ptr<ChoiceSelectionDelegate> delegate);
};

}  // namespace plexora
