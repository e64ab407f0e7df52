/*
 * Runs the tablet search form as a table with one section per entry of
 * m_dataSource.conditionModels and one row per model inside it. Touches and edits arrive through
 * cell delegate calls and table callbacks, are resolved to an index path and change the data
 * source; reloadSection or performUpdates then brings the table into line. That order matters,
 * because the table reads its row counts back from the data source. Section footers draw on two
 * pieces of state, m_refusals and m_focusedSection. Apply builds a search model, checks its number
 * values and passes it to the presenter before the screen is dismissed.
 */
#include "Report/Search/SearchController/IPadSearchViewController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportUI.h"
#include "Report/Search/ConditionController/ConditionPresenter.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchAddValueCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchColumnCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCompositeColumnCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchDatePickerTableCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchDecisionCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchModeSelectionCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchOperatorCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchOperatorPickerCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchTextViewCell.h"
#include "Report/ViewElements/UITableViewCell+FooterCell.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITableViewHeaderFooterView.h"
#include "UIKit/UITraitCollection.h"

namespace plexora {

using namespace UIKit;
using Foundation::IndexPath;

namespace {

// Shared by the registration in configureViews and the dequeue in viewForFooter. The two must
// agree, or the dequeue yields no footer view.
constexpr const char* searchFooterIdentifier = "UITableViewHeaderFooterView";

// The cell of a row kind: registered kinds are dequeued by index path, the
// others by identifier, else made.
template <class Cell>
std::shared_ptr<Cell> searchCell(UITableView& table, const IndexPath& indexPath, bool registered,
                                 bool& made) {
    const std::string identifier = Cell::reuseIdentifierName;
    made = false;
    // Dequeuing by index path requires a registered identifier; UIKit raises an error otherwise.
    // The plain form returns null when no cell is waiting for reuse, and that is the case in which
    // a cell is made below.
    auto cell =
        registered ? table.dequeueReusableCell(identifier, indexPath) : table.dequeueReusableCell(identifier);
    if (!cell) {
        made = true;
        cell = UIView::make<Cell>(UITableViewCellStyle::default_, identifier);
    }
    // Gives null if the cell is of another class, and callers use the result untested, so each
    // cell class needs a reuse identifier of its own.
    return std::dynamic_pointer_cast<Cell>(cell);
}

}  // namespace

// The history button is made here rather than with the view, so showHistoryIcon can be called
// before the view loads. The data source starts empty, which gives a table of no sections.
IPadSearchViewController::IPadSearchViewController()
    : m_historyButton(SearchViewController::ViewFactory::historyButton()),
      m_dataSource(IPadSearchDataSource::empty()) {}

IPadSearchViewController::~IPadSearchViewController() = default;

// Builds the table on first use. The data source and delegate are set only at that moment, so the
// first call has to come when weakController() can be locked; earlier, both would be set to null
// and not set again.
const std::shared_ptr<UITableView>& IPadSearchViewController::tableView() {
    if (!m_tableView) {
        m_tableView = UIView::make<UITableView>(CGRect{}, UITableViewStyle::grouped);
        auto me = std::static_pointer_cast<IPadSearchViewController>(weakController().lock());
        m_tableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
        m_tableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
    }
    return m_tableView;
}

// Made on first use, so the enabled state can be set before configureNavigation puts the button in
// the bar. The callback holds the controller weakly, since the controller owns the button.
const std::shared_ptr<UIBarButtonItem>& IPadSearchViewController::applyButton() {
    if (!m_applyButton) {
        m_applyButton = UIBarButtonItem::withTitle(
            KQLocalizedString("ui.label.apply"), UIBarButtonItemStyle::done,
            Base::weakCallback<IPadSearchViewController>(
                weakController(), [](IPadSearchViewController& self) { self.applyButtonPressed(); }));
    }
    return m_applyButton;
}

// The table joins the view before setupConstraints, because constraints between two views need a
// common ancestor when they are activated. The presenter is told last, so data it delivers in
// response meets a finished table.
void IPadSearchViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureViews();
    view()->addSubview(tableView());
    SearchViewController::ViewFactory::placeHistoryButton(*view(), m_historyButton);
    setupConstraints();
    if (const auto& target = presenter()) target->viewDidLoad();
}

