/*
 * Shows a field's choices as a table in a picker and turns taps, search text and typed text into
 * calls on the presenter, which decides the selection. The presenter answers through the view
 * calls here, such as reloadData or setFloatingButton, and rows are then read back from it one by
 * one. The row for the other choice is a single cell held by the controller, while the remaining
 * rows come from the table's reuse pool. The presenter has to be set before the view loads, since
 * the identifiers, footer height and first content are taken from it then;
 * ChoiceSelectionRouter::createModule wires the two in that order.
 */
#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionViewController.h"

#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

#include "RIRavaRodidirov/Form/FieldType.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextView.h"

#include <algorithm>
#include <any>

namespace plexora {

namespace {

// Used as the estimate for rows and handed to the content message; real row heights are measured
// from the cells.
constexpr UIKit::CGFloat kChoiceRowHeight = 50;

}  // namespace

ChoiceSelectionViewController::ChoiceSelectionViewController()
    : ChoiceSelectionTableAdapter(UIKit::UITableViewStyle::plain) {}

ChoiceSelectionViewController::~ChoiceSelectionViewController() = default;

// Worked out on the first call and kept, so the field type at that moment fixes the identifier.
// viewDidLoad registers the cell class under it and cellForRow dequeues with it, so both must see
// the same value. Without a presenter a default FieldType is used.
const std::string& ChoiceSelectionViewController::reuseIdentifier() {
    if (!m_reuseIdentifier)
        m_reuseIdentifier = choiceRowReuseIdentifier(m_presenter ? m_presenter->choiceViewModel().fieldType()
                                                                 : RIRavaRodidirov::FieldType{});
    return *m_reuseIdentifier;
}

// Fixed on the first call as well. A dropdown gets the right-hand identifier, every other type, or
// a missing presenter, the left-hand one.
const std::string& ChoiceSelectionViewController::otherChoiceReuseIdentifier() {
    if (!m_otherChoiceReuseIdentifier) {
        const bool dropDown =
            m_presenter && m_presenter->choiceViewModel().fieldType() == RIRavaRodidirov::FieldType::dropdown;
        m_otherChoiceReuseIdentifier = dropDown ? OtherChoiceSelectionCell::rightReuseIdentifier
                                                : OtherChoiceSelectionCell::leftReuseIdentifier;
    }
    return *m_otherChoiceReuseIdentifier;
}

// Made on first use and then returned each time, so the text view, its text and its keyboard focus
// outlast a table reload.
OtherChoiceSelectionCell& ChoiceSelectionViewController::otherChoiceSelectionCell() {
    if (!m_otherChoiceSelectionCell) {
        m_otherChoiceSelectionCell = UIKit::UIView::make<OtherChoiceSelectionCell>(
            UIKit::UITableViewCellStyle::default_, otherChoiceReuseIdentifier());
        auto& text = m_otherChoiceSelectionCell->textView();
        // Set while the cell is being made, before any text is put into it; without a presenter
        // the text is not secured.
        setSecured(text, m_presenter && m_presenter->choiceViewModel().fieldBase.isPii);
        text.setDelegate(sharedAs<ChoiceSelectionViewController>());
    }
    return *m_otherChoiceSelectionCell;
}

void ChoiceSelectionViewController::viewDidLoad() {
    ChoiceSelectionTableAdapter::viewDidLoad();
    auto& table = tableView();
    table.setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    table.setEstimatedRowHeight(kChoiceRowHeight);
    // Automatic height lets the other choice's row grow with its text, as textViewDidChange relies
    // on.
    table.setRowHeight(UIKit::UITableView::automaticDimension);
    // The footer keeps the room it names: the select-all and floating
    // buttons of a multiple selection stand over it, not over the last row.
    UIKit::CGFloat footerHeight = m_presenter ? m_presenter->heightForFooter() : 1;
    // A height of 1 or less means no room is wanted and is left alone. Anything larger is raised
    // to at least one button line: if a line took 44, a height of 30 would become 44 and 60 would
    // stay 60.
    if (footerHeight > 1)
        footerHeight = std::max(footerHeight, ChoiceSelectionNavigationButton::oneLineHeight());
    table.setSectionFooterHeight(footerHeight);
    table.setEstimatedSectionFooterHeight(footerHeight);
    auto footer = UIKit::UIView::make(UIKit::CGRect{});
    footer->setBackgroundColor(UIKit::UIColor::clear());
    table.setTableFooterView(footer);
    table.registerCell<DefaultChoiceSelectionCell>(reuseIdentifier());
    table.registerCell<OtherChoiceSelectionCell>(otherChoiceReuseIdentifier());
    // Installed ahead of the presenter's viewDidLoad, so that a message asked for from there has a
    // place to appear.
    m_message.install(table, kChoiceRowHeight);
    auto self = sharedAs<ChoiceSelectionViewController>();
    setFloatingButtonTarget(
        ChoiceButtonTarget::make(self, &ChoiceSelectionViewController::floatingButtonTapped));
    setSelectAllChoicesButtonTarget(
        ChoiceButtonTarget::make(self, &ChoiceSelectionViewController::selectAllButtonTapped));
    // Kept last: the presenter may call straight back into this screen, and by now the table, its
    // cells, the message and the button targets are in place.
    if (m_presenter) m_presenter->viewDidLoad();
}

void ChoiceSelectionViewController::viewDidAppear(bool animated) {
    ChoiceSelectionTableAdapter::viewDidAppear(animated);
    configureToolTipTap();
    if (m_presenter) m_presenter->viewDidAppear();
}

void ChoiceSelectionViewController::viewWillDisappear(bool animated) {
    ChoiceSelectionTableAdapter::viewWillDisappear(animated);
    if (m_presenter) m_presenter->viewWillDisappear();
}

void ChoiceSelectionViewController::configureToolTipTap() {
    // The tap callback holds the controller weakly. A strong reference stored with the tool tip,
    // which the controller itself owns, would keep both alive.
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    m_toolTip.installTap(*this,
                         Base::weakCallback<ChoiceSelectionViewController>(
                             weak, [](ChoiceSelectionViewController& self) { self.navigationBarTapped(); }));
}

// Works as a toggle. Whether a tip is up is asked of PickerToolTip and not remembered here, so a
// tip closed by other means does not leave the toggle out of step.
void ChoiceSelectionViewController::navigationBarTapped() {
    if (PickerToolTip::isShowing()) {
        PickerToolTip::hide();
        return;
    }
    if (m_presenter) m_presenter->showToolTip();
}

void ChoiceSelectionViewController::floatingButtonTapped() {
    if (m_presenter) m_presenter->floatingButtonSelected();
}

void ChoiceSelectionViewController::selectAllButtonTapped() {
    if (m_presenter) m_presenter->selectAllChoicesButtonTapped();
}

// --- Table ---------------------------------------------------------------------------------

long ChoiceSelectionViewController::numberOfRows(UIKit::UITableView&, long) {
    return m_presenter ? m_presenter->numberOfRows() : 0;
}

std::shared_ptr<UIKit::UITableViewCell> ChoiceSelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    const auto choice = m_presenter ? m_presenter->cellForRow(indexPath.row) : std::nullopt;
    // The table must be given a cell in any case, so a row the presenter has no choice for gets a
    // blank one.
    if (!choice)
        return std::make_shared<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "cell");
    const auto type = m_presenter->choiceViewModel().fieldType();
    if (choice->isOtherChoice) {
        auto& other = otherChoiceSelectionCell();
        const auto& text = m_presenter->choiceViewModel().otherChoiceFieldValue();
        // A missing text is passed as an empty std::any, which the cell can tell apart from a
        // std::any holding an empty string.
        other.setViewModel(text ? std::any(*text) : std::any());
        other.reloadChoiceContentView();
        // A reload while the text is edited keeps it touchable, empty or not.
        if (other.textView().isFirstResponder()) other.textView().setUserInteractionEnabled(true);
        // Only a radio field shows the radio icon; every other type, dropdown included, shows the
        // checkmark.
        other.setIconType(type == RIRavaRodidirov::FieldType::radio
                              ? ChoiceSelectionCell::AccessoryIconType::radio(choice->selected)
                              : ChoiceSelectionCell::AccessoryIconType::checkmark(choice->selected));
        other.setAccessibilityIdentifier(choice->selected ? "choice_selected" : "choice");
        const auto alignment =
            isAppearanceRightToLeft() ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left;
        other.choiceLabel().setTextAlignment(alignment);
        other.textView().setTextAlignment(alignment);
        return m_otherChoiceSelectionCell;
    }
    auto cell = tableView.dequeueReusableCell(reuseIdentifier(), indexPath);
    // A dequeued cell is filled in full on each call because it may last have shown another
    // choice. A cell of another class is returned as it came.
    if (auto* row = dynamic_cast<ChoiceSelectionCell*>(cell.get()))
        showChoiceRow(*row, *choice, m_presenter->searchString(), m_presenter->isSelectionResultsMode(),
                      type);
    return cell;
}

