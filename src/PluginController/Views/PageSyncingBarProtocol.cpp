/*
 * Places a screen's refreshing strip and its syncing bar on first show, and shows or hides them
 * afterwards. The adopter names its screen through a virtual method, and the views live in the
 * carrier that holder() finds for that screen, so these classes keep no state.
 */
#include "PluginController/Views/PageSyncingBarProtocol.h"

#include "Extensions/UIView+Layout.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/SyncView.h"
#include "PluginController/Views/SyncingBar.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIViewController.h"

#include <limits>

namespace plexora {

using UIKit::UIViewController;

PageSyncingBarProtocol::~PageSyncingBarProtocol() = default;

void PageSyncingBarProtocol::configureSyncingBar() {
    auto& screen = pageSyncingScreen();
    const auto& strip = holder(screen).syncView();
    // A strip that already has a superview keeps its place and constraints; only the raise below
    // is repeated.
    if (!strip->superview()) {
        const auto& view = screen.view();
        view->addSubview(strip);
        activateConstraints({
            horizontalEdgesEqual(*strip, *view),
            {strip->centerXAnchor().constraintEqualTo(view->centerXAnchor()),
             strip->bottomAnchor().constraintEqualTo(view->bottomAnchor())},
        });
        // Settles the layout now, so the strip has its real frame before showPageSyncView calls
        // show on it.
        view->layoutIfNeeded();
    }
    // Sibling layers draw in order of z position, so the strip stays above subviews added after
    // it.
    strip->layer().setZPosition(std::numeric_limits<double>::max());
}

void PageSyncingBarProtocol::showPageSyncView(const std::optional<std::string>& text) {
    configureSyncingBar();
    holder(pageSyncingScreen()).syncView()->show(text, false);
}

void PageSyncingBarProtocol::hidePageSyncView(bool animated) {
    auto& carrier = holder(pageSyncingScreen());
    // Asking first makes hiding a no-op when the carrier has no strip.
    if (carrier.hasSyncView()) carrier.syncView()->hide(animated);
}

SyncingBarProtocol::~SyncingBarProtocol() = default;

void SyncingBarProtocol::showSyncingBar(const std::optional<std::string>& text, bool animated) {
    auto& screen = syncingBarScreen();
    const auto& bar = holder(screen).syncingBar();
    if (!bar->superview()) {
        const auto& view = screen.view();
        view->addSubview(bar);
        auto safeArea = view->safeAreaLayoutGuide();
        // Only the top and sides are tied here, so the bar's height has to come from the bar
        // itself.
        activateConstraints({
            {bar->topAnchor().constraintEqualTo(safeArea->topAnchor())},
            horizontalEdgesEqual(*bar, *view),
        });
    }
    bar->show(text, animated);
}

void SyncingBarProtocol::hideSyncingBar(bool animated) {
    auto& carrier = holder(syncingBarScreen());
    if (carrier.hasSyncingBar()) carrier.syncingBar()->hide(animated);
}

}  // namespace plexora
