/*
 * Draws a lookup picker's table from a presenter's answers and forwards taps, typed text and
 * scrolling to it. The presenter has to be set before the view loads, because viewDidLoad reads
 * the field from it to choose the cell type and the optional buttons, and only then tells it that
 * the screen is ready. A row without a view model becomes a loader cell, and showing that cell
 * asks for more data. Two flags guard the callbacks: one marks a running table reload, the other
 * marks the message area as taken by the loading text. Without a presenter the table has no rows
 * and taps do nothing.
 */
#include "Form/LiveForm/HelperControllers/LookUpChoiceSelection/LookUpChoiceSelectionViewController.h"

#include "Constants/SharedAssets.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/View/ChoiceSelectionCell.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace {

constexpr UIKit::CGFloat kLookupRowHeight = 50;

}  // namespace

LookUpChoiceSelectionViewController::LookUpChoiceSelectionViewController()
    : ChoiceSelectionTableAdapter(UIKit::UITableViewStyle::plain) {}

LookUpChoiceSelectionViewController::~LookUpChoiceSelectionViewController() = default;

void LookUpChoiceSelectionViewController::viewDidLoad() {
    ChoiceSelectionTableAdapter::viewDidLoad();
    auto& table = tableView();
    table.setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    // The estimate of 50 serves scrolling until a cell is measured; with the automatic dimension
    // its constraints then decide the real height.
    table.setEstimatedRowHeight(kLookupRowHeight);
    table.setRowHeight(UIKit::UITableView::automaticDimension);
    table.setTableFooterView(UIKit::UIView::make(UIKit::CGRect{}));
    // Both identifiers are registered before the first dequeue, since UIKit raises an error for an
    // unknown one. The choice identifier comes from the presenter's field type, so cellForRow must
    // later get the same answer from reuseIdentifier().
    table.registerCell<DefaultChoiceSelectionCell>(reuseIdentifier());
    table.registerCell<UIKit::UITableViewCell>(loaderIdentifier);
    m_message.install(table, kLookupRowHeight);
    auto self = std::static_pointer_cast<LookUpChoiceSelectionViewController>(sharedController());
    // Several display fields are searched by criteria from a button, not the bar.
    if (m_presenter && m_presenter->choiceViewModel().displayFields.size() >= 2) {
        m_searchButton = ChoiceSelectionBarButtonItem::make(
            templateImage(SharedAssets::icFooterSearch),
            ChoiceSelectionBarButtonItem::action(self, &LookUpChoiceSelectionViewController::searchTapped));
        if (auto frame = choiceSelectionNavigationController()) frame->setRightBarButtonItem(m_searchButton);
        // The badge is filled here as well, because the only other refresh comes from
        // criteriaApplied, which may not run while the screen is open.
        reloadSearchBarButton();
    }
    if (m_presenter && m_presenter->choiceViewModel().allowNewEntries) {
        setFooterButtonTarget(
            ChoiceButtonTarget::make(self, &LookUpChoiceSelectionViewController::addNewEntryTapped));
        setFooterButtonText(m_presenter->choiceViewModel().allowNewEntriesText);
        setShowsFooterButton(true);
    }
    if (m_presenter) m_presenter->viewDidLoad();
}

void LookUpChoiceSelectionViewController::addNewEntryTapped() {
    if (m_presenter) m_presenter->addNewEntry();
}

void LookUpChoiceSelectionViewController::searchTapped() {
    if (m_presenter) m_presenter->openSearch();
}

void LookUpChoiceSelectionViewController::reloadSearchBarButton() {
    // No button exists for a field with fewer than two display fields, or before viewDidLoad has
    // run.
    if (!m_searchButton) return;
    // The old badge goes first and a new one is set only for a nonzero count, so a change from 3
    // to 0 leaves no stale 3 behind.
    m_searchButton->setBadge("");
    if (const auto count = m_presenter ? m_presenter->searchBadgeValue() : 0)
        m_searchButton->setBadge(std::to_string(count));
}

void LookUpChoiceSelectionViewController::showActionLoader(const std::optional<std::string>& message) {
    ActionLoadingProtocol::showActionLoader(message);
}

void LookUpChoiceSelectionViewController::hideActionLoader(bool animated) {
    ActionLoadingProtocol::hideActionLoader(animated);
}

void LookUpChoiceSelectionViewController::criteriaApplied(
    const RIRavaRodidirov::IntegrationSearchCriteriaList&) {
    reloadSearchBarButton();
}

void LookUpChoiceSelectionViewController::clearCriteriaInSearchBar() {
    if (const auto& bar = m_searchBar.existing()) bar->setText("");
}

void LookUpChoiceSelectionViewController::viewDidAppear(bool animated) {
    ChoiceSelectionTableAdapter::viewDidAppear(animated);
}

const std::string& LookUpChoiceSelectionViewController::reuseIdentifier() const {
    // Without a presenter a default field type is used, so the returned reference still has an
    // identifier to refer to.
    return choiceRowReuseIdentifier(m_presenter ? m_presenter->choiceViewModel().fieldType()
                                                : RIRavaRodidirov::FieldType{});
}

void LookUpChoiceSelectionViewController::floatingButtonTapped() {
    if (m_presenter) m_presenter->floatingButtonSelected();
}

