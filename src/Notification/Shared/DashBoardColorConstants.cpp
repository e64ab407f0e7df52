#include "Notification/Shared/DashBoardColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

namespace {

using UIKit::UIColor;

#define PLX_DASHBOARD_COLOR(name, asset, fallback)                                   \
    const UIColor& DashBoardColorConstants::name() {                                 \
        static const auto& colour = *new const UIColor(namedColor(asset, fallback)); \
        return colour;                                                               \
    }

}  // namespace

PLX_DASHBOARD_COLOR(notificationTitleColor, "clr_notification_title_label", fixedHexColor("#1A1A1A"))
PLX_DASHBOARD_COLOR(notificationSubTitleColor, "clr_notification_subtitle_label",
                    fixedHexColor("#1A1A1A", 0.75))
PLX_DASHBOARD_COLOR(notificationDateColor, "clr_notification_date_label",
                    UIColor::black().withAlphaComponent(0.5))
PLX_DASHBOARD_COLOR(notificationUnreadColor, "clr_notification_unread_bg", fixedHexColor("#007AFF", 0.8))
PLX_DASHBOARD_COLOR(notificationMarkUnReadColor, "clr_notifcation_markunread", fixedHexColor("#007AFF", 0.8))
PLX_DASHBOARD_COLOR(notificationBG, "clr_notification_bg", fixedHexColor("#FFFFFF"))
PLX_DASHBOARD_COLOR(notificationCapsOpenWith, "clr_notification_openwithCaps", fixedHexColor("#777777"))
PLX_DASHBOARD_COLOR(notificationDeleteColor, "clr_notifcation_delete", fixedHexColor("#FF3B30"))
PLX_DASHBOARD_COLOR(notificationMarkReadColor, "clr_notifcation_markread", fixedHexColor("#000000"))
PLX_DASHBOARD_COLOR(notificationOpenWithTextColor, "clr_label", fixedHexColor("#FFFFFF"))
PLX_DASHBOARD_COLOR(recentComponentIconColor, "clr_recent_icon_view", UIColor::white())
PLX_DASHBOARD_COLOR(notificationIconColor, "clr_notification_icon_view", UIColor::white())
PLX_DASHBOARD_COLOR(notificationIconBGColor, "clr_notification_Icon", UIColor::systemBlue())
PLX_DASHBOARD_COLOR(NotificationListTableHeadViewTextColor, "clr_notification_tableheaderView",
                    fixedHexColor("#FFFFFF"))
PLX_DASHBOARD_COLOR(NotificationFilterSeperatorColor, "clr_cell_seperator", fixedHexColor("#C8C7CC"))
PLX_DASHBOARD_COLOR(NotificationFilterSubitleColor, "clr_notification_filter_subtitle",
                    fixedHexColor("#676767"))
PLX_DASHBOARD_COLOR(feedbackPlaceHolderColor, "clr_feedback_placeholder",
                    UIColor::black().withAlphaComponent(0.3))

#undef PLX_DASHBOARD_COLOR

}  // namespace plexora
