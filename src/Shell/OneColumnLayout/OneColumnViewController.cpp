/*
 * Shows the section list as a table with search, pull to refresh and a home button, and passes
 * what the user does to the presenter. Lists come back through reload, which sets the theme, swaps
 * in a new data source and redraws the table. Search text and the flag for an active search are
 * kept apart, since the text outlives the search. Much of the setup needs a controller that is
 * already shared and loaded, so it happens in viewDidLoad or on first use and not in the
 * constructor.
 */
#include "Shell/OneColumnLayout/OneColumnViewController.h"

#include "Constants/ColorConstants.h"
#include "Dispatcher/SectionListUtil.h"
#include "PluginController/HomeBarButtonHandlingProtocol.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/ShellLook.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextField.h"

namespace plexora {

OneColumnViewController::OneColumnViewController(UIKit::UITableViewStyle style) : ComponentsListViewController(style) {}

// Ends the registration made in viewDidLoad; the presenter is still there because this object
// holds it until the destructor body is done.
OneColumnViewController::~OneColumnViewController() {
    if (m_presenter) m_presenter->unRegisterOfflineServicenotifications();
}

// Built on first use and then kept, so the same bar with its text survives being taken out of the
// table header. A list reload creates it too, even when the list is too short to show it.
const std::shared_ptr<UIKit::UISearchBar>& OneColumnViewController::searchBar() {
    if (!m_searchBar) {
        m_searchBar = UIKit::UIView::make<UIKit::UISearchBar>();
        m_searchBar->setDelegate(sharedAs<OneColumnViewController>());
        m_searchBar->setPlaceholder(KQLocalizedString("ui.label.search"));
        m_searchBar->setFrame({0, 0, UIKit::UIScreen::main().bounds().width(), 56});
    }
    return m_searchBar;
}

void OneColumnViewController::viewDidLoad() {
    ComponentsListViewController::viewDidLoad();
    // This may deliver a list at once, before the home item below exists; reloadTheme therefore
    // checks m_homeItem for null.
    if (m_presenter) m_presenter->viewDidLoad();
    // The button gets a weak pointer to the controller, as a strong one would form a cycle through
    // the navigation item.
    m_homeItem = homeItem(weakController(), [](const std::shared_ptr<void>& target) {
        homeBarButtonAction(*static_cast<UIKit::UIViewController*>(target.get()));
    });
    m_homeItem->setAccessibilityLabel(KQLocalizedString("ui.label.home", *this));
    navigationItem().setLeftBarButtonItem(m_homeItem);
    // A left item reserved by the holder takes the place of the home button just set.
    if (auto reserved = holder(*this).reservedLeftBarButtonItem()) navigationItem().setLeftBarButtonItem(reserved);
    if (m_presenter) m_presenter->registerOfflineServiceNotifications();
}

void OneColumnViewController::viewWillAppear(bool animated) {
    ComponentsListViewController::viewWillAppear(animated);
    if (m_presenter) m_presenter->sectionViewAppeared();
    registerForStateRestoration();
    // Scrolls to the restored component on one appearance only; the reset keeps later ones from
    // moving the list again.
    if (m_stateRestoredComponent) {
        scrollTableView(*m_stateRestoredComponent);
        m_stateRestoredComponent.reset();
    }
    if (m_presenter) m_presenter->checkForOfflineEntries();
}

// Gives nullopt when the list stands in a container other than OneColumnController, or when that
// holder has no environment selected. Fetches and theming then run without one.
RIRavaRodidirov::OptionalEnvironmentInfo OneColumnViewController::holderEnvironment() {
    auto navigation = navigationController();
    auto* holderScreen = navigation ? dynamic_cast<OneColumnController*>(navigation->parent().get()) : nullptr;
    if (!holderScreen || !holderScreen->getSelectedEnvironment()) return std::nullopt;
    return RIRavaRodidirov::EnvironmentInfo{*holderScreen->getSelectedEnvironment(), holderScreen->getSelectedUserID()};
}

void OneColumnViewController::reload(const RIRavaRodidirov::SectionList& sectionList) { sectionReloaded(sectionList); }

// The data source is replaced before reloadData, because the table asks for its rows from the new
// one. The current search text goes along with the list.
void OneColumnViewController::sectionReloaded(const RIRavaRodidirov::SectionList& sectionList) {
    reloadTheme(sectionList);
    setViewData(std::make_unique<ComponentsListViewDataSource>(SectionListStatus::loaded(sectionList), m_searchString));
    tableView()->reloadData();
    updateSearchHolderTextAndTitle(sectionList);
}

void OneColumnViewController::reloadTheme(const RIRavaRodidirov::SectionList& sectionList) {
    // The environment and look of the new list are set first, since the label, language layout and
    // bar theme below are worked out from this controller.
    setParentEnvironmentInfo(*this, holderEnvironment());
    takeSectionListLook(*this, sectionList);
    // The application's language may have changed with its list.
    if (m_homeItem) m_homeItem->setAccessibilityLabel(KQLocalizedString("ui.label.home", *this));
    // Without a navigation controller there is no bar to theme, and the language layout is left as
    // it is too.
    if (auto navigation = navigationController()) {
        reloadLanguageLayout(*this);
        plexora::reloadTheme(*navigation, true);
    }
}

void OneColumnViewController::updateSearchHolderTextAndTitle(const RIRavaRodidirov::SectionList& sectionList) {
    updateTitle();
    auto& bar = *searchBar();
    const auto theme = sectionList.themeInfo();
    auto field = bar.searchTextFieldPtr();
    // A solid theme tints the typed text and drops the placeholder; any other theme goes back to
    // the default label colour, which also undoes the tint of an earlier solid theme.
    if (theme.isSolidTheme()) {
        if (field) field->setTextColor(getSolidThemeTintColor(theme));
        bar.setPlaceholder(std::nullopt);
    } else {
        if (field) field->setTextColor(ColorConstants::label());
        bar.setPlaceholder(SectionListUtil::searchString(sectionList));
    }
}

// The old rows and the search header go before the error is handled, so the error does not appear
// over a list that is no longer current.
void OneColumnViewController::loadData(const Base::Error& error) {
    endRefreshing();
    removeSearchController();
    setViewData(std::make_unique<ComponentsListViewDataSource>(SectionListStatus::loading(), std::nullopt));
    tableView()->reloadData();
    handle(error);
}

void OneColumnViewController::endRefreshing() {
    // The control is missing until configureRefreshControl has run, and an error or a search
    // result can arrive when no refresh is under way.
    if (m_refreshControl && m_refreshControl->isRefreshing()) m_refreshControl->endRefreshing();
}

void OneColumnViewController::configureRefreshControl() {
    m_refreshControl = UIKit::UIView::make<UIKit::UIRefreshControl>();
    m_refreshControl->setBackgroundColor(UIKit::UIColor::clear());
    m_refreshControl->addTarget(std::static_pointer_cast<OneColumnViewController>(sharedController()),
                                &OneColumnViewController::refreshView, UIKit::UIControlEvents::valueChanged);
    tableView()->setRefreshControl(m_refreshControl);
}

void OneColumnViewController::showNoComponentLabel() {
    showContentMessage(KQLocalizedString("sectionlist.nocomponents"));
}

void OneColumnViewController::enableNotification(bool enabled, const std::string& componentLinkName) {
    viewData().enableNotification(enabled, componentLinkName);
}

// The false asks for the server's list, not the offline one.
void OneColumnViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->fetchSectionList(holderEnvironment(), false);
}

