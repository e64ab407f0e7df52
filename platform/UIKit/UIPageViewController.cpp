/*
 * Shows a set of child controllers as pages and swaps them for others. Both routes,
 * setViewControllers from code and turn from a drag or a simulated page change, end in
 * replacePages, which brings children, views and appearance callbacks in step. turn adds the data
 * source, which supplies the neighbouring page, and the delegate, which is told before and after.
 * While m_transitioning is set, turn refuses to start another change.
 */
#include "UIKit/UIPageViewController.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

UIPageViewControllerDataSource::~UIPageViewControllerDataSource() = default;
long UIPageViewControllerDataSource::presentationCount(UIPageViewController&) { return 0; }
long UIPageViewControllerDataSource::presentationIndex(UIPageViewController&) { return 0; }

UIPageViewControllerDelegate::~UIPageViewControllerDelegate() = default;
void UIPageViewControllerDelegate::willTransition(UIPageViewController&,
                                                  const std::vector<std::shared_ptr<UIViewController>>&) {}
void UIPageViewControllerDelegate::didFinishAnimating(UIPageViewController&, bool,
                                                      const std::vector<std::shared_ptr<UIViewController>>&, bool) {}

// The spine location follows from the style: min for a page curl, none for any other style.
UIPageViewController::UIPageViewController(UIPageViewControllerTransitionStyle style,
                                           UIPageViewControllerNavigationOrientation orientation,
                                           CGFloat interPageSpacing)
    : m_transitionStyle(style),
      m_orientation(orientation),
      m_interPageSpacing(interPageSpacing),
      m_spineLocation(style == UIPageViewControllerTransitionStyle::pageCurl ? UIPageViewControllerSpineLocation::min
                                                                            : UIPageViewControllerSpineLocation::none) {}

UIPageViewController::~UIPageViewController() = default;

// Only current pages count as shown, so a child added for another purpose is not, even when its
// view is in the pager.
bool UIPageViewController::showsChildView(const UIViewController& child) const {
    return std::any_of(m_pages.begin(), m_pages.end(), [&](const auto& p) { return p.get() == &child; }) &&
           UIViewController::showsChildView(child);
}

void UIPageViewController::loadView() {
    UIViewController::loadView();
    // A person turns pages by dragging them: the finger's pan on the pager's view.
    view()->addGestureRecognizer(std::make_shared<UIPanGestureRecognizer>(
        Base::weakCallback(weakAs<UIPageViewController>(), &UIPageViewController::panned)));
    // Pages set before the view existed were only added as children; their views are attached
    // here.
    for (auto& page : m_pages) {
        auto v = page->view();
        v->setFrame(view()->bounds());
        v->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
        view()->addSubview(v);
    }
}

// The direction is accepted but does not affect the change. The delegate is not told on this
// route; the caller has the completion instead.
void UIPageViewController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                                              UIPageViewControllerNavigationDirection, bool animated,
                                              Completion completion) {
    replacePages(std::move(controllers), animated, [completion = std::move(completion)](bool finished) {
        if (completion) completion(finished);
    });
}

// Works on the difference between old and new pages: going from A, B to B, C, A leaves, C arrives
// and B gets no callbacks and keeps its view in place.
void UIPageViewController::replacePages(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated,
                                        std::function<void(bool)> done) {
    // Holds the pager for the length of the call, because the appearance callbacks and done may
    // drop its last outside owner.
    auto keep = sharedController();
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    auto old = std::move(m_pages);
    m_pages = controllers;
    // A page that arrives while the pager is still appearing (its content
    // came before the presentation's animation ended) appears with it: the
    // pager's own end of appearance finishes the page's.
    const bool appearing = appearance() == UIViewControllerAppearance::appearing;
    // Decided once and reused in finish, so that a leaving page gets an end of appearance exactly
    // when it was given a beginning.
    const bool onScreen =
        isViewLoaded() && (appearing || appearance() == UIViewControllerAppearance::appeared);
    std::vector<std::shared_ptr<UIViewController>> leaving, arriving;
    for (auto& c : old) {
        if (std::find(m_pages.begin(), m_pages.end(), c) == m_pages.end()) leaving.push_back(c);
    }
    for (auto& c : m_pages) {
        if (std::find(old.begin(), old.end(), c) == old.end()) arriving.push_back(c);
    }
    for (auto& c : arriving) addChild(c);
    for (auto& c : arriving) {
        // Without a loaded view the pages stay plain children, and loadView attaches them later.
        // This avoids loading page views early.
        if (isViewLoaded()) {
            auto v = c->view();
            v->setFrame(view()->bounds());
            v->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
            view()->addSubview(v);
        }
    }
    // Arriving views are already in the hierarchy when their appearance begins, and leaving ones
    // stay there until finish.
    if (onScreen) {
        for (auto& c : leaving) c->beginAppearanceTransition(false, animated);
        for (auto& c : arriving) c->beginAppearanceTransition(true, animated);
    }
    m_transitioning = true;
    std::weak_ptr<UIViewController> weak = keep;
    // The callback refers to the pager weakly but holds the leaving and arriving pages strongly,
    // so a page dropped from m_pages lives until its removal is complete.
    auto finish = Base::weakCallback<UIPageViewController>(
        weak, [leaving, arriving, onScreen, done = std::move(done)](UIPageViewController& self) {
            // Cleared before the callbacks below, so that code run from done can turn the page
            // again.
            self.m_transitioning = false;
            for (auto& c : leaving) {
                c->willMove(nullptr);
                if (auto v = c->viewIfLoaded()) v->removeFromSuperview();
                if (onScreen) c->endAppearanceTransition();
                c->removeFromParent();
            }
            for (auto& c : arriving) {
                // The pager's state is read again here because it may have moved on during the
                // animation. If the pager is not in the appeared state, the page's appearance is
                // not ended at this point.
                if (onScreen && self.appearance() == UIViewControllerAppearance::appeared)
                    c->endAppearanceTransition();
                c->didMove(&self);
            }
            // Comes last, when children and views are settled. The value is true on both the
            // animated and the immediate route.
            if (done) done(true);
        });
    if (animated) {
        // No animation block is passed, as the arriving views already have their final frames; the
        // call only delays finish by the transition duration.
        UIView::animate(transitionDuration, nullptr, finish);
    } else {
        // Runs finish before replacePages returns, so the caller's completion is called within
        // setViewControllers.
        finish(true);
    }
}

