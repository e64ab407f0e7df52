#pragma once
// One notification as a row: a rounded 40-point icon (the category's glyph
// or the picture of the user the notification is about), an optional title,
// the bold-marked message, the relative date and the environment beside it;
// unread rows are tinted. The right swipe actions come from the model. Also
// the banner of the one-notification screen.

#include "Notification/Shared/NotificationCellViewModel.h"
#include "Report/SwipeCell/SwipeCell.h"

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class NotificationTableViewCell final : public SwipeCell, public SwipeCellInteractionDelegate {
public:
    using ViewModel = NotificationCellViewModel;

    NotificationTableViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~NotificationTableViewCell() override;

    class ViewFactory {
    public:
        static std::shared_ptr<UIKit::UILabel> titleLabel();
        static std::shared_ptr<UIKit::UILabel> dateTimeLabel();
    };

    void setNotificationModel(const ViewModel& notificationModel);
    void refreshImageView(const ViewModel& notificationModel);
    void didInteract(SwipeCell& cell) override;

    const std::shared_ptr<UIKit::UIImageView>& notificationImageView();
    const std::shared_ptr<UIKit::UILabel>& notificationIconView();
    const std::shared_ptr<UIKit::UILabel>& titleLabel();
    const std::shared_ptr<UIKit::UILabel>& subtitleLabel();
    const std::shared_ptr<UIKit::UILabel>& dateTimeLabel();
    const std::shared_ptr<UIKit::UILabel>& environmentLabel();

    std::string className() const override { return "NotificationTableViewCell"; }

private:
    void configureCell();
    void configureContentView();
    void setupCostraints();

    std::shared_ptr<UIKit::UIImageView> m_notificationImageView;
    std::shared_ptr<UIKit::UILabel> m_notificationIconView;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UILabel> m_subtitleLabel;
    std::shared_ptr<UIKit::UILabel> m_dateTimeLabel;
    std::shared_ptr<UIKit::UILabel> m_environmentLabel;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_subtitleTopConstraintAnchorForNoTitle;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_subtitleTopConstraintAnchorForActiveTitle;
};

}  // namespace plexora
