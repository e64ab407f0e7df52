#pragma once
// Decides what the notification list fetches and shows, and how the rows
// follow the user's actions: pages, the unread and application filters, read
// marks, deletion, mark-all, notifications arriving or read elsewhere, and
// opening a tapped notification at its target (with the report chooser in
// between when the server offers several reports).

#include "Notification/Filter/NotificationFilter.h"
#include "Notification/List/NotificationProtocols.h"
#include "Notification/ReportSelection/NotificationReportSelection.h"
#include "Notification/Shared/NotificationRedirectionHandler.h"

#include "Foundation/NotificationCenter.h"

#include <memory>
#include <optional>

namespace plexora {

class NotificationPresenter final : public NotificationPresenterProtocol,
                                    public NotificationFilterTableViewControllerDelegate,
                                    public NotificationReportSelectionDelegate,
                                    public std::enable_shared_from_this<NotificationPresenter> {
public:
    NotificationPresenter(std::weak_ptr<NotificationViewProtocol> view,
                          std::shared_ptr<NotificationInteractorInputProtocol> interactor,
                          std::shared_ptr<NotificationRouterProtocol> router);
    ~NotificationPresenter() override;

    const std::shared_ptr<NotificationInteractorInputProtocol>& interactor() const { return m_interactor; }
    void setInteractor(std::shared_ptr<NotificationInteractorInputProtocol> interactor) {
        m_interactor = std::move(interactor);
    }
    const std::shared_ptr<NotificationViewDataSource>& dataSource() const { return m_dataSource; }
    const std::optional<Foundation::IndexPath>& selectedIndexPath() const { return m_selectedIndexPath; }

    void addObserver();

    // --- What the screen asks -------------------------------------------------
    void viewDidLoad() override;
    void loadmore() override;
    void refreshControlDidChange() override;
    void cellDidSelect(const Foundation::IndexPath& indexPath) override;
    bool showMarkAllRead() const override;
    void filterByPressed(const std::shared_ptr<UIKit::UIBarButtonItem>& sender) override;
    bool isFiltered() const override { return m_filteredApp || m_showOnlyunRead; }
    void markAllAsRead() override;
    void markAsReadIndexPath(const Foundation::IndexPath& indexPath) override;
    void markAsUnReadIndexPath(const Foundation::IndexPath& indexPath) override;
    void deleteNotification(const Foundation::IndexPath& indexPath) override;

    // --- Loading ----------------------------------------------------------------
    void loadNotifications();
    void loadMoreNotifications(const std::string& lastNotificationID);
    void notificationsLoaded(const RIRavaRodidirov::KQNotificationList& list);
    void moreNotificationsLoaded(const RIRavaRodidirov::KQNotificationList& list);
    void dataLoaded(const Base::Error& error);
    void newNotificationReceivedWhenActive(const Foundation::Notification& notification);
    void newNotificationReadWhenActive(const Foundation::Notification& notification);

    // --- Opening a notification -------------------------------------------------
    void fetchAndPerformRedirection(const RIRavaRodidirov::KQNotification& notification,
                                    const std::shared_ptr<UIKit::UIView>& sender);
    void performRedirection(const NotificationRedirectionHandler::Redirection& uiRedirection,
                            const std::shared_ptr<UIKit::UIView>& sender,
                            const std::optional<Foundation::IndexPath>& indexPath);
    void selectedOption(const RIRavaRodidirov::KQNotificationRedirection::PreferredReport& chossenReport,
                        const RIRavaRodidirov::KQNotificationRedirection& redirection,
                        UIKit::UIViewController& viewController) override;
    void closeViewController(UIKit::UIViewController& viewController) override;

    // --- The filter's delegate ----------------------------------------------------
    std::optional<RIRavaRodidirov::KQNotificationApp> filteredApp() const override { return m_filteredApp; }
    bool showOnlyunRead() const override { return m_showOnlyunRead; }
    void filterWithApp(const std::optional<RIRavaRodidirov::KQNotificationApp>& filteredApp, bool unRead,
                       UIKit::UIViewController& viewController) override;

private:
    void setRead(const Foundation::IndexPath& indexPath, bool isRead);
    // The core's notification error's own text, else the error's description.
    static std::string message(const Base::Error& error);

    std::weak_ptr<NotificationViewProtocol> m_view;
    std::shared_ptr<NotificationInteractorInputProtocol> m_interactor;
    std::shared_ptr<NotificationRouterProtocol> m_router;
    std::shared_ptr<NotificationViewDataSource> m_dataSource;
    std::optional<RIRavaRodidirov::KQNotificationApp> m_filteredApp;
    bool m_showOnlyunRead = false;
    std::optional<Foundation::IndexPath> m_selectedIndexPath;
};

}  // namespace plexora