void IPadSearchViewController::configureViews() {
    view()->setBackgroundColor(
        ColorConstants::groupedBackground().value_or(UIColor::systemGroupedBackground()));
    auto& table = *tableView();
    table.setAccessibilityIdentifier("ipad_search_table");
    table.setClipsToBounds(true);
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    // The negative right inset moves the scroll indicator 15 points outwards, matching the side
    // margin in setupConstraints. The keyboard code repeats the value because it replaces the
    // insets as a whole.
    table.setScrollIndicatorInsets(UIEdgeInsets{0, 0, 0, -15});
    // These four kinds are the ones cellForRow requests as registered. Moving a kind from one
    // group to the other means changing both places.
    table.registerCell<IPadSearchOperatorCell>(IPadSearchOperatorCell::reuseIdentifierName);
    table.registerCell<IPadSearchDecisionCell>(IPadSearchDecisionCell::reuseIdentifierName);
    table.registerCell<IPadSearchModeSelectionCell>(IPadSearchModeSelectionCell::reuseIdentifierName);
    table.registerCell<IPadSearchAddValueCell>(IPadSearchAddValueCell::reuseIdentifierName);
    table.registerHeaderFooter<UITableViewHeaderFooterView>(searchFooterIdentifier);
    auto me = std::static_pointer_cast<IPadSearchViewController>(weakController().lock());
    m_historyButton->addTarget(me, &IPadSearchViewController::historyButtonPressed,
                               UIControlEvents::touchUpInside);
    configureNavigation();
}

void IPadSearchViewController::configureNavigation() {
    setTitle(KQLocalizedString("ui.label.search"));
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::done,
        Base::weakCallback<IPadSearchViewController>(
            weakController(), [](IPadSearchViewController& self) { self.closeButtonTapped(); })));
    navigationItem().setRightBarButtonItem(applyButton());
}

void IPadSearchViewController::setupConstraints() {
    // Uses the member directly, so tableView() must have run before; viewDidLoad sees to that.
    auto& table = *m_tableView;
    table.setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto guide = view()->safeAreaLayoutGuide();
    // The top and sides follow the safe area, but the bottom goes to the view's own edge, so rows
    // can scroll beneath the bottom safe area.
    activateConstraints({horizontalEdgesEqual(table, *guide, 15),
                         {table.topAnchor().constraintEqualTo(guide->topAnchor()),
                          table.bottomAnchor().constraintEqualTo(view()->bottomAnchor())}});
}

void IPadSearchViewController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    // Saved only once per appearance. If this runs twice without a disappearance between, the
    // second call would otherwise record the false set below, and animations would stay off after
    // the search closes. The switch is global to UIKit, not local to this screen.
    if (!m_animationsBefore) m_animationsBefore = UIView::areAnimationsEnabled();
    UIView::setAnimationsEnabled(false);
}

void IPadSearchViewController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    // The setting the search found, not a blanket on: a caller that had
    // turned animations off keeps them off.
    if (m_animationsBefore) UIView::setAnimationsEnabled(*m_animationsBefore);
    // Cleared so that the next appearance records the setting afresh.
    m_animationsBefore.reset();
}

void IPadSearchViewController::traitCollectionDidChange(const UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    // A layer stores a fixed colour that does not follow light and dark mode by itself, so the
    // shadow is set again whenever the appearance differs.
    if (previous && traitCollection().hasDifferentColorAppearance(*previous))
        m_historyButton->layer().setShadowColor(SearchUI::HistoryButton::shadowColor());
}

// --- SearchViewProtocol ------------------------------------------------------------------------------

void IPadSearchViewController::refreshForSearchDataSource(const IPadSearchDataSource& dataSource) {
    // Replaces the whole data source, so pointers obtained earlier from condition() or row() must
    // not be used afterwards.
    m_dataSource = dataSource;
    // Tests the member instead of calling tableView(), so data that arrives early does not create
    // the table; the table reads m_dataSource when it first loads.
    if (m_tableView) m_tableView->reloadData();
}

