#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceSelection/CrmChoiceSelectionViewController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/FormLoaderCell.h"
#include "Form/LiveForm/Helpers/TwoLineTitle.h"
#include "ToolTip/PopView.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

CrmChoiceSelectionViewController::CrmChoiceSelectionViewController()
    : ParentTableViewController(UIKit::UITableViewStyle::plain) {}

CrmChoiceSelectionViewController::~CrmChoiceSelectionViewController() = default;

void CrmChoiceSelectionViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    configureBarButtons();
    configureTableProperties();
    if (m_presenter) m_presenter->viewDidLoad();
}

void CrmChoiceSelectionViewController::viewWillAppear(bool animated) {
    ParentTableViewController::viewWillAppear(animated);
    configureBarButtons();
}

void CrmChoiceSelectionViewController::viewDidAppear(bool animated) {
    ParentTableViewController::viewDidAppear(animated);
    if (m_presenter) m_presenter->viewDidAppear();
}

void CrmChoiceSelectionViewController::viewWillDisappear(bool animated) {
    ParentTableViewController::viewWillDisappear(animated);
    if (m_presenter) m_presenter->viewWillDisappear();
}

// The search's keyboard rises over the list's field on a tablet: the form
// scrolls it up and the list stands again beside it.
void CrmChoiceSelectionViewController::adjustLayoutByKeyboardState(bool isShowing,
                                                                   UIKit::CGRect keyboardFrame, double,
                                                                   const Foundation::UserInfo*) {
    if (isShowing) keepPopoverSourceOverKeyboard(*this, keyboardFrame);
}

void CrmChoiceSelectionViewController::configureBarButtons() {
    auto stack = navigationController();
    // Only the first screen of a presented stack closes it; a pushed one goes back.
    if (!stack || !stack->presentingViewController() || stack->viewControllers().size() != 1) return;
    auto close = closeItem();
    close->setHandler(Base::weakCallback(
        weakController(),
        [](UIKit::UIViewController& self, UIKit::UIBarButtonItem&) { self.dismiss(true); }));
    navigationItem().setLeftBarButtonItem(close);
}

void CrmChoiceSelectionViewController::configureTableProperties() {
    auto& table = *tableView();
    table.setTableFooterView(UIKit::UIView::make(UIKit::CGRect{}));
    table.registerCell<UIKit::UITableViewCell>(recordIdentifier);
    table.registerCell<FormLoaderCell>(loaderIdentifier);
    table.setEstimatedRowHeight(44);
    table.setRowHeight(UIKit::UITableView::automaticDimension);
    auto self = sharedAs<CrmChoiceSelectionViewController>();
    table.setDataSource(std::static_pointer_cast<UIKit::UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UIKit::UITableViewDelegate>(self));
}

const std::shared_ptr<UIKit::UISearchController>& CrmChoiceSelectionViewController::searchController() {
    if (!m_searchController) {
        m_searchController = UIKit::UIViewController::make<UIKit::UISearchController>(nullptr);
        m_searchController->setObscuresBackgroundDuringPresentation(false);
        auto self = sharedAs<CrmChoiceSelectionViewController>();
        m_searchController->setSearchResultsUpdater(
            std::static_pointer_cast<UIKit::UISearchResultsUpdating>(self));
        m_searchController->setDelegate(std::static_pointer_cast<UIKit::UISearchControllerDelegate>(self));
        auto& bar = *m_searchController->searchBar();
        bar.setDelegate(std::static_pointer_cast<UIKit::UISearchBarDelegate>(self));
    }
    return m_searchController;
}

bool CrmChoiceSelectionViewController::hasSearchBar() const {
    return m_searchController && isViewLoaded() &&
           const_cast<CrmChoiceSelectionViewController*>(this)->tableView()->tableHeaderView() ==
               m_searchController->searchBar();
}