void ChoiceSelectionViewController::didSelectRow(UIKit::UITableView&, const UIKit::IndexPath& indexPath) {
    if (m_presenter) m_presenter->didSelectRow(indexPath.row);
}

// A cleared search field arrives at the presenter as an empty string, not as an absent one.
void ChoiceSelectionViewController::searchBarTextDidChange(UIKit::UISearchBar&,
                                                           const std::string& searchText) {
    if (m_presenter) m_presenter->updateSearchResults(searchText);
}

// The rows were already filtered while typing, so the button only puts the keyboard away.
void ChoiceSelectionViewController::searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) {
    searchBar.resignFirstResponder();
}

// --- The presenter's requests ------------------------------------------------------------------

void ChoiceSelectionViewController::reloadData() {
    // The presenter may ask for a reload before the view exists. Touching the table then would
    // load the view early; nothing is lost, since the table reads its rows when it first appears.
    if (!isViewLoaded()) return;
    tableView().reloadData();
    if (auto sheet = draggableCallbackdelegate()) sheet->reloadData();
}

void ChoiceSelectionViewController::installSearchBar() {
    m_searchBar.install(*this);
}

void ChoiceSelectionViewController::unInstallSearchBar() {
    m_searchBar.unInstall(*this);
}

void ChoiceSelectionViewController::showContentMessage(const std::string& message) {
    m_message.show(message);
}

