/*
 * Loads the applications for the notification filter and turns taps on its table into a choice
 * reported to the delegate. createModule wires the parts, then the screen's viewDidLoad starts the
 * presenter, which fetches through the interactor and hands a fresh data source to refreshUI. The
 * table callbacks answer from that data source, so it holds both the rows and the current choice.
 * Because a new source starts with nothing chosen, refreshUI asks the delegate for the choice in
 * force after each load.
 */
#include "Notification/Filter/NotificationFilter.h"

#include "Notification/Shared/DashBoardColorConstants.h"
#include "Notification/Shared/NotificationPromises.h"
#include "TableModel/CheckedTableViewCell.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using Foundation::IndexPath;

NotificationFilterTableViewControllerDelegate::~NotificationFilterTableViewControllerDelegate() = default;

// --- Data source -------------------------------------------------------------------

NotificationFilterViewDataSource::NotificationFilterViewDataSource(State state) : m_state(std::move(state)) {
    // The parameter has already been moved from, so the list is read from m_state. The other two
    // states leave m_items empty.
    if (const auto* loaded = std::get_if<Loaded>(&m_state)) m_items = loaded->apps;
}

long NotificationFilterViewDataSource::numberOfRows(long section) const {
    // The section count stays at two in every state, so an unloaded table is emptied here. With
    // three applications loaded, section 0 has one row and section 1 has three.
    if (!isLoaded()) return 0;
    if (section == 0) return 1;
    if (section == 1) return long(m_items.size());
    return 0;
}

std::optional<std::string> NotificationFilterViewDataSource::titleForSectionHeader(long section) const {
    if (section == 1 && isLoaded()) return KQLocalizedString("dashboard.label.applications");
    return std::nullopt;
}

std::string NotificationFilterViewDataSource::title(const IndexPath& indexPath) const {
    if (indexPath.section == 0) return KQLocalizedString("notification.Unread");
    // at() throws on a row outside the list, so an index path must come from the same data source
    // that gave the row count.
    return m_items.at(std::size_t(indexPath.row)).displayName;
}

bool NotificationFilterViewDataSource::isItemSelected(const IndexPath& indexPath) const {
    if (indexPath.section == 0) return m_unread;
    // Compared by identifier, because the chosen item may be the delegate's copy rather than an
    // element of m_items. If its application is no longer listed, no row in this section is
    // checked.
    return m_filteredItem && m_filteredItem->identifier == m_items.at(std::size_t(indexPath.row)).identifier;
}

// Keeps the unread row and the application rows exclusive. From application A chosen, a tap on the
// unread row gives unread with no application; a tap on B then gives B with unread off; a second
// tap on B leaves neither.
void NotificationFilterViewDataSource::toggleSelection(const IndexPath& indexPath) {
    if (indexPath.section == 0) {
        m_filteredItem.reset();
        m_unread = !m_unread;
        return;
    }
    m_unread = false;
    if (isItemSelected(indexPath)) {
        m_filteredItem.reset();
    } else {
        m_filteredItem = m_items.at(std::size_t(indexPath.row));
    }
}

NotificationFilterCellModel NotificationFilterViewDataSource::model(const IndexPath& indexPath) const {
    std::optional<std::string> subTitle;
    if (indexPath.section == 1) subTitle = m_items.at(std::size_t(indexPath.row)).secondaryName;
    return NotificationFilterCellModel(subTitle, isItemSelected(indexPath), title(indexPath));
}

// --- Interactor and presenter ------------------------------------------------------

Promises::Promise<std::vector<RR::KQNotificationApp>>
NotificationFilterInteractor::fetchNotificationFilterAppsFromServer() {
    return notificationServerCall<std::vector<RR::KQNotificationApp>>(
        [](RR::KQNotificationAPIService& service, auto handler) {
            service.fetchNotifiedApplist(std::move(handler));
        });
}

NotificationFilterPresenter::NotificationFilterPresenter(
    std::weak_ptr<NotificationFilterTableViewController> interface,
    std::shared_ptr<NotificationFilterInteractor> interactor)
    : m_view(std::move(interface)), m_interactor(std::move(interactor)) {}

