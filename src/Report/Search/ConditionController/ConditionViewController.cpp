/*
 * Shows one column's condition as a grouped table and passes what the user does on to the
 * presenter. Rows come from m_dataSource, which refreshView replaces as a whole when the presenter
 * has rebuilt it. Typed values go from a ConditionValueCell through didChangeValueForCell to the
 * presenter, with the cell's place in the table turned into the value's index.
 * m_currentEditingCell remembers the cell given the keyboard. Done, Cancel and Remove first end
 * its edit, so that a pending text is reported before the presenter decides the outcome.
 */
#include "Report/Search/ConditionController/ConditionViewController.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/SelectionList/SelectionCell.h"
#include "Form/SelectionList/SelectionDataSource.h"
#include "Report/Search/ConditionController/ConditionPresenter.h"
#include "Report/ViewElements/UITableViewCell+FooterCell.h"
#include "TableModel/PlainTableViewCell.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using Foundation::IndexPath;
using Type = ConditionSectionType;

// Starts with an empty column, so the table methods have content to read before the first
// refreshView.
ConditionViewController::ConditionViewController()
    : ParentTableViewController(UITableViewStyle::grouped),
      m_dataSource(RR::SearchableColumn::empty(), std::nullopt, false, std::nullopt,
                   RR::ColumnAccessType::report) {}

ConditionViewController::~ConditionViewController() = default;

// Built on first request and then kept, because both configureNavigation and the presenter's
// refresh ask for it: the button being enabled must be the one in the navigation bar. The weak
// callback keeps the button from holding the screen.
const std::shared_ptr<UIBarButtonItem>& ConditionViewController::applyButton() {
    if (!m_applyButton) {
        m_applyButton = UIBarButtonItem::withTitle(
            KQLocalizedString("ui.label.done"), UIBarButtonItemStyle::done,
            Base::weakCallback<ConditionViewController>(
                weakController(), [](ConditionViewController& self) { self.doneButtonPressed(); }));
    }
    return m_applyButton;
}

void ConditionViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    configureNavigation();
    auto& table = *tableView();
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table.setEstimatedRowHeight(60);
    table.registerCell<PlainTableViewCell>("PlainTableViewCell");
    table.registerCell<RemoveCell>("RemoveCell");
    table.registerCell<SelectionCell>("SelectionCell");
    table.registerCell<ConditionValueCell>("ConditionValueCell");
    auto me = std::static_pointer_cast<ConditionViewController>(weakController().lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    // Comes last because it leads straight to refreshView with a reload: by then the cell classes
    // have to be registered and the data source set.
    if (m_presenter) m_presenter->viewDidLoad();
}

void ConditionViewController::viewDidAppear(bool animated) {
    ParentTableViewController::viewDidAppear(animated);
    // The first content came before the rows were on screen.
    if (!m_currentEditingCell) showKeyBoard();
}

void ConditionViewController::configureNavigation() {
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<ConditionViewController>(
            weakController(), [](ConditionViewController& self) { self.cancelButtonPressed(); })));
    navigationItem().setRightBarButtonItem(applyButton());
}

void ConditionViewController::refreshView(const ConditionDataSource& model, bool reload) {
    const long old = long(m_dataSource.sections.size());
    const long now = long(model.sections.size());
    // Replaced before the table is touched, since the table asks for the new section and row
    // counts during the update.
    m_dataSource = model;
    setTitle(model.superColumn ? model.superColumn->displayName : std::string());
    auto& table = *tableView();
    if (reload) {
        table.reloadData();
        showKeyBoard();
        return;
    }
    // With the same number of sections nothing is redrawn, so a field being typed in keeps its
    // keyboard and cursor.
    if (old == now) return;
    // Only the tail is adjusted: going from 3 sections to 4 inserts one at index 3, and going back
    // deletes it there. This relies on the leading sections keeping their places.
    table.performBatchUpdates([&] {
        if (now < old) {
            table.deleteSections(Foundation::IndexSet::range(now, old - now), UITableViewRowAnimation::none);
        } else {
            table.insertSections(Foundation::IndexSet::range(old, now - old), UITableViewRowAnimation::none);
        }
    });
}

void ConditionViewController::showKeyBoard() {
    auto& table = *tableView();
    // Lays the rows out now, as visibleCells would not yet reflect a reload just requested.
    table.layoutIfNeeded();
    for (const auto& cell : table.visibleCells()) {
        auto value = std::dynamic_pointer_cast<ConditionValueCell>(cell);
        if (!value) continue;
        if (m_currentEditingCell && m_currentEditingCell != value)
            m_currentEditingCell->textField()->resignFirstResponder();
        m_currentEditingCell = value;
        break;
    }
    if (!m_currentEditingCell) return;
    if (!isPadIdiom()) {
        m_currentEditingCell->textField()->becomeFirstResponder();
        return;
    }
    auto editing = m_currentEditingCell;
    // On the pad the keyboard is asked for on the next turn of the main queue; the captured
    // pointer keeps the cell alive until then.
    Dispatch::DispatchQueue::main().async([editing] { editing->textField()->becomeFirstResponder(); });
}

