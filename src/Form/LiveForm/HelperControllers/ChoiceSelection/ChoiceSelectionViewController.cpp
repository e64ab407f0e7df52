/*
 * Turns a presenter's answers into a table of choices and sends row taps, button taps and typed
 * search text back to it. Control runs both ways: the table asks for rows and the presenter is
 * consulted on the spot, while the presenter's own requests change the list, the search bar, the
 * message and the footer buttons. The presenter should be set before the view loads, because
 * viewDidLoad reports to it just once. Around the screen, a navigation controller adds up the
 * height a sheet needs, and the router joins screen, presenter and delegate.
 */
#include "Form/LiveForm/HelperControllers/ChoiceSelection/ChoiceSelectionViewController.h"

#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/FieldType.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace {

// Shared by the table's estimate, the message label and the height sums below, so the sheet's size
// stays in step with the rows.
constexpr UIKit::CGFloat kChoiceRowHeight = 50;
constexpr UIKit::CGFloat kChoiceBarHeight = 44;
const char* const kChoiceRowIdentifier = "DefaultChoiceSelectionCell";

// The button keeps the action for its whole life, so a caller that owns the button must not
// capture itself strongly in it. It starts hidden until a title and visibility are set.
std::shared_ptr<UIKit::UIButton> choiceFooterButton(std::function<void()> action) {
    auto button = UIKit::UIButton::button(UIKit::UIButtonType::system);
    button->setHidden(true);
    button->addAction(UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                            UIKit::UIMenuElementState::off,
                                            [action = std::move(action)](UIKit::UIAction&) { action(); }),
                      UIKit::UIControlEvents::touchUpInside);
    return button;
}

}  // namespace

ChoiceSelectionViewController::ChoiceSelectionViewController()
    : UIKit::UITableViewController(UIKit::UITableViewStyle::plain) {}

ChoiceSelectionViewController::~ChoiceSelectionViewController() = default;

void ChoiceSelectionViewController::viewDidLoad() {
    UIKit::UITableViewController::viewDidLoad();
    auto& table = tableView();
    table.setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    table.setEstimatedRowHeight(kChoiceRowHeight);
    table.registerCell<UIKit::UITableViewCell>(kChoiceRowIdentifier);
    m_message.install(table, kChoiceRowHeight);
    // The screen owns the buttons and they own their actions, so a strong capture here would form
    // a cycle and keep the screen alive.
    std::weak_ptr<ChoiceSelectionViewController> weak =
        std::static_pointer_cast<ChoiceSelectionViewController>(sharedController());
    m_floatingButton = choiceFooterButton([weak] {
        if (auto self = weak.lock(); self && self->m_presenter) self->m_presenter->floatingButtonSelected();
    });
    m_selectAllButton = choiceFooterButton([weak] {
        if (auto self = weak.lock(); self && self->m_presenter)
            self->m_presenter->selectAllChoicesButtonTapped();
    });
    // The footer starts with no height; layoutButtons opens it once a button is shown.
    auto footer = UIKit::UIView::make(UIKit::CGRect{{0, 0}, {table.bounds().size.width, 0}});
    footer->addSubview(m_selectAllButton);
    footer->addSubview(m_floatingButton);
    table.setTableFooterView(footer);
    // Comes last so that the buttons and the message label exist if the presenter answers by
    // setting them.
    if (m_presenter) m_presenter->viewDidLoad();
}

void ChoiceSelectionViewController::viewDidAppear(bool animated) {
    UIKit::UITableViewController::viewDidAppear(animated);
    // The list starts below the bar, not under it.
    auto& table = tableView();
    // An offset of exactly 0 is taken as a list nobody has scrolled. With a top inset of 44 it
    // moves to -44, which puts the first row just beneath the bar; any other offset is kept.
    if (table.contentOffset().y == 0) table.setContentOffset({0, -table.adjustedContentInset().top});
    if (m_presenter) m_presenter->viewDidAppear();
}