void IPadSearchViewController::applyButtonEnabled(bool enabled) {
    applyButton()->setEnabled(enabled);
}

void IPadSearchViewController::showHistoryIcon(bool show) {
    m_historyButton->setHidden(!show);
}

void IPadSearchViewController::dismissScreen(bool animated, std::function<void()> completion) {
    dismiss(animated, std::move(completion));
}

void IPadSearchViewController::closeButtonTapped() {
    dismiss(true);
}

// Checks everything before searching: the loop goes on after a refusal, so several conditions can
// be marked in one press. Earlier refusals are cleared first, so a value corrected since then
// loses its message. For example, if only the column of section 1 is refused, m_refusals becomes
// {1: message}, the table reloads with that text in footer 1, and neither the presenter call nor
// the dismissal is reached.
void IPadSearchViewController::applyButtonPressed() {
    auto model = m_dataSource.finalSearchModel();
    // A number column's values are read as the phone's condition screen
    // reads them; one that is no number keeps the search up, said under its
    // condition, and nothing is searched.
    m_refusals.clear();
    for (auto& column : model.searchedColumns) {
        if (!column.searchCondition) continue;
        auto refusal = readNumberValues(*column.searchCondition, column);
        if (!refusal) continue;
        // The section is found by linkName, not by the column's position in searchedColumns, so
        // the two lists need not line up.
        for (std::size_t section = 0; section < m_dataSource.conditionModels.size(); ++section)
            if (m_dataSource.conditionModels[section].currentColumn().linkName == column.linkName)
                m_refusals[long(section)] = *refusal;
    }
    if (!m_refusals.empty()) {
        tableView()->reloadData();
        return;
    }
    if (const auto& target = presenter()) target->applyButtonTappedIPad(model);
    dismiss(true);
}

void IPadSearchViewController::historyButtonPressed(UIControl&) {
    if (const auto& target = presenter()) target->historyButtonTapped();
}

// --- Table updates -----------------------------------------------------------------------------------

void IPadSearchViewController::reloadSection(long section) {
    tableView()->reloadSections(Foundation::IndexSet(section), UITableViewRowAnimation::automatic);
    applyButton()->setEnabled(m_dataSource.hasMadeChanges());
}

// Replays changes that the data source has already made. At endUpdates UIKit compares row counts:
// the new count must equal the old one plus insertions minus deletions. With 4 rows, one added and
// one deleted, numberOfRows must again return 4; a mismatch raises an error. Pass the updates of
// one model change together, not in separate calls.
void IPadSearchViewController::performUpdates(const std::vector<TableRowUpdate>& updates) {
    auto& table = *tableView();
    table.beginUpdates();
    for (const auto& update : updates) {
        const auto path = IndexPath::forRow(update.row, update.section);
        switch (update.operation) {
            case TableRowUpdate::Operation::added:
                table.insertRows({path}, UITableViewRowAnimation::middle);
                break;
            case TableRowUpdate::Operation::modified:
                table.reloadRows({path}, UITableViewRowAnimation::automatic);
                break;
            case TableRowUpdate::Operation::deleted:
                table.deleteRows({path}, UITableViewRowAnimation::automatic);
                break;
        }
    }
    // Closing the batch also makes UIKit work out heights again, even when the list was empty, and
    // this lets a footer grow or shrink with its text.
    table.endUpdates();
    applyButton()->setEnabled(m_dataSource.hasMadeChanges());
}

// Cell reports look their row up afresh through this, because insertions and deletions shift rows
// after a cell was configured. A cell that is no longer in the table gives nullopt, and the report
// is then dropped.
std::optional<IndexPath> IPadSearchViewController::indexPathOf(const UITableViewCell& cell) const {
    if (!m_tableView) return std::nullopt;
    return m_tableView->indexPathForCell(cell);
}

// Returns a pointer into conditionModels, or null for a section out of range. The negative test
// comes before the conversion to an unsigned index. The row is not checked here.
IPadConditionDataSource* IPadSearchViewController::condition(const IndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= long(m_dataSource.conditionModels.size()))
        return nullptr;
    return &m_dataSource.conditionModels[std::size_t(indexPath.section)];
}

