#pragma once
// One notification on a screen of its own (a tapped push, say): it fetches
// where the notification leads behind a loader and opens the target itself:
// a record embedded inside the screen, an announcement as a web page, the
// update alert, or, when several reports can show the record, the
// notification as a banner over a list of those reports. The notification
// is then marked read and the rest of the system is told.

#include "Notification/Shared/NotificationRedirectionHandler.h"
#include "Notification/Shared/NotificationTableViewCell.h"
#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/NotificationServices.h"

#include "SafariServices/SFSafariViewController.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <optional>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class NotificationLaunchRoutingViewController final
    : public ParentViewController,
      public ContentLoading<NotificationLaunchRoutingViewController>,
      public ErrorHandling<NotificationLaunchRoutingViewController>,
      public UIKit::UITableViewDataSource,
      public UIKit::UITableViewDelegate,
      public SafariServices::SFSafariViewControllerDelegate {
public:
    explicit NotificationLaunchRoutingViewController(RIRavaRodidirov::KQNotification notification);
    ~NotificationLaunchRoutingViewController() override;

    const std::shared_ptr<UIKit::UITableView>& tableView() const { return m_tableView; }
    const std::optional<RIRavaRodidirov::KQNotificationRedirection>& redirection() const {
        return m_redirection;
    }

    void viewDidLoad() override;
    void closePressed();
    void networkFailureReloadData() override;
    std::string className() const override { return "NotificationLaunchRoutingViewController"; }

    void fetchAndPerformRedirection(const RIRavaRodidirov::KQNotification& notification);
    Promises::Promise<RIRavaRodidirov::KQNotificationRedirection> fetchRedirectInfoFromServer(
        const std::string& notificationID, RIRavaRodidirov::KQNotification::Category category);
    void performRedirection(const NotificationRedirectionHandler::Redirection& uiRedirection);
    void showNewDetailView(const RIRavaRodidirov::KQNotificationRedirection& redirection);

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    void configNavBar();
    void setupNotificationBanner();
    void setupOpenWithLabel();
    void setupTableView();

    std::shared_ptr<NotificationTableViewCell> m_notificationView;
    std::shared_ptr<UIKit::UITableView> m_tableView;
    std::shared_ptr<UIKit::UILabel> m_openWithLabel;
    std::optional<RIRavaRodidirov::KQNotification> m_notification;
    std::optional<RIRavaRodidirov::KQNotificationRedirection> m_redirection;
};

}  // namespace plexora
