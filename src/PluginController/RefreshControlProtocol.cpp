/*
 * Wires a pull to the adopter's action through callbacks that hold the adopter weakly, so a
 * control or a queued task never keeps a closed screen alive.
 */
#include "PluginController/RefreshControlProtocol.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIViewController.h"

namespace plexora {

RefreshControlProtocol::~RefreshControlProtocol() = default;

std::weak_ptr<RefreshControlProtocol> RefreshControlProtocol::weakAdopter() {
    // The mixin has no ownership of its own, so the pointer shares the screen's count while
    // pointing at this object. It expires with the screen, and is empty from the start if the
    // screen is already gone.
    auto screen = refreshControlScreen().weakController().lock();
    if (!screen) return {};
    return std::shared_ptr<RefreshControlProtocol>(std::move(screen), this);
}

void RefreshControlProtocol::addRefreshControl() {
    if (refreshControl()) return;
    auto control = std::make_shared<UIKit::UIRefreshControl>();
    control->addHandler(
        Base::weakCallback(weakAdopter(), [](RefreshControlProtocol& adopter,
                                             UIKit::UIControl&) { adopter.refreshActionSelector(); }),
        UIKit::UIControlEvents::valueChanged);
    setRefreshControl(std::move(control));
}

void RefreshControlProtocol::removeRefreshControl() { setRefreshControl(nullptr); }

void RefreshControlProtocol::endRefresh() {
    auto control = refreshControl();
    if (!control || !control->isRefreshing()) return;
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weakAdopter(), [](RefreshControlProtocol& adopter) {
            // The control may have been removed or replaced before this runs.
            if (auto current = adopter.refreshControl()) current->endRefreshing();
        }));
}

}  // namespace plexora
