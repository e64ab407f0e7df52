/*
 * Carries out the shared life-cycle steps as free functions on a controller, to which most of the
 * mixin's methods forward with the adopter's own controller. Network and keyboard behaviour goes
 * through the one LifeCycleHooks table instead, where empty entries are skipped. The application
 * bookkeeping writes to ApplicationUtil, shared by all screens, so the last screen to publish
 * wins. recordLifeCycleIdentity() has to run before kqDeinit(), which works from the name and
 * identity stored there.
 */
#include "PluginController/LifeCycleProtocol.h"

#include "PluginController/LargeTitleProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Utilities/PlatformVersion.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using RIRavaRodidirov::ThemeInfo;
using UIKit::UIStatusBarStyle;
using UIKit::UIViewController;

LifeCycleHooks& lifeCycleHooks() {
    // Allocated once and never freed, so the table can still be used while static objects are
    // destroyed at program exit.
    static auto& hooks = *new LifeCycleHooks();
    return hooks;
}

void configureForLargeTitle(UIViewController& controller) {
    if (dynamic_cast<LargeTitleProtocol*>(&controller)) {
        if (auto navigation = controller.navigationController()) navigation->navigationBar().setPrefersLargeTitles(true);
        controller.navigationItem().setLargeTitleDisplayMode(UIKit::UINavigationItemLargeTitleDisplayMode::automatic);
    } else {
        // Only this screen's item changes: clearing the preference on the navigation bar, which
        // the whole stack shares, would take large titles from marked screens too.
        controller.navigationItem().setLargeTitleDisplayMode(UIKit::UINavigationItemLargeTitleDisplayMode::never);
    }
}

void configureBackButton(UIViewController& controller) {
    // The display mode exists from iOS 14 on; before that, a back item with an empty title gives
    // the bare arrow.
    if (isSystemVersionAtLeast(14)) {
        controller.navigationItem().setBackButtonDisplayMode(UIKit::UINavigationItemBackButtonDisplayMode::minimal);
    } else {
        controller.navigationItem().setBackBarButtonItem(
            UIKit::UIBarButtonItem::withTitle("", UIKit::UIBarButtonItemStyle::plain));
    }
}

UIStatusBarStyle kqPreferredStatusBarStyle(UIViewController& controller) {
    // A custom-style presentation decides the style itself. Under an alert or another presentation
    // style, this controller's theme decides.
    if (auto presented = controller.presentedViewController();
        presented && !dynamic_cast<UIKit::UIAlertController*>(presented.get()) &&
        presented->modalPresentationStyle() == UIKit::UIModalPresentationStyle::custom) {
        return presented->preferredStatusBarStyle();
    }
    auto themeNow = [&controller]() -> std::optional<ThemeInfo> {
        auto actual = actualTheme(controller);
        return shouldShowOfflineTheme(controller) ? std::optional<ThemeInfo>(offlineTheme(actual)) : actual;
    };
    auto current = themeNow();
    if (!current || current->style == ThemeInfo::Style::light) return UIStatusBarStyle::default_;
    // Light content needs both a style other than light and a theme that isSolidThemeWhite()
    // accepts; a missing theme ends in the default style.
    auto again = themeNow();
    return again && isSolidThemeWhite(*again) ? UIStatusBarStyle::lightContent : UIStatusBarStyle::default_;
}

void kqSetCurrentApplicationInfo(UIViewController& controller) {
    auto environment = parentEnvironmentInfo(controller);
    // Without an environment, empty values are published, so the previous screen's environment and
    // user do not stay current.
    ApplicationUtil::setCurrentEnvironment(environment ? std::optional(environment->environment) : std::nullopt);
    ApplicationUtil::setCurrentUserID(environment ? environment->userID : std::nullopt);
    ApplicationUtil::setCurrentApplication(parentApplication(controller));
}

void networkDidChange(UIViewController& controller) {
    if (const auto& hook = lifeCycleHooks().networkDidChange) hook(controller);
}

UIKit::UIWindow* getParentWindow(UIViewController& controller) {
    // A controller whose view is in no window yet gets the window of its nearest parent that has
    // one. The walk keeps plain pointers, so the parents must be owned elsewhere meanwhile.
    for (UIViewController* current = &controller; current;) {
        if (auto* window = current->view()->window()) return window;
        auto parent = current->parent();
        current = parent.get();
    }
    return nullptr;
}

// --- The mixin ------------------------------------------------------------------

LifeCycleProtocol::~LifeCycleProtocol() = default;

void LifeCycleProtocol::recordLifeCycleIdentity() {
    UIViewController& controller = lifeCycleController();
    m_typeName = controller.className();
    m_identity = Foundation::ObjectIdentity(&controller);
}

void LifeCycleProtocol::configureForLargeTitleProtocol() { configureForLargeTitle(lifeCycleController()); }

// The qualified name is needed: inside the class the member of the same name hides the free
// function.
void LifeCycleProtocol::configureBackButton() { plexora::configureBackButton(lifeCycleController()); }

void LifeCycleProtocol::configureKeyboardToggle() {
    if (const auto& hook = lifeCycleHooks().configureKeyboardToggle) hook(lifeCycleController());
}

void LifeCycleProtocol::deConfigureKeyboardToggle() {
    if (const auto& hook = lifeCycleHooks().deConfigureKeyboardToggle) hook(lifeCycleController());
}

UIStatusBarStyle LifeCycleProtocol::kqPreferredStatusBarStyle() {
    return plexora::kqPreferredStatusBarStyle(lifeCycleController());
}

void LifeCycleProtocol::kqSetCurrentApplicationInfo() { plexora::kqSetCurrentApplicationInfo(lifeCycleController()); }

void LifeCycleProtocol::kqDeinit() {
    RIRavaRodidirov::printOnDebug("Deinit occured for " + m_typeName);
    // If no identity was recorded, nothing is removed. Otherwise the removal names no
    // notification, so it covers the keyboard observers as well.
    if (m_identity) Foundation::NotificationCenter::defaultCenter().removeObserver(m_identity);
}

}  // namespace plexora
