#pragma once
// What one notification row shows: the data source builds it, the cell
// shows it and decides nothing about the notification itself.

#include "Report/SwipeCell/SwipeActionModel.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

struct NotificationCellViewModel {
    // The icon glyph (none for a user's picture) and its font.
    using Icon = std::pair<std::optional<std::string>, std::optional<UIKit::UIFont>>;

    std::optional<std::string> title;
    UIKit::NSAttributedString message;
    std::optional<std::string> dateText;
    std::optional<std::string> environment;
    std::optional<bool> isRead;
    std::vector<std::shared_ptr<SwipeActionModel>> swipeActions;
    std::optional<std::string> userID;
    std::optional<UIKit::UIColor> iconBackgroundColor;
    std::optional<UIKit::UIColor> iconColor;
    std::optional<UIKit::UIColor> themeColor;
    std::optional<Icon> icon;
};

// The tag of each swipe action, which the list acts on.
enum class NotificationSwipeTag : int { remove = 1, markRead = 2, markUnread = 3 };

}  // namespace plexora
