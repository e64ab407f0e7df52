/*
 * Free functions that base screens call from their own life-cycle overrides, passing themselves as
 * the screen and, where needed, as its LifeCycleProtocol. They keep no state here; theme, language
 * layout and window type are looked up from the controller on each call.
 */
#include "Parent/ParentLifeCycle.h"

#include "PluginController/FontHandlingProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/LifeCycleProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <algorithm>

namespace plexora {

using UIKit::UIViewController;

void parentViewDidLoad(UIViewController& screen, LifeCycleProtocol& lifeCycle, bool observeNetwork) {
    lifeCycle.configureForLargeTitleProtocol();
    screen.setExtendedLayoutIncludesOpaqueBars(true);
    screen.setDefinesPresentationContext(true);
    reloadThemeAnimated(screen, false);
    // Text-size wiring is optional: a screen that doesn't implement the protocol is skipped.
    if (auto* fonts = dynamic_cast<FontHandlingProtocol*>(&screen)) fonts->configureFontNotification();
    lifeCycle.configureBackButton();
    if (observeNetwork) {
        // The hook may be unset, in which case the screen simply gets no subscription.
        if (const auto& hook = lifeCycleHooks().subscribeToNetworkChanges) hook(screen);
    }
}

void parentViewWillAppear(UIViewController& screen, LifeCycleProtocol& lifeCycle) {
    lifeCycle.configureForLargeTitleProtocol();
    lifeCycle.configureKeyboardToggle();
    reloadLanguageLayout(screen);
    lifeCycle.kqSetCurrentApplicationInfo();
}

void parentViewWillDisappear(UIViewController& screen, LifeCycleProtocol& lifeCycle) {
    if (auto navigation = screen.navigationController()) {
        auto stack = navigation->viewControllers();
        // Compared by identity. A screen covered by a push is still in the stack, so nothing is
        // re-applied; one that was popped is gone from it, and the stack takes its own layout and
        // theme back.
        bool stillThere = std::any_of(stack.begin(), stack.end(), [&](const auto& c) { return c.get() == &screen; });
        if (!stillThere) {
            reloadLanguageLayout(*navigation);
            reloadTheme(*navigation, false);
        }
    }
    lifeCycle.deConfigureKeyboardToggle();
}

void parentDidAddChild(UIViewController& child) {
    // A child without a loaded view is left alone, since theming it now could force the view to
    // load early.
    if (child.isViewLoaded()) reloadThemeAnimated(child, false);
}

void parentTraitCollectionDidChange(UIViewController& screen) {
    screen.setNeedsStatusBarAppearanceUpdate();
    auto current = theme(screen);
    if (!current) return;
    // The loaded check comes first because view() would otherwise create the view just to tint it.
    if (screen.isViewLoaded()) screen.view()->setTintColor(getThemeColour(*current, false));
}

// Call after the presentation has begun: before that there is no presenter and this does nothing.
void markPresentedFromPopup(UIViewController& presented) {
    auto presenter = presented.presentingViewController();
    if (!presenter || holder(*presenter).windowType() != InstanceCarrier::WindowType::popupWindow) return;
    InstanceCarrier& carrier = holder(presented);
    // Just the default type is replaced, so a window type chosen explicitly survives.
    if (carrier.windowType() == InstanceCarrier::WindowType::default_) {
        carrier.setWindowType(InstanceCarrier::WindowType::popupWindow);
    }
}

}  // namespace plexora
