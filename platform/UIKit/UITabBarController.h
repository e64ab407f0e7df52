#pragma once
// Tabs: one screen per tab, the tab bar, selection by code or by a tap that
// the delegate may refuse.

#include "UIKit/UIViewController.h"

#include <limits>
#include <memory>
#include <vector>

namespace UIKit {

class UITabBar;
class UITabBarController;

class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate();
    // Asked for taps only, as on the platform.
    virtual bool shouldSelect(UITabBarController& tabBarController, UIViewController& viewController);
    virtual void didSelect(UITabBarController& tabBarController, UIViewController& viewController);
};

class UITabBarController : public UIViewController {
public:
    static constexpr size_t noSelection = std::numeric_limits<size_t>::max();

    UITabBarController();
    ~UITabBarController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return m_viewControllers; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated = false);
    size_t selectedIndex() const { return m_selectedIndex; }
    // An index out of range is ignored.
    void setSelectedIndex(size_t index);
    std::shared_ptr<UIViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<UIViewController>& controller);

    UITabBar& tabBar();
    const std::shared_ptr<UITabBar>& tabBarPtr();
    // Re-reads the screens' tab bar items.
    void refreshTabBar();
    // A tap on a tab: the delegate may refuse; then didSelect.
    bool simulateTapTab(size_t index);

    std::shared_ptr<UITabBarControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UITabBarControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    void loadView() override;
    UIViewController* childForStatusBarStyle() const override;

protected:
    bool showsChildView(const UIViewController& child) const override;

private:
    void select(size_t index);
    void layoutContainer(UIView& view);

    std::vector<std::shared_ptr<UIViewController>> m_viewControllers;
    size_t m_selectedIndex = noSelection;
    std::shared_ptr<UITabBar> m_tabBar;
    std::weak_ptr<UITabBarControllerDelegate> m_delegate;
};

}  // namespace UIKit
