#include "Notification/NotificationModules.h"

#include "Notification/LaunchRouting/NotificationLaunchRoutingViewController.h"
#include "Notification/List/NotificationRouter.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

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
                if (!arguments.notification) return nullptr;
                return UIKit::UIViewController::make<NotificationLaunchRoutingViewController>(
                    *arguments.notification);
            }));
}

}  // namespace plexora