// --- Cell reports ------------------------------------------------------------------------------------

void IPadSearchViewController::searchCompositeColumnCell(IPadSearchCompositeColumnCell& cell, UIButton&) {
    auto path = indexPathOf(cell);
    if (!path) return;
    if (auto* block = condition(*path)) block->didTapOperatorAtIndex(std::size_t(path->row));
    reloadSection(path->section);
}

// The row updates returned by operatorModified are not needed, since the whole section is
// reloaded. searchDecisionCell makes the same model call but applies the returned updates row by
// row.
void IPadSearchViewController::searchOperatorPickerCell(IPadSearchOperatorPickerCell& cell,
                                                        RIRavaRodidirov::SearchOperator op) {
    auto path = indexPathOf(cell);
    if (!path) return;
    if (auto* block = condition(*path)) block->operatorModified(op, std::size_t(path->row));
    reloadSection(path->section);
}

void IPadSearchViewController::searchDecisionCell(IPadSearchDecisionCell& cell,
                                                  RIRavaRodidirov::SearchOperator op) {
    auto path = indexPathOf(cell);
    if (!path) return;
    auto* block = condition(*path);
    if (!block) return;
    performUpdates(block->operatorModified(op, std::size_t(path->row)));
}

void IPadSearchViewController::modeSelectionCell(IPadSearchModeSelectionCell& cell, SearchMode mode) {
    auto path = indexPathOf(cell);
    if (!path) return;
    auto* block = condition(*path);
    if (!block) return;
    block->searchMode = mode;
    // Setting searchMode alone leaves the old rows in place; the models have to be generated again
    // before the section is reloaded from them.
    block->generateModels();
    reloadSection(path->section);
}

// The focused section is recorded before performUpdates, because the table may ask for footer text
// and heights during the batch and should then find the new state. Only conditions that take
// several values get the hint.
void IPadSearchViewController::searchTextViewCellTextFieldDidBeginEditing(IPadSearchTextViewCell& cell) {
    auto path = indexPathOf(cell);
    if (!path) return;
    if (m_dataSource.supportsMultipleValue(*path)) m_focusedSection = path->section;
    performUpdates(m_dataSource.hideInactivePickers(*path));
}

// Runs as the text changes, so it avoids reloading the section, which would replace the cell being
// edited and end the editing.
void IPadSearchViewController::searchTextViewCell(IPadSearchTextViewCell& cell, const std::string& newValue) {
    auto path = indexPathOf(cell);
    if (!path) return;
    if (auto* block = condition(*path)) block->modifyValue(std::size_t(path->row), newValue);
    // erase returns 1 only if this section had a refusal, so the visible footer is rewritten just
    // once, at the first edit after the refusal.
    if (m_refusals.erase(path->section)) updateFooterText(path->section);
    applyButton()->setEnabled(m_dataSource.hasMadeChanges());
}

// Tries three things in order: move to the next value field, add a value and move to it, or close
// the keyboard. Say return is pressed on row 2 with no value field after it: if addition is
// allowed and the text is not empty, a value is added at row 3, the next value field after row 2
// is looked up again, and that one gets the focus.
void IPadSearchViewController::returnKeyTappedOnSearchTextViewCell(IPadSearchTextViewCell& cell) {
    auto path = indexPathOf(cell);
    if (!path) return;
    auto* block = condition(*path);
    if (!block) return;
    const auto row = std::size_t(path->row);
    if (auto next = block->indexOfNextValueCell(row)) {
        focus(IndexPath::forRow(long(*next), path->section));
        return;
    }
    // row() may give null or another kind of row; the cast turns both into null, and the code then
    // falls through to closing the keyboard.
    const auto* shown = dynamic_cast<const IPadSearchValueCellModel*>(m_dataSource.row(*path));
    if (block->allowAddition(row) && shown) {
        // An empty field adds nothing and keeps the focus, so repeated presses do not pile up
        // blank values.
        if (shown->valueString().empty()) return;
        performUpdates(m_dataSource.addValue(IndexPath::forRow(path->row + 1, path->section)));
        if (auto next = condition(*path)->indexOfNextValueCell(row))
            focus(IndexPath::forRow(long(*next), path->section));
        return;
    }
    cell.textField()->resignFirstResponder();
}

