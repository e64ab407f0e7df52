#include "Notification/Shared/NotificationTableViewCell.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/NSLayoutConstraint+Swap.h"
#include "Extensions/UIView+Layout.h"
#include "Notification/Shared/DashBoardColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Report/RecordComments.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITraitCollection.h"

namespace plexora {

using namespace UIKit;

namespace {

std::shared_ptr<UILabel> notificationLabel(CGFloat base, const UIColor& colour) {
    auto label = UIView::make<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(FontManager::shared().customFont(preferredTextSize() + base + 5, UIFontWeight::regular));
    label->setTextColor(colour);
    return label;
}

// "Development" from "development": the first character in capitals.
std::string capitalisedFirst(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

std::shared_ptr<UILabel> NotificationTableViewCell::ViewFactory::titleLabel() {
    return notificationLabel(9, DashBoardColorConstants::notificationTitleColor());
}

std::shared_ptr<UILabel> NotificationTableViewCell::ViewFactory::dateTimeLabel() {
    return notificationLabel(6, DashBoardColorConstants::notificationDateColor());
}

NotificationTableViewCell::NotificationTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : SwipeCell(style, std::move(reuseIdentifier)) {
    configureCell();
    configureContentView();
}

NotificationTableViewCell::~NotificationTableViewCell() = default;

void NotificationTableViewCell::didInteract(SwipeCell&) {}

void NotificationTableViewCell::configureCell() {
    setHasTapAction(true);
    setHasLongPressActions(false);
    setHasOverFlowActions(false);
    setCellConfiguration(SwipeCellConfiguration::edgeToEdge());
    setCellStyle(CellDisplayStyle::plain);
    swipeBackgoundView()->setBackgroundColor(backgroundColor());
    setSelectionStyle(UITableViewCellSelectionStyle::none);
}

const std::shared_ptr<UIImageView>& NotificationTableViewCell::notificationImageView() {
    if (!m_notificationImageView) {
        m_notificationImageView = UIView::make<UIImageView>();
        m_notificationImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_notificationImageView->layer().setCornerRadius(10);
        m_notificationImageView->setClipsToBounds(true);
    }
    return m_notificationImageView;
}

const std::shared_ptr<UILabel>& NotificationTableViewCell::notificationIconView() {
    if (!m_notificationIconView) {
        m_notificationIconView = UIView::make<UILabel>();
        m_notificationIconView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_notificationIconView->setContentHuggingPriority(1000, NSLayoutConstraintAxis::horizontal);
    }
    return m_notificationIconView;
}

const std::shared_ptr<UILabel>& NotificationTableViewCell::titleLabel() {
    if (!m_titleLabel) m_titleLabel = ViewFactory::titleLabel();
    return m_titleLabel;
}

const std::shared_ptr<UILabel>& NotificationTableViewCell::subtitleLabel() {
    if (!m_subtitleLabel) {
        m_subtitleLabel = UIView::make<UILabel>();
        m_subtitleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_subtitleLabel->setNumberOfLines(0);
    }
    return m_subtitleLabel;
}

const std::shared_ptr<UILabel>& NotificationTableViewCell::dateTimeLabel() {
    if (!m_dateTimeLabel) m_dateTimeLabel = ViewFactory::dateTimeLabel();
    return m_dateTimeLabel;
}

const std::shared_ptr<UILabel>& NotificationTableViewCell::environmentLabel() {
    if (!m_environmentLabel) m_environmentLabel = ViewFactory::dateTimeLabel();
    return m_environmentLabel;
}

void NotificationTableViewCell::configureContentView() {
    setSwipeContentView(UIView::make<UIView>());
    auto& content = *swipeContentView();
    content.addSubview(notificationImageView());
    notificationImageView()->addSubview(notificationIconView());
    for (const auto& label : {titleLabel(), subtitleLabel(), dateTimeLabel(), environmentLabel()})
        content.addSubview(label);
    setupCostraints();
}

void NotificationTableViewCell::setupCostraints() {
    const auto& contentView = swipeContentView();
    if (!contentView) return;
    auto& content = *contentView;
    const auto& icon = notificationImageView();
    // Just under required: a row held at a height it has not been measured
    // at yet (the launch banner's) may be shorter than the icon meanwhile.
    auto iconAboveBottom = icon->bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor());
    iconAboveBottom->setPriority(UIKit::LayoutPriority::required - 1);
    activateConstraints({
        {icon->topAnchor().constraintEqualTo(content.topAnchor(), 15),
         icon->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15)},
        sizeEqualToConstant(*icon, {40, 40}),
        {icon->trailingAnchor().constraintLessThanOrEqualTo(content.trailingAnchor()), iconAboveBottom},
        centersEqual(*notificationIconView(), *icon),
        {titleLabel()->topAnchor().constraintEqualTo(content.topAnchor(), 10),
         titleLabel()->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 15),
         titleLabel()->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15)},
    });
    m_subtitleTopConstraintAnchorForActiveTitle =
        subtitleLabel()->topAnchor().constraintEqualTo(titleLabel()->bottomAnchor(), 6);
    m_subtitleTopConstraintAnchorForNoTitle =
        subtitleLabel()->topAnchor().constraintEqualTo(icon->topAnchor(), 0);
    NSLayoutConstraint::activate({
        m_subtitleTopConstraintAnchorForActiveTitle,
        subtitleLabel()->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 15),
        subtitleLabel()->trailingAnchor().constraintEqualTo(titleLabel()->trailingAnchor()),
        dateTimeLabel()->topAnchor().constraintEqualTo(subtitleLabel()->bottomAnchor(), 10),
        dateTimeLabel()->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 15),
        dateTimeLabel()->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -15),
        environmentLabel()->topAnchor().constraintEqualTo(subtitleLabel()->bottomAnchor(), 10),
        environmentLabel()->leadingAnchor().constraintEqualTo(dateTimeLabel()->trailingAnchor()),
        environmentLabel()->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -15),
    });
}

