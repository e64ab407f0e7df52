#pragma once
// The bar on top of the sliding pane's list: a left button (home, or the
// button the embedding screen reserved), the application's title and, when
// the host asks for it, a notification bell with a red dot.

#include "Extensions/TintButton.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class NotificationBellButton : public TintButton {
public:
    NotificationBellButton();
    ~NotificationBellButton() override;
    const std::shared_ptr<UIKit::UIImageView>& redDot();
    std::string className() const override;

private:
    void setUpView();
    std::shared_ptr<UIKit::UIImageView> m_redDot;
};

// Whether the host wants the bell.
bool shouldShowNotificationBell();

class SlidingPaneNavigationBar : public UIKit::UIView {
public:
    SlidingPaneNavigationBar(std::optional<std::string> title, std::shared_ptr<UIKit::UIButton> button);
    ~SlidingPaneNavigationBar() override;

    const std::optional<std::string>& title() const { return m_title; }
    const std::shared_ptr<UIKit::UIButton>& button() const { return m_button; }
    const std::shared_ptr<UIKit::UILabel>& titleLabel();
    const std::shared_ptr<UIKit::UIView>& bottomSeperatorView();
    const std::shared_ptr<NotificationBellButton>& notificationIconView();

    void configureNavigationBarLayout();
    // The item's custom button, else a tint button with its title, its image
    // or "ui.label.close"; an item without action runs the fallback.
    void update(const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem, std::function<void()> fallback);
    void notificationButtonAddTarget(std::function<void()> action);
    void tintColorDidChange() override;
    std::string className() const override;

private:
    std::optional<std::string> m_title;
    std::shared_ptr<UIKit::UIButton> m_button;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIView> m_bottomSeperatorView;
    std::shared_ptr<NotificationBellButton> m_notificationIconView;
};

}  // namespace plexora
