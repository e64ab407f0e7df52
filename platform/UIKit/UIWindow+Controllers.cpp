// The window side of view controllers: a root controller comes on screen
// when the window installs it and leaves when replaced; trait changes of
// the simulated device reach every window's controllers.
#include "UIKit/UIViewController.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

void installControllerTraitObserver() {
    static const int token = PlatformSettings::addObserver([](const PlatformSettingsValues&, const PlatformSettingsValues&) {
        for (UIWindow* window : UIWindow::allWindows()) {
            if (auto root = window->rootViewController()) root->updateTraitsIfNeeded();
        }
    });
    (void)token;
}

std::shared_ptr<UIView> UIViewController::rootViewForWindow() { return view(); }

void UIViewController::windowDidInstallRoot(UIWindow&) {
    beginAppearanceTransition(true, false);
    endAppearanceTransition();
}

void UIViewController::windowWillRemoveRoot(UIWindow&) {
    beginAppearanceTransition(false, false);
    endAppearanceTransition();
}

}  // namespace UIKit