// Also serves as the reload, since the screen's networkFailureReloadData calls it again. An error
// message from an earlier attempt stays until notificationsAppLoaded hides it.
void NotificationFilterPresenter::viewDidLoad() {
    if (auto view = m_view.lock()) view->showContentLoader();
    if (!m_interactor) return;
    // The request holds the presenter weakly, so a pending fetch does not keep a closed filter
    // alive. weak_from_this yields something usable only when a shared_ptr owns the presenter, as
    // createModule arranges.
    std::weak_ptr<NotificationFilterPresenter> weak = weak_from_this();
    m_interactor->fetchNotificationFilterAppsFromServer().tap(
        Dispatch::DispatchQueue::main(),
        Base::weakCallback(weak,
                           [](NotificationFilterPresenter& self,
                              const Promises::Promise<std::vector<RR::KQNotificationApp>>::Result& result) {
                               if (result) return self.notificationsAppLoaded(*result);
                               self.dataLoaded(result.error());
                           }));
}

void NotificationFilterPresenter::notificationsAppLoaded(const std::vector<RR::KQNotificationApp>& apps) {
    auto view = m_view.lock();
    if (view) {
        view->hideContentLoader();
        view->hideErrorMessage();
    }
    // On the failed-reload path apps refers to the very vector stored here, and copying a vector
    // onto itself leaves it unchanged.
    m_notificationsApps = apps;
    // An empty list becomes NoContent rather than Loaded with no rows, which is what makes
    // refreshUI show its message in place of a lone unread row.
    m_dataSource = std::make_shared<NotificationFilterViewDataSource>(
        apps.empty()
            ? NotificationFilterViewDataSource::State(NotificationFilterViewDataSource::NoContent{})
            : NotificationFilterViewDataSource::State(NotificationFilterViewDataSource::Loaded{apps}));
    if (view) view->refreshUI(m_dataSource);
}

// The failure path, despite its name. With a stored list, even an empty one, the error is not
// passed to the view; without one, the table is emptied first and the error is handled last.
void NotificationFilterPresenter::dataLoaded(const Base::Error& error) {
    // A failed reload keeps the applications shown before.
    if (m_notificationsApps) return notificationsAppLoaded(*m_notificationsApps);
    auto view = m_view.lock();
    m_dataSource =
        std::make_shared<NotificationFilterViewDataSource>(NotificationFilterViewDataSource::Initial{});
    if (!view) return;
    view->hideContentLoader();
    view->refreshUI(m_dataSource);
    view->handle(error);
}

// --- Router and screen -------------------------------------------------------------

std::shared_ptr<NotificationFilterTableViewController> NotificationFilterRouter::createModule(
    const std::weak_ptr<NotificationFilterTableViewControllerDelegate>& delegate) {
    // Ownership runs one way: the view holds presenter and router, the presenter holds the
    // interactor, and both point back to the view weakly. The returned pointer is therefore what
    // keeps the whole module alive.
    auto view = UIViewController::make<NotificationFilterTableViewController>();
    view->setDelegate(delegate);
    auto interactor = std::make_shared<NotificationFilterInteractor>();
    auto router = std::make_shared<NotificationFilterRouter>();
    auto presenter = std::make_shared<NotificationFilterPresenter>(view, interactor);
    view->setPresenter(presenter);
    view->setRouter(router);
    router->viewController = view;
    return view;
}

// Starts with an Initial source because the table callbacks and the layout pass use m_dataSource
// without a null check, possibly before the first load ends.
NotificationFilterTableViewController::NotificationFilterTableViewController()
    : ParentTableViewController(UITableViewStyle::grouped),
      m_dataSource(
          std::make_shared<NotificationFilterViewDataSource>(NotificationFilterViewDataSource::Initial{})) {}

NotificationFilterTableViewController::~NotificationFilterTableViewController() = default;

void NotificationFilterTableViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<NotificationFilterTableViewController>(sharedController());
    const auto& table = tableView();
    table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    // Must come before any row is requested: cellForRow dequeues by this identifier and casts the
    // result to this class unchecked.
    table->registerCell<CheckedTableViewCell>("CheckedTableViewCell");
    // Called once the table has its source, delegate and cell class, since the load ends in a
    // refreshUI that reloads the table.
    if (m_presenter) m_presenter->viewDidLoad();
    navigationItem().setTitle(KQLocalizedString("notification.filterby"));
    table->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    auto header = UIView::make<UIView>();
    header->setFrame({0, 0, 0, 10});
    header->setBackgroundColor(UIColor::clear());
    table->setTableHeaderView(header);
    table->setTableFooterView(UIView::make<UIView>());
    std::weak_ptr<NotificationFilterTableViewController> weak = self;
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.close"), UIBarButtonItemStyle::plain,
        Base::weakCallback(weak, [](NotificationFilterTableViewController& screen, UIBarButtonItem&) {
            screen.closePressed();
        })));
}

