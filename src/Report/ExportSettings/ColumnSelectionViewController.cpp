/*
 * Shows a two-section table: section 0 offers the column sets, section 1 the columns of the chosen
 * set under a header with a title, a select-all button and a search bar. Taps and typing change
 * the data source first and then reload section 1, which rebuilds its rows and header from that
 * state. The choice stays in the data source until Done hands it to the delegate; Cancel dismisses
 * without telling it. The search bar and select-all button belong to the controller and are moved
 * into each new header.
 */
#include "Report/ExportSettings/ColumnSelectionViewController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "Report/ExportSettings/ColumnSelectionCell.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/NoContentLableCell.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/IndexPath.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"

namespace plexora {

using namespace UIKit;

ColumnSelectionViewControllerDelegate::~ColumnSelectionViewControllerDelegate() = default;

ColumnSelectionViewController::ColumnSelectionViewController(
    const std::vector<RIRavaRodidirov::Column>& columns,
    std::optional<ColumnSelectionValue> columnSelectionValue)
    : selectAllButton(UIButton::button(UIButtonType::system)),
      searchBar(UIView::make<UISearchBar>()),
      dataSource(columns, std::move(columnSelectionValue)) {}

ColumnSelectionViewController::~ColumnSelectionViewController() = default;

UIEdgeInsets ColumnSelectionViewController::tableViewEdgeInset() const {
    return {12, 10, 0, -10};
}

void ColumnSelectionViewController::viewDidLoad() {
    CardLayoutTableViewController::viewDidLoad();
    auto& table = *tableView();
    table.register_<ColumnSelectionCell>();
    table.register_<NoContentLableCell>();
    table.setShowsVerticalScrollIndicator(false);
    table.setShowsHorizontalScrollIndicator(false);
    // The controller owns these buttons and their handlers, so the handlers reach it through a
    // weak reference; a strong one would form a cycle and keep the screen alive after dismissal.
    const auto weak = weakController();
    doneButton = UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.done"), UIBarButtonItemStyle::plain,
        Base::weakCallback<ColumnSelectionViewController>(weak, [](auto& self) { self.done(); }));
    navigationItem().setRightBarButtonItem(doneButton);
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<ColumnSelectionViewController>(weak, [](auto& self) { self.cancel(); })));
    setTitle(KQLocalizedString("export.columnselection"));
    // Set only after doneButton exists, since the callback captures that very button, weakly. From
    // here the data source can switch Done on and off without knowing the controller.
    dataSource.shouldEnableDoneButton =
        Base::weakCallback(std::weak_ptr<UIBarButtonItem>(doneButton),
                           [](UIBarButtonItem& button, bool enabled) { button.setEnabled(enabled); });

    searchBar->setSearchBarStyle(UISearchBarStyle::minimal);
    searchBar->setPlaceholder(KQLocalizedString("ui.label.search"));
    searchBar->setDelegate(sharedAs<ColumnSelectionViewController>());
    searchBar->setTranslatesAutoresizingMaskIntoConstraints(false);
    updateFont(*searchBar);
    searchBar->searchTextField().addHandler(Base::weakCallback<ColumnSelectionViewController>(
                                                weak, [](auto& self, UIControl&) { self.clearSearch(); }),
                                            UIControlEvents::touchUpInside);
    selectAllButton->setTitle(KQLocalizedString("export.selectall"));
    selectAllButton->titleLabel()->setFont(FontManager::shared().customFont(17, UIFontWeight::regular));
    selectAllButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    selectAllButton->addHandler(Base::weakCallback<ColumnSelectionViewController>(
                                    weak, [](auto& self, UIControl&) { self.selectall(); }),
                                UIControlEvents::touchUpInside);
}

// Tries the theme's navigation colour, taking the offline form of the theme where that applies.
// With no theme, or a theme that yields no colour, it falls back to the view's tint.
UIColor ColumnSelectionViewController::selectAllColour() {
    auto shown = theme(*this);
    if (shown && shouldShowOfflineTheme(*this)) shown = offlineTheme(shown);
    if (shown) {
        if (auto colour = navigationThemeColor(*this, *shown, false)) return *colour;
    }
    return view()->tintColor();
}

