/*
 * Shows the stored applications in a table and leads from a tapped row to that application's
 * forms. Loading and store notifications go to the presenter, which answers through reload,
 * showFailure or close; the table callbacks then read only the list that reload kept. Closing from
 * the presenter differs from the Close button: it first waits until no screen of the stack is
 * moving. Callbacks handed to other objects hold the controller weakly, and the destructor
 * withdraws the notifications.
 */
#include "OfflineRecords/OfflineAppListController.h"

#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"
#include "OfflineRecords/OfflineAppListTableCell.h"
#include "OfflineRecords/OfflineFormListController.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"

namespace plexora {

using namespace UIKit;
using RIRavaRodidirov::OfflineEntiresNotification;

OfflineAppListHeaderView::OfflineAppListHeaderView(CGRect frame) : UIView(frame) {
    // Only the width follows the table: a table header that grew with the
    // table's height would push every row off screen.
    setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleBottomMargin);
    setBackgroundColor(UIColor::systemGroupedBackground());
    // textLabel() creates the label on first use, so this call has to come before m_textLabel is
    // added below.
    auto& label = textLabel();
    label.setText(Strings::offlineLabelFormsareautomaticallysaved());
    label.setNumberOfLines(0);
    label.setTextAlignment(NSTextAlignment::center);
    label.setFont(FontManager::shared().customFont(13, UIFontWeight::regular));
    label.setTextColor(
        ReportColor::Offline::headerLabel().value_or(UIColor(54 / 255.0, 54 / 255.0, 54 / 255.0, 1)));
    // The label joins the view first, since the next call ties it to its superview. At a height of
    // 58, the insets of 10 above and below leave 38 for the text.
    addSubview(m_textLabel);
    fillSuperView(label, UIEdgeInsets{10, 15, 10, 15});
}

OfflineAppListHeaderView::~OfflineAppListHeaderView() = default;

UILabel& OfflineAppListHeaderView::textLabel() {
    if (!m_textLabel) m_textLabel = UIView::make<UILabel>();
    return *m_textLabel;
}

OfflineAppListController::OfflineAppListController(std::shared_ptr<OfflineDBCache> offlineDBCache,
                                                   OfflineScreenState state)
    : ParentTableViewController(UITableViewStyle::plain),
      m_offlineDBCache(std::move(offlineDBCache)),
      m_state(state) {}

OfflineAppListController::~OfflineAppListController() {
    // Passes the plain this pointer on to the store: during destruction no shared or weak pointer
    // to the controller can be obtained any more.
    unregisterNotifications();
}

OfflineAppListHeaderView& OfflineAppListController::headerView() {
    if (!m_headerView) {
        // Before the first layout the view has no width yet: the screen's stands in.
        CGFloat width = view()->bounds().size.width;
        if (width <= 0) width = UIScreen::main().bounds().size.width;
        // The height of 58 is set once here; later calls return the same view, whatever the width
        // has become.
        m_headerView = UIView::make<OfflineAppListHeaderView>(CGRect{{0, 0}, {width, 58}});
    }
    return *m_headerView;
}

void OfflineAppListController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    // The presenter may start loading before the table is set up: OfflineAppListPresenter delivers
    // its result through the main queue, so no reload can run in the middle of this method.
    if (m_presenter) m_presenter->viewDidLoad();
    auto& table = *tableView();
    table.setDataSource(sharedAs<OfflineAppListController>());
    table.setDelegate(sharedAs<OfflineAppListController>());
    table.setEstimatedRowHeight(100);
    table.registerCell<OfflineAppListTableCell>(OfflineAppListTableCell::reuseIdentifier);
    // Called for its side effect: it creates m_headerView, which would still be null in the next
    // line.
    headerView();
    table.setTableHeaderView(m_headerView);
    // The controller owns the button through its navigation item, so a strong pointer in the
    // button's action would keep the controller alive for good.
    std::weak_ptr<OfflineAppListController> weak =
        std::static_pointer_cast<OfflineAppListController>(sharedController());
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        Strings::uiLabelClose(), UIBarButtonItemStyle::plain,
        Base::weakCallback(
            weak, [](OfflineAppListController& self, UIBarButtonItem&) { self.closeButtonTapped(); })));
    setTitle(Strings::uiLabelOfflineentries());
    // An empty footer stops a plain table from drawing separator lines for rows that do not exist.
    table.setTableFooterView(UIView::make<UIView>());
    registerNotifications();
}

void OfflineAppListController::registerNotifications() {
    std::weak_ptr<OfflineAppListController> weak =
        std::static_pointer_cast<OfflineAppListController>(sharedController());
    RIRavaRodidirov::registerOfflineNotification(OfflineEntiresNotification::entriesChanged, weak,
                                                 &OfflineAppListController::offlineEntriesChanged);
    RIRavaRodidirov::registerOfflineNotification(OfflineEntiresNotification::entriesSubmitted, weak,
                                                 &OfflineAppListController::offlineEntriesSubmitted);
}

