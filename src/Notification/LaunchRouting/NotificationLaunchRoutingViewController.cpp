/*
 * Takes one notification, asks the server where it leads, and opens that target or offers a list
 * of reports to open it with. Loading the view starts the fetch; its result is stored in
 * m_redirection, turned into a Redirection by the handler, and carried out by performRedirection.
 * When the list is shown, a tapped row goes back through the same handler and the same switch,
 * this time with the chosen report. The stored redirection therefore feeds both the table rows and
 * the later choice, and has to be set before the table appears.
 */
#include "Notification/LaunchRouting/NotificationLaunchRoutingViewController.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIView+Layout.h"
#include "Notification/DetailView/NotificationDetailViewController.h"
#include "Notification/Shared/DashBoardColorConstants.h"
#include "Notification/Shared/NotificationPromises.h"
#include "Notification/Shared/NotificationViewDataSource.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using Kind = NotificationRedirectionHandler::Redirection::Kind;

// The table and label are created here but join the view only when a redirection asks for a choice
// of reports.
NotificationLaunchRoutingViewController::NotificationLaunchRoutingViewController(
    RR::KQNotification notification)
    : m_tableView(UIView::make<UITableView>()),
      m_openWithLabel(UIView::make<UILabel>()),
      m_notification(std::move(notification)) {}

NotificationLaunchRoutingViewController::~NotificationLaunchRoutingViewController() = default;

void NotificationLaunchRoutingViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::systemGroupedBackground());
    configNavBar();
    if (m_notification) fetchAndPerformRedirection(*m_notification);
}