void NotificationTableViewCell::setNotificationModel(const ViewModel& notificationModel) {
    setInteractionDelegate(std::static_pointer_cast<NotificationTableViewCell>(sharedView()));
    titleLabel()->setText(notificationModel.title);
    const bool titled = notificationModel.title && !notificationModel.title->empty();
    titleLabel()->setHidden(!titled);
    // Without a title the message starts level with the icon.
    if (titled)
        swapConstraints(m_subtitleTopConstraintAnchorForNoTitle, m_subtitleTopConstraintAnchorForActiveTitle);
    else
        swapConstraints(m_subtitleTopConstraintAnchorForActiveTitle, m_subtitleTopConstraintAnchorForNoTitle);
    layoutIfNeeded();
    subtitleLabel()->setAttributedText(notificationModel.message);
    dateTimeLabel()->setText(notificationModel.dateText);
    environmentLabel()->setText(std::string());
    titleLabel()->sizeToFit();
    subtitleLabel()->sizeToFit();
    // The separator sits on the date's side: the name reads left to right
    // either way, and right to left the date is on its right.
    if (notificationModel.environment && !notificationModel.environment->empty()) {
        const std::string name = capitalisedFirst(*notificationModel.environment);
        const bool rightToLeft =
            effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
        environmentLabel()->setText(rightToLeft ? name + " \u2022 " : " \u2022 " + name);
    }
    setRightActions(notificationModel.swipeActions);
    if (notificationModel.isRead) {
        swipeContentView()->setBackgroundColor(UIColor::clear());
        if (*notificationModel.isRead) {
            setBackgroundColor(UIColor::clear());
        } else if (!notificationModel.themeColor) {
            setBackgroundColor(DashBoardColorConstants::notificationUnreadColor());
        } else {
            const auto theme = *notificationModel.themeColor;
            setBackgroundColor(UIColor([theme](const UITraitCollection& traits) {
                return theme.withAlphaComponent(
                    traits.userInterfaceStyle == UIUserInterfaceStyle::dark ? 0.2 : 0.05);
            }));
        }
    }
    refreshImageView(notificationModel);
}

void NotificationTableViewCell::refreshImageView(const ViewModel& notificationModel) {
    notificationImageView()->setBackgroundColor(notificationModel.iconBackgroundColor);
    notificationIconView()->setTextColor(notificationModel.iconColor);
    if (notificationModel.userID) {
        std::weak_ptr<NotificationTableViewCell> weak =
            std::static_pointer_cast<NotificationTableViewCell>(sharedView());
        RIRavaRodidirov::KQUserAPIService::fetchProfileImage(*notificationModel.userID)
            .done(Dispatch::DispatchQueue::main(),
                  Base::weakCallback(
                      weak, [](NotificationTableViewCell& cell, const std::shared_ptr<UIImage>& image) {
                          if (image) {
                              cell.notificationImageView()->setImage(image);
                          } else {
                              cell.notificationImageView()->setBackgroundColor(UIColor::clear());
                              cell.notificationImageView()->setImage(nullptr);
                          }
                          cell.notificationIconView()->setText(std::nullopt);
                      }));
        return;
    }
    notificationImageView()->setImage(nullptr);
    notificationIconView()->setFont(notificationModel.icon ? notificationModel.icon->second : std::nullopt);
    notificationIconView()->setText(notificationModel.icon ? notificationModel.icon->first : std::nullopt);
}

}  // namespace plexora
