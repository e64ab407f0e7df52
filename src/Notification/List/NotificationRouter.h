#pragma once
// Builds the notification list module and opens everything the list shows
// from its screen: the filter, the open-with chooser and a notification's
// targets. Nothing is presented once the screen is gone.

#include "Notification/List/NotificationProtocols.h"

#include <memory>

namespace plexora {

class NotificationRouter final : public NotificationRouterProtocol {
public:
    ~NotificationRouter() override;

    // The list screen, fully wired.
    static std::shared_ptr<UIKit::UIViewController> createModule();

    void showPopOver(const std::shared_ptr<UIKit::UIViewController>& controller,
                     const std::shared_ptr<UIKit::UIView>& sender,
                     const std::shared_ptr<UIKit::UIBarButtonItem>& senderBarButton,
                     UIKit::UIPopoverArrowDirection permittedDirection) override;
    void showFilterby(const std::shared_ptr<NotificationFilterTableViewControllerDelegate>& delegate,
                      const std::shared_ptr<UIKit::UIBarButtonItem>& sender) override;
    void showOpenWith(const RIRavaRodidirov::KQNotificationRedirection& redirection,
                      const std::shared_ptr<UIKit::UIView>& sender,
                      const std::shared_ptr<NotificationReportSelectionDelegate>& delegate) override;
    void showNewDetailView(const RIRavaRodidirov::KQNotificationRedirection& redirection) override;
    void showNewNotificaionLaunch(const RIRavaRodidirov::KQNotification& notification) override;
    void showApproval(const RIRavaRodidirov::KQNotificationRedirection& redirection) override;
    void navigateToAnnouncementURL(const Foundation::URL& url) override;
    void showUnsupportedNotificationAlert() override;

    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }

private:
    // The sheet on a phone, a popover on a tablet.
    void presentSheet(const std::shared_ptr<UIKit::UIViewController>& content,
                      const std::shared_ptr<UIKit::UIView>& sender,
                      const std::shared_ptr<UIKit::UIBarButtonItem>& senderBarButton,
                      UIKit::UIPopoverArrowDirection tabletDirections);

    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
