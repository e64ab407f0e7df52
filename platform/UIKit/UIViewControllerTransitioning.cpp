/*
 * Carries a view controller transition from its setup to its completion callback, and supplies the
 * default answers of the protocols around it. An interactive driver starts an animator on a
 * context, forwards clamped progress to it, and then marks it finished or cancelled. That mark
 * only sets a flag: the transition ends when `completeTransition` is called on the context. The
 * coordinator is separate and holds two queues of blocks, one run alongside a change and one after
 * it.
 */
#include "UIKit/UIViewControllerTransitioning.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <utility>

namespace UIKit {

UIViewControllerContextTransitioning::UIViewControllerContextTransitioning(Setup setup) : m_setup(std::move(setup)) {}
UIViewControllerContextTransitioning::~UIViewControllerContextTransitioning() = default;

std::shared_ptr<UIViewController> UIViewControllerContextTransitioning::viewController(UITransitionContextKey key) const {
    return key == UITransitionContextKey::from ? m_setup.from : m_setup.to;
}

std::shared_ptr<UIView> UIViewControllerContextTransitioning::view(UITransitionContextKey key) const {
    auto controller = viewController(key);
    // Null comes back only when the setup gave no controller for this key; otherwise the
    // controller is asked for its view.
    if (!controller) return nullptr;
    return controller->view();
}

// Controllers are told apart by address, not by role. One that is neither side of the transition
// gets a default `CGRect`, and if both sides were the same object the `from` frame would win.
CGRect UIViewControllerContextTransitioning::initialFrame(const UIViewController& controller) const {
    if (m_setup.from.get() == &controller) return m_setup.fromInitialFrame;
    if (m_setup.to.get() == &controller) return m_setup.toInitialFrame;
    return {};
}

CGRect UIViewControllerContextTransitioning::finalFrame(const UIViewController& controller) const {
    if (m_setup.from.get() == &controller) return m_setup.fromFinalFrame;
    if (m_setup.to.get() == &controller) return m_setup.toFinalFrame;
    return {};
}

void UIViewControllerContextTransitioning::updateInteractiveTransition(double percentComplete) {
    // Progress outside the range is pulled to its nearest end, so 1.3 is stored as 1 and -0.2 as
    // 0.
    m_percent = std::clamp(percentComplete, 0.0, 1.0);
}

void UIViewControllerContextTransitioning::finishInteractiveTransition() { m_cancelled = false; }
void UIViewControllerContextTransitioning::cancelInteractiveTransition() { m_cancelled = true; }

// `didComplete` goes to the callback as given; it is not derived from the cancelled flag, so the
// animator has to pass a value that agrees with `transitionWasCancelled()`.
void UIViewControllerContextTransitioning::completeTransition(bool didComplete) {
    if (m_completed) return;
    // Set before the callback runs, so a call made from inside the callback returns at the check
    // above.
    m_completed = true;
    // The callback may release this context; nothing of it is read after.
    auto onComplete = std::move(m_setup.onComplete);
    if (onComplete) onComplete(didComplete);
}

UIViewControllerAnimatedTransitioning::~UIViewControllerAnimatedTransitioning() = default;
// Empty default, so an animator that has nothing to tidy up need not override it.
void UIViewControllerAnimatedTransitioning::animationEnded(bool) {}

UIViewControllerInteractiveTransitioning::~UIViewControllerInteractiveTransitioning() = default;

UIPercentDrivenInteractiveTransition::UIPercentDrivenInteractiveTransition() = default;
UIPercentDrivenInteractiveTransition::~UIPercentDrivenInteractiveTransition() = default;

void UIPercentDrivenInteractiveTransition::startInteractiveTransition(UIViewControllerContextTransitioning& context) {
    // Kept as a plain pointer, not owned: the context must stay alive until `finish` or `cancel`
    // lets go of it.
    m_context = &context;
    m_percent = 0;
    // Runs after the context and percentage are set, so an animator that calls back into this
    // object finds it ready. Without an animator, only progress is reported.
    if (m_animator) m_animator->animateTransition(context);
}

void UIPercentDrivenInteractiveTransition::update(double percentComplete) {
    m_percent = std::clamp(percentComplete, 0.0, 1.0);
    // Before the start, or after finishing or cancelling, the percentage is still stored here but
    // reaches no context.
    if (m_context) m_context->updateInteractiveTransition(m_percent);
}

void UIPercentDrivenInteractiveTransition::finish() {
    // The pointer is cleared before the call, so the first of `finish` and `cancel` wins: the
    // other one, or a repeat, finds null and does nothing.
    if (auto* context = std::exchange(m_context, nullptr)) context->finishInteractiveTransition();
}

void UIPercentDrivenInteractiveTransition::cancel() {
    if (auto* context = std::exchange(m_context, nullptr)) context->cancelInteractiveTransition();
}

UIViewControllerTransitioningDelegate::~UIViewControllerTransitioningDelegate() = default;

std::shared_ptr<UIViewControllerAnimatedTransitioning> UIViewControllerTransitioningDelegate::animationControllerForPresented(
    UIViewController&, UIViewController&, UIViewController&) {
    return nullptr;
}

std::shared_ptr<UIViewControllerAnimatedTransitioning> UIViewControllerTransitioningDelegate::animationControllerForDismissed(
    UIViewController&) {
    return nullptr;
}

std::shared_ptr<UIViewControllerInteractiveTransitioning>
UIViewControllerTransitioningDelegate::interactionControllerForPresentation(UIViewControllerAnimatedTransitioning&) {
    return nullptr;
}

std::shared_ptr<UIViewControllerInteractiveTransitioning>
UIViewControllerTransitioningDelegate::interactionControllerForDismissal(UIViewControllerAnimatedTransitioning&) {
    return nullptr;
}

std::shared_ptr<UIPresentationController> UIViewControllerTransitioningDelegate::presentationController(
    const std::shared_ptr<UIViewController>&, const std::shared_ptr<UIViewController>&, UIViewController*) {
    return nullptr;
}

UIViewControllerTransitionCoordinator::UIViewControllerTransitionCoordinator(bool animated, double duration)
    : m_animated(animated), m_duration(duration) {}
UIViewControllerTransitionCoordinator::~UIViewControllerTransitionCoordinator() = default;

// Either block may be empty and is then skipped, which keeps empty functions out of the queues;
// calling one would throw.
bool UIViewControllerTransitionCoordinator::animate(Block alongside, Block completion) {
    if (alongside) m_alongside.push_back(std::move(alongside));
    if (completion) m_completions.push_back(std::move(completion));
    return true;
}

void UIViewControllerTransitionCoordinator::runAlongside() {
    // The queue is emptied into a local before any block runs. A block that calls `animate`
    // therefore adds to a fresh queue, without disturbing this loop, and its alongside block waits
    // for the next `runAlongside`.
    auto blocks = std::move(m_alongside);
    m_alongside.clear();
    for (auto& b : blocks) b(*this);
}

void UIViewControllerTransitionCoordinator::finish() {
    // Same hand-over as for the alongside blocks: each completion runs once, and one added by a
    // running completion waits for another `finish`.
    auto completions = std::move(m_completions);
    m_completions.clear();
    for (auto& c : completions) c(*this);
}

}  // namespace UIKit