std::optional<std::string> CrmChoiceSelectionViewController::searchString() const {
    if (!m_searchController) return std::nullopt;
    const auto text = m_searchController->searchBar()->text();
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

namespace {

// Whether the stack the screen stands in is shown as a popover (a tablet's).
bool shownInPopover(UIKit::UIViewController& screen) {
    auto presented = screen.sharedController();
    while (auto parent = presented->parent()) presented = parent;
    // Asking a screen never presented would make it a presentation controller of its own.
    if (!presented->presentingViewController()) return false;
    auto popover = std::dynamic_pointer_cast<UIKit::UIPopoverPresentationController>(
        presented->presentationController());
    return popover && popover->presentationStyle() == UIKit::UIModalPresentationStyle::popover;
}

}  // namespace

void CrmChoiceSelectionViewController::installSearchBar() {
    // The bar heads the table: the stand-in's navigation bar shows no search controller.
    auto& table = *tableView();
    // A search in a popover has no Cancel, as the platform's: the popover's
    // Close and a tap beside it end it; the field takes the bar's width.
    searchController()->setAutomaticallyShowsCancelButton(!shownInPopover(*this));
    const auto& bar = searchController()->searchBar();
    if (table.tableHeaderView() != bar) {
        // Sized to fit: the table's width, the bar's own height.
        bar->setFrame({0, 0, table.bounds().size.width, bar->intrinsicContentSize().height});
        table.setTableHeaderView(bar);
        setContentOffsetIfNeeded();
    }
    bar->setPlaceholder(KQLocalizedString("ui.label.search"));
    bar->searchTextField().setTextColor(ColorConstants::label());
}

void CrmChoiceSelectionViewController::setContentOffsetIfNeeded() {
    auto& table = *tableView();
    const auto& header = table.tableHeaderView();
    if (table.contentOffset().y != 0 || !header) return;
    const auto headerHeight = header->frame().size.height;
    if (view()->bounds().size.height + headerHeight + 5 < table.contentSize().height)
        table.setContentOffset({0, headerHeight});
}

bool CrmChoiceSelectionViewController::isSearchActive() const {
    return m_searchController && m_searchController->isActive();
}

void CrmChoiceSelectionViewController::activateSearch() {
    if (m_searchController) m_searchController->searchBar()->setUserInteractionEnabled(true);
}

void CrmChoiceSelectionViewController::deactivateSearch() {
    if (m_searchController) m_searchController->searchBar()->setUserInteractionEnabled(false);
}

// --- Table -------------------------------------------------------------------------------------

long CrmChoiceSelectionViewController::numberOfRows(UIKit::UITableView&, long) {
    return m_presenter ? static_cast<long>(m_presenter->numberOfRows()) : 0;
}

std::shared_ptr<UIKit::UITableViewCell> CrmChoiceSelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    const auto record = m_presenter && indexPath.row >= 0
                            ? m_presenter->viewModelForRow(static_cast<std::size_t>(indexPath.row))
                            : std::nullopt;
    if (!record) {
        auto cell = tableView.dequeueReusableCell(loaderIdentifier, indexPath);
        cell->setAccessoryType(UIKit::UITableViewCellAccessoryType::none);
        if (auto* loader = dynamic_cast<FormLoaderCell*>(cell.get()))
            loader->activityIndicator()->startAnimating();
        return cell;
    }
    auto cell = tableView.dequeueReusableCell(recordIdentifier, indexPath);
    cell->textLabel()->setNumberOfLines(0);
    cell->textLabel()->setText(record->displayText);
    cell->setAccessoryType(m_presenter->shouldShowSelection(*record)
                               ? UIKit::UITableViewCellAccessoryType::checkmark
                               : UIKit::UITableViewCellAccessoryType::none);
    return cell;
}

void CrmChoiceSelectionViewController::willDisplayCell(UIKit::UITableView&, UIKit::UITableViewCell& cell,
                                                       const UIKit::IndexPath&) {
    if (m_presenter && dynamic_cast<FormLoaderCell*>(&cell)) m_presenter->loadMore();
}