// The scroll is not animated because cellForRow returns null for a row that is off screen, so the
// row has to be in view by the next line. A row that is not a text cell is scrolled to but takes
// no focus.
void IPadSearchViewController::focus(const IndexPath& indexPath) {
    auto& table = *tableView();
    table.scrollToRow(indexPath, UITableViewScrollPosition::none, false);
    if (auto* text = dynamic_cast<IPadSearchTextViewCell*>(table.cellForRow(indexPath).get()))
        text->textField()->becomeFirstResponder();
}

void IPadSearchViewController::searchTextViewCellTextFieldDidEndEditing(IPadSearchTextViewCell& cell) {
    // Reset before the early return, so the hint's state is cleared even when the cell has left
    // the table. When focus passes between two fields, UIKit ends the old one before beginning the
    // new, so the new section's value is set after this.
    m_focusedSection.reset();
    auto path = indexPathOf(cell);
    if (!path) return;
    // Empty values are removed when editing ends rather than while typing, so a field cleared in
    // order to be retyped keeps its row.
    performUpdates(m_dataSource.flushEmptyValues(path->section));
}

void IPadSearchViewController::valueTappedOnSearchDatePickerTableCell(IPadSearchDatePickerTableCell& cell) {
    auto path = indexPathOf(cell);
    if (!path) return;
    performUpdates(m_dataSource.hideInactivePickers(*path));
}

void IPadSearchViewController::searchDatePickerTableCell(IPadSearchDatePickerTableCell& cell,
                                                         const std::string& newValue) {
    auto path = indexPathOf(cell);
    if (!path) return;
    if (auto* block = condition(*path)) block->modifyValue(std::size_t(path->row), newValue);
}

// --- Keyboard and popover ----------------------------------------------------------------------------

void IPadSearchViewController::adjustLayoutByKeyboardState(bool isShowing, CGRect keyboardFrame,
                                                           double duration, const Foundation::UserInfo*) {
    // A popover gets no keyboard inset from this code; only the other presentations do.
    if (popoverPresentationController()) return;
    // Hiding gives 0, which restores the bottom insets. A keyboard 300 points high gives a bottom
    // inset of 300, enough to scroll the last rows above it when the table reaches the bottom of
    // the screen.
    const CGFloat height = isShowing ? keyboardFrame.size.height : 0;
    std::weak_ptr<UITableView> table = tableView();
    UIView::animate(duration, Base::weakCallback(table, [height](UITableView& shown) {
                        shown.setContentInset(UIEdgeInsets{0, 0, height, 0});
                        shown.setScrollIndicatorInsets(UIEdgeInsets{0, 0, height, -15});
                    }));
}

// When UIKit adapts the presentation to another size class, the search takes the full screen
// instead of the default style.
UIModalPresentationStyle IPadSearchViewController::adaptivePresentationStyle(UIPresentationController&,
                                                                             const UITraitCollection&) {
    return UIModalPresentationStyle::fullScreen;
}

// --- Table content -----------------------------------------------------------------------------------

long IPadSearchViewController::numberOfSections(UITableView&) {
    return long(m_dataSource.conditionModels.size());
}

long IPadSearchViewController::numberOfRows(UITableView&, long section) {
    if (section < 0 || section >= long(m_dataSource.conditionModels.size())) return 0;
    return long(m_dataSource.conditionModels[std::size_t(section)].models.size());
}