long ColumnSelectionViewController::numberOfSections(UITableView&) {
    return 2;
}

long ColumnSelectionViewController::numberOfRows(UITableView&, long section) {
    return dataSource.numberOfRows(section);
}

std::shared_ptr<UITableViewCell> ColumnSelectionViewController::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    // When nothing is to be listed, section 1 shows one message row instead of columns. Its index
    // stands for no column, so it must be caught before a cell model is asked for; didSelectRow
    // makes the same check.
    if (indexPath.section == 1 && dataSource.showsNoResult()) {
        auto cell = table.dequeue<NoContentLableCell>(indexPath);
        cell->setContentText(KQLocalizedString("export.nocolumnsselected"));
        return cell;
    }
    if (indexPath.section > 1) return std::make_shared<UITableViewCell>();
    auto cell = table.dequeue<ColumnSelectionCell>(indexPath);
    cell->configure(dataSource.cellModelAtIndexpath(indexPath));
    return cell;
}

// Rounds the rows so that each section looks like one card. Only section 0 rounds its first row at
// the top, because in section 1 the header forms the top of the card. With three rows in section
// 0, row 0 gets the top corners, row 1 none and row 2 the bottom ones; a single row there would
// get all four. The radius goes back to 0 for middle rows, as a reused cell may still carry 10.
void ColumnSelectionViewController::willDisplayCell(UITableView& table, UITableViewCell& cell,
                                                    const Foundation::IndexPath& indexPath) {
    cell.setBackgroundColor(UIColor::clear());
    auto& content = cell.contentView();
    content.setBackgroundColor(ColorConstants::secondaryBackground());
    const bool first = indexPath.section == 0 && indexPath.row == 0;
    const bool last = indexPath.row == dataSource.numberOfRows(indexPath.section) - 1;
    (void)table;
    CACornerMask corners = CACornerMask::none;
    if (first) corners = corners | CACornerMask::layerMinXMinYCorner | CACornerMask::layerMaxXMinYCorner;
    if (last) corners = corners | CACornerMask::layerMinXMaxYCorner | CACornerMask::layerMaxXMaxYCorner;
    content.layer().setCornerRadius(corners == CACornerMask::none ? 0 : 10);
    content.layer().setMaskedCorners(corners);
}

// Must stay in step with viewForHeader: both ask setHasSelection, and the height grows from 100 to
// 115 when the warning line is added. Section 0 has no header view, so its 12 is a plain gap.
CGFloat ColumnSelectionViewController::heightForHeader(UITableView&, long section) {
    if (section == 0) return 12;
    return dataSource.setHasSelection() ? 100 : 115;
}

// Builds a new container on every call, but puts the same search bar and select-all button in it,
// so the typed text survives a reload. Only the last header built holds these two controls.
std::shared_ptr<UIView> ColumnSelectionViewController::viewForHeader(UITableView&, long section) {
    if (section != 1) return nullptr;
    auto container = UIView::make<UIView>();
    container->setBackgroundColor(UIColor::clear());
    auto stack = UIView::make<UIStackView>();
    arrangeExportColumn(*stack, 2);
    stack->setBackgroundColor(ColorConstants::secondaryBackground());
    stack->layer().setCornerRadius(10);
    stack->layer().setMaskedCorners(CACornerMask::layerMinXMinYCorner | CACornerMask::layerMaxXMinYCorner);
    stack->setLayoutMarginsRelativeArrangement(true);
    stack->setLayoutMargins({19, 15, 0, 15});
    container->addSubview(stack);
    fillSafeArea(*stack);

    const bool hasSelection = dataSource.setHasSelection();
    auto titleRow = UIView::make<UIStackView>();
    titleRow->setAxis(NSLayoutConstraintAxis::horizontal);
    titleRow->setSpacing(2);
    auto title =
        exportLabel(17, UIFontWeight::semibold, KQLocalizedString(nameKey(dataSource.selectionType)));
    if (!hasSelection) title->setTextColor(UIColor::systemRed());
    selectAllButton->removeFromSuperview();
    selectAllButton->setTitleColor(selectAllColour());
    // The title gives way and stretches while the button keeps its size, which pushes the button
    // to the far end of the row.
    title->setContentHuggingPriority(LayoutPriority::defaultLow, NSLayoutConstraintAxis::horizontal);
    selectAllButton->setContentHuggingPriority(LayoutPriority::required, NSLayoutConstraintAxis::horizontal);
    selectAllButton->setContentCompressionResistancePriority(LayoutPriority::required,
                                                             NSLayoutConstraintAxis::horizontal);
    titleRow->addArrangedSubview(title);
    titleRow->addArrangedSubview(selectAllButton);
    selectAllButton->widthAnchor().constraintEqualToConstant(100)->setActive(true);
    stack->addArrangedSubview(titleRow);
    if (!hasSelection) {
        auto warning = exportLabel(14, UIFontWeight::regular, KQLocalizedString("export.warningtoselect"));
        warning->setTextColor(UIColor::systemRed());
        stack->addArrangedSubview(warning);
    }
    searchBar->removeFromSuperview();
    stack->addArrangedSubview(searchBar);
    // Taking the bar out of its old header ends editing, so focus is given back while a search is
    // in force; otherwise the keyboard would close after each typed letter. An empty search is
    // left unfocused here, which lets select all close the keyboard.
    if (!dataSource.searchText.empty()) searchBar->becomeFirstResponder();
    return container;
}

