/*
 * Draws the list the presenter supplies and sends the user's actions back to it. Each refresh
 * replaces m_dataSource and reloads the table, and the table callbacks read sections, titles and
 * cells from that copy. Rows are reported by index path, so the presenter must read a path against
 * the same list it last sent. Cancel closes the screen without a word to the presenter. The
 * presenter has to be set before the view loads, since viewDidLoad is what starts it.
 */
#include "Report/Search/SearchController/SearchViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportUI.h"
#include "Report/ViewElements/UITableViewCell+FooterCell.h"
#include "SectionList/Utils/FontManager.h"
#include "TableModel/CheckedTableViewCell.h"
#include "TableModel/PlainTableViewCell.h"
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

// Builds the button without a target or position; the screen using it adds both.
std::shared_ptr<UIButton> SearchViewController::ViewFactory::historyButton() {
    namespace H = SearchUI::HistoryButton;
    auto button = UIButton::button(UIButtonType::custom);
    button->setImage(templateImage(SharedAssets::icSearchHistory));
    button->setContentMode(UIViewContentMode::scaleAspectFit);
    button->setAccessibilityIdentifier("search_history");
    // Without this, constraints generated from the button's frame would conflict with those added
    // in placeHistoryButton.
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->setBackgroundColor(ColorConstants::tertiaryBackgroundGrouped().value_or(UIColor::white()));
    auto& layer = button->layer();
    layer.setCornerRadius(H::cornerRadius);
    layer.setShadowColor(H::shadowColor());
    layer.setShadowRadius(H::shadowRadius);
    layer.setShadowOpacity(0.7f);
    layer.setShadowOffset({H::shadowOffsetWidth, H::shadowOffsetHeight});
    // Starts hidden and appears only when showHistoryIcon(true) is called.
    button->setHidden(true);
    return button;
}

void SearchViewController::ViewFactory::placeHistoryButton(UIView& root,
                                                           const std::shared_ptr<UIButton>& button) {
    namespace H = SearchUI::HistoryButton;
    // The button must be in the view tree before the constraints are activated, as they tie it to
    // the root's guide. The offsets are negative because positive ones would push it past the
    // trailing and bottom edges.
    root.addSubview(button);
    const auto guide = root.safeAreaLayoutGuide();
    activateConstraints({sizeEqualToConstant(*button, {H::width, H::height}),
                         {button->trailingAnchor().constraintEqualTo(guide->trailingAnchor(), -20),
                          button->bottomAnchor().constraintEqualTo(guide->bottomAnchor(), -20)}});
}

// The history button is made here and not in viewDidLoad, so showHistoryIcon has a button to act
// on even before the view loads.
SearchViewController::SearchViewController(UITableViewStyle style)
    : ParentTableViewController(style), m_historyButton(ViewFactory::historyButton()) {}

SearchViewController::~SearchViewController() = default;

// Later calls return the same button, so title and enabled changes reach the one already in the
// bar. Its action gets the controller weakly, since the controller owns the button and a strong
// reference would keep both alive.
const std::shared_ptr<UIBarButtonItem>& SearchViewController::applyButton() {
    if (!m_applyButton) {
        m_applyButton = UIBarButtonItem::withTitle(
            KQLocalizedString("ui.label.apply"), UIBarButtonItemStyle::done,
            Base::weakCallback<SearchViewController>(
                weakController(), [](SearchViewController& self) { self.applyButtonPressed(); }));
    }
    return m_applyButton;
}

void SearchViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    configureNavigation();
    auto& table = *tableView();
    // These names must match the identifiers in the cell models, because cellForRow dequeues by
    // them and UIKit raises an exception for an unregistered one.
    table.registerCell<CheckedTableViewCell>("CheckedTableViewCell");
    table.registerCell<PlainTableViewCell>("PlainTableViewCell");
    table.setTableFooterView(UIView::make<UIView>());
    auto me = std::static_pointer_cast<SearchViewController>(weakController().lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(me));

    m_historyButton->addTarget(me, &SearchViewController::historyButtonPressed,
                               UIControlEvents::touchUpInside);
    ViewFactory::placeHistoryButton(*view(), m_historyButton);
    // Comes last because the presenter may refresh the screen at once, and by then the table needs
    // its cell classes and data source.
    if (const auto& target = presenter()) target->viewDidLoad();
}

void SearchViewController::configureNavigation() {
    // Uses whatever title the data source holds at load time; refreshForSearchDataSource sets it
    // again with the presenter's content.
    setTitle(m_dataSource.title);
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<SearchViewController>(
            weakController(), [](SearchViewController& self) { self.cancelButtonPressed(); })));
    navigationItem().setRightBarButtonItem(applyButton());
}

void SearchViewController::traitCollectionDidChange(const UITraitCollection* previous) {
    ParentTableViewController::traitCollectionDidChange(previous);
    // A layer's shadow colour is a fixed value that does not follow a light or dark switch, so it
    // is read again here. The button's background is a view colour and adapts by itself.
    if (previous && traitCollection().hasDifferentColorAppearance(*previous))
        m_historyButton->layer().setShadowColor(SearchUI::HistoryButton::shadowColor());
}