// Chooses the cell class by the row's cellType and then casts the model to the matching type. Both
// have to agree: a mismatch leaves the switch and ends in the blank cell at the bottom, as UIKit
// must be given a cell for each row. A new row kind needs a case here, and a registration in
// configureViews if it is requested as registered.
std::shared_ptr<UITableViewCell> IPadSearchViewController::cellForRow(UITableView& table,
                                                                      const IndexPath& indexPath) {
    auto* block = condition(indexPath);
    // The row is checked here because condition() checks the section only.
    if (!block || indexPath.row < 0 || indexPath.row >= long(block->models.size()))
        return UIView::make<UITableViewCell>(UITableViewCellStyle::default_, "UITableViewCell");
    const auto& row = block->models[std::size_t(indexPath.row)];
    auto me = std::static_pointer_cast<IPadSearchViewController>(weakController().lock());
    bool made = false;
    switch (row->cellType()) {
        case SearchTableCellType::column:
            if (auto model = std::dynamic_pointer_cast<IPadSearchColumnCellViewModel>(row)) {
                auto cell = searchCell<IPadSearchColumnCell>(table, indexPath, false, made);
                cell->configureWithModel(model, indexPath);
                return cell;
            }
            break;
        case SearchTableCellType::compositeColumn:
            if (auto model = std::dynamic_pointer_cast<IPadSearchCompositeColumnCellViewModel>(row)) {
                auto cell = searchCell<IPadSearchCompositeColumnCell>(table, indexPath, false, made);
                // A reused cell of this kind kept its delegate from when it was made, so it is set
                // only once.
                if (made) cell->delegate = me;
                cell->configureModel(model, indexPath);
                return cell;
            }
            break;
        case SearchTableCellType::operator_:
            if (auto model = std::dynamic_pointer_cast<IPadSearchOperatorCellViewModel>(row)) {
                auto cell = searchCell<IPadSearchOperatorCell>(table, indexPath, true, made);
                cell->configure(*model);
                return cell;
            }
            break;
        case SearchTableCellType::operatorPicker:
            if (auto model = std::dynamic_pointer_cast<IPadSearchOperatorPickerCellViewModel>(row)) {
                auto cell = searchCell<IPadSearchOperatorPickerCell>(table, indexPath, false, made);
                if (made) cell->delegate = me;
                cell->configure(*model);
                return cell;
            }
            break;
        case SearchTableCellType::textValue:
            if (auto model = std::dynamic_pointer_cast<IPadSearchTextViewCellViewModel>(row)) {
                auto cell = searchCell<IPadSearchTextViewCell>(table, indexPath, false, made);
                if (made) cell->delegate = me;
                cell->configureModel(*model, indexPath);
                return cell;
            }
            break;
        case SearchTableCellType::decision:
            if (auto model = std::dynamic_pointer_cast<IPadSearchDecisionCellViewModel>(row)) {
                auto cell = searchCell<IPadSearchDecisionCell>(table, indexPath, true, made);
                cell->configure(model);
                // For registered kinds the table creates the cell itself and made stays false, so
                // the delegate has to be set each time.
                cell->delegate = me;
                return cell;
            }
            break;
        case SearchTableCellType::modeSelection:
            if (auto model = std::dynamic_pointer_cast<IPadSearchModeSelectionCellViewModel>(row)) {
                auto cell = searchCell<IPadSearchModeSelectionCell>(table, indexPath, true, made);
                cell->configure(model);
                cell->delegate = me;
                return cell;
            }
            break;
        case SearchTableCellType::datePicker:
            if (auto model = std::dynamic_pointer_cast<IPadSearchDatePickerTableCellViewModel>(row)) {
                auto cell = searchCell<IPadSearchDatePickerTableCell>(table, indexPath, false, made);
                cell->delegate = me;
                cell->configure(model);
                return cell;
            }
            break;
        case SearchTableCellType::addValue:
            if (std::dynamic_pointer_cast<IPadSearchAddValueCellViewModel>(row))
                return searchCell<IPadSearchAddValueCell>(table, indexPath, true, made);
            break;
    }
    return UIView::make<UITableViewCell>(UITableViewCellStyle::default_, "UITableViewCell");
}

// An estimate only; the operator picker is given 200 because it is far taller than the other rows,
// which keeps scroll positions closer to the truth before the cells are measured.
CGFloat IPadSearchViewController::estimatedHeightForRow(UITableView&, const IndexPath& indexPath) {
    const auto* row = m_dataSource.row(indexPath);
    return row && row->cellType() == SearchTableCellType::operatorPicker ? 200 : 50;
}

