/*
 * Shows, ends and removes the blocking loading card of a screen. Each operation first looks for a
 * live card, in the host's view or in the screen's slot, and without one runs its completion at
 * once. Showing removes the old card and adds a new one to the host; completing hands the card an
 * ending that later leads to removeOverlay(), which removal by hiding uses too. Cards count their
 * endings, so an overtaken ending can tell that the card is no longer its own to remove.
 */
#include "PluginController/Views/ActionLoadingProtocol.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::UIViewController;

namespace {

struct Ending {
    SharedAssets icon;
    ImageAnimationType movement;
};

Ending endingOf(LoaderCompletionType type) {
    switch (type) {
        case LoaderCompletionType::error:
            return {SharedAssets::icLoaderError, ImageAnimationType::vibrate};
        case LoaderCompletionType::print:
            return {SharedAssets::icLoaderPrint, ImageAnimationType::pop};
        case LoaderCompletionType::duplicate:
            return {SharedAssets::icLoaderDuplicate, ImageAnimationType::pop};
        case LoaderCompletionType::delete_:
            return {SharedAssets::icLoaderDelete, ImageAnimationType::pop};
        case LoaderCompletionType::success:
            break;
    }
    return {SharedAssets::icLoaderSuccess, ImageAnimationType::pop};
}

// A card that is detached or already fading counts as gone, so a new one can be shown during the
// fade.
bool isLive(const std::shared_ptr<ActionLoadingView>& overlay) {
    return overlay && overlay->superview() && !overlay->isFadingOut();
}

std::shared_ptr<ActionLoadingView> firstOverlayIn(UIKit::UIView& view) {
    for (const auto& subview : view.subviews()) {
        auto overlay = std::dynamic_pointer_cast<ActionLoadingView>(subview);
        if (isLive(overlay)) return overlay;
    }
    return nullptr;
}

// Takes the card down and empties the slot of `owner` when it still holds
// this card (a newer card there stays).
void removeOverlay(const std::weak_ptr<UIViewController>& owner, const std::shared_ptr<ActionLoadingView>& overlay,
                   bool animated, ActionLoadingProtocol::Completion completion) {
    // Holds the card strongly so that it lasts through the fade, but the screen only weakly, so a
    // closed screen is not kept alive. If another screen showed the card, that screen's slot may
    // still hold it afterwards; isLive() then rejects it for having no superview.
    auto finish = [owner, overlay, completion = std::move(completion)] {
        if (auto screen = owner.lock()) {
            InstanceCarrier& carrier = holder(*screen);
            if (carrier.actionLoadingView() == overlay) carrier.setActionLoadingView(nullptr);
        }
        overlay->removeFromSuperview();
        // Runs last, so a completion that shows a new card finds the slot empty and the old card
        // removed.
        if (completion) completion();
    };
    if (!animated) {
        finish();
        return;
    }
    // Set before the animation starts, so look-ups stop finding the card at once and not only
    // after 0.3 s.
    overlay->setFadingOut(true);
    // The finished flag is ignored: an interrupted fade still removes the card and runs the
    // completion.
    UIKit::UIView::animate(
        0.3, [overlay] { overlay->setAlpha(0); }, [finish = std::move(finish)](bool) { finish(); });
}

}  // namespace

RecordPopoverPresenting::~RecordPopoverPresenting() = default;

UIViewController& parentMostController(UIViewController& screen) { return *screen.topAncestor(); }

// Climbs to the top ancestor, checking the children of each parent on the way for an open record
// popover. When one is found the climb goes on from the popover, and with several matches among
// the children the last wins. Without a popover the result is the same host as
// parentMostController().
UIViewController& popOverController(UIViewController& screen) {
    UIViewController* current = &screen;
    while (auto parent = current->parent()) {
        current = parent.get();
        for (const auto& child : parent->children()) {
            if (!dynamic_cast<RecordPopoverPresenting*>(child.get())) continue;
            auto presented = std::dynamic_pointer_cast<UIKit::UINavigationController>(child->presentedViewController());
            if (presented && presented->modalPresentationStyle() == UIKit::UIModalPresentationStyle::popover) {
                current = presented.get();
            }
        }
    }
    return *current;
}

ActionLoadingProtocol::~ActionLoadingProtocol() = default;

std::shared_ptr<ActionLoadingView> ActionLoadingProtocol::currentActionLoadingView() {
    auto& screen = actionLoadingScreen();
    // Searching the root's view first is what lets screens under one root share a card. The slot
    // is the second choice and finds a card that lies elsewhere, such as over a popover.
    if (auto overlay = firstOverlayIn(*parentMostController(screen).view())) return overlay;
    const auto& kept = holder(screen).actionLoadingView();
    return isLive(kept) ? kept : nullptr;
}

