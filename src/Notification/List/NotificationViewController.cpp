#include "Notification/List/NotificationViewController.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Notification/Shared/DashBoardColorConstants.h"
#include "Notification/Shared/NotificationTableViewCell.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "PluginController/Views/ContentLabelViewController.h"
#include "Report/ViewElements/LoadingFooterView.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UISplitViewController.h"
#include "UIKit/UITableViewHeaderFooterView.h"

namespace plexora {

using namespace UIKit;
using Foundation::IndexPath;

namespace {

constexpr double notificationFooterDelay = 0.3;

}  // namespace

NotificationViewController::NotificationViewController(UITableViewStyle style)
    : ParentTableViewController(style),
      m_dataSource(std::make_shared<NotificationViewDataSource>(NotificationViewDataSource::Initial{})) {}

NotificationViewController::~NotificationViewController() = default;

std::optional<UIColor> NotificationViewController::getThemeColor() {
    auto theme = actualTheme(*this);
    if (shouldShowOfflineTheme(*this)) theme = offlineTheme(theme);
    std::optional<UIColor> colour;
    if (theme) colour = getThemeColour(*theme, false);
    return colour ? colour : std::optional<UIColor>(UIColor::systemBlue());
}

void NotificationViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    m_dataSource->setThemeColor(getThemeColor());
    configureNavigationBarButtonItem();
    auto self = std::static_pointer_cast<NotificationViewController>(sharedController());
    const auto& table = tableView();
    table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    table->registerCell<NotificationTableViewCell>("NotificationTableViewCell");
    // Plain tables draw nothing behind their rows; the list reads on the system background.
    table->setBackgroundColor(UIColor::systemBackground());
    table->setTableFooterView(UIView::make<UIView>());
    table->setSectionHeaderHeight(40);
    table->setEstimatedRowHeight(100);
    table->setRowHeight(UITableView::automaticDimension);
    auto refresh = UIView::make<UIRefreshControl>();
    std::weak_ptr<NotificationViewController> weak = self;
    refresh->addHandler(
        [weak](UIControl&) {
            if (auto screen = weak.lock(); screen && screen->m_presenter)
                screen->m_presenter->refreshControlDidChange();
        },
        UIControlEvents::valueChanged);
    table->setRefreshControl(refresh);
    navigationItem().setTitleView(nullptr);
    navigationItem().setTitle(KQLocalizedString("appsettings.label.notifications"));
    if (m_presenter) m_presenter->viewDidLoad();
    configureNavigationBarButtonItem();
    handleLoadMoreUI();
}

void NotificationViewController::configureNavigationBarButtonItem() {
    navigationItem().setLeftBarButtonItem(nullptr);
    std::weak_ptr<NotificationViewController> weak =
        std::static_pointer_cast<NotificationViewController>(sharedController());
    std::vector<std::shared_ptr<UIBarButtonItem>> items;
    if (m_presenter && m_presenter->showMarkAllRead()) {
        items.push_back(UIBarButtonItem::withTitle(
            KQLocalizedString("notification.markallasread"), UIBarButtonItemStyle::plain,
            Base::weakCallback(weak, [](NotificationViewController& screen, UIBarButtonItem&) {
                screen.markAsReadPressed();
            })));
    }
    if (m_presenter) {
        auto filter = UIBarButtonItem::withTitle(
            KQLocalizedString(m_presenter->isFiltered() ? "notification.filtered" : "notification.filterby"),
            UIBarButtonItemStyle::plain, nullptr);
        std::weak_ptr<UIBarButtonItem> weakFilter = filter;
        filter->setHandler(
            Base::weakCallback(weak, [weakFilter](NotificationViewController& screen, UIBarButtonItem&) {
                screen.filterByPressed(weakFilter.lock());
            }));
        items.push_back(filter);
    }
    navigationItem().setRightBarButtonItems(items);
    if (auto reserved = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(reserved);
}

void NotificationViewController::filterByPressed(const std::shared_ptr<UIBarButtonItem>& sender) {
    if (m_presenter) m_presenter->filterByPressed(sender);
}

void NotificationViewController::markAsReadPressed() {
    auto sheet = UIViewController::make<UIAlertController>(
        std::nullopt, KQLocalizedString("notification.markallread.alert"),
        UIAlertControllerStyle::actionSheet);
    sheet->addAction(
        UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::default_, nullptr));
    std::weak_ptr<NotificationViewController> weak =
        std::static_pointer_cast<NotificationViewController>(sharedController());
    sheet->addAction(UIAlertAction::make(KQLocalizedString("notification.markallasread"),
                                         UIAlertActionStyle::destructive, [weak](UIAlertAction&) {
                                             if (auto screen = weak.lock(); screen && screen->m_presenter)
                                                 screen->m_presenter->markAllAsRead();
                                         }));
    // On a tablet the sheet points at the bar item that asked for it.
    if (auto popover = isPadIdiom() ? sheet->popoverPresentationController() : nullptr) {
        const auto& items = navigationItem().rightBarButtonItems();
        if (!items.empty()) popover->setBarButtonItem(items.front());
    }
    present(sheet, true);
}

