/*
 * Runs the app-wide state behind the shared application object: life cycle, scenes, key window,
 * URL opening and action dispatch. Life-cycle moves go through small steps that check m_state
 * first, so a repeated call posts nothing twice, and enterBackground and enterForeground are built
 * on resignActive and becomeActive. Within a step the state changes first, then the scenes where
 * they are involved, then the notification goes out, so observers read the new state. Screen size,
 * layout direction and text size are read from PlatformSettings at each call and not kept here.
 */
#include "UIKit/UIApplication.h"

#include "Foundation/RunLoop.h"
#include "UIKit/CALayer.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIContextMenuInteraction.h"
#include "UIKit/UIScene.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <functional>

namespace UIKit {

namespace {
using Name = Foundation::Notification::Name;
// Each expansion defines one accessor with its own function-local static. The value is allocated
// on first call and never freed, so the returned reference stays valid even while other statics
// are being destroyed at exit.
#define PLX_NOTIFICATION(fn, raw)                       \
    const Name& UIApplication::fn() {                   \
        static const auto& name = *new const Name(raw); \
        return name;                                    \
    }
#define PLX_KEY(fn, raw)                                      \
    const std::string& UIApplication::fn() {                  \
        static const auto& key = *new const std::string(raw); \
        return key;                                           \
    }

// Depth first, the layer itself before its children. The sublayers go into a local list, so the
// loop walks that copy and not a list the layer might change.
void removeAnimationsInTree(CALayer& layer) {
    layer.removeAllAnimations();
    auto sublayers = layer.sublayers();
    for (auto& sub : sublayers) removeAnimationsInTree(*sub);
}
}  // namespace

PLX_NOTIFICATION(didEnterBackgroundNotification, "UIApplicationDidEnterBackgroundNotification")
PLX_NOTIFICATION(willEnterForegroundNotification, "UIApplicationWillEnterForegroundNotification")
PLX_NOTIFICATION(didBecomeActiveNotification, "UIApplicationDidBecomeActiveNotification")
PLX_NOTIFICATION(willResignActiveNotification, "UIApplicationWillResignActiveNotification")
PLX_NOTIFICATION(willTerminateNotification, "UIApplicationWillTerminateNotification")
PLX_NOTIFICATION(contentSizeCategoryDidChangeNotification, "UIContentSizeCategoryDidChangeNotification")
PLX_NOTIFICATION(keyboardWillShowNotification, "UIKeyboardWillShowNotification")
PLX_NOTIFICATION(keyboardDidShowNotification, "UIKeyboardDidShowNotification")
PLX_NOTIFICATION(keyboardWillHideNotification, "UIKeyboardWillHideNotification")
PLX_NOTIFICATION(keyboardDidHideNotification, "UIKeyboardDidHideNotification")
PLX_KEY(contentSizeCategoryNewValueKey, "UIContentSizeCategoryNewValueKey")
PLX_KEY(keyboardFrameEndUserInfoKey, "UIKeyboardFrameEndUserInfoKey")
PLX_KEY(keyboardAnimationDurationUserInfoKey, "UIKeyboardAnimationDurationUserInfoKey")
PLX_KEY(openSettingsURLString, "app-settings:")
#undef PLX_NOTIFICATION
#undef PLX_KEY

UIApplication& UIApplication::shared() {
    // Made on first use and never destroyed, like the platform's.
    static UIApplication* app = new UIApplication();
    return *app;
}

UIApplication::UIApplication() = default;
UIApplication::~UIApplication() = default;

// Built afresh on each call from the raw pointers UIWindow keeps. A window whose sharedView()
// yields no shared pointer is left out, so the result can be shorter than allWindows().
std::vector<std::shared_ptr<UIWindow>> UIApplication::windows() const {
    std::vector<std::shared_ptr<UIWindow>> result;
    for (UIWindow* window : UIWindow::allWindows()) {
        if (auto shared = std::static_pointer_cast<UIWindow>(window->sharedView())) result.push_back(shared);
    }
    return result;
}

UIWindow* UIApplication::keyWindow() const { return m_keyWindow; }

// m_keyWindow is replaced before either window is told, so keyWindow() already gives the new one
// inside resignKeyWindow(). Setting the same window again makes no calls, and null just resigns
// the old one. The pointer does not own the window.
void UIApplication::setKeyWindow(UIWindow* window) {
    UIWindow* old = m_keyWindow;
    if (old == window) return;
    m_keyWindow = window;
    if (old) old->resignKeyWindow();
    if (window) window->becomeKeyWindow();
}

void UIApplication::connectScene(std::shared_ptr<UIScene> scene) {
    if (!scene) return;
    // Connecting a scene twice keeps its first position and adds no second entry.
    if (std::find(m_scenes.begin(), m_scenes.end(), scene) == m_scenes.end()) m_scenes.push_back(std::move(scene));
}

void UIApplication::disconnectScene(const UIScene* scene) {
    m_scenes.erase(std::remove_if(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.get() == scene; }),
                   m_scenes.end());
}

