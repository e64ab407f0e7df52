#pragma once
// Screens that re-set their fonts when the system text size changes.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>

namespace plexora {

class FontHandlingProtocol {
public:
    // The screen's font-reload operation, called on its target.
    using FontAction = std::function<void(UIKit::UIResponder& target)>;

    virtual ~FontHandlingProtocol();
    virtual bool shouldRespondForFontChange() const = 0;
    virtual std::shared_ptr<UIKit::UIResponder> fontTarget() = 0;
    virtual FontAction fontAction() = 0;

    // Observes the content-size change for the target (held weakly) when all
    // three answers allow it; called by the base screens as their views load.
    // The observation ends with the target or with kqDeinit().
    void configureFontNotification();
};

}  // namespace plexora