void ActionLoadingProtocol::showActionLoader() { showActionLoader(KQLocalizedString("ui.label.loading")); }

void ActionLoadingProtocol::showActionLoader(const std::optional<std::string>& message) {
    showActionLoader(message, false);
}

void ActionLoadingProtocol::showActionLoaderForPopOver() {
    showActionLoaderForPopOver(KQLocalizedString("ui.label.loading"));
}

void ActionLoadingProtocol::showActionLoaderForPopOver(const std::optional<std::string>& message) {
    showActionLoader(message, true);
}

void ActionLoadingProtocol::showActionLoader(const std::optional<std::string>& message, bool overPopover) {
    // Without animation hideActionLoader() runs this lambda before it returns, so the captured
    // this does not outlive the call. The host is chosen only after the old card is gone.
    hideActionLoader(false, [this, message, overPopover] {
        auto& screen = actionLoadingScreen();
        UIViewController& host = overPopover ? popOverController(screen) : parentMostController(screen);
        auto overlay = ActionLoadingView::make(host.weakController());
        const auto& hostView = host.view();
        // The card must be in the host's view before the edge constraints are activated, since
        // constraints need a common ancestor.
        hostView->addSubview(overlay);
        overlay->setTranslatesAutoresizingMaskIntoConstraints(false);
        activateConstraints({edgesEqual(*overlay, *hostView)});
        overlay->setMessage(message);
        holder(screen).setActionLoadingView(overlay);
    });
}

void ActionLoadingProtocol::completeLoading(const std::optional<std::string>& message, LoaderCompletionType type) {
    completeLoading(message, type, [] {});
}

void ActionLoadingProtocol::completeLoading(const std::optional<std::string>& message, LoaderCompletionType type,
                                            Completion completion) {
    auto overlay = currentActionLoadingView();
    if (!overlay) {
        if (completion) completion();
        return;
    }
    overlay->setMessage(message);
    // An error ending still waiting for "Dismiss" is taken over by this one.
    Completion superseded = overlay->takeKeptCompletion();
    // completeAnimating() raises the count by one, so the ticket matches for as long as no later
    // ending starts. With a count of 0 the ticket is 1; a second ending raises the count to 2, and
    // the first then only runs its completion.
    const unsigned ticket = overlay->endingCount() + 1;
    std::weak_ptr<UIViewController> owner = actionLoadingScreen().weakController();
    // An error ending is stored in the card itself, so a strong pointer here would make the card
    // keep itself alive.
    std::weak_ptr<ActionLoadingView> weakOverlay = overlay;
    Completion ending = [owner, weakOverlay, ticket, completion = std::move(completion)] {
        auto card = weakOverlay.lock();
        if (card && card->endingCount() == ticket && isLive(card)) {
            removeOverlay(owner, card, true, completion);
        } else if (completion) {
            completion();
        }
    };
    if (type == LoaderCompletionType::success) {
        overlay->completeAnimating(std::move(ending));
    } else {
        Ending look = endingOf(type);
        overlay->completeAnimating(templateImage(look.icon), look.movement, type, std::move(ending));
    }
    // Must follow completeAnimating(). Only then is the old ticket out of date; run earlier, the
    // old ending would still match the count and remove the card that the new ending needs.
    if (superseded) superseded();
}

void ActionLoadingProtocol::removeOwnActionLoader() {
    auto& screen = actionLoadingScreen();
    const auto own = holder(screen).actionLoadingView();
    // Checks only for a superview, not with isLive(), so a card in the middle of its fade is also
    // removed at once.
    if (!own || !own->superview()) return;
    (void)own->takeKeptCompletion();
    removeOverlay(screen.weakController(), own, false, nullptr);
}

void ActionLoadingProtocol::hideActionLoader(bool animated) { hideActionLoader(animated, nullptr); }

void ActionLoadingProtocol::hideActionLoader(bool animated, Completion completion) {
    auto overlay = currentActionLoadingView();
    if (!overlay) {
        if (completion) completion();
        return;
    }
    removeOverlay(actionLoadingScreen().weakController(), overlay, animated, std::move(completion));
}

void ActionLoadingProtocol::hideActionLoaderForPopOver(bool animated, Completion completion) {
    auto& screen = actionLoadingScreen();
    // Looks only at direct subviews of the host, not at the screen's slot. With no popover open,
    // the host is the top ancestor, so a card there is removed.
    auto overlay = firstOverlayIn(*popOverController(screen).view());
    if (!overlay) {
        if (completion) completion();
        return;
    }
    removeOverlay(screen.weakController(), overlay, animated, std::move(completion));
}

}  // namespace plexora
