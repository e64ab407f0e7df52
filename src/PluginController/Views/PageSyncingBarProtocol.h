#pragma once
// Screens that show cached content first and then refresh it (the markup
// page) put their refreshing strip at the bottom of their view, above
// everything else, and show or hide it. SyncingBarProtocol does the same
// for the thinner syncing bar, at the top of the safe area.

#include "UIKit/Forward.h"

#include <optional>
#include <string>

namespace plexora {

class PageSyncingBarProtocol {
public:
    virtual ~PageSyncingBarProtocol();

    // Places the screen's strip (once) and shows it with the text.
    virtual void showPageSyncView(const std::optional<std::string>& text);
    virtual void hidePageSyncView(bool animated);

protected:
    // Adds the strip to the screen's view the first time; raises it always.
    void configureSyncingBar();
    virtual UIKit::UIViewController& pageSyncingScreen() = 0;
};

// Adopt as `public PageSyncingBar<Screen>`: the mixin reaches its screen
// through the adopter's type.
template <class Adopter>
class PageSyncingBar : public PageSyncingBarProtocol {
protected:
    UIKit::UIViewController& pageSyncingScreen() final { return static_cast<Adopter&>(*this); }
};

class SyncingBarProtocol {
public:
    virtual ~SyncingBarProtocol();

    virtual void showSyncingBar(const std::optional<std::string>& text, bool animated);
    virtual void hideSyncingBar(bool animated);

protected:
    virtual UIKit::UIViewController& syncingBarScreen() = 0;
};

// Adopt as `public SyncingBarScreen<Screen>`, like PageSyncingBar (SyncingBar
// is the bar's view).
template <class Adopter>
class SyncingBarScreen : public SyncingBarProtocol {
protected:
    UIKit::UIViewController& syncingBarScreen() final { return static_cast<Adopter&>(*this); }
};

}  // namespace plexora