void NotificationViewController::refreshUI(const std::shared_ptr<NotificationViewDataSource>& dataSource) {
    dataSource->setThemeColor(getThemeColor());
    m_dataSource = dataSource;
    tableView()->reloadData();
    if (const auto& refresh = tableView()->refreshControl()) refresh->endRefreshing();
    std::visit(
        [&](const auto& state) {
            using State = std::decay_t<decltype(state)>;
            if constexpr (std::is_same_v<State, NotificationViewDataSource::Loaded>) {
                hideContentMessage();
                std::weak_ptr<NotificationViewController> weak =
                    std::static_pointer_cast<NotificationViewController>(sharedController());
                Dispatch::DispatchQueue::main().asyncAfter(
                    notificationFooterDelay, Base::weakCallback(weak, [](NotificationViewController& screen) {
                        screen.handleLoadMoreUI();
                    }));
            } else if constexpr (std::is_same_v<State, NotificationViewDataSource::Initial>) {
                handleLoadMoreUI();
            } else if constexpr (std::is_same_v<State, NotificationViewDataSource::NoContent>) {
                const auto message = KQLocalizedString("notificationlist.nonotifications");
                showContentMessage(message);
                handleLoadMoreUI();
                if (auto split = splitViewController()) {
                    auto detail = UIViewController::make<ContentLabelViewController>();
                    detail->setMessage(message);
                    split->showDetailViewController(
                        UIViewController::make<ParentNavigationController>(detail), nullptr);
                }
            }
        },
        dataSource->state());
    configureNavigationBarButtonItem();
}

void NotificationViewController::handleLoadMoreUI() {
    if (!m_dataSource->shouldLoadMore()) {
        tableView()->setTableFooterView(LoadingFooterView::emptyFooter());
        return;
    }
    tableView()->setTableFooterView(LoadingFooterView::make(tableView()->bounds().size.width));
}

void NotificationViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->refreshControlDidChange();
}

long NotificationViewController::numberOfSections(UITableView&) {
    if (!m_dataSource->isLoaded()) return 0;
    return m_dataSource->groupedNotifications().numberOfSections();
}

long NotificationViewController::numberOfRows(UITableView&, long section) {
    return m_dataSource->groupedNotifications().numberOfRows(section);
}

std::optional<std::string> NotificationViewController::titleForHeader(UITableView&, long section) {
    return m_dataSource->titleForSectionHeader(section);
}

void NotificationViewController::willDisplayHeaderView(UITableView&, UIView& view, long) {
    auto* header = dynamic_cast<UITableViewHeaderFooterView*>(&view);
    if (!header || !header->textLabel()) return;
    header->textLabel()->setFont(
        FontManager::shared().customFont(20 + preferredTextSize(), UIFontWeight::bold));
    header->textLabel()->setTextColor(DashBoardColorConstants::NotificationListTableHeadViewTextColor());
}

CGFloat NotificationViewController::heightForHeader(UITableView&, long section) {
    return m_dataSource->titleForSectionHeader(section) ? 40 : 0;
}

std::shared_ptr<UITableViewCell> NotificationViewController::cellForRow(UITableView& tableView,
                                                                        const IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<NotificationTableViewCell>(
        tableView.dequeueReusableCell("NotificationTableViewCell", indexPath));
    cell->setDelegate(std::static_pointer_cast<NotificationViewController>(sharedController()));
    cell->setNotificationModel(m_dataSource->notificationCellModel(indexPath));
    return cell;
}

void NotificationViewController::didSelectRow(UITableView&, const IndexPath& indexPath) {
    if (m_presenter) m_presenter->cellDidSelect(indexPath);
}

void NotificationViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    const auto& footer = tableView()->tableFooterView();
    if (!footer || !m_dataSource->shouldLoadMore()) return;
    if (!scrollView.bounds().intersects(footer->frame())) return;
    if (auto* loading = dynamic_cast<LoadingFooterView*>(footer.get()))
        loading->activityIndicator()->startAnimating();
    if (m_presenter) m_presenter->loadmore();
    // One request until the page arrives.
    m_dataSource->setShouldLoadMore(false);
}

void NotificationViewController::swipeCellDidSelectRightAction(SwipeCell& cell,
                                                               const SwipeActionModel& action) {
    m_currentSwipedCell = std::static_pointer_cast<SwipeCell>(cell.sharedView());
    auto indexPath = tableView()->indexPathForCell(cell);
    if (!indexPath || !m_presenter || !action.tag) return;
    switch (static_cast<NotificationSwipeTag>(*action.tag)) {
        case NotificationSwipeTag::remove:
            m_presenter->deleteNotification(*indexPath);
            break;
        case NotificationSwipeTag::markRead:
            m_presenter->markAsReadIndexPath(*indexPath);
            break;
        case NotificationSwipeTag::markUnread:
            m_presenter->markAsUnReadIndexPath(*indexPath);
            break;
    }
}

}  // namespace plexora