// Adds the search bar only when the list is longer than the table. With 700 points visible and 600
// of content nothing is added; with 1200 of content the bar becomes the header and the table
// scrolls down by the bar's height of 56.
void OneColumnViewController::configureSearchController() {
    auto& table = *tableView();
    // A plain table is laid out now so that the heights compared below are current.
    if (table.style() == UIKit::UITableViewStyle::plain) table.layoutIfNeeded();
    // Before its first layout the table is as tall as the screen.
    const auto visible = table.bounds().height() > 0 ? table.bounds().height() : UIKit::UIScreen::main().bounds().height();
    if (visible >= table.contentSize().height) return;
    setDefinesPresentationContext(true);
    table.setTableHeaderView(searchBar());
    // Only a list resting at the very top is shifted; one that is already scrolled keeps its
    // position.
    if (table.contentOffset().y == 0 && table.tableHeaderView()) {
        // Out of view until the user pulls the list down.
        table.setContentOffset({0, table.tableHeaderView()->frame().height()}, true);
    }
}

void OneColumnViewController::removeSearchController() { tableView()->setTableHeaderView(nullptr); }

std::optional<RIRavaRodidirov::ApplicatioLayout> OneColumnViewController::currentlayout() {
    return viewData().previousLayout();
}

// Opens the first component as if it had been tapped, but without telling the delegate. Does
// nothing when the data source has none to offer.
void OneColumnViewController::pushInitialComponent() {
    if (auto first = viewData().initalComponent()) {
        if (m_presenter) m_presenter->didSelect(*first);
    }
}

