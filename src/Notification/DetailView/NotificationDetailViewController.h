#pragma once
// The container a notification's record opens in: it embeds the approval
// summary for an approval notification, else the record summary (at the
// comment the notification names), each built through the module registry
// and given a close item of its own. Missing ids leave it empty.

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/NotificationServices.h"

#include "SafariServices/SFSafariViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class NotificationDetailViewController final : public ParentViewController,
                                               public ContentLoading<NotificationDetailViewController>,
                                               public ErrorHandling<NotificationDetailViewController> {
public:
    explicit NotificationDetailViewController(
        std::optional<RIRavaRodidirov::KQNotificationRedirection> redirection);
    ~NotificationDetailViewController() override;

    const std::optional<RIRavaRodidirov::KQNotificationRedirection>& redictionInfo() const {
        return m_redictionInfo;
    }
    const std::optional<std::string>& selectedUserID() const { return m_selectedUserID; }
    // The embedded module's screen, once built.
    std::shared_ptr<UIKit::UIViewController> embeddedModule() const { return m_embedded.lock(); }

    bool hidesBottomBarWhenPushed() const { return true; }
    void setHidesBottomBarWhenPushed(bool) {}

    void viewDidLoad() override;
    void closeButtonTapped();
    void goBack();
    std::string className() const override { return "NotificationDetailViewController"; }

    // The module the info leads to, none when an id is missing.
    static std::shared_ptr<UIKit::UIViewController> targetModule(
        const RIRavaRodidirov::KQNotificationRedirection& redirection,
        const std::optional<std::string>& selectedUserID);

private:
    void handleRecord();
    void configureNavbar();

    std::optional<std::string> m_selectedUserID;
    std::optional<RIRavaRodidirov::KQNotificationRedirection> m_redictionInfo;
    std::weak_ptr<UIKit::UIViewController> m_embedded;
};

// Opens a notification's targets from any screen.
class NotificationUniversalRouter {
public:
    NotificationUniversalRouter() = delete;

    static void showNewDetailView(const RIRavaRodidirov::KQNotificationRedirection& redirection,
                                  const std::shared_ptr<UIKit::UIViewController>& viewController);
    static void navigateToAnnouncementURL(
        const Foundation::URL& url, const std::shared_ptr<UIKit::UIViewController>& viewController,
        const std::weak_ptr<SafariServices::SFSafariViewControllerDelegate>& delegate);
    static void showUnsupportedNotificationAlert(
        const std::shared_ptr<UIKit::UIViewController>& viewController);
    // Puts a close item that ends the screen's presentation where the
    // screen shows its left bar button.
    static void reserveCloseItem(UIKit::UIViewController& screen);
};

}  // namespace plexora
