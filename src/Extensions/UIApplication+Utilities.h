#pragma once
// The controller on top of everything on screen, and the address prefixes
// that are handed to the operating system instead of an in-app web view.

#include "UIKit/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace plexora {

// The controller shown on top of a controller: a navigation controller's
// visible one, a tab bar controller's selected one, a split view's last one,
// or the one presented, each walked further; else the controller itself.
std::shared_ptr<UIKit::UIViewController> topViewController(std::shared_ptr<UIKit::UIViewController> controller);
// The top controller of the key window's root, else of the first window of
// the first connected window scene.
std::shared_ptr<UIKit::UIViewController> topMostViewController();

// The web addresses among the valid prefixes; deployment configuration.
struct ValidUrlWebAddresses {
    std::string platformMaps = "https://maps.apple.com";
    std::string googleMaps = "https://www.google.com/maps";
    std::string appStore = "itms-apps://itunes.apple.com";
    std::string helpPages = "https://help.plexora.com";
};
void setValidUrlWebAddresses(ValidUrlWebAddresses addresses);
// The prefixes, in order; built anew on every call.
std::vector<std::string> validUrls();

}  // namespace plexora
