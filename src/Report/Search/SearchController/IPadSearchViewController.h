/*
 * Runs a table editor for search conditions, with one object acting as the presenter's view, the
 * table's data source and delegate, and the receiver of what the cells report. Control arrives
 * from two sides: the presenter pushes a new data source, the Apply state and the history icon,
 * while cell and table callbacks bring in the user's edits. The focused section and the refused
 * values are kept by section number beside the data source, so they have meaning only against the
 * sections it currently holds.
 */
#pragma once
// The tablet search: one grouped table in which every searchable column is
// a section whose condition is edited in place (operator wheel, typed or
// picked values, true or false, whole or part by part), Cancel and Apply in
// the bar and the round history button in the bottom trailing corner. A
// report shows it in a popover; the lookup picker may hold it inside its own
// screen and borrow its Apply button. While it is visible view animations
// are off for the whole process.

#include "Parent/ParentViewController.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "Report/Search/SearchController/SearchProtocols.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCellDelegates.h"
#include "Report/Search/SearchController/iPad/IPadSearchDataSource.h"

#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UITableView.h"

#include <map>
#include <memory>
#include <optional>
#include "UIKit/Forward.h"

namespace plexora {

// The cells pass themselves to their delegate methods, not their position, so the row behind a
// report has to be looked up from the cell through indexPathOf.
class IPadSearchViewController final : public ParentViewController,
                                       public SearchViewProtocol,
                                       public KeyboardToggle<IPadSearchViewController>,
                                       public IPadSearchDatePickerTableCellDelegate,
                                       public IPadSearchModeSelectionCellDelegate,
                                       public IPadSearchOperatorPickerCellDelegate,
                                       public IPadSearchCompositeColumnCellDelegate,
                                       public IPadSearchTextViewCellDelegate,
                                       public IPadSearchDecisionCellDelegate,
                                       public UIKit::UITableViewDataSource,
                                       public UIKit::UITableViewDelegate,
                                       public UIKit::UIPopoverPresentationControllerDelegate {
public:
    IPadSearchViewController();
    ~IPadSearchViewController() override;
    std::string className() const override { return "IPadSearchViewController"; }

    const std::shared_ptr<UIKit::UITableView>& tableView();
    const std::shared_ptr<UIKit::UIBarButtonItem>& applyButton();
    const std::shared_ptr<UIKit::UIButton>& historyButton() const { return m_historyButton; }
    const IPadSearchDataSource& dataSource() const { return m_dataSource; }
    // Hands out the controller's own data source for changing in place. A change made through it
    // does not redraw anything by itself; the table has to be told through reloadSection or
    // performUpdates.
    IPadSearchDataSource& dataSource() { return m_dataSource; }
    // Empty means that no section is focused, which keeps that state apart from section 0.
    const std::optional<long>& focusedSection() const { return m_focusedSection; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // View animation is one switch for the whole process, so the value in m_animationsBefore has
    // to be put back when the search goes, or other screens stay without animation. It is optional
    // so that "nothing saved" differs from a saved false.
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

    // SearchViewProtocol.
    bool showsTabletSearch() const override { return true; }
    // SearchPresenter::reloadView chooses this overload because showsTabletSearch answers true. It
    // passes a temporary built from its working model, so whatever is needed after the call must
    // be copied, not referenced.
    void refreshForSearchDataSource(const IPadSearchDataSource& dataSource) override;
    // Empty because the presenter takes this path only for a view whose showsTabletSearch is
    // false.
    void refreshForSearchDataSource(const SearchDataSource&) override {}
    // Follows each refresh from the presenter, with true only while its working model differs from
    // the one the search was opened with.
    void applyButtonEnabled(bool enabled) override;
    // Arrives once saved searches have loaded; false when none is left after dropping those that
    // repeat the search the screen was opened with.
    void showHistoryIcon(bool show) override;
    void dismissScreen(bool animated, std::function<void()> completion) override;

    void closeButtonTapped();
    void applyButtonPressed();
    void historyButtonPressed(UIKit::UIControl& sender);

    // UIKit asks for the cells of a reloaded section again, which can take the keyboard from a
    // field being edited there. updateFooterText is the narrower call when only the text below has
    // changed.
    void reloadSection(long section);
    // UIKit checks row updates against numberOfRows, so the data source must already hold the new
    // state: a section of 2 rows that gets one insertion has to report 3.
    void performUpdates(const std::vector<TableRowUpdate>& updates);

    // Cell reports.
    void modeSelectionCell(IPadSearchModeSelectionCell& cell, SearchMode mode) override;
    void searchOperatorPickerCell(IPadSearchOperatorPickerCell& cell,
                                  RIRavaRodidirov::SearchOperator op) override;
    void searchCompositeColumnCell(IPadSearchCompositeColumnCell& cell, UIKit::UIButton& button) override;
    void searchDecisionCell(IPadSearchDecisionCell& cell, RIRavaRodidirov::SearchOperator op) override;
    void searchTextViewCellTextFieldDidBeginEditing(IPadSearchTextViewCell& cell) override;
    void searchTextViewCell(IPadSearchTextViewCell& cell, const std::string& newValue) override;
    void returnKeyTappedOnSearchTextViewCell(IPadSearchTextViewCell& cell) override;
    void searchTextViewCellTextFieldDidEndEditing(IPadSearchTextViewCell& cell) override;
    void valueTappedOnSearchDatePickerTableCell(IPadSearchDatePickerTableCell& cell) override;
    void searchDatePickerTableCell(IPadSearchDatePickerTableCell& cell, const std::string& newValue) override;

    // KeyboardToggleProtocol.
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;

    // Table.
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    // No exact row height is declared here, so it comes from the table's own rowHeight; the
    // estimate stands in until a row is laid out.
    UIKit::CGFloat estimatedHeightForRow(UIKit::UITableView& tableView,
                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForFooter(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForFooter(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForFooter(UIKit::UITableView& tableView, long section) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;
    // UIKit asks this first on a touch. A row that answers false is neither highlighted nor
    // selected, so willSelectRow and didSelectRow are not reached by tapping it.
    bool shouldHighlightRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void didHighlightRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    // Returning nothing cancels the selection, and didSelectRow is then not called.
    std::optional<Foundation::IndexPath> willSelectRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    // Swipe actions are offered only on rows that answer true here.
    bool canEditRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UISwipeActionsConfiguration> trailingSwipeActionsConfiguration(
        UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

    UIKit::UIModalPresentationStyle adaptivePresentationStyle(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traits) override;
    void prepareForPopoverPresentation(UIKit::UIPopoverPresentationController&) override {}

private:
    void configureViews();
    void configureNavigation();
    void setupConstraints();
    // Has no result for a cell that is not in the table at the moment, for instance one already
    // scrolled away, so a late report from such a cell needs handling.
    std::optional<Foundation::IndexPath> indexPathOf(const UIKit::UITableViewCell& cell) const;
    // The caller does not own the result and should look it up again after a refresh, which brings
    // a whole new data source.
    IPadConditionDataSource* condition(const Foundation::IndexPath& indexPath);
    void focus(const Foundation::IndexPath& indexPath);
    void updateFooterText(long section);
    // Under a condition: why its value was refused, else while it is typed
    // into the hint for the next value.
    std::optional<std::string> footerText(long section) const;

    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::UIBarButtonItem> m_applyButton;
    std::shared_ptr<UIKit::UIButton> m_historyButton;
    IPadSearchDataSource m_dataSource;
    std::optional<long> m_focusedSection;
    // Conditions whose values Apply refused, by section: what is said under each.
    std::map<long, std::string> m_refusals;
    // Whether views animated before the search turned it off while it shows.
    std::optional<bool> m_animationsBefore;
};

}  // namespace plexora