void OfflineAppListController::unregisterNotifications() {
    RIRavaRodidirov::unRegisterOfflineNotification(OfflineEntiresNotification::entriesChanged, this);
    RIRavaRodidirov::unRegisterOfflineNotification(OfflineEntiresNotification::entriesSubmitted, this);
}

void OfflineAppListController::offlineEntriesChanged() {
    // A plain change never closes the screen: if the last entry was deleted, the list reloads with
    // a total of 0.
    if (m_presenter) m_presenter->refreshAndDismissIfNeeded(false);
}

void OfflineAppListController::offlineEntriesSubmitted() {
    // After a submission the presenter closes the screen at a total of 0; with 1 or more entries
    // left it reloads as usual.
    if (m_presenter) m_presenter->refreshAndDismissIfNeeded(true);
}

void OfflineAppListController::closeButtonTapped() {
    dismiss(true);
}

void OfflineAppListController::reload(const OfflineAppList& appList) {
    // Removes the message of an earlier failure, which would otherwise stay over the fresh rows.
    hideContentMessage();
    // The list has to be stored before reloadData, because the table's callbacks take row count
    // and content from m_appList.
    m_appList = appList;
    tableView()->reloadData();
}

void OfflineAppListController::showFailure(const std::string& message) {
    // Leaves m_appList alone, so rows from the last successful load survive a failed refresh.
    showContentMessage(message);
}

namespace {

constexpr double closeRetryDelay = 0.3;

// Whether a screen of the stack, or one it presents, is still appearing or
// going: a dismissal asked for meanwhile would be dropped.
bool offlineStackInTransition(UIViewController& screen) {
    if (screen.isBeingPresented() || screen.isBeingDismissed()) return true;
    for (const auto& child : screen.children()) {
        if (child && offlineStackInTransition(*child)) return true;
    }
    auto presented = screen.presentedViewController();
    return presented && offlineStackInTransition(*presented);
}

}  // namespace

void OfflineAppListController::close() {
    auto navigation = navigationController();
    // Inside a navigation controller the whole stack is checked and dismissed, otherwise just this
    // screen.
    std::shared_ptr<UIViewController> stack =
        navigation ? std::static_pointer_cast<UIViewController>(navigation) : sharedController();
    // The form that sent the last entry may still be closing: the stack goes
    // once it has.
    if (offlineStackInTransition(*stack)) {
        std::weak_ptr<OfflineAppListController> weak =
            std::static_pointer_cast<OfflineAppListController>(sharedController());
        // Each retry runs the full check again, with no limit on their number. The weak pointer
        // keeps a waiting retry from holding the controller alive.
        Dispatch::DispatchQueue::main().asyncAfter(
            closeRetryDelay, Base::weakCallback(weak, [](OfflineAppListController& self) { self.close(); }));
        return;
    }
    // Asked of the presenter, the dismissal takes the whole stack and
    // whatever it still presents.
    if (auto presenter = stack->presentingViewController()) {
        presenter->dismiss(true);
    } else {
        stack->dismiss(true);
    }
}

long OfflineAppListController::numberOfRows(UITableView&, long) {
    // Zero rows until the first reload, since the table may ask before the list has arrived.
    return m_appList ? static_cast<long>(m_appList->appList.applications.size()) : 0;
}

std::shared_ptr<UITableViewCell> OfflineAppListController::cellForRow(UITableView& tableView,
                                                                      const IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The cast turns a negative row into a huge number, but it is not used as an index before this
    // test. With 3 applications, rows 0 to 2 pass; others get a plain blank cell, because the
    // table needs a cell in return.
    if (!m_appList || indexPath.row < 0 || row >= m_appList->appList.applications.size())
        return std::make_shared<UITableViewCell>();
    auto cell = tableView.dequeue<OfflineAppListTableCell>(indexPath);
    const auto& application = m_appList->appList.applications[row];
    // An application without a count entry shows 0, as recordCountFor falls back to that.
    cell->setViewModel({application.appName.value_or(""), application.appOwnerName,
                        std::to_string(m_appList->recordCountFor(application)), true, true});
    return cell;
}

void OfflineAppListController::didSelectRow(UITableView&, const IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (!m_appList || indexPath.row < 0 || row >= m_appList->appList.applications.size()) return;
    // Without a navigation controller there is nothing to push onto, and the tap has no effect.
    if (auto navigation = navigationController()) {
        navigation->pushViewController(
            UIViewController::make<OfflineFormListController>(m_appList->appList.applications[row], m_state),
            true);
    }
}

}  // namespace plexora
