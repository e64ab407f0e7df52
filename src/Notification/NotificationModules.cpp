#include "Notification/NotificationModules.h"

#include "Notification/LaunchRouting/NotificationLaunchRoutingViewController.h"
#include "Notification/List/NotificationRouter.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"

namespace plexora {

void registerNotificationModules() {
    ModuleRegistry::registerModule(
        ScreenModule::notificationList,
        ModuleRegistry::Builder<NotificationModuleArguments>(
            [](const NotificationModuleArguments&) { return NotificationRouter::createModule(); }));
    ModuleRegistry::registerModule(
        ScreenModule::notificationLaunchRouting,
        ModuleRegistry::Builder<NotificationModuleArguments>(
            [](const NotificationModuleArguments& arguments) -> ModuleRegistry::ScreenPtr {
                if (!arguments.notification) {
                    return UIKit::UIViewController::make<UnavailableScreenViewController>(
                        "NotificationLaunchRoutingViewController: no notification");
                }
                return UIKit::UIViewController::make<NotificationLaunchRoutingViewController>(
                    *arguments.notification);
            }));
}

}  // namespace plexora
