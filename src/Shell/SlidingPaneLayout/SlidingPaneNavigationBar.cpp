/*
 * Builds the bar above the sliding pane's list and lays out its left button, title, hairline and
 * optional notification bell. The label, the hairline and the bell are made on first use and then
 * kept, while the left button can be swapped. Both the constructor and update() go through
 * configureNavigationBarLayout(), which adds the views and then their constraints. update() first
 * empties the bar, so that the layout starts from a bar without subviews.
 */
#include "Shell/SlidingPaneLayout/SlidingPaneNavigationBar.h"

#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Shell/ComponentList/SectionListColorConstant.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/UISDKWrapper.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Foundation/StringUtils.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIMenu.h"

namespace plexora {

namespace {

void onTap(UIKit::UIControl& control, std::function<void()> action) {
    control.addAction(UIKit::UIAction::make("", nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                            UIKit::UIMenuElementState::off,
                                            [action = std::move(action)](UIKit::UIAction&) { action(); }),
                      UIKit::UIControlEvents::touchUpInside);
}

}  // namespace

// Without a delegate the answer is no, so the bell stays hidden until a host has registered one
// that asks for it.
bool shouldShowNotificationBell() {
    auto delegate = KQUIService::delegate();
    return delegate && delegate->shouldShowNotificationBellIconInSlidingPaneView();
}

NotificationBellButton::NotificationBellButton() { setUpView(); }
NotificationBellButton::~NotificationBellButton() = default;

// Made on first use and kept. Autoresizing constraints are switched off, since they would conflict
// with the ones setUpView() adds.
const std::shared_ptr<UIKit::UIImageView>& NotificationBellButton::redDot() {
    if (!m_redDot) {
        m_redDot = UIKit::UIView::make<UIKit::UIImageView>();
        m_redDot->setImage(UIKit::UIImage::named("ic_badge", frameworkBundle()));
        m_redDot->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_redDot;
}

// Pins the dot to the top trailing corner, 1 point in from the edge. On the 20 by 22 bell of the
// navigation bar, in a left-to-right layout, the 8 point dot spans 11 to 19 across and 0 to 8
// down.
void NotificationBellButton::setUpView() {
    const auto& dot = redDot();
    addSubview(dot);
    activateConstraints({sizeEqualToConstant(*dot, {8, 8}),
                         {dot->topAnchor().constraintEqualTo(topAnchor()),
                          dot->trailingAnchor().constraintEqualTo(trailingAnchor(), -1)}});
}

std::string NotificationBellButton::className() const { return "NotificationBellButton"; }

// The button must not be null, because the layout run from here dereferences it. A missing title
// is fine and leaves the label without text.
SlidingPaneNavigationBar::SlidingPaneNavigationBar(std::optional<std::string> title,
                                                   std::shared_ptr<UIKit::UIButton> button)
    : m_title(std::move(title)), m_button(std::move(button)) {
    configureNavigationBarLayout();
}

SlidingPaneNavigationBar::~SlidingPaneNavigationBar() = default;

const std::shared_ptr<UIKit::UILabel>& SlidingPaneNavigationBar::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_titleLabel->setTextColor(SectionListColorConstant::slidingPaneNavigationBarTitleColor());
        m_titleLabel->setTextAlignment(UIKit::NSTextAlignment::center);
        m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_titleLabel;
}

const std::shared_ptr<UIKit::UIView>& SlidingPaneNavigationBar::bottomSeperatorView() {
    if (!m_bottomSeperatorView) {
        m_bottomSeperatorView = UIKit::UIView::make();
        m_bottomSeperatorView->setBackgroundColor(SectionListColorConstant::slidingPaneNavigationBarSeperatorViewColor());
        m_bottomSeperatorView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_bottomSeperatorView;
}

// The size constraints concern the bell alone, so they are added once here and stay in force when
// update() takes the bell out of the bar and the layout puts it back.
const std::shared_ptr<NotificationBellButton>& SlidingPaneNavigationBar::notificationIconView() {
    if (!m_notificationIconView) {
        m_notificationIconView = UIKit::UIView::make<NotificationBellButton>();
        m_notificationIconView->setTranslatesAutoresizingMaskIntoConstraints(false);
        activateConstraints({sizeEqualToConstant(*m_notificationIconView, {20, 22})});
    }
    return m_notificationIconView;
}

// Expects a bar without subviews. Taking a view out of the bar drops the constraints that tie it
// to the bar, so this method sets all of those up again on each run. The views must be added
// before their constraints are activated, since a constraint needs both of its views in one
// hierarchy.
void SlidingPaneNavigationBar::configureNavigationBarLayout() {
    setBackgroundColor(SectionListColorConstant::slidingPaneNavigationBarBackgroundColor());
    const auto& label = titleLabel();
    label->setText(m_title);
    label->setFont(FontManager::shared().customFont(17, UIKit::UIFontWeight::semibold));
    const auto& left = m_button;
    left->setTranslatesAutoresizingMaskIntoConstraints(false);
    if (auto image = left->imageView()) image->setTintColor(tintColor());
    const auto& separator = bottomSeperatorView();
    addSubview(label);
    addSubview(left);
    addSubview(separator);
    UIKit::NSLayoutConstraint::activate({
        left->centerYAnchor().constraintEqualTo(centerYAnchor()),
        left->leadingAnchor().constraintEqualTo(
            leadingAnchor(), SectionListConstants::slidingPaneNavigationBarButtonLeadingPadding),
    });
    activateConstraints({horizontalEdgesEqual(*separator, *this),
                         {separator->bottomAnchor().constraintEqualTo(bottomAnchor()),
                          separator->topAnchor().constraintEqualTo(bottomAnchor(), -0.5)}});
    const double titleLeading = SectionListConstants::slidingPaneNavigationBarTitleLeadingPadding;
    if (shouldShowNotificationBell()) {
        const auto& bell = notificationIconView();
        addSubview(bell);
        // The title gives way to the bell. With the bell 20 points wide and 16 points from the
        // edge, the title ends 16 + 20 + 5 = 41 points before the bar's trailing edge.
        UIKit::NSLayoutConstraint::activate({
            label->centerYAnchor().constraintEqualTo(centerYAnchor()),
            label->leadingAnchor().constraintEqualTo(leadingAnchor(), titleLeading),
            label->trailingAnchor().constraintEqualTo(bell->leadingAnchor(), -5),
            bell->centerYAnchor().constraintEqualTo(centerYAnchor()),
            bell->trailingAnchor().constraintEqualTo(trailingAnchor(), -16),
        });
        // The label's trailing edge is already tied to the bell; the constraint below would tie it
        // a second time and conflict.
        return;
    }
    // Long titles reach closer to the trailing edge; short ones stay centred.
    const bool longTitle = m_title && Foundation::Strings::utf16Count(*m_title) >= 25;
    // A title of 24 UTF-16 units gets equal insets on both sides, so its centred text is centred
    // in the bar. One of 25 units ends 10 points from the trailing edge instead. An emoji outside
    // the basic plane counts as two units, and a missing title counts as short.
    UIKit::NSLayoutConstraint::activate({
        label->centerYAnchor().constraintEqualTo(centerYAnchor()),
        label->leadingAnchor().constraintEqualTo(leadingAnchor(), titleLeading),
        label->trailingAnchor().constraintEqualTo(trailingAnchor(), longTitle ? -10 : -titleLeading),
    });
}

// Swaps the left button and rebuilds the bar. A null item leaves the bar as it is. A custom view
// that is not a button is passed over, and a button is made from the item's title or image. The
// fallback is used just for such a made button; a custom button keeps its own actions.
void SlidingPaneNavigationBar::update(const std::shared_ptr<UIKit::UIBarButtonItem>& item, std::function<void()> fallback) {
    if (!item) return;
    if (auto custom = std::dynamic_pointer_cast<UIKit::UIButton>(item->customView())) {
        m_button = custom;
    } else {
        auto made = UIKit::UIView::make<TintButton>();
        if (!item->title().empty()) {
            made->setTitle(item->title());
        } else if (item->image()) {
            // Template rendering makes the image take the tint colour instead of its own colours.
            made->setImage(item->image()->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate));
        } else {
            made->setTitle(KQLocalizedString("ui.label.close"));
        }
        // The button speaks for its item.
        made->setAccessibilityIdentifier(item->accessibilityIdentifier());
        made->setAccessibilityLabel(item->accessibilityLabel());
        // Held weakly so that the button does not keep the item alive. If the item is gone by the
        // time of the tap, the fallback runs, as it does for an item with neither target nor
        // primary action.
        std::weak_ptr<UIKit::UIBarButtonItem> weakItem = item;
        onTap(*made, [weakItem, fallback = std::move(fallback)] {
            auto strong = weakItem.lock();
            if (strong && (strong->hasTarget() || strong->primaryAction())) {
                strong->tap();
            } else if (fallback) {
                fallback();
            }
        });
        m_button = made;
    }
    m_button->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Iterates over a copy, because removeFromSuperview() changes the list of subviews during the
    // loop.
    for (const auto& subview : std::vector<std::shared_ptr<UIKit::UIView>>(subviews())) subview->removeFromSuperview();
    configureNavigationBarLayout();
}

// The getter makes the bell if it does not exist yet, so an action can be added whether or not the
// bell is in the bar.
void SlidingPaneNavigationBar::notificationButtonAddTarget(std::function<void()> action) {
    onTap(*notificationIconView(), std::move(action));
}

void SlidingPaneNavigationBar::tintColorDidChange() {
    UIView::tintColorDidChange();
    // Reads the member and not the getter, so that a tint change does not create a bell that
    // nobody asked for.
    if (m_notificationIconView) m_notificationIconView->setTintColor(tintColor());
}

std::string SlidingPaneNavigationBar::className() const { return "SlidingPaneNavigationBar"; }

}  // namespace plexora