void CrmChoiceSelectionViewController::didEndDisplayingCell(UIKit::UITableView&, UIKit::UITableViewCell& cell,
                                                            const UIKit::IndexPath&) {
    if (m_presenter && !m_reloading && dynamic_cast<FormLoaderCell*>(&cell))
        m_presenter->loadingRowLeftView();
}

void CrmChoiceSelectionViewController::didSelectRow(UIKit::UITableView&, const UIKit::IndexPath& indexPath) {
    if (m_presenter && indexPath.row >= 0)
        m_presenter->didSelectRecord(static_cast<std::size_t>(indexPath.row));
}

void CrmChoiceSelectionViewController::searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) {
    if (m_presenter) m_presenter->search(searchBar.text());
}

void CrmChoiceSelectionViewController::searchBarCancelButtonClicked(UIKit::UISearchBar& searchBar) {
    searchBar.setText(std::nullopt);
    if (m_presenter) m_presenter->searchEnded();
}

void CrmChoiceSelectionViewController::updateSearchResults(UIKit::UISearchController& controller) {
    const auto text = controller.searchBar()->text();
    if (m_presenter)
        m_presenter->updateSearchResults(text.empty() ? std::nullopt : std::optional<std::string>(text));
}

void CrmChoiceSelectionViewController::didDismissSearchController(UIKit::UISearchController&) {
    if (m_presenter && m_presenter->searchString()) m_presenter->searchEnded();
    if (!m_shouldDismiss) return;
    m_shouldDismiss = false;
    dismissController(std::move(m_dismissCompletion));
}

// --- The presenter's requests ------------------------------------------------------------------

void CrmChoiceSelectionViewController::showRecordsLoader() {
    m_showsLoader = true;
    showContentLoader();
}

void CrmChoiceSelectionViewController::hideRecordsLoader() {
    m_showsLoader = false;
    hideContentLoader();
}

void CrmChoiceSelectionViewController::showRecordsMessage(const std::string& message) {
    m_message = message;
    showContentMessage(message);
}

void CrmChoiceSelectionViewController::hideRecordsMessage() {
    m_message.reset();
    hideContentMessage();
}

void CrmChoiceSelectionViewController::reload() {
    if (!isViewLoaded()) return;
    m_reloading = true;
    tableView()->reloadData();
    m_reloading = false;
}

void CrmChoiceSelectionViewController::setTitle(const std::string& title,
                                                const std::optional<std::string>& subTitle) {
    setTwoLineTitle(*this, title, subTitle);
}

void CrmChoiceSelectionViewController::dismissAfterChoice() {
    m_dismissCompletion = nullptr;
    m_shouldDismiss = true;
    // An active search ends first; its end closes the picker.
    if (isSearchActive()) {
        m_searchController->setActive(false);
        return;
    }
    m_shouldDismiss = false;
    dismissController(nullptr);
}

void CrmChoiceSelectionViewController::dismissController(std::function<void()> completion) {
    auto stack = navigationController();
    if (stack && stack->viewControllers().size() >= 2) {
        stack->popViewController(true);
        if (completion) completion();
        return;
    }
    dismiss(true, std::move(completion));
}

// --- Tool tip ----------------------------------------------------------------------------------

void CrmChoiceSelectionViewController::configureToolTipTap() {
    auto stack = navigationController();
    // One recogniser for the screen's life, however often it appears.
    if (!stack || m_barTap) return;
    m_barTap =
        std::make_shared<UIKit::UITapGestureRecognizer>(Base::weakCallback<CrmChoiceSelectionViewController>(
            weakController(), [](CrmChoiceSelectionViewController& self) { self.navigationBarTapped(); }));
    stack->navigationBar().addGestureRecognizer(m_barTap);
}

void CrmChoiceSelectionViewController::navigationBarTapped() {
    if (PopView::isPopShowing()) {
        plexora::hidePop();
        return;
    }
    if (m_presenter) m_presenter->showToolTip();
}

void CrmChoiceSelectionViewController::showPop(const std::optional<std::string>& text,
                                               std::optional<double> duration) {
    plexora::showPop(*this, text, duration);
}

}  // namespace plexora
