#include "Notification/ReportSelection/NotificationReportSelection.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Notification/Shared/DashBoardColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

NotificationReportSelectionDelegate::~NotificationReportSelectionDelegate() = default;

std::shared_ptr<UIViewController> NotificationReportSelectionRouter::createPopUpModule(
    const RR::KQNotificationRedirection& redirection,
    const std::shared_ptr<NotificationReportSelectionDelegate>& delegate) {
    auto view = UIViewController::make<NotificationReportSelectionPopUpViewController>();
    auto router = std::make_shared<NotificationReportSelectionRouter>();
    auto presenter =
        std::make_shared<NotificationReportSelectionPresenter>(redirection, view, router, delegate);
    view->setPresenter(presenter);
    router->viewController = view;
    return view;
}

NotificationReportSelectionPresenter::NotificationReportSelectionPresenter(
    RR::KQNotificationRedirection redirection, std::weak_ptr<UIViewController> interface,
    std::shared_ptr<NotificationReportSelectionRouter> router,
    std::shared_ptr<NotificationReportSelectionDelegate> delegate)
    : m_redirection(std::move(redirection)),
      m_delegate(std::move(delegate)),
      m_view(std::move(interface)),
      m_router(std::move(router)) {}

long NotificationReportSelectionPresenter::numberOfRows() const {
    return m_redirection.preferredReports ? long(m_redirection.preferredReports->size()) : 0;
}

std::string NotificationReportSelectionPresenter::titleFor(const Foundation::IndexPath& indexPath) const {
    if (!m_redirection.preferredReports || indexPath.row < 0 ||
        std::size_t(indexPath.row) >= m_redirection.preferredReports->size())
        return std::string();
    return (*m_redirection.preferredReports)[std::size_t(indexPath.row)].displayName;
}

void NotificationReportSelectionPresenter::cellDidSelect(const Foundation::IndexPath& indexPath,
                                                         UIViewController& viewController) {
    if (!m_redirection.preferredReports || !m_delegate || indexPath.row < 0 ||
        std::size_t(indexPath.row) >= m_redirection.preferredReports->size())
        return;
    // The delegate may end this chooser: keep what the call needs.
    auto delegate = m_delegate;
    const auto report = (*m_redirection.preferredReports)[std::size_t(indexPath.row)];
    const auto redirection = m_redirection;
    delegate->selectedOption(report, redirection, viewController);
}

void NotificationReportSelectionPresenter::cancelPressred(UIViewController& viewController) {
    if (auto delegate = m_delegate) delegate->closeViewController(viewController);
}

NotificationReportSelectionPopUpViewController::NotificationReportSelectionPopUpViewController() = default;
NotificationReportSelectionPopUpViewController::~NotificationReportSelectionPopUpViewController() = default;

const std::shared_ptr<UISearchController>&
NotificationReportSelectionPopUpViewController::searchController() {
    if (!m_searchController) {
        m_searchController = UIViewController::make<UISearchController>();
        auto self =
            std::static_pointer_cast<NotificationReportSelectionPopUpViewController>(sharedController());
        m_searchController->setObscuresBackgroundDuringPresentation(false);
        m_searchController->setSearchResultsUpdater(std::static_pointer_cast<UISearchResultsUpdating>(self));
        m_searchController->setDelegate(std::static_pointer_cast<UISearchControllerDelegate>(self));
        m_searchController->searchBar()->setDelegate(std::static_pointer_cast<UISearchBarDelegate>(self));
        m_searchController->searchBar()->setPlaceholder(KQLocalizedString("ui.label.search"));
        m_searchController->searchBar()->sizeToFit();
    }
    return m_searchController;
}

void NotificationReportSelectionPopUpViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<NotificationReportSelectionPopUpViewController>(sharedController());
    tableView()->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    tableView()->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    navigationItem().setTitle(KQLocalizedString("Notification.label.OpenWith"));
    configureSearchController();
    std::weak_ptr<NotificationReportSelectionPopUpViewController> weak = self;
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback(weak, [](NotificationReportSelectionPopUpViewController& screen,
                                    UIBarButtonItem&) { screen.cancelPressed(); })));
}

void NotificationReportSelectionPopUpViewController::configureSearchController() {
    setDefinesPresentationContext(true);
    navigationItem().setSearchController(searchController());
}

void NotificationReportSelectionPopUpViewController::viewWillAppear(bool animated) {
    ParentTableViewController::viewWillAppear(animated);
    navigationItem().setHidesSearchBarWhenScrolling(false);
}

void NotificationReportSelectionPopUpViewController::viewDidAppear(bool animated) {
    ParentTableViewController::viewDidAppear(animated);
    navigationItem().setHidesSearchBarWhenScrolling(true);
}

void NotificationReportSelectionPopUpViewController::viewDidLayoutSubviews() {
    ParentTableViewController::viewDidLayoutSubviews();
    setPreferredContentSize(view()->systemLayoutSizeFitting(view()->bounds().size));
}

void NotificationReportSelectionPopUpViewController::updateSearchResults(UISearchController& controller) {
    const auto text = controller.searchBar()->text();
    m_searchString = text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void NotificationReportSelectionPopUpViewController::cancelPressed() {
    if (!m_presenter || !navigationController()) return;
    auto presenter = m_presenter;
    presenter->cancelPressred(*this);
}

long NotificationReportSelectionPopUpViewController::numberOfRows(UITableView&, long) {
    return m_presenter ? m_presenter->numberOfRows() : 0;
}

std::shared_ptr<UITableViewCell> NotificationReportSelectionPopUpViewController::cellForRow(
    UITableView&, const Foundation::IndexPath& indexPath) {
    auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::default_, "cell");
    cell->textLabel()->setText(m_presenter ? m_presenter->titleFor(indexPath) : std::string());
    cell->textLabel()->setFont(
        FontManager::shared().customFont(preferredTextSize() + 14, UIFontWeight::regular));
    cell->textLabel()->setTextColor(DashBoardColorConstants::notificationOpenWithTextColor());
    return cell;
}

void NotificationReportSelectionPopUpViewController::didSelectRow(UITableView& tableView,
                                                                  const Foundation::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    if (!m_presenter) return;
    auto presenter = m_presenter;
    presenter->cellDidSelect(indexPath, *this);
}

NotificatioReportSelectionNavigationController::NotificatioReportSelectionNavigationController(
    std::shared_ptr<UIViewController> root)
    : UINavigationController(std::move(root)) {}

NotificatioReportSelectionNavigationController::~NotificatioReportSelectionNavigationController() = default;

}  // namespace plexora
