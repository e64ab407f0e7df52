#pragma once
// The phone search screen: a grouped list of the searched columns (checked,
// their condition beneath) above the columns still free, Cancel and Apply
// in the bar and a round history button in the bottom trailing corner. A
// searched row's swipe offers Remove. As a popover's delegate it shows
// itself full screen. The same screen, with Done and sub-field titles,
// serves the nested search over a composite column's parts.

#include "Parent/ParentTableViewController.h"
#include "Report/Search/SearchController/SearchDataSource.h"
#include "Report/Search/SearchController/SearchProtocols.h"

#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITableView.h"

#include <memory>

namespace plexora {

class SearchViewController : public ParentTableViewController,
                             public SearchViewProtocol,
                             public UIKit::UITableViewDataSource,
                             public UIKit::UITableViewDelegate,
                             public UIKit::UIPopoverPresentationControllerDelegate {
public:
    explicit SearchViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::grouped);
    ~SearchViewController() override;

    const SearchDataSource& dataSource() const { return m_dataSource; }
    // The right bar button, made on first use.
    const std::shared_ptr<UIKit::UIBarButtonItem>& applyButton();
    const std::shared_ptr<UIKit::UIButton>& historyButton() const { return m_historyButton; }

    void viewDidLoad() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override { return "SearchViewController"; }

    void refreshForSearchDataSource(const SearchDataSource& dataSource) override;
    void refreshForSearchDataSource(const IPadSearchDataSource&) override {}
    void applyButtonEnabled(bool enabled) override;
    void showHistoryIcon(bool show) override;
    void dismissScreen(bool animated, std::function<void()> completion) override;

    void cancelButtonPressed();
    void applyButtonPressed();
    void historyButtonPressed();

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void willDisplayHeaderView(UIKit::UITableView& tableView, UIKit::UIView& view, long section) override;
    void willDisplayFooterView(UIKit::UITableView& tableView, UIKit::UIView& view, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    bool canEditRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UISwipeActionsConfiguration> trailingSwipeActionsConfiguration(
        UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    UIKit::UIModalPresentationStyle adaptivePresentationStyle(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traits) override;
    void prepareForPopoverPresentation(UIKit::UIPopoverPresentationController&) override {}

    // The floating history button both screens show.
    struct ViewFactory {
        static std::shared_ptr<UIKit::UIButton> historyButton();
        // Adds the history button to a screen's view, in the lower trailing
        // corner of its safe area, 20 points in.
        static void placeHistoryButton(UIKit::UIView& root, const std::shared_ptr<UIKit::UIButton>& button);
    };

private:
    void configureNavigation();

    SearchDataSource m_dataSource;
    std::shared_ptr<UIKit::UIBarButtonItem> m_applyButton;
    std::shared_ptr<UIKit::UIButton> m_historyButton;
};

}  // namespace plexora
