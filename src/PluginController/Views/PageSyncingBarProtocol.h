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
    UIKit::UIViewController& pageSyncingScreen();
};

class SyncingBarProtocol {
public:
    virtual ~SyncingBarProtocol();

    virtual void showSyncingBar(const std::optional<std::string>& text, bool animated);
    virtual void hideSyncingBar(bool animated);

protected:
    UIKit::UIViewController& syncingBarScreen();
};

}  // namespace plexora
