#pragma once
// The application object: windows and scenes, its life-cycle state and the
// notifications that come with moving it, URL opening (recorded), the status
// bar, badges and the responder chain's last stop.

#include "Foundation/NotificationCenter.h"
#include "Foundation/URL.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIResponder.h"
#include "UIKit/UITraitCollection.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIScene;
class UIWindow;
class UIWindowScene;

enum class UIApplicationState { active = 0, inactive = 1, background = 2 };
enum class UIStatusBarStyle { default_ = 0, lightContent = 1, darkContent = 3 };

// One call of open(url, options, completion), kept for tests.
struct OpenedURL {
    Foundation::URL url;
    std::map<std::string, bool> options;
};

class UIApplication : public UIResponder {
public:
    static UIApplication& shared();
    ~UIApplication() override;

    // --- Notification names -----------------------------------------------
    static const Foundation::Notification::Name& didEnterBackgroundNotification();
    static const Foundation::Notification::Name& willEnterForegroundNotification();
    static const Foundation::Notification::Name& didBecomeActiveNotification();
    static const Foundation::Notification::Name& willResignActiveNotification();
    static const Foundation::Notification::Name& willTerminateNotification();
    static const Foundation::Notification::Name& contentSizeCategoryDidChangeNotification();
    static const std::string& contentSizeCategoryNewValueKey();
    static const Foundation::Notification::Name& keyboardWillShowNotification();
    static const Foundation::Notification::Name& keyboardDidShowNotification();
    static const Foundation::Notification::Name& keyboardWillHideNotification();
    static const Foundation::Notification::Name& keyboardDidHideNotification();
    static const std::string& keyboardFrameEndUserInfoKey();
    static const std::string& keyboardAnimationDurationUserInfoKey();
    static const std::string& openSettingsURLString();

    // --- Windows and scenes -----------------------------------------------
    std::vector<std::shared_ptr<UIWindow>> windows() const;
    UIWindow* keyWindow() const;
    // Scenes in connection order.
    const std::vector<std::shared_ptr<UIScene>>& connectedScenes() const { return m_scenes; }
    void connectScene(std::shared_ptr<UIScene> scene);
    void disconnectScene(const UIScene* scene);

    // --- Life cycle: tests move the app; each move posts its notifications.
    UIApplicationState applicationState() const { return m_state; }
    // active -> inactive -> background, posting will-resign-active and
    // did-enter-background; layers lose their animations, as on the device.
    void enterBackground();
    // background -> inactive -> active, posting will-enter-foreground and
    // did-become-active.
    void enterForeground();
    void resignActive();
    void becomeActive();
    void terminate();

    // --- URLs -------------------------------------------------------------
    using OpenCompletion = std::function<void(bool success)>;
    // Recorded; the completion runs on the next run-loop turn with what
    // canOpenURL answers.
    void open(const Foundation::URL& url, const std::map<std::string, bool>& options = {},
              OpenCompletion completion = nullptr);
    bool canOpenURL(const Foundation::URL& url) const;
    // Decides canOpenURL (and open's success); all URLs by default.
    void setCanOpenURLPredicate(std::function<bool(const Foundation::URL&)> predicate);
    const std::vector<OpenedURL>& openedURLs() const { return m_opened; }
    void clearOpenedURLs() { m_opened.clear(); }

    // --- Status bar, direction, text size ------------------------------------
    CGRect statusBarFrame() const;
    void setStatusBarHeight(CGFloat height) { m_statusBarHeight = height; }
    UIStatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(UIStatusBarStyle style) { m_statusBarStyle = style; }
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden) { m_statusBarHidden = hidden; }
    UIUserInterfaceLayoutDirection userInterfaceLayoutDirection() const;
    UIContentSizeCategory preferredContentSizeCategory() const;

    // --- Misc -------------------------------------------------------------
    // Sends a named action to `target`, else up the chain from the key
    // window's first responder. True when someone handled it.
    bool sendAction(std::string_view action, UIResponder* target, UIResponder* sender);
    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }
    long applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(long number) { m_badge = number; }
    bool isRegisteredForRemoteNotifications() const { return m_registeredForRemote; }
    void registerForRemoteNotifications() { m_registeredForRemote = true; }
    void unregisterForRemoteNotifications() { m_registeredForRemote = false; }
    bool isNetworkActivityIndicatorVisible() const { return m_networkActivity; }
    void setNetworkActivityIndicatorVisible(bool on) { m_networkActivity = on; }

    UIResponder* next() const override { return nullptr; }

    // Back to the state of a fresh process: active, nothing recorded, no
    // scenes, default status bar. For test teardown.
    void resetForTesting();

private:
    friend class UIWindow;
    UIApplication();
    void setKeyWindow(UIWindow* window);
    void post(const Foundation::Notification::Name& name);

    UIApplicationState m_state = UIApplicationState::active;
    std::vector<std::shared_ptr<UIScene>> m_scenes;
    UIWindow* m_keyWindow = nullptr;
    std::function<bool(const Foundation::URL&)> m_canOpen;
    std::vector<OpenedURL> m_opened;
    CGFloat m_statusBarHeight = 20;
    UIStatusBarStyle m_statusBarStyle = UIStatusBarStyle::default_;
    bool m_statusBarHidden = false;
    bool m_idleTimerDisabled = false;
    long m_badge = 0;
    bool m_registeredForRemote = false;
    bool m_networkActivity = false;
};

}  // namespace UIKit