std::shared_ptr<UIView> IPadSearchViewController::viewForHeader(UITableView&, long) {
    return UIView::make<UIView>();
}

// Works together with heightForFooter. With three sections and no footer text, the headers are 15,
// 5, 5 and the footers 5, 5, 15, so there are 10 points between sections and 15 at both ends.
CGFloat IPadSearchViewController::heightForHeader(UITableView&, long section) {
    return section == 0 ? 15 : 5;
}

// The one source of footer text, used for the view as well as its heights, so they cannot disagree
// about whether there is any. A refusal takes precedence over the hint. With no focused section
// the comparison is false for every section number.
std::optional<std::string> IPadSearchViewController::footerText(long section) const {
    if (const auto refused = m_refusals.find(section); refused != m_refusals.end()) return refused->second;
    if (m_focusedSection == section) return KQLocalizedString("recordlisting.customsearch.label.tapnexttext");
    return std::nullopt;
}

std::shared_ptr<UIView> IPadSearchViewController::viewForFooter(UITableView& table, long section) {
    auto footer = table.dequeueReusableHeaderFooterView(searchFooterIdentifier);
    // Set even when there is no text, because a reused footer may still carry another section's
    // message.
    if (footer && footer->textLabel()) footer->textLabel()->setText(footerText(section));
    return footer;
}

CGFloat IPadSearchViewController::heightForFooter(UITableView& table, long section) {
    // Text may wrap, so its footer is measured by the table; without text a fixed gap is enough.
    if (footerText(section)) return UITableView::automaticDimension;
    return section == numberOfSections(table) - 1 ? 15 : 5;
}

// Changes the footer already on screen without reloading anything. If the section's footer is not
// visible there is nothing to do, as viewForFooter sets the text when it is next shown.
void IPadSearchViewController::updateFooterText(long section) {
    if (!m_tableView) return;
    auto* footer = dynamic_cast<UITableViewHeaderFooterView*>(m_tableView->footerView(section));
    if (!footer || !footer->textLabel()) return;
    footer->textLabel()->setText(footerText(section));
}

// Also refreshes the visible footer's text as a side effect. When a batch such as the one in
// performUpdates makes the table ask for its estimates, a changed hint or refusal is thus written
// without a section reload.
CGFloat IPadSearchViewController::estimatedHeightForFooter(UITableView& table, long section) {
    updateFooterText(section);
    if (footerText(section)) return 40;
    return section == numberOfSections(table) - 1 ? 15 : 5;
}

// Rounds the outer corners so that a section looks like one card. With 4 rows, row 0 gets the top
// corners, rows 1 and 2 none, and row 3 the bottom ones.
void IPadSearchViewController::willDisplayCell(UITableView& table, UITableViewCell& cell,
                                               const IndexPath& indexPath) {
    const long rows = numberOfRows(table, indexPath.section);
    cell.setBackgroundColor(ColorConstants::secondaryGroupedBackground().value_or(UIColor::white()));
    auto& layer = cell.layer();
    layer.setCornerRadius(8);
    using Corner = CACornerMask;
    const auto top = Corner::layerMinXMinYCorner | Corner::layerMaxXMinYCorner;
    const auto bottom = Corner::layerMinXMaxYCorner | Corner::layerMaxXMaxYCorner;
    // Tested first because a single row is both first and last, and the next branch would round
    // only its top.
    if (rows == 1) {
        layer.setMaskedCorners(top | bottom);
    } else if (indexPath.row == 0) {
        layer.setMaskedCorners(top);
    } else if (indexPath.row == rows - 1) {
        layer.setMaskedCorners(bottom);
    } else {
        // Has to be set explicitly, since a reused cell keeps the corners of its former position.
        layer.setMaskedCorners(Corner::none);
    }
}

// A false result also rules out selection in UIKit, so only the four kinds listed reach the
// highlight and selection handlers. The other kinds are left to the controls inside their cells.
bool IPadSearchViewController::shouldHighlightRow(UITableView&, const IndexPath& indexPath) {
    const auto* row = m_dataSource.row(indexPath);
    if (!row) return false;
    switch (row->cellType()) {
        case SearchTableCellType::column:
        case SearchTableCellType::compositeColumn:
        case SearchTableCellType::operator_:
        case SearchTableCellType::addValue:
            return true;
        default:
            return false;
    }
}

