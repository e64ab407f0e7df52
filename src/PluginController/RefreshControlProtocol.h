#pragma once
// Pull-to-refresh for list screens: the adopter says where its control
// lives (a table screen's own property) and what a pull starts.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>

namespace plexora {

class RefreshControlProtocol {
public:
    virtual ~RefreshControlProtocol();

    virtual std::shared_ptr<UIKit::UIRefreshControl> refreshControl() const = 0;
    virtual void setRefreshControl(std::shared_ptr<UIKit::UIRefreshControl> control) = 0;
    // What a pull runs.
    virtual void refreshActionSelector() = 0;

    // A new control wired to the pull action; one already there is kept
    // and not wired again.
    virtual void addRefreshControl();
    virtual void removeRefreshControl();
    virtual void startRefresh() = 0;
    // Ends a running refresh on the main queue, always asynchronously,
    // reading the control afresh then.
    virtual void endRefresh();

protected:
    virtual UIKit::UIViewController& refreshControlScreen() = 0;

private:
    // Held as long as the screen is.
    std::weak_ptr<RefreshControlProtocol> weakAdopter();
};

// Adopt as `public RefreshControl<Screen>` (or, through an interface that
// refines the mixin, `RefreshControl<Screen, Interface>`): the mixin reaches
// its screen through the adopter's type.
template <class Adopter, class Interface = RefreshControlProtocol>
class RefreshControl : public Interface {
protected:
    UIKit::UIViewController& refreshControlScreen() final { return static_cast<Adopter&>(*this); }
};

}  // namespace plexora