long ConditionViewController::numberOfSections(UITableView&) {
    return long(m_dataSource.sections.size());
}

long ConditionViewController::numberOfRows(UITableView&, long section) {
    return long(m_dataSource.sections.at(std::size_t(section)).cellModels.size());
}

std::optional<std::string> ConditionViewController::titleForHeader(UITableView&, long section) {
    return m_dataSource.sections.at(std::size_t(section)).title;
}

std::optional<std::string> ConditionViewController::titleForFooter(UITableView&, long section) {
    return m_dataSource.sections.at(std::size_t(section)).footer;
}

void ConditionViewController::willDisplayHeaderView(UITableView&, UIView& view, long) {
    applyHeaderFooterFont(view);
}

void ConditionViewController::willDisplayFooterView(UITableView&, UIView& view, long) {
    applyHeaderFooterFont(view);
}

std::shared_ptr<UITableViewCell> ConditionViewController::cellForRow(UITableView& tableView,
                                                                     const IndexPath& indexPath) {
    const auto row = m_dataSource.cellModel(indexPath);
    auto cell = tableView.dequeueReusableCell(row.identifier, indexPath);
    switch (row.type) {
        case Type::field:
            cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
            applySeperatorBorder(*cell);
            break;
        case Type::selection:
        case Type::remove:
            applySeperatorBorder(*cell);
            break;
        case Type::operator_:
            cell->setAccessoryType(UITableViewCellAccessoryType::disclosureIndicator);
            applySeperatorBorder(*cell);
            break;
        default:
            break;
    }
    if (auto* plain = dynamic_cast<PlainTableViewCell*>(cell.get())) {
        plain->configure(row);
    } else if (auto* remove = dynamic_cast<RemoveCell*>(cell.get())) {
        remove->configure(row);
    } else if (auto* selection = dynamic_cast<SelectionCell*>(cell.get())) {
        selection->configure(
            SelectionDataSourceCellModel(row.identifier, row.rowTitle, row.rowSubTitle, row.selected));
        // Set in both cases because a reused cell may still carry the checkmark of another row.
        selection->setAccessoryType(row.selected ? UITableViewCellAccessoryType::checkmark
                                                 : UITableViewCellAccessoryType::none);
    } else if (auto value = std::dynamic_pointer_cast<ConditionValueCell>(cell)) {
        value->configure(row);
        auto me = std::static_pointer_cast<ConditionViewController>(weakController().lock());
        value->conditionCellDelegate = std::static_pointer_cast<ConditionValueCellDelegate>(me);
        value->dataSource = std::static_pointer_cast<ConditionValueCellDataSource>(me);
        // Derived from the operator each time a cell is handed out, since the same cell may have
        // served another operator before.
        value->setKeyboardType(
            keyboardKindFor(m_dataSource.searchColumn.condition().operator_, m_dataSource.searchColumn));
    }
    return cell;
}

// Clears the checkmarks directly on the cells because didSelectOperator refreshes without a
// reload. Rows off screen have no cell and get their mark in cellForRow.
void ConditionViewController::resetSelection(long section) {
    auto& table = *tableView();
    for (long row = 0; row < table.numberOfRows(section); ++row) {
        if (auto cell = table.cellForRow(IndexPath::forRow(row, section)))
            cell->setAccessoryType(UITableViewCellAccessoryType::none);
    }
}

void ConditionViewController::didSelectRow(UITableView& tableView, const IndexPath& indexPath) {
    // A copy, which must be taken first: the presenter calls below replace m_dataSource, while
    // row.selected has to keep telling the state before the tap.
    const auto row = m_dataSource.cellModel(indexPath);
    auto cell = tableView.cellForRow(indexPath);
    switch (row.type) {
        case Type::operator_:
            if (m_presenter) m_presenter->presentOperatorPressed();
            return;
        case Type::selection: {
            resetSelection(indexPath.section);
            namespace O = RR::Operators;
            // Tapping the checked row takes the choice back and sets noOperator, which Done
            // reports as no condition. Otherwise row 0 means isTrue and any other row isFalse.
            if (row.selected) {
                if (cell) cell->setAccessoryType(UITableViewCellAccessoryType::none);
                if (m_presenter) m_presenter->didSelectOperator(RR::searchOperator(O::noOperator));
            } else {
                if (m_presenter)
                    m_presenter->didSelectOperator(
                        RR::searchOperator(indexPath.row == 0 ? O::isTrue : O::isFalse));
                if (cell) cell->setAccessoryType(UITableViewCellAccessoryType::checkmark);
            }
            tableView.deselectRow(indexPath, true);
            return;
        }
        case Type::remove:
            removeConditionTapped();
            tableView.deselectRow(indexPath, true);
            return;
        default:
            return;
    }
}

