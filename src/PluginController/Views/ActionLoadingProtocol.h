#pragma once
// While a user action runs (submit, save draft, a record action, an
// approval) the screen that started it is covered by a blocking card with a
// spinner and a message. The action's end either plays a short ending (a
// tick, or an icon that pops) and fades the card away, or turns it into an
// error card that waits for "Dismiss".
//
// The card goes over the root-most container of the screen (navigation bar
// included), or over an open tablet popover for the popover variants. The
// screen keeps it in its carrier's actionLoadingView slot; a screen has at
// most one, and screens under the same root share the one there.
//
// Adopt as `public ActionLoading<Screen>`, or through the error mixin
// (`ErrorHandling<Screen>`), which refines it; the protocol is a virtual base,
// so a screen may also name it beside the error mixin.

#include "PluginController/LoaderCompletionType.h"

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ActionLoadingView;

class ActionLoadingProtocol {
public:
    using Completion = std::function<void()>;

    virtual ~ActionLoadingProtocol();

    // With the localised "ui.label.loading".
    virtual void showActionLoader();
    // Replaces any card (without a fade) by a fresh loading one.
    virtual void showActionLoader(const std::optional<std::string>& message);
    virtual void showActionLoaderForPopOver();
    // As showActionLoader, over the open record popover of a calendar or map
    // report screen when there is one.
    virtual void showActionLoaderForPopOver(const std::optional<std::string>& message);

    virtual void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type);
    // Ends the card by outcome, then removes it and runs the completion; an
    // error ending waits for "Dismiss". No card: the completion runs at once.
    // When a later ending or a new card takes over before this one is over,
    // this ending removes nothing but its completion still runs.
    virtual void completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                                 Completion completion);

    virtual void hideActionLoader(bool animated);
    // Removes the card, faded over 0.3 s when animated, then runs the
    // completion; without animation the completion runs before this returns.
    // A card already fading out is left to its fade: the call then finds no
    // card and runs its completion at once.
    virtual void hideActionLoader(bool animated, Completion completion);

    // Removes at once the card this screen showed, if it is still up (an
    // ending waiting for "Dismiss" included, its completion dropped); a card
    // another screen showed stays.
    void removeOwnActionLoader();

    // Removes a card found directly in the popover host's view.
    void hideActionLoaderForPopOver(bool animated, Completion completion = nullptr);

protected:
    virtual UIKit::UIViewController& actionLoadingScreen() = 0;

private:
    std::shared_ptr<ActionLoadingView> currentActionLoadingView();
    void showActionLoader(const std::optional<std::string>& message, bool overPopover);
};

// The mixin reaches its screen through the adopter's type.
template <class Adopter>
class ActionLoading : public virtual ActionLoadingProtocol {
protected:
    UIKit::UIViewController& actionLoadingScreen() final { return static_cast<Adopter&>(*this); }
};

// Marks the screens that open a record popover on tablets (the calendar and
// map report screens): a popover card covers the navigation controller they
// present as a popover.
class RecordPopoverPresenting {
public:
    virtual ~RecordPopoverPresenting();
};

// The two hosts of a screen's card.
UIKit::UIViewController& parentMostController(UIKit::UIViewController& screen);
UIKit::UIViewController& popOverController(UIKit::UIViewController& screen);

}  // namespace plexora