// --- Table -------------------------------------------------------------------------------------

long LookUpChoiceSelectionViewController::numberOfRows(UIKit::UITableView&, long) {
    return m_presenter ? m_presenter->numberOfRows() : 0;
}

std::shared_ptr<UIKit::UITableViewCell> LookUpChoiceSelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    const auto choice = m_presenter ? m_presenter->viewModelForRow(indexPath.row) : std::nullopt;
    if (!choice) {
        auto cell = tableView.dequeueReusableCell(loaderIdentifier, indexPath);
        cell->setAccessibilityIdentifier(loaderIdentifier);
        cell->textLabel()->setText("");
        // Cells are reused, so a loader cell may already carry its spinner; a new one is made only
        // when the accessory view is something else.
        auto spinner = std::dynamic_pointer_cast<UIKit::UIActivityIndicatorView>(cell->accessoryView());
        if (!spinner) {
            spinner = UIKit::UIView::make<UIKit::UIActivityIndicatorView>();
            cell->setAccessoryView(spinner);
        }
        spinner->startAnimating();
        return cell;
    }
    auto cell = tableView.dequeueReusableCell(reuseIdentifier(), indexPath);
    // A choice can only have come from a presenter, so the pointer needs no further test in this
    // branch.
    if (auto* row = dynamic_cast<ChoiceSelectionCell*>(cell.get()))
        showChoiceRow(*row, *choice, m_presenter->searchString(), m_presenter->isSelectionResultsMode(),
                      m_presenter->choiceViewModel().fieldType());
    return cell;
}

void LookUpChoiceSelectionViewController::willDisplayCell(UIKit::UITableView&, UIKit::UITableViewCell&,
                                                          const UIKit::IndexPath& indexPath) {
    // With 21 rows of which 0 to 19 have view models, showing row 20 calls loadMore. This runs
    // each time such a row comes into view, so the presenter can be asked repeatedly.
    if (m_presenter && !m_presenter->viewModelForRow(indexPath.row)) m_presenter->loadMore();
}

void LookUpChoiceSelectionViewController::didEndDisplayingCell(UIKit::UITableView&,
                                                               UIKit::UITableViewCell& cell,
                                                               const UIKit::IndexPath&) {
    // The cell is recognised by its identifier and not by its index path, which may already stand
    // for a loaded choice when the cell leaves.
    if (m_presenter && !m_reloading && cell.reuseIdentifier() == loaderIdentifier)
        m_presenter->loadingRowLeftView();
}

void LookUpChoiceSelectionViewController::didSelectRow(UIKit::UITableView&,
                                                       const UIKit::IndexPath& indexPath) {
    if (m_presenter) m_presenter->didSelectChoice(indexPath.row);
}

void LookUpChoiceSelectionViewController::searchBarTextDidChange(UIKit::UISearchBar&,
                                                                 const std::string& searchText) {
    if (m_presenter) m_presenter->updateSearchResults(searchText);
}

// --- The presenter's requests ------------------------------------------------------------------

void LookUpChoiceSelectionViewController::reloadData() {
    // A request before the view is loaded can be dropped, because the table asks the presenter for
    // its rows when it first appears.
    if (!isViewLoaded()) return;
    m_reloading = true;
    tableView().reloadData();
    m_reloading = false;
    // The surrounding sheet is refreshed after the table, when the rows are already current.
    if (auto sheet = draggableCallbackdelegate()) sheet->reloadData();
}

void LookUpChoiceSelectionViewController::installSearchBar() {
    m_searchBar.install(*this);
}

void LookUpChoiceSelectionViewController::unInstallSearchBar() {
    m_searchBar.unInstall(*this);
}

void LookUpChoiceSelectionViewController::showContentMessage(const std::string& message) {
    m_message.show(message);
}

void LookUpChoiceSelectionViewController::hideContentMessage() {
    m_message.hide();
}

void LookUpChoiceSelectionViewController::showContentLoader() {
    // The loading text shares the message area with ordinary messages, and this flag records that
    // the loader put it there.
    m_showsContentLoader = true;
    showContentMessage(KQLocalizedString("ui.label.loading"));
}

void LookUpChoiceSelectionViewController::hideContentLoader() {
    // Without this test, ending a loader that was never shown would wipe out an ordinary message.
    if (!m_showsContentLoader) return;
    m_showsContentLoader = false;
    hideContentMessage();
}

void LookUpChoiceSelectionViewController::activateSearch() {
    if (const auto& bar = m_searchBar.existing()) bar->setUserInteractionEnabled(true);
}

void LookUpChoiceSelectionViewController::deactivateSearch() {
    // Only touch input is switched off; the bar and its text stay in place for activateSearch.
    if (const auto& bar = m_searchBar.existing()) bar->setUserInteractionEnabled(false);
}

void LookUpChoiceSelectionViewController::dismiss(std::function<void()> completion) {
    dismissPickerSheet(*this, std::move(completion));
}

void LookUpChoiceSelectionViewController::setFloatingButton(bool shows, const std::string& text) {
    // The text is set first, so the button does not appear with its previous label.
    setFloatingButtonText(text);
    setShowsFloatingButton(shows);
}

}  // namespace plexora