// The scroll waits for a later turn of the main queue, so a table reload in progress can finish
// first. The weak pointer lets the block do nothing if the list has been closed by then.
void OneColumnViewController::scrollTableView(const RIRavaRodidirov::Component& component) {
    auto found = viewData().indexPath(component);
    if (!found) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    const auto path = *found;
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback<OneColumnViewController>(weak, [path](OneColumnViewController& strong) {
            auto& table = *strong.tableView();
            // A component of the first section is never scrolled to.
            if (path.section == 0 || path.section >= table.numberOfSections()) return;
            // The path was found before the wait and the table may have changed since: row 5 of a
            // section that now has 4 rows is skipped, where UIKit would raise an exception.
            if (path.row >= table.numberOfRows(path.section)) return;
            table.scrollToRow(path, UIKit::UITableViewScrollPosition::middle, false);
        }));
}

// Coming online fetches from the server, going offline switches to the stored list; the offline
// entries are checked in both cases.
void OneColumnViewController::networkDidChange(bool isNetworkAvailable) {
    if (!m_presenter) return;
    m_presenter->checkForOfflineEntries();
    m_presenter->fetchSectionList(holderEnvironment(), !isNetworkAvailable);
}

// When a fetch starts, the spinner is left running and ends with the answer. During a search or
// offline no fetch is made, so it must be stopped here.
void OneColumnViewController::refreshView() {
    if (m_presenter && !m_searchActive && RIRavaRodidirov::isNetworkAvailable()) {
        m_presenter->fetchSectionList(holderEnvironment(), false);
        return;
    }
    endRefreshing();
}

// Without a search bar the text is nullopt, not an empty string, and that is what the filter
// receives.
void OneColumnViewController::updateSearchResults() {
    m_searchString = m_searchBar ? std::optional<std::string>(m_searchBar->text()) : std::nullopt;
    if (m_presenter) m_presenter->filter(m_searchString);
}

void OneColumnViewController::searchBarTextDidBeginEditing(UIKit::UISearchBar& bar) {
    m_searchActive = true;
    bar.setShowsCancelButton(true);
    // Filters as soon as editing begins, so text left from an earlier search applies again before
    // a key is pressed.
    updateSearchResults();
}

void OneColumnViewController::searchBarTextDidChange(UIKit::UISearchBar&, const std::string&) {
    // Set here as well, because the text can change without a new start of editing, for instance
    // through the clear button.
    m_searchActive = true;
    updateSearchResults();
}

void OneColumnViewController::searchBarCancelButtonClicked(UIKit::UISearchBar& bar) {
    // Leaving the search shows the whole list again; the last text stays kept.
    m_searchActive = false;
    bar.setShowsCancelButton(false);
    bar.resignFirstResponder();
    // Passes nullopt directly instead of going through updateSearchResults, which would read the
    // bar's text and filter by it again.
    if (m_presenter) m_presenter->filter(std::nullopt);
}

// A row with no component behind it is the Settings row. In both cases the delegate hears of the
// choice before the presenter starts the navigation.
void OneColumnViewController::didSelectRow(UIKit::UITableView&, const Foundation::IndexPath& indexPath) {
    if (auto component = viewData().component(indexPath)) {
        if (auto listener = delegate()) listener->didSelectedComponent(component);
        if (m_presenter) m_presenter->didSelect(*component);
        return;
    }
    // The settings need a loaded list; while the status carries none the tap is ignored.
    const auto& list = viewData().status().list();
    if (!list) return;
    if (auto listener = delegate()) listener->didSelectedComponent(std::nullopt);
    if (m_presenter) m_presenter->didTapSettings(*list);
}

// The state is recorded only inside a OneColumnController, which knows the current application;
// the delegate is told in any container.
void OneColumnViewController::registerForStateRestoration() {
    auto navigation = navigationController();
    if (auto* holderScreen = navigation ? dynamic_cast<OneColumnController*>(navigation->parent().get()) : nullptr) {
        recordLastState(holderScreen->currentApplication(), holderEnvironment());
    }
    if (auto listener = delegate()) listener->didSelectedComponent(std::nullopt);
}

std::string OneColumnViewController::className() const { return "OneColumnViewController"; }

}  // namespace plexora