void NotificationFilterTableViewController::closePressed() {
    if (auto navigation = navigationController()) navigation->dismiss(true);
}

void NotificationFilterTableViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->viewDidLoad();
}

void NotificationFilterTableViewController::refreshUI(
    std::shared_ptr<NotificationFilterViewDataSource> dataSource) {
    // The source must not be null; it is used directly from here on. The reload below shows the
    // new rows with nothing checked yet.
    m_dataSource = std::move(dataSource);
    tableView()->reloadData();
    if (std::holds_alternative<NotificationFilterViewDataSource::NoContent>(m_dataSource->state())) {
        showContentMessage(KQLocalizedString("notificationlist.nonotifications"));
        return;
    }
    // Initial has neither a message nor a choice to restore, so only a loaded list goes on to the
    // queued step.
    if (!m_dataSource->isLoaded()) return;
    std::weak_ptr<NotificationFilterTableViewController> weak =
        std::static_pointer_cast<NotificationFilterTableViewController>(sharedController());
    // After the reload: the list's current choice shows checked.
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak, [shown = m_dataSource](NotificationFilterTableViewController& self) {
            // Another refresh may have replaced the source while this step was queued; the newer
            // one has its own step, or needs none, so this one stops.
            if (self.m_dataSource != shown) return;
            auto delegate = self.m_delegate.lock();
            shown->setUnread(delegate ? delegate->showOnlyunRead() : false);
            self.m_alreadyFilteredApp = delegate ? delegate->filteredApp() : std::nullopt;
            // A fresh source has no chosen item, so nothing needs clearing when the delegate
            // reports none.
            if (self.m_alreadyFilteredApp) shown->setFilteredItem(self.m_alreadyFilteredApp);
            self.tableView()->reloadData();
            // Measured after the second reload, so that the size belongs to the rows now shown.
            self.setPreferredContentSize(self.tableView()->contentSize());
        }));
}

void NotificationFilterTableViewController::viewDidLayoutSubviews() {
    ParentTableViewController::viewDidLayoutSubviews();
    if (m_dataSource->isLoaded()) {
        setPreferredContentSize(tableView()->contentSize());
    } else {
        // Without rows the table's content says nothing useful about height, so the size is fitted
        // from the view's constraints, with the current width and a height of 100 as the target.
        setPreferredContentSize(view()->systemLayoutSizeFitting({view()->bounds().size.width, 100}));
    }
}

long NotificationFilterTableViewController::numberOfSections(UITableView&) {
    return m_dataSource->numberOfSections();
}

long NotificationFilterTableViewController::numberOfRows(UITableView&, long section) {
    return m_dataSource->numberOfRows(section);
}

std::optional<std::string> NotificationFilterTableViewController::titleForHeader(UITableView&, long section) {
    return m_dataSource->titleForSectionHeader(section);
}

std::shared_ptr<UITableViewCell> NotificationFilterTableViewController::cellForRow(
    UITableView& tableView, const IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<CheckedTableViewCell>(
        tableView.dequeueReusableCell("CheckedTableViewCell", indexPath));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    cell->detailTextLabel()->setTextColor(DashBoardColorConstants::NotificationFilterSubitleColor());
    cell->configure(m_dataSource->model(indexPath));
    return cell;
}

// Toggles before telling the delegate, so the delegate receives the state after the tap; no
// application with unread false means the choice was cleared. The whole table reloads because one
// tap can change two rows, such as the old and the new application.
void NotificationFilterTableViewController::didSelectRow(UITableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    m_dataSource->toggleSelection(indexPath);
    tableView.reloadData();
    if (auto delegate = m_delegate.lock())
        delegate->filterWithApp(m_dataSource->filteredItem(), m_dataSource->unread(), *this);
}

}  // namespace plexora
