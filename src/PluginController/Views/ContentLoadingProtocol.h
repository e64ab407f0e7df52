#pragma once
// A screen covers its content with a loading screen while it fetches. The
// mixin keeps no reference to the loading screen: it finds it again by class
// among the screen's children, so a screen has at most one of its own.

#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

// Child screens laid over a screen's safe area (loading, message, error).
// Adds the child on top of the screen's view and pins it to the safe area.
void attachOverlayChild(UIKit::UIViewController& screen, const std::shared_ptr<UIKit::UIViewController>& child);
// Detaches the first child, in child order, that `matches`; false when none.
bool detachFirstChild(UIKit::UIViewController& screen,
                      const std::function<bool(const UIKit::UIViewController&)>& matches);
// The first child, in child order, that `matches`; null when none.
UIKit::UIViewController* firstChild(UIKit::UIViewController& screen,
                                    const std::function<bool(const UIKit::UIViewController&)>& matches);
template <typename T>
T* firstChildOf(UIKit::UIViewController& screen) {
    return static_cast<T*>(
        firstChild(screen, [](const UIKit::UIViewController& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}

class ContentLoadingProtocol {
public:
    virtual ~ContentLoadingProtocol();

    virtual void showContentLoader();
    virtual void showContentLoader(const std::optional<std::string>& message);
    // Replaces any loading screen by a new one; no colour counts as clear.
    virtual void showContentLoader(const std::optional<std::string>& message,
                                   const std::optional<UIKit::UIColor>& bgColor);
    virtual void hideContentLoader();
    // Asked each time a loading screen is made: may it switch to a
    // slow-network text after its threshold?
    virtual bool showSlowNetworkLabel();

protected:
    virtual UIKit::UIViewController& contentLoadingScreen() = 0;
};

// Adopt as `public ContentLoading<Screen>` (or, through an interface that refines
// the mixin, `ContentLoading<Screen, Interface>`): the mixin reaches its screen
// through the adopter's type.
template <class Adopter, class Interface = ContentLoadingProtocol>
class ContentLoading : public Interface {
protected:
    UIKit::UIViewController& contentLoadingScreen() final { return static_cast<Adopter&>(*this); }
};

}  // namespace plexora