// Reloads section 1 as a whole, header included, so the warning, the title colour and the header
// height follow the selection along with the rows. No animation is used, as this runs on each
// typed letter.
void ColumnSelectionViewController::reloadColumns() {
    tableView()->reloadSections(IndexSet(1), UITableViewRowAnimation::none);
}

void ColumnSelectionViewController::selectionChanged() {
    if (doneButton) doneButton->setEnabled(dataSource.setHasSelection());
}

void ColumnSelectionViewController::didSelectRow(UITableView& table, const Foundation::IndexPath& indexPath) {
    if (indexPath.section == 0) {
        const auto type = columnSelectionType(int(indexPath.row));
        if (!type) return;
        // The type is changed before the search is applied again, so the filter runs over the new
        // set. The full reload then redraws the marks in section 0 too, where the previously
        // chosen set must lose its mark.
        dataSource.setSelectionType(*type);
        // The new set's columns that match the search in force.
        dataSource.setSearchText(dataSource.searchText);
        table.reloadData();
        reloadColumns();
        return;
    }
    if (dataSource.showsNoResult()) return;
    dataSource.toggleSelection(indexPath.row);
    reloadColumns();
}

void ColumnSelectionViewController::searchBarTextDidChange(UISearchBar& bar, const std::string& text) {
    dataSource.setSearchText(text);
    reloadColumns();
    // The rebuilt header refocuses the bar only for a non-empty search. Deleting the last letter
    // would therefore drop the keyboard, so that case is handled here.
    if (bar.text().empty()) bar.becomeFirstResponder();
}

// The bar and the data source each hold the search text, so both are emptied. The table is not
// reloaded here; selectall does that itself afterwards.
void ColumnSelectionViewController::clearSearch() {
    searchBar->setText(std::string());
    dataSource.setSearchText(std::string());
}

// The search is cleared before selecting, so the data source selects with no filter in force. The
// reload comes last, so the rows and header are drawn from the finished selection.
void ColumnSelectionViewController::selectall() {
    clearSearch();
    searchBar->resignFirstResponder();
    dataSource.selectAllInSelectedType();
    selectionChanged();
    reloadColumns();
}

void ColumnSelectionViewController::cancel() {
    dismiss(true);
}

// With no column selected the screen stays open and section 1 is redrawn, which brings up the red
// title and warning. Otherwise the delegate gets the value before the dismissal starts; if the
// delegate is already gone, the screen just closes.
void ColumnSelectionViewController::done() {
    const auto value = dataSource.getColumnSelectionValue();
    if (value.selectedColumn.empty()) return reloadColumns();
    if (auto target = delegate.lock()) target->didSelectColumns(value);
    dismiss(true);
}

}  // namespace plexora