void ChoiceSelectionViewController::hideContentMessage() {
    m_message.hide();
}

void ChoiceSelectionViewController::makeOtherTextFieldFirstResponder() {
    // The other row is the list's last: in view before its text takes the keyboard.
    if (!isViewLoaded() || !m_presenter) return;
    const long rows = m_presenter->numberOfRows();
    // With 5 rows this scrolls to row 4; with none there is no last row, and row -1 must not be
    // asked for. The scroll is not animated, so the layout pass below already finds the row in
    // place.
    if (rows > 0)
        tableView().scrollToRow(UIKit::IndexPath::forRow(rows - 1, 0),
                                UIKit::UITableViewScrollPosition::bottom, false);
    // The row must be on screen to take the keyboard.
    tableView().layoutIfNeeded();
    // Touch is switched on first because textViewDidEndEditing leaves it off when the text is
    // empty.
    auto& text = otherChoiceSelectionCell().textView();
    text.setUserInteractionEnabled(true);
    text.becomeFirstResponder();
}

// --- The other choice's text ---------------------------------------------------------------------

void ChoiceSelectionViewController::textViewDidBeginEditing(UIKit::UITextView& textView) {
    textView.setUserInteractionEnabled(true);
}

// Return acts as a Done key and never enters the text. Only a replacement that is exactly one line
// break counts: pasting "a\nb" goes in unchanged.
bool ChoiceSelectionViewController::textViewShouldChangeTextIn(UIKit::UITextView& textView, UIKit::NSRange,
                                                               const std::string& replacementText) {
    if (replacementText != "\n") return true;
    // Must be set before the text view resigns, because resigning runs textViewDidEndEditing,
    // which reads the flag to decide whether to close the picker.
    m_isDoneKeyPressed = true;
    textView.resignFirstResponder();
    return false;
}

// The empty batch update makes the table ask for heights again without reloading cells, so typing
// goes on undisturbed.
void ChoiceSelectionViewController::textViewDidChange(UIKit::UITextView& textView) {
    // The row grows with its text: measured again.
    tableView().performBatchUpdates([] {});
    if (m_presenter) m_presenter->textDidChange(textView.text());
}

// Runs however editing ends. The presenter settles the selection first, and only then does the
// picker close, and only after Return; losing focus in another way leaves it open.
void ChoiceSelectionViewController::textViewDidEndEditing(UIKit::UITextView& textView) {
    if (m_presenter) m_presenter->refurbishSelectedChoices();
    if (m_isDoneKeyPressed) dismissPickerSheet(*this);
    // An empty text view stops taking touches, so a tap there reaches the row and selects it; one
    // with text can be tapped to edit again.
    textView.setUserInteractionEnabled(!textView.text().empty());
    m_isDoneKeyPressed = false;
}

// The duration is not passed on to the tool tip.
void ChoiceSelectionViewController::showPop(const std::string& text, double) {
    // The presenter has checked the form's mode.
    PickerToolTip::show(*this, text, true);
}

void ChoiceSelectionViewController::hidePop() {
    PickerToolTip::hide();
}

void ChoiceSelectionViewController::dismiss(std::function<void()> completion) {
    dismissPickerSheet(*this, std::move(completion));
}

void ChoiceSelectionViewController::setFloatingButton(bool shows, const std::string& text) {
    setFloatingButtonText(text);
    setShowsFloatingButton(shows);
}

void ChoiceSelectionViewController::setSelectAllButton(bool shows, const std::string& text) {
    setSelectAllButtonText(text);
    // The setter takes the opposite sense, hide instead of show. A button without text is hidden
    // even when asked for: (true, "") hides it. The floating button has no such check.
    hideSelectAllChoiceButton(!shows || text.empty());
}

// --- Module ------------------------------------------------------------------------------------------------

std::pair<std::shared_ptr<ChoiceSelectionViewController>, std::shared_ptr<ChoiceSelectionCallBackDelegate>>
ChoiceSelectionRouter::createModule(const FieldViewModel& choiceViewModel,
                                    std::weak_ptr<ChoiceSelectionDelegate> delegate) {
    auto screen = UIKit::UIViewController::make<ChoiceSelectionViewController>();
    // The presenter takes the screen as a weak pointer, so it does not keep the screen alive.
    auto presenter = std::make_shared<ChoiceSelectionPresenter>(
        std::static_pointer_cast<ChoiceSelectionViewProtocol>(screen), choiceViewModel);
    presenter->setDelegate(std::move(delegate));
    screen->setPresenter(presenter);
    // The caller gets the screen to present and, as the second handle, the presenter itself,
    // through which later workflow changes of the field are sent with reload.
    return {screen, presenter};
}

}  // namespace plexora
