/*
 * Finds, shows, updates and removes the progress card as a child controller of the screen's
 * topmost ancestor. No pointer to the card is stored: the ancestor's children are searched again
 * on each call, and the fading flag decides which card updates and hides can reach.
 */
#include "PluginController/Views/ProgressiveLoadingProtocol.h"

#include "Extensions/UIView+Layout.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::UIViewController;

ProgressiveLoadingProtocol::~ProgressiveLoadingProtocol() = default;
ProgressiveLoadingOverScreen::~ProgressiveLoadingOverScreen() = default;

ProgressiveLoadingViewController* ProgressiveLoadingOverScreen::currentProgressiveLoader() {
    for (const auto& child : progressiveLoadingScreen().topAncestor()->children()) {
        auto* card = dynamic_cast<ProgressiveLoadingViewController*>(child.get());
        if (card && !card->isFadingOut()) return card;
    }
    return nullptr;
}

void ProgressiveLoadingOverScreen::showProgressiveLoader(const std::optional<std::string>& message) {
    // The old card is flagged before the new one is added, so both may be children during the 0.3
    // s fade while lookups find the new one.
    hideProgressiveLoader(false);
    auto& screen = progressiveLoadingScreen();
    auto card = UIViewController::make<ProgressiveLoadingViewController>();
    card->setDelegate(progressiveLoadingDelegate());
    UIViewController& top = *screen.topAncestor();
    top.addChild(card);
    top.view()->addSubview(card->view());
    card->didMove(&top);
    fillParent(*card);
    card->setMessage(message);
}

void ProgressiveLoadingOverScreen::updateProgressiveLoader(const std::optional<std::string>& message) {
    if (auto* card = currentProgressiveLoader()) card->setMessage(message);
}

void ProgressiveLoadingOverScreen::updateProgressiveLoader(ProgressiveLoadingViewController::State state) {
    if (auto* card = currentProgressiveLoader()) card->setState(state);
}

void ProgressiveLoadingOverScreen::hideProgressiveLoader(bool animated) {
    hideProgressiveLoader(animated, nullptr);
}

void ProgressiveLoadingOverScreen::hideProgressiveLoader(bool, Completion completion) {
    auto* found = currentProgressiveLoader();
    if (!found) return;
    // Both closures share ownership, so the card lives until the fade has ended.
    auto card = std::static_pointer_cast<ProgressiveLoadingViewController>(found->sharedController());
    // Set before the animation starts: a second hide during the fade then finds no card and
    // returns without running its own completion.
    card->setFadingOut(true);
    UIKit::UIView::animate(
        0.3, [card] { card->view()->setAlpha(0); },
        [card, completion = std::move(completion)](bool) {
            // The card may already have been detached during the fade; the completion runs either
            // way.
            if (card->parent()) {
                card->willMove(nullptr);
                card->view()->removeFromSuperview();
                card->removeFromParent();
            }
            if (completion) completion();
        });
}

}  // namespace plexora
