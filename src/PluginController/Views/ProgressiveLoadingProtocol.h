#pragma once
// Report screens show a download's progress card over the whole container
// they sit in (split view, tab, navigation), update its message and state,
// and fade it out. A card that is fading out is no longer the screen's:
// updates and hides go to the card shown after it, or nowhere.

#include "PluginController/Views/ProgressiveLoadingViewController.h"

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace plexora {

// What a presenter asks of the card.
class ProgressiveLoadingProtocol {
public:
    using Completion = std::function<void()>;

    virtual ~ProgressiveLoadingProtocol();

    virtual void showProgressiveLoader(const std::optional<std::string>& message) = 0;
    virtual void updateProgressiveLoader(const std::optional<std::string>& message) = 0;
    virtual void updateProgressiveLoader(ProgressiveLoadingViewController::State state) = 0;
    virtual void hideProgressiveLoader(bool animated) = 0;
    virtual void hideProgressiveLoader(bool animated, Completion completion) = 0;
};

// The card over the screen's container.
class ProgressiveLoadingOverScreen : public ProgressiveLoadingProtocol {
public:
    ~ProgressiveLoadingOverScreen() override;

    // Fades out any card and puts a new one over the top controller; the
    // screen is its delegate when it adopts the delegate protocol.
    void showProgressiveLoader(const std::optional<std::string>& message) override;
    void updateProgressiveLoader(const std::optional<std::string>& message) override;
    void updateProgressiveLoader(ProgressiveLoadingViewController::State state) override;
    void hideProgressiveLoader(bool animated) override;
    // Always a 0.3 s fade, whatever the flag. The completion runs after it,
    // and only when there was a card to take down.
    void hideProgressiveLoader(bool animated, Completion completion) override;

protected:
    virtual UIKit::UIViewController& progressiveLoadingScreen() = 0;
    virtual std::weak_ptr<ProgressiveLoadingViewControllerDelegate> progressiveLoadingDelegate() = 0;

private:
    ProgressiveLoadingViewController* currentProgressiveLoader();
};

// Adopt as `public ProgressiveLoading<Screen>`: the mixin reaches its screen
// through the adopter's type.
template <class Adopter>
class ProgressiveLoading : public ProgressiveLoadingOverScreen {
protected:
    UIKit::UIViewController& progressiveLoadingScreen() final { return static_cast<Adopter&>(*this); }
    std::weak_ptr<ProgressiveLoadingViewControllerDelegate> progressiveLoadingDelegate() final {
        if constexpr (std::is_base_of_v<ProgressiveLoadingViewControllerDelegate, Adopter>)
            return static_cast<Adopter&>(*this).template weakAs<Adopter>();
        else
            return {};
    }
};

}  // namespace plexora