void SearchViewController::refreshForSearchDataSource(const SearchDataSource& dataSource) {
    // Must be stored before reloadData, as the table callbacks read the member and not the
    // argument.
    m_dataSource = dataSource;
    setTitle(m_dataSource.title);
    applyButton()->setTitle(m_dataSource.applyButtonTitle);
    auto& table = *tableView();
    table.reloadData();
    // Before the screen is shown its insets are not known yet: nothing to scroll.
    if (table.window() && table.numberOfSections() >= 2) {
        const long last = table.numberOfRows(0) - 1;
        if (last >= 0) table.scrollToRow(IndexPath::forRow(last, 0), UITableViewScrollPosition::middle, true);
    }
}

void SearchViewController::applyButtonEnabled(bool enabled) {
    applyButton()->setEnabled(enabled);
}

void SearchViewController::showHistoryIcon(bool show) {
    m_historyButton->setHidden(!show);
}

void SearchViewController::dismissScreen(bool animated, std::function<void()> completion) {
    dismiss(animated, std::move(completion));
}

// The presenter is not told, so its working copy is simply dropped with the screen.
void SearchViewController::cancelButtonPressed() {
    dismiss(true);
}

void SearchViewController::applyButtonPressed() {
    // The presenter acts before the dismissal starts, while the screen that owns it is certainly
    // still there. The screen closes itself here even if no presenter is set.
    if (const auto& target = presenter()) target->applyButtonTapped();
    dismiss(true);
}

void SearchViewController::historyButtonPressed() {
    if (const auto& target = presenter()) target->historyButtonTapped();
}

long SearchViewController::numberOfSections(UITableView&) {
    return long(m_dataSource.sections.size());
}

long SearchViewController::numberOfRows(UITableView&, long section) {
    // The at() calls here and in the header methods throw on a section outside the stored list, so
    // the table must be reloaded whenever that list changes.
    return long(m_dataSource.sections.at(std::size_t(section)).cellModels.size());
}

std::optional<std::string> SearchViewController::titleForHeader(UITableView&, long section) {
    return m_dataSource.sections.at(std::size_t(section)).title;
}

CGFloat SearchViewController::heightForHeader(UITableView&, long section) {
    // Sections with searched columns get a fixed header of 22 points; the others let the table
    // size it.
    return m_dataSource.sections.at(std::size_t(section)).containsSearchedColumnCells
               ? 22
               : UITableView::automaticDimension;
}

std::shared_ptr<UITableViewCell> SearchViewController::cellForRow(UITableView& tableView,
                                                                  const IndexPath& indexPath) {
    const auto model = m_dataSource.cellModel(indexPath);
    auto cell = tableView.dequeueReusableCell(model.identifier, indexPath);
    // Runs for each dequeued cell before its content is configured. A cell of neither class below
    // would get only this styling and the arrow.
    applyFooterCellConfiguration(*cell);
    if (auto* checked = dynamic_cast<CheckedTableViewCell*>(cell.get())) {
        checked->configure(model);
    } else if (auto* plain = dynamic_cast<PlainTableViewCell*>(cell.get())) {
        plain->configure(model);
    }
    cell->setAccessoryType(UITableViewCellAccessoryType::disclosureIndicator);
    return cell;
}

void SearchViewController::willDisplayHeaderView(UITableView&, UIView& view, long) {
    applyHeaderFooterFont(view);
}

void SearchViewController::willDisplayFooterView(UITableView&, UIView& view, long) {
    applyHeaderFooterFont(view);
}

void SearchViewController::didSelectRow(UITableView& tableView, const IndexPath& indexPath) {
    if (const auto& target = presenter()) target->didSelect(indexPath);
    // Clears the highlight, so the row is not left selected when the user returns from the screen
    // it opened.
    tableView.deselectRow(indexPath, true);
}

// Only checked rows, the ones with a condition to remove, can be swiped. The swipe method below
// tests the same flag, and the two must agree.
bool SearchViewController::canEditRow(UITableView&, const IndexPath& indexPath) {
    return m_dataSource.cellModel(indexPath).checked;
}

std::shared_ptr<UISwipeActionsConfiguration> SearchViewController::trailingSwipeActionsConfiguration(
    UITableView&, const IndexPath& indexPath) {
    if (!m_dataSource.cellModel(indexPath).checked) return nullptr;
    // The action outlives this call, so it copies the index path and holds the presenter weakly.
    // The path refers to the list as it was when the row was swiped.
    return singleSwipeAction(KQLocalizedString("ui.label.remove"),
                             Base::weakCallback(std::weak_ptr<SearchPresenterProtocol>(presenter()),
                                                [indexPath](SearchPresenterProtocol& target) {
                                                    target.removeCondition(indexPath);
                                                }));
}

UIModalPresentationStyle SearchViewController::adaptivePresentationStyle(UIPresentationController&,
                                                                         const UITraitCollection&) {
    // Keeps UIKit from choosing its own adapted style when the popover is shown in a compact
    // width.
    return UIModalPresentationStyle::fullScreen;
}

}  // namespace plexora