void ConditionViewController::endCurrentEdit() {
    // The local pointer keeps the cell alive even if ending the edit changes m_currentEditingCell.
    auto editing = m_currentEditingCell;
    if (!editing) return;
    auto& field = *editing->textField();
    // Resigning reports the end of the edit; a field that already lost the
    // keyboard is reported here.
    if (field.isEditing()) {
        field.resignFirstResponder();
    } else {
        editing->textFieldDidEndEditing(field);
    }
}

void ConditionViewController::removeConditionTapped() {
    endCurrentEdit();
    if (m_presenter) m_presenter->removeCondition();
    dismiss(true);
}

// The presenter is not told: the edits live in its own copy of the column, and the delegate hears
// nothing.
void ConditionViewController::cancelButtonPressed() {
    endCurrentEdit();
    dismiss(true);
}

void ConditionViewController::doneButtonPressed() {
    endCurrentEdit();
    // A refused value keeps the screen up, its reason under the value.
    if (m_presenter && !m_presenter->doneButtonPressed()) return;
    dismiss(!m_dataSource.superColumn);
}

namespace {

// Counts the values in the content last received. A presenter call can replace that content, so
// callers take the count beforehand.
std::size_t valueCount(const ConditionDataSource& content) {
    return content.searchColumn.condition().values.size();
}

}  // namespace

void ConditionViewController::didChangeValueForCell(ConditionValueCell& cell, const std::string& value) {
    auto path = tableView()->indexPathForCell(cell);
    if (!path || !m_presenter) return;
    const bool between =
        RR::isOperator(m_dataSource.searchColumn.condition().operator_, RR::Operators::between);
    // With between, each value has a section of its own, starting at section 2: section 3 gives
    // index 1, the upper end. Otherwise the values are the rows of one section. A negative index,
    // from a section before the values, is ignored.
    const long index = between ? path->section - 2 : path->row;
    if (index >= 0) m_presenter->modifyValue(value, std::size_t(index));
}

void ConditionViewController::cellShouldMoveToNextCell(ConditionValueCell& cell) {
    auto path = tableView()->indexPathForCell(cell);
    if (!path) return;
    const long count = long(valueCount(m_dataSource));
    // A new value is added only from the last row, and only up to row 4, so this path stops at six
    // rows. With 3 values, leaving row 2 adds a fourth, while leaving row 1 just moves on.
    if (path->row <= 4 && path->row >= count - 1 && m_presenter) m_presenter->addValue();
    moveToNextIndexPath(*path);
}

void ConditionViewController::moveToNextIndexPath(const IndexPath& indexPath) {
    auto& table = *tableView();
    const auto next = IndexPath::forRow(indexPath.row + 1, indexPath.section);
    std::shared_ptr<ConditionValueCell> cell;
    if (next.row < table.numberOfRows(next.section)) {
        // Scrolled into view without animation first, because cellForRow returns nothing for a row
        // that is off screen.
        table.scrollToRow(next, UITableViewScrollPosition::none, false);
        cell = std::dynamic_pointer_cast<ConditionValueCell>(table.cellForRow(next));
    }
    if (cell) {
        cell->textField()->becomeFirstResponder();
    } else if (indexPath.row == 5) {
        table.reloadData();
    }
}

void ConditionViewController::removeCurrentCell(ConditionValueCell& cell) {
    auto path = tableView()->indexPathForCell(cell);
    if (!path) return;
    const long count = long(valueCount(m_dataSource));
    // Any row but the last is removed whatever its kind. With 3 values, row 1 goes at once, while
    // row 2 goes only if its value is picked as a date or time; a typed last row stays.
    if (path->row < count - 1) {
        if (m_presenter) m_presenter->removeValue(std::size_t(path->row));
        // Uses the path looked up before the removal, as the reload may have given the cell
        // another place. After removing row 2 the keyboard goes to row 1.
        moveToPreviousIndexPath(*path);
        return;
    }
    const auto& kind = cell.keyboardType();
    using Kind = SearchKeyboardType::Kind;
    if (kind && (kind->kind == Kind::date || kind->kind == Kind::date_time || kind->kind == Kind::time)) {
        if (m_presenter) m_presenter->removeValue(std::size_t(path->row));
        moveToPreviousIndexPath(*path);
    }
}

void ConditionViewController::moveToPreviousIndexPath(const IndexPath& indexPath) {
    if (indexPath.row == 0) return;
    auto& table = *tableView();
    const auto previous = IndexPath::forRow(indexPath.row - 1, indexPath.section);
    // Rows may have gone since the path was taken, so the target is checked against the current
    // count.
    if (previous.row >= table.numberOfRows(previous.section)) return;
    if (auto cell = std::dynamic_pointer_cast<ConditionValueCell>(table.cellForRow(previous)))
        cell->textField()->becomeFirstResponder();
}

bool ConditionViewController::shouldAllowDeletion(ConditionValueCell& cell) {
    auto& table = *tableView();
    auto path = table.indexPathForCell(cell);
    // The only row left in a section cannot be deleted, so the user keeps a field to type in.
    return path && table.numberOfRows(path->section) > 1;
}

}  // namespace plexora
