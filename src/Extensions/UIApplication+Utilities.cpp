/*
 * Finds the view controller in front of the user and supplies the list of URL prefixes. The
 * controller search starts at a window's root and descends through containers and presented
 * screens. The configurable web addresses are shared state guarded by g_mutex.
 */
#include "Extensions/UIApplication+Utilities.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScene.h"
#include "UIKit/UISplitViewController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <mutex>

namespace plexora {

// Each step goes one level down and the recursion ends at a controller that presents nothing. A
// tab bar without a selection or a split view without children falls through to the check for a
// presented controller.
std::shared_ptr<UIKit::UIViewController> topViewController(std::shared_ptr<UIKit::UIViewController> controller) {
    if (!controller) return nullptr;
    if (auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(controller))
        return topViewController(navigation->visibleViewController());
    if (auto tabs = std::dynamic_pointer_cast<UIKit::UITabBarController>(controller)) {
        if (auto selected = tabs->selectedViewController()) return topViewController(selected);
    }
    if (auto split = std::dynamic_pointer_cast<UIKit::UISplitViewController>(controller)) {
        auto children = split->viewControllers();
        if (!children.empty()) return topViewController(children.back());
    }
    if (auto presented = controller->presentedViewController()) return topViewController(presented);
    return controller;
}

std::shared_ptr<UIKit::UIViewController> topMostViewController() {
    auto& application = UIKit::UIApplication::shared();
    if (UIKit::UIWindow* key = application.keyWindow()) {
        if (auto top = topViewController(key->rootViewController())) return top;
    }
    // Reached when there is no key window or its root leads to no controller. Only the first scene
    // and its first window are tried.
    const auto& scenes = application.connectedScenes();
    if (scenes.empty()) return nullptr;
    auto windowScene = std::dynamic_pointer_cast<UIKit::UIWindowScene>(scenes.front());
    if (!windowScene) return nullptr;
    auto windows = windowScene->windows();
    if (windows.empty()) return nullptr;
    return topViewController(windows.front()->rootViewController());
}

namespace {

std::mutex g_mutex;
// Call this with g_mutex held. The object is never deleted, so it stays usable while other statics
// are destroyed at exit.
ValidUrlWebAddresses& webAddresses() {
    static auto* addresses = new ValidUrlWebAddresses();
    return *addresses;
}

}  // namespace

void setValidUrlWebAddresses(ValidUrlWebAddresses addresses) {
    std::lock_guard lock(g_mutex);
    webAddresses() = std::move(addresses);
}

std::vector<std::string> validUrls() {
    ValidUrlWebAddresses web;
    {
        // The addresses are copied under the lock, and the list is built after its release from
        // one consistent set.
        std::lock_guard lock(g_mutex);
        web = webAddresses();
    }
    return {"mailto:",
            "sms:",
            "facetime-audio:",
            "telprompt:",
            "calshow:",
            "comgooglemaps:",
            "comgooglemaps-x-callback:",
            "mapitem:",
            "whatsapp:",
            web.platformMaps,
            "fb:",
            "tel:",
            web.googleMaps,
            web.appStore,
            web.helpPages,
            "OxelKeyward:",
            UIKit::UIApplication::openSettingsURLString()};
}

}  // namespace plexora
