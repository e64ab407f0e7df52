#include "PluginController/RefreshControlProtocol.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace {

// The adopter again, if its screen is still there.
RefreshControlProtocol* adopterOf(const std::shared_ptr<UIKit::UIViewController>& screen) {
    return screen ? dynamic_cast<RefreshControlProtocol*>(screen.get()) : nullptr;
}

}  // namespace

RefreshControlProtocol::~RefreshControlProtocol() = default;

UIKit::UIViewController& RefreshControlProtocol::refreshControlScreen() {
    return dynamic_cast<UIKit::UIViewController&>(*this);
}

void RefreshControlProtocol::addRefreshControl() {
    if (refreshControl()) return;
    auto control = std::make_shared<UIKit::UIRefreshControl>();
    std::weak_ptr<UIKit::UIViewController> weak = refreshControlScreen().weakController();
    control->addHandler(
        [weak](UIKit::UIControl&) {
            auto screen = weak.lock();
            if (auto* adopter = adopterOf(screen)) adopter->refreshActionSelector();
        },
        UIKit::UIControlEvents::valueChanged);
    setRefreshControl(std::move(control));
}

void RefreshControlProtocol::removeRefreshControl() { setRefreshControl(nullptr); }

void RefreshControlProtocol::endRefresh() {
    auto control = refreshControl();
    if (!control || !control->isRefreshing()) return;
    std::weak_ptr<UIKit::UIViewController> weak = refreshControlScreen().weakController();
    Dispatch::DispatchQueue::main().async([weak] {
        auto screen = weak.lock();
        auto* adopter = adopterOf(screen);
        if (!adopter) return;
        if (auto current = adopter->refreshControl()) current->endRefreshing();
    });
}

}  // namespace plexora