void UIApplication::post(const Foundation::Notification::Name& name) {
    Foundation::NotificationCenter::defaultCenter().post(name);
}

void UIApplication::resignActive() {
    if (m_state != UIApplicationState::active) return;
    m_state = UIApplicationState::inactive;
    post(willResignActiveNotification());
}

// From active this posts will-resign-active, then did-enter-background. From inactive only the
// second is posted, and from background neither.
void UIApplication::enterBackground() {
    resignActive();
    if (m_state == UIApplicationState::background) return;
    m_state = UIApplicationState::background;
    for (auto& scene : m_scenes) scene->setActivationState(UISceneActivationState::background);
    post(didEnterBackgroundNotification());
    // The device drops running layer animations once the app is suspended.
    for (UIWindow* window : UIWindow::allWindows()) removeAnimationsInTree(window->layer());
}

// An inactive app skips the will-enter-foreground step and only becomes active; an already active
// one is left as it is.
void UIApplication::enterForeground() {
    if (m_state == UIApplicationState::background) {
        m_state = UIApplicationState::inactive;
        post(willEnterForegroundNotification());
    }
    becomeActive();
}

void UIApplication::becomeActive() {
    if (m_state == UIApplicationState::active) return;
    m_state = UIApplicationState::active;
    for (auto& scene : m_scenes) scene->setActivationState(UISceneActivationState::foregroundActive);
    post(didBecomeActiveNotification());
}

void UIApplication::terminate() { post(willTerminateNotification()); }

void UIApplication::open(const Foundation::URL& url, const std::map<std::string, bool>& options,
                         OpenCompletion completion) {
    // The URL is recorded before canOpenURL is asked, so refused URLs appear in openedURLs() too.
    m_opened.push_back({url, options});
    // Decided now and captured by value, so replacing the predicate before the completion runs
    // does not change the reported result.
    const bool success = canOpenURL(url);
    if (completion) {
        Foundation::RunLoop::main().perform([completion = std::move(completion), success] { completion(success); });
    }
}

bool UIApplication::canOpenURL(const Foundation::URL& url) const { return m_canOpen ? m_canOpen(url) : true; }

void UIApplication::setCanOpenURLPredicate(std::function<bool(const Foundation::URL&)> predicate) {
    m_canOpen = std::move(predicate);
}

// Hiding gives a zero rect but keeps m_statusBarHeight for when the bar is shown again. With a
// screen 375 wide and the initial height, the visible frame is (0, 0, 375, 20).
CGRect UIApplication::statusBarFrame() const {
    if (m_statusBarHidden) return CGRect::zero();
    return CGRect(0, 0, PlatformSettings::current().mainScreenSize.width, m_statusBarHeight);
}

UIUserInterfaceLayoutDirection UIApplication::userInterfaceLayoutDirection() const {
    return PlatformSettings::current().layoutDirection;
}

UIContentSizeCategory UIApplication::preferredContentSizeCategory() const {
    return PlatformSettings::current().contentSizeCategory;
}

bool UIApplication::sendAction(std::string_view action, UIResponder* target, UIResponder* sender) {
    // An explicit target gets the action directly, and its answer is final: there is no fallback
    // to the chain.
    if (target) return target->performAction(action, sender);
    UIResponder* start = m_keyWindow ? m_keyWindow->firstResponder() : nullptr;
    // With no first responder the key window itself starts the chain; with no key window either,
    // the action is unhandled.
    if (!start) start = m_keyWindow;
    return start ? start->sendActionUpChain(action, sender) : false;
}

// Fields are assigned directly, so no notification is posted and the old key window gets no
// resignKeyWindow() call. The values repeat the member initialisers in the header, and the two
// must be kept in step.
void UIApplication::resetForTesting() {
    m_state = UIApplicationState::active;
    m_scenes.clear();
    m_keyWindow = nullptr;
    m_canOpen = nullptr;
    m_opened.clear();
    m_statusBarHeight = 20;
    m_statusBarStyle = UIStatusBarStyle::default_;
    m_statusBarHidden = false;
    m_idleTimerDisabled = false;
    m_badge = 0;
    m_registeredForRemote = false;
    m_networkActivity = false;
    UIContextMenuInteraction::dismissMenu();
}

}  // namespace UIKit