// Returns true once a change has started, not when it has ended. It returns false without a data
// source, during a transition, with no pages, or when the source has no neighbour to give.
bool UIPageViewController::turn(bool forward) {
    auto source = m_dataSource.lock();
    if (!source || m_transitioning || m_pages.empty()) return false;
    auto keep = sharedController();
    // With pages 3 and 4 showing, forward asks for the page after 4 and back for the one before 3.
    // Either way the single page returned replaces both.
    auto current = forward ? m_pages.back() : m_pages.front();
    auto next = forward ? source->viewControllerAfter(*this, *current) : source->viewControllerBefore(*this, *current);
    if (!next) return false;
    // Copied before replacePages overwrites m_pages, because the delegate is given the earlier
    // pages at the end.
    auto previous = m_pages;
    if (auto d = m_delegate.lock()) d->willTransition(*this, {next});
    std::weak_ptr<UIViewController> weak = keep;
    replacePages(
        {next}, true,
        Base::weakCallback<UIPageViewController>(weak, [previous](UIPageViewController& self, bool finished) {
            // The delegate is locked afresh, since it may have been replaced or released during
            // the animation.
            if (auto d = self.m_delegate.lock()) d->didFinishAnimating(self, finished, previous, true);
        }));
    return true;
}

void UIPageViewController::panned(UIGestureRecognizer& recognizer) {
    auto* pan = dynamic_cast<UIPanGestureRecognizer*>(&recognizer);
    // Acts only when the finger lifts, so the pages do not follow the drag while it is going on.
    if (!pan || recognizer.state() != UIGestureRecognizerState::ended || !isViewLoaded()) return;
    const bool horizontal = m_orientation == UIPageViewControllerNavigationOrientation::horizontal;
    const CGPoint moved = pan->translation(nullptr);
    const CGPoint speed = pan->velocity(nullptr);
    // Pages follow the reading direction: the next one lies on the trailing side, so the finger moves
    // toward the leading edge (leftwards, or rightwards when the interface reads right to left) to reach
    // it; upwards on a vertical pager.
    const bool mirrored = horizontal && view()->effectiveUserInterfaceLayoutDirection() ==
                                            UIUserInterfaceLayoutDirection::rightToLeft;
    // After the sign change a negative value means forward in both reading directions: 120 points
    // leftwards gives -120, and 120 rightwards in a right-to-left interface gives -120 too.
    const CGFloat along = (horizontal ? moved.x : moved.y) * (mirrored ? -1 : 1);
    const CGFloat flick = (horizontal ? speed.x : speed.y) * (mirrored ? -1 : 1);
    const CGFloat extent = horizontal ? view()->bounds().width() : view()->bounds().height();
    // Past a third of the page, or flicked, the page turns; else it springs back.
    if (std::abs(along) < extent / 3 && std::abs(flick) < 300) return;
    // A long enough drag outranks the flick. On a page 300 wide, a drag of -120 turns forward even
    // at a speed of +500, while a drag of -40 at +400 is decided by the speed and turns back.
    turn((std::abs(along) >= extent / 3 ? along : flick) < 0);
}

// Goes straight to turn, without the distance and speed thresholds of a real drag, but under the
// same refusals.
bool UIPageViewController::simulatePageForward() { return turn(true); }
bool UIPageViewController::simulatePageBack() { return turn(false); }

}  // namespace UIKit
