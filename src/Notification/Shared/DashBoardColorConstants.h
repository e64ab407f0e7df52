#pragma once
// The named colours of the dashboard's notification screens: each read once
// from the framework's colour assets, with a fixed fallback when the asset
// is missing.

#include "UIKit/UIColor.h"

namespace plexora {

class DashBoardColorConstants {
public:
    DashBoardColorConstants() = delete;

    static const UIKit::UIColor& notificationTitleColor();
    static const UIKit::UIColor& notificationSubTitleColor();
    static const UIKit::UIColor& notificationDateColor();
    static const UIKit::UIColor& notificationUnreadColor();
    static const UIKit::UIColor& notificationMarkUnReadColor();
    static const UIKit::UIColor& notificationBG();
    static const UIKit::UIColor& notificationCapsOpenWith();
    static const UIKit::UIColor& notificationDeleteColor();
    static const UIKit::UIColor& notificationMarkReadColor();
    static const UIKit::UIColor& notificationOpenWithTextColor();
    static const UIKit::UIColor& recentComponentIconColor();
    static const UIKit::UIColor& notificationIconColor();
    static const UIKit::UIColor& notificationIconBGColor();
    static const UIKit::UIColor& NotificationListTableHeadViewTextColor();
    static const UIKit::UIColor& NotificationFilterSeperatorColor();
    static const UIKit::UIColor& NotificationFilterSubitleColor();
    static const UIKit::UIColor& feedbackPlaceHolderColor();
};

}  // namespace plexora