// Operator rows act on highlight, that is, on touch down, and didSelectRow leaves them alone, so
// one tap is handled once.
void IPadSearchViewController::didHighlightRow(UITableView&, const IndexPath& indexPath) {
    const auto* row = m_dataSource.row(indexPath);
    if (!row || row->cellType() != SearchTableCellType::operator_) return;
    m_dataSource.didHighlightCell(indexPath);
    // Comes before hideInactivePickers changes the models again. If both changes were made first,
    // this reload would cover only the tapped section while rows in other sections might already
    // differ from what the table holds.
    reloadSection(indexPath.section);
    performUpdates(m_dataSource.hideInactivePickers(indexPath));
}

// Returning nullopt cancels the selection, so a text row is not selected and its field handles the
// touch.
std::optional<IndexPath> IPadSearchViewController::willSelectRow(UITableView&, const IndexPath& indexPath) {
    const auto* row = m_dataSource.row(indexPath);
    if (row && row->cellType() == SearchTableCellType::textValue) return std::nullopt;
    return indexPath;
}

void IPadSearchViewController::didSelectRow(UITableView& table, const IndexPath& indexPath) {
    const auto* row = m_dataSource.row(indexPath);
    if (!row) return;
    switch (row->cellType()) {
        case SearchTableCellType::column:
        case SearchTableCellType::compositeColumn: {
            // The selected column's block changes its own rows first and the section is reloaded;
            // only then may hideInactivePickers change the models, with its own batch.
            condition(indexPath)->didSelectCellAtIndex(std::size_t(indexPath.row));
            reloadSection(indexPath.section);
            performUpdates(m_dataSource.hideInactivePickers(indexPath));
            // Counted after both updates, as either may have changed the number of rows. Scrolling
            // to the last row brings the end of the section into view, and a section left with no
            // rows is skipped.
            const long last = numberOfRows(table, indexPath.section) - 1;
            if (last >= 0)
                table.scrollToRow(IndexPath::forRow(last, indexPath.section), UITableViewScrollPosition::none,
                                  true);
            return;
        }
        case SearchTableCellType::addValue: {
            // Both changes alter the models before the table hears of either, so their updates
            // have to go into one batch. Applying the first list alone would leave the row counts
            // unequal whenever the second call had changed rows too.
            auto updates = m_dataSource.addValue(indexPath);
            auto closed = m_dataSource.hideInactivePickers(indexPath);
            updates.insert(updates.end(), closed.begin(), closed.end());
            performUpdates(updates);
            return;
        }
        default:
            return;
    }
}

// Decides which rows can be swiped; trailingSwipeActionsConfiguration asks it again and returns
// null, meaning no actions, for the rest.
bool IPadSearchViewController::canEditRow(UITableView&, const IndexPath& indexPath) {
    auto* block = condition(indexPath);
    return block && block->allowDeletion(std::size_t(indexPath.row));
}

std::shared_ptr<UISwipeActionsConfiguration> IPadSearchViewController::trailingSwipeActionsConfiguration(
    UITableView& table, const IndexPath& indexPath) {
    if (!canEditRow(table, indexPath)) return nullptr;
    return singleSwipeAction(KQLocalizedString("ui.label.delete"),
                             Base::weakCallback<IPadSearchViewController>(
                                 weakController(), [indexPath](IPadSearchViewController& self) {
                                     // Runs when Delete is tapped, with the path captured when the
                                     // swipe began. As in adding a value, the deletion and the
                                     // picker changes are merged into one batch so that the row
                                     // counts add up.
                                     auto updates = self.m_dataSource.deleteValue(indexPath);
                                     auto closed = self.m_dataSource.hideInactivePickers(indexPath);
                                     updates.insert(updates.end(), closed.begin(), closed.end());
                                     self.performUpdates(updates);
                                 }));
}

}  // namespace plexora