void NotificationLaunchRoutingViewController::configNavBar() {
    navigationItem().setTitle(KQLocalizedString("notification.label.notification"));
    navigationItem().setLeftBarButtonItem(closeItem(sharedAs<NotificationLaunchRoutingViewController>(),
                                                    &NotificationLaunchRoutingViewController::closePressed));
    // A close item reserved for this screen replaces the default one set just above, so this check
    // has to come second.
    if (auto reserved = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(reserved);
}

void NotificationLaunchRoutingViewController::closePressed() {
    if (auto navigation = navigationController()) navigation->dismiss(true);
}

void NotificationLaunchRoutingViewController::networkFailureReloadData() {
    // The old error goes first, so that it does not stay on screen beside the loader of the new
    // attempt.
    hideErrorMessage();
    if (m_notification) fetchAndPerformRedirection(*m_notification);
}

Promises::Promise<RR::KQNotificationRedirection>
NotificationLaunchRoutingViewController::fetchRedirectInfoFromServer(const std::string& notificationID,
                                                                     RR::KQNotification::Category category) {
    return notificationServerCall<RR::KQNotificationRedirection>(
        [notificationID, category](RR::KQNotificationAPIService& service, auto handler) {
            service.fetchNewNotificationRedirectionInfo(notificationID, category, std::move(handler));
        });
}

void NotificationLaunchRoutingViewController::fetchAndPerformRedirection(
    const RR::KQNotification& notification) {
    showContentLoader(std::nullopt, UIColor::clear());
    // Weak, so that a slow request does not keep a dismissed screen alive.
    std::weak_ptr<NotificationLaunchRoutingViewController> weak =
        std::static_pointer_cast<NotificationLaunchRoutingViewController>(sharedController());
    fetchRedirectInfoFromServer(notification.notificationID, notification.category)
        .tap(
            Dispatch::DispatchQueue::main(),
            Base::weakCallback(
                weak, [notification](NotificationLaunchRoutingViewController& self,
                                     const Promises::Promise<RR::KQNotificationRedirection>::Result& result) {
                    self.hideContentLoader();
                    // A failed fetch ends here: nothing opens and the notification is not marked
                    // as read, so a retry starts from the same state.
                    if (!result) return self.handle(result.error());
                    // Stored before redirecting, since the table set up by performRedirection
                    // takes its rows from this member.
                    self.m_redirection = *result;
                    self.performRedirection(
                        NotificationRedirectionHandler::handleRedirection(*result, std::nullopt));
                    // Read on the server whatever opened; the lists hear of it either way.
                    RR::KQNotificationAPIService::shared()->notificationMarkAsRead(
                        {notification.notificationID}, [notification](RR::Result<std::string>) {
                            Foundation::NotificationCenter::defaultCenter().post(
                                Foundation::Notification::Name("KQNewNotificationReadWhenActive"),
                                Foundation::AnyObject::of(notification));
                        });
                }));
}

// Runs once for the fetched redirection and again for each report picked from the list. The
// redirection or url a kind relies on is dereferenced unchecked, so the handler has to fill it for
// that kind.
void NotificationLaunchRoutingViewController::performRedirection(
    const NotificationRedirectionHandler::Redirection& uiRedirection) {
    switch (uiRedirection.kind) {
        case Kind::openWith:
            // The order matters: the label is constrained to the banner's bottom and the table to
            // the label's bottom, and a constraint can only be activated once both views share an
            // ancestor.
            setupNotificationBanner();
            setupOpenWithLabel();
            setupTableView();
            break;
        // The three record kinds share one path because the detail container itself decides which
        // module to embed from the redirection.
        case Kind::recordSummary:
        case Kind::recordMentions:
        case Kind::recordApproval:
            showNewDetailView(*uiRedirection.redirection);
            break;
        case Kind::announcement:
            // The page is presented from the navigation controller, so without one nothing opens.
            if (auto navigation = navigationController()) {
                auto page = UIViewController::make<SafariServices::SFSafariViewController>(
                    *uiRedirection.url,
                    SafariServices::SFSafariViewController::Configuration{.entersReaderIfAvailable = true});
                page->setDelegate(
                    std::static_pointer_cast<NotificationLaunchRoutingViewController>(sharedController()));
                navigation->present(page, true);
            }
            break;
        case Kind::unknownUpdateApp:
            NotificationUniversalRouter::showUnsupportedNotificationAlert(sharedController());
            break;
        case Kind::error:
            break;
    }
}

// Embeds the detail screen as a child with a navigation controller of its own, instead of pushing
// it. Its view is added last, so after a pick from the list it lies over the banner and the table.
void NotificationLaunchRoutingViewController::showNewDetailView(
    const RR::KQNotificationRedirection& redirection) {
    auto detail = UIViewController::make<NotificationDetailViewController>(redirection);
    // Done before the detail is put in its container, so the close item is in place when the
    // detail's view loads and sets up its bar.
    NotificationUniversalRouter::reserveCloseItem(*detail);
    // The embedded controller brings its own navigation bar; leaving the outer one visible would
    // stack two.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    auto container = UIViewController::make<ParentNavigationController>(detail);
    // UIKit's order for adding a child: addChild, then the view, then didMove.
    addChild(container);
    view()->addSubview(container->view());
    container->didMove(this);
    // Turned off before the constraints are added, otherwise the ones derived from the
    // autoresizing mask would conflict with them.
    container->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    fillSuperView(*container->view());
}

void NotificationLaunchRoutingViewController::setupNotificationBanner() {
    // A table cell used outside a table: only its content view goes into the hierarchy. The member
    // keeps the cell itself alive, and setupOpenWithLabel later anchors to its content view.
    m_notificationView = std::make_shared<NotificationTableViewCell>(UITableViewCellStyle::default_, "");
    m_notificationView->setHasTapAction(false);
    m_notificationView->setHasLongPressActions(false);
    m_notificationView->setHasOverFlowActions(false);
    // A temporary source holding just this notification, so the banner gets its model the same way
    // a list row does; its only entry is row 0 of section 0. m_notification must be set, which
    // holds because the fetch starts only with one.
    NotificationViewDataSource one(NotificationViewDataSource::LoadedWithOneNotification{*m_notification});
    m_notificationView->setNotificationModel(one.notificationCellModel(Foundation::IndexPath::forRow(0, 0)));
    const auto content = m_notificationView->contentView().sharedView();
    content->setBackgroundColor(DashBoardColorConstants::notificationBG());
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(content);
    const auto guide = view()->safeAreaLayoutGuide();
    activateConstraints({
        horizontalEdgesEqual(*content, *guide),
        {content->topAnchor().constraintEqualTo(guide->topAnchor(), 20),
         content->bottomAnchor().constraintLessThanOrEqualTo(guide->bottomAnchor())},
    });
}

void NotificationLaunchRoutingViewController::setupOpenWithLabel() {
    m_openWithLabel->setText(KQLocalizedString("notification.capsopwnWith"));
    // The size follows the user's text setting with 11 added; a preferredTextSize of 3, for
    // instance, would give 14.
    m_openWithLabel->setFont(
        FontManager::shared().customFont(preferredTextSize() + 11, UIFontWeight::regular));
    m_openWithLabel->setTextColor(DashBoardColorConstants::notificationCapsOpenWith());
    m_openWithLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(m_openWithLabel);
    const auto guide = view()->safeAreaLayoutGuide();
    NSLayoutConstraint::activate({
        m_openWithLabel->leadingAnchor().constraintEqualTo(guide->leadingAnchor(), 15),
        m_openWithLabel->trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
        m_openWithLabel->topAnchor().constraintEqualTo(m_notificationView->contentView().bottomAnchor(), 20),
        m_openWithLabel->bottomAnchor().constraintLessThanOrEqualTo(guide->bottomAnchor()),
    });
}

void NotificationLaunchRoutingViewController::setupTableView() {
    auto self = std::static_pointer_cast<NotificationLaunchRoutingViewController>(sharedController());
    m_tableView->setBackgroundColor(DashBoardColorConstants::notificationBG());
    m_tableView->setTableFooterView(UIView::make<UIView>());
    m_tableView->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    m_tableView->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    m_tableView->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(m_tableView);
    const auto guide = view()->safeAreaLayoutGuide();
    activateConstraints({
        horizontalEdgesEqual(*m_tableView, *guide),
        {m_tableView->topAnchor().constraintEqualTo(m_openWithLabel->bottomAnchor(), 10),
         m_tableView->bottomAnchor().constraintEqualTo(guide->bottomAnchor())},
    });
    m_tableView->reloadData();
}

long NotificationLaunchRoutingViewController::numberOfRows(UITableView&, long) {
    // No redirection yet, or one without preferred reports, gives an empty table.
    if (!m_redirection || !m_redirection->preferredReports) return 0;
    return long(m_redirection->preferredReports->size());
}

std::shared_ptr<UITableViewCell> NotificationLaunchRoutingViewController::cellForRow(
    UITableView&, const Foundation::IndexPath& indexPath) {
    // A new cell is built for each request rather than dequeued, so no text from another row has
    // to be cleared.
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::default_, "cell");
    std::string text;
    if (m_redirection && m_redirection->preferredReports &&
        std::size_t(indexPath.row) < m_redirection->preferredReports->size())
        text = (*m_redirection->preferredReports)[std::size_t(indexPath.row)].displayName;
    cell->textLabel()->setText(text);
    return cell;
}

// Reuses the stored redirection with the picked report, where the first pass gave none. No new
// fetch is made and the notification is not marked as read a second time. With three reports, row
// 2 opens the last one and row 3 would be ignored.
void NotificationLaunchRoutingViewController::didSelectRow(UITableView& tableView,
                                                           const Foundation::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    if (!m_redirection || !m_redirection->preferredReports ||
        std::size_t(indexPath.row) >= m_redirection->preferredReports->size())
        return;
    performRedirection(NotificationRedirectionHandler::handleRedirection(
        *m_redirection, (*m_redirection->preferredReports)[std::size_t(indexPath.row)]));
}

}  // namespace plexora
