#pragma once
// The tab container of the bottom-bar layout: the screen of one tab in a
// content area above the custom tab bar. Tabs keep their screens (and
// stacks) across switches; a tap on the shown tab rewinds or refreshes it.
// Beside it the offline or failed-entries banner and its delegate.

#include "Parent/ParentViewController.h"
#include "Parent/RefreshViewProtocol.h"
#include "PluginController/Views/BannerButton.h"
#include "Shell/CustomTabBar/CustomTabBar.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Environment.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

enum class SeperatorType { dark, dull };

struct CustomTabInfo {
    std::shared_ptr<UIKit::UIViewController> viewController;
    std::shared_ptr<CustomTabBarItem> tabBarItem;
    SeperatorType seperatorType = SeperatorType::dark;
};
std::vector<std::shared_ptr<CustomTabBarItem>> tabBarItems(const std::vector<CustomTabInfo>& tabs);

inline constexpr const char* moreTabKey = "More_Tab_Key";
inline constexpr const char* settingsTabKey = "Settings_Tab_Key";

class CustomTabBarControllerDelegate {
public:
    virtual ~CustomTabBarControllerDelegate();
    virtual void didSelect(const std::shared_ptr<CustomTabBarItem>& tabBarItem) = 0;
    virtual void didChangeComponent() = 0;
    virtual std::optional<RIRavaRodidirov::Environment> getSelectedEnvironment() const = 0;
    // Every screen opens the lists of offline and failed entries, presented
    // over the delegate's screen.
    virtual void showOfflineEntries();
    virtual void showFailedEntries();

protected:
    virtual UIKit::UIViewController& entriesScreen() = 0;
};

class BannerViewDelegate {
public:
    virtual ~BannerViewDelegate();
    virtual void didTappedBanner(BannerButtonType type) = 0;
};

// An offline or failed-entries banner: its message in a label, and a tap
// that tells the delegate which kind it is. Nothing shows one yet: the
// container keeps an empty slot for it.
class BannerView : public UIKit::UIView {
public:
    BannerView();
    ~BannerView() override;

    const std::string& message() const { return m_message; }
    void setMessage(std::string message);
    void setBannerButtonType(BannerButtonType type) { m_bannerButtonType = type; }
    // Made on first use.
    UIKit::UILabel& contentLabel();
    std::shared_ptr<BannerViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // The tap's action.
    void offlineHandler();
    std::string className() const override;

private:
    std::string m_message;
    BannerButtonType m_bannerButtonType = BannerButtonType::offline;
    std::shared_ptr<UIKit::UILabel> m_contentLabel;
    std::weak_ptr<BannerViewDelegate> m_delegate;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tap;
};

class CustomTabBarController : public ParentViewController,
                               public CustomTabBarDelegate,
                               public BannerViewDelegate {
public:
    CustomTabBarController();
    ~CustomTabBarController() override;

    void setInitalSelectedIndex(long index) { m_initalSelectedIndex = index; }
    std::shared_ptr<CustomTabBarControllerDelegate> tabBarDelegate() const { return m_delegate.lock(); }
    void setTabBarDelegate(std::weak_ptr<CustomTabBarControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<UIKit::UIViewController>& contentViewController() const { return m_contentViewController; }
    const std::vector<CustomTabInfo>& customTabsInfo() const { return m_customTabsInfo; }
    const std::shared_ptr<CustomTabBarItem>& selectedItem() const { return m_selectedItem; }
    const std::shared_ptr<CustomTabBar>& customTabBar() const { return m_customTabBar; }
    const std::shared_ptr<UIKit::UIView>& sepetarorView();

    void viewDidLoad() override;
    void setCustomTabsInfo(std::vector<CustomTabInfo> tabs);
    void configureInitialView();
    void setViewController(const std::shared_ptr<UIKit::UIViewController>& controller,
                           const std::shared_ptr<CustomTabBarItem>& tabBarItem);
    void setViewController(const std::shared_ptr<UIKit::UIViewController>& controller);
    void popToRootViewForTabBarItem(const std::shared_ptr<CustomTabBarItem>& tabBarItem);
    void changeSeperatorType(SeperatorType type);
    void removeChildViewControllers();

    void didSelectTabBar(CustomTabBar& tabBar, const std::shared_ptr<CustomTabBarItem>& tabBarItem) override;
    void refreshSelected(const std::shared_ptr<CustomTabBarItem>& tabBarItem, CustomTabBar& tabBar) override;
    // Failed entries or offline entries, through the delegate.
    void didTappedBanner(BannerButtonType type) override;

    std::string className() const override;

protected:
    virtual void setUpView();

private:
    void showInContent(const std::shared_ptr<UIKit::UIViewController>& controller);
    const CustomTabInfo* tabOf(const std::shared_ptr<CustomTabBarItem>& item) const;

    long m_initalSelectedIndex = 0;
    std::weak_ptr<CustomTabBarControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UIViewController> m_contentViewController;
    std::vector<CustomTabInfo> m_customTabsInfo;
    std::shared_ptr<CustomTabBarItem> m_selectedItem;
    std::shared_ptr<CustomTabBar> m_customTabBar;
    std::shared_ptr<UIKit::UIView> m_tabBarView;
    std::shared_ptr<UIKit::UIView> m_containerView;
    std::shared_ptr<UIKit::UIView> m_bannerContainerView;
    std::shared_ptr<UIKit::UIView> m_sepetarorView;
};

}  // namespace plexora