// The footer's buttons: select-all leading, the selected count trailing.
void ChoiceSelectionViewController::layoutButtons() {
    const auto& footer = tableView().tableFooterView();
    if (!footer) return;
    // With both buttons hidden the footer shrinks to 0 and leaves no gap under the rows.
    const bool any = !m_floatingButton->isHidden() || !m_selectAllButton->isHidden();
    const auto width = tableView().bounds().size.width;
    footer->setFrame({{0, 0}, {width, any ? 50.0 : 0.0}});
    // At a width of 320 the buttons span 15 to 155 and 165 to 305: a margin of 15 at each side and
    // 10 between them.
    m_selectAllButton->setFrame({{15, 5}, {width / 2 - 20, 40}});
    m_floatingButton->setFrame({{width / 2 + 5, 5}, {width / 2 - 20, 40}});
    // Assigning the same footer again makes the table take up its new height; changing the frame
    // alone does not move the table's content size.
    tableView().setTableFooterView(footer);
}

// --- Table ---------------------------------------------------------------------------------

long ChoiceSelectionViewController::numberOfRows(UIKit::UITableView&, long) {
    return m_presenter ? m_presenter->numberOfRows() : 0;
}

std::shared_ptr<UIKit::UITableViewCell> ChoiceSelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    const auto choice = m_presenter ? m_presenter->cellForRow(indexPath.row) : std::nullopt;
    // The table must get a cell for each row it asks about, so a row the presenter cannot supply
    // becomes a blank one.
    if (!choice)
        return std::make_shared<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "cell");
    auto cell = tableView.dequeueReusableCell(kChoiceRowIdentifier, indexPath);
    std::string text = choice->value;
    // Text entered for the other choice is shown as it is; the translated label only stands in
    // while that text is empty.
    if (choice->isOtherChoice && text.empty()) text = KQLocalizedString("ui.label.other");
    cell->textLabel()->setText(text);
    // Both outcomes are set explicitly, since a reused cell may still carry the tick of the row it
    // showed before.
    cell->setAccessoryType(choice->selected ? UIKit::UITableViewCellAccessoryType::checkmark
                                            : UIKit::UITableViewCellAccessoryType::none);
    cell->setAccessibilityIdentifier(choice->selected ? "choice_selected" : "choice");
    return cell;
}

UIKit::CGFloat ChoiceSelectionViewController::estimatedHeightForFooter(UIKit::UITableView&, long) {
    return m_presenter ? m_presenter->heightForFooter() : 1;
}

void ChoiceSelectionViewController::didSelectRow(UIKit::UITableView&, const UIKit::IndexPath& indexPath) {
    if (m_presenter) m_presenter->didSelectRow(indexPath.row);
}

void ChoiceSelectionViewController::searchBarTextDidChange(UIKit::UISearchBar&,
                                                           const std::string& searchText) {
    if (m_presenter) m_presenter->updateSearchResults(searchText);
}

// --- The presenter's requests ------------------------------------------------------------------

void ChoiceSelectionViewController::reloadData() {
    // Before the view loads there is nothing to refresh: the table asks for its rows when it is
    // first shown.
    if (!isViewLoaded()) return;
    tableView().reloadData();
    // The row count feeds contentHeight, so a sheet around the navigation controller is told to
    // measure again. Outside such a sheet the cast gives null and only the table reloads.
    if (auto sheet = std::dynamic_pointer_cast<DraggableViewController>(
            navigationController() ? navigationController()->parent() : nullptr))
        sheet->reloadData();
}

void ChoiceSelectionViewController::installSearchBar() {
    m_searchBar.install(*this, tableView());
}

void ChoiceSelectionViewController::unInstallSearchBar() {
    if (isViewLoaded()) m_searchBar.unInstall(tableView());
}

void ChoiceSelectionViewController::showContentMessage(const std::string& message) {
    // May be called before the view loads: the text is kept and the label takes it up when it is
    // installed.
    m_message.show(message);
}

void ChoiceSelectionViewController::hideContentMessage() {
    m_message.hide();
}

