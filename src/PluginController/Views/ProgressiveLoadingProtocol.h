#pragma once
// Report screens show a download's progress card over the whole container
// they sit in (split view, tab, navigation), update its message and state,
// and fade it out. A card that is fading out is no longer the screen's:
// updates and hides go to the card shown after it, or nowhere.

#include "PluginController/Views/ProgressiveLoadingViewController.h"

#include "UIKit/Forward.h"

#include <functional>
#include <optional>
#include <string>

namespace plexora {

class ProgressiveLoadingProtocol {
public:
    using Completion = std::function<void()>;

    virtual ~ProgressiveLoadingProtocol();

    // Fades out any card and puts a new one over the top controller; the
    // screen is its delegate when it adopts the delegate protocol.
    virtual void showProgressiveLoader(const std::optional<std::string>& message);
    virtual void updateProgressiveLoader(const std::optional<std::string>& message);
    virtual void updateProgressiveLoader(ProgressiveLoadingViewController::State state);
    virtual void hideProgressiveLoader(bool animated);
    // Always a 0.3 s fade, whatever the flag. The completion runs after it,
    // and only when there was a card to take down.
    virtual void hideProgressiveLoader(bool animated, Completion completion);

protected:
    UIKit::UIViewController& progressiveLoadingScreen();

private:
    ProgressiveLoadingViewController* currentProgressiveLoader();
};

}  // namespace plexora
