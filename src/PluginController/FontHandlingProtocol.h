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

// Adopt as `public FontHandling<Screen>`: the screen follows every change,
// as its own target, through its reloadFont() (public, or the mixin a friend).
template <class Screen>
class FontHandling : public FontHandlingProtocol {
public:
    bool shouldRespondForFontChange() const override { return true; }
    std::shared_ptr<UIKit::UIResponder> fontTarget() override {
        return static_cast<Screen&>(*this).sharedController();
    }
    FontAction fontAction() override {
        return [](UIKit::UIResponder& target) { static_cast<Screen&>(target).reloadFont(); };
    }
};

}  // namespace plexora