void ChoiceSelectionViewController::makeOtherTextFieldFirstResponder() {
    // The other choice's own text row is not built yet: its value is taken
    // from the field as it stands.
}

void ChoiceSelectionViewController::showPop(const std::string& text, double) {
    // The prompt is the line a navigation bar shows above its title.
    navigationItem().setPrompt(text);
}

void ChoiceSelectionViewController::dismiss(std::function<void()> completion) {
    dismissPickerSheet(*this, std::move(completion));
}

void ChoiceSelectionViewController::setFloatingButton(bool shows, const std::string& text) {
    // The buttons are made in viewDidLoad, so a request that comes earlier is dropped, not
    // remembered.
    if (!m_floatingButton) return;
    m_floatingButton->setTitle(text, UIKit::UIControlState::normal);
    m_floatingButton->setHidden(!shows);
    layoutButtons();
}

void ChoiceSelectionViewController::setSelectAllButton(bool shows, const std::string& text) {
    if (!m_selectAllButton) return;
    m_selectAllButton->setTitle(text, UIKit::UIControlState::normal);
    // Unlike the count button, this one also stays hidden when it has no title to show.
    m_selectAllButton->setHidden(!shows || text.empty());
    layoutButtons();
}

// --- Container ------------------------------------------------------------------------------------------

ChoiceSelectionContent::~ChoiceSelectionContent() = default;

UIKit::CGFloat ChoiceSelectionViewController::contentHeight() const {
    if (!m_presenter) return 0;
    // An empty list still counts as one row, which leaves room for the message behind it. Three
    // rows under a search bar, with a footer of 50, give 56 + 150 + 50 = 256.
    const long rows = std::max<long>(1, m_presenter->numberOfRows());
    return (m_presenter->searchBarInstalled() ? PickerSearchBar::height : 0) +
           static_cast<UIKit::CGFloat>(rows) * kChoiceRowHeight + m_presenter->heightForFooter();
}

// The root is held weakly here because the navigation stack already owns it.
ChoiceSelectionNavigationController::ChoiceSelectionNavigationController(
    std::shared_ptr<UIKit::UITableViewController> root)
    : UIKit::UINavigationController(root), m_root(root) {}

ChoiceSelectionNavigationController::~ChoiceSelectionNavigationController() = default;

UIKit::CGFloat ChoiceSelectionNavigationController::nominalHeight() const {
    const auto* content = dynamic_cast<const ChoiceSelectionContent*>(m_root.lock().get());
    // A root that does not report a content height counts for the bar alone. Content of 256 gives
    // 300; the sheet adds the bottom inset itself.
    return kChoiceBarHeight + (content ? content->contentHeight() : 0);
}

// The bar and one row, 94 in all, is the least a drag can shrink the sheet to.
UIKit::CGFloat ChoiceSelectionNavigationController::minimumHeight() const {
    return kChoiceBarHeight + kChoiceRowHeight;
}

UIKit::UIScrollView* ChoiceSelectionNavigationController::scrollView() const {
    // Null until the root's view has loaded, so a caller has to check the result.
    auto root = m_root.lock();
    return root && root->isViewLoaded() ? &root->tableView() : nullptr;
}

// --- Module ------------------------------------------------------------------------------------------------

std::pair<std::shared_ptr<ChoiceSelectionViewController>, std::shared_ptr<ChoiceSelectionCallBackDelegate>>
ChoiceSelectionRouter::createModule(const FieldViewModel& choiceViewModel,
                                    std::weak_ptr<ChoiceSelectionDelegate> delegate) {
    // The presenter is built around the screen, so the screen must exist first and is handed its
    // presenter afterwards. From then on the screen shares ownership of it.
    auto screen = UIKit::UIViewController::make<ChoiceSelectionViewController>();
    auto presenter = std::make_shared<ChoiceSelectionPresenter>(
        std::static_pointer_cast<ChoiceSelectionViewProtocol>(screen), choiceViewModel);
    presenter->setDelegate(std::move(delegate));
    screen->setPresenter(presenter);
    return {screen, presenter};
}

}  // namespace plexora
