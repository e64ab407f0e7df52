/*
 * Joins the table, the value cells and the presenter in one screen object. The table asks for
 * sections and rows and reports taps through the data source and delegate overrides; the cells
 * report edits, removal and the wish for another row through the two cell interfaces; a new model
 * arrives through refreshView. The state these share is the model in m_dataSource and the one cell
 * being edited, which the cells themselves record and clear.
 */
#pragma once
// The phone condition screen of one column (or one part of a composite
// column): a grouped list of the field, the operator (or true and false),
// the values and Remove; Cancel and Done in the bar. It keeps no condition
// of its own: every choice and keystroke goes to the presenter, which hands
// back new content.

#include "Parent/ParentTableViewController.h"
#include "Report/Search/ConditionController/ConditionProtocols.h"
#include "Report/Search/ConditionController/DataSource/ConditionDataSource.h"

#include "UIKit/UITableView.h"

#include <memory>

namespace plexora {

class ConditionViewController final : public ParentTableViewController,
                                      public ConditionViewProtocol,
                                      public ConditionValueCellDelegate,
                                      public ConditionValueCellDataSource,
                                      public UIKit::UITableViewDataSource,
                                      public UIKit::UITableViewDelegate {
public:
    ConditionViewController();
    ~ConditionViewController() override;

    const std::shared_ptr<ConditionPresenterProtocol>& presenter() const { return m_presenter; }
    // Shares ownership of the presenter and drops the earlier one; the model held here stays as it
    // is.
    void setPresenter(std::shared_ptr<ConditionPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const ConditionDataSource& dataSource() const { return m_dataSource; }

    void refreshView(const ConditionDataSource& model, bool reload) override;
    const std::shared_ptr<UIKit::UIBarButtonItem>& applyButton() override;

    std::shared_ptr<ConditionValueCell> currentEditingCell() const override { return m_currentEditingCell; }
    // Called by the cells: a cell passes itself when its field begins editing, and null when
    // editing ends if it is still the one recorded.
    void setCurrentEditingCell(std::shared_ptr<ConditionValueCell> cell) override {
        m_currentEditingCell = std::move(cell);
    }
    void cellShouldMoveToNextCell(ConditionValueCell& cell) override;
    void didChangeValueForCell(ConditionValueCell& cell, const std::string& value) override;
    void removeCurrentCell(ConditionValueCell& cell) override;
    // Asked when a field begins editing and again when a swipe starts, so one answer governs both
    // the remove key and the swipe.
    bool shouldAllowDeletion(ConditionValueCell& cell) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    std::string className() const override { return "ConditionViewController"; }
    void cancelButtonPressed();
    void doneButtonPressed();

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    std::optional<std::string> titleForFooter(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void willDisplayHeaderView(UIKit::UITableView& tableView, UIKit::UIView& view, long section) override;
    void willDisplayFooterView(UIKit::UITableView& tableView, UIKit::UIView& view, long section) override;

private:
    void configureNavigation();
    void showKeyBoard();
    void endCurrentEdit();
    void removeConditionTapped();
    void moveToNextIndexPath(const Foundation::IndexPath& indexPath);
    void moveToPreviousIndexPath(const Foundation::IndexPath& indexPath);
    void resetSelection(long section);

    std::shared_ptr<ConditionPresenterProtocol> m_presenter;
    // Has no default constructor, so the controller's constructor must build a starting model,
    // before a presenter can have been set.
    ConditionDataSource m_dataSource;
    std::shared_ptr<UIKit::UIBarButtonItem> m_applyButton;
    // Keeps the cell alive while it is edited; the cell's pointers back are weak, so no ownership
    // cycle forms. Null means no edit is recorded.
    std::shared_ptr<ConditionValueCell> m_currentEditingCell;
};

}  // namespace plexora
