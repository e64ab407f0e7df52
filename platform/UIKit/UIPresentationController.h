#pragma once
// A presentation's controller: where the presented view sits in the
// container, whether the presenter's view leaves the window, how the
// presentation adapts to compact widths, and the person's swipe to dismiss.
//
// It holds both controllers weakly: the presented controller owns it, so a
// dismissed screen frees it too.

#include "UIKit/Geometry.h"
#include "UIKit/UITraitCollection.h"

#include <cstddef>
#include <memory>

namespace UIKit {

class CGContext;
class UIAdaptivePresentationControllerDelegate;
class UIGestureRecognizerDelegate;
class UIView;
class UIViewController;
class UIWindow;
enum class UIModalPresentationStyle;

class UIPresentationController : public std::enable_shared_from_this<UIPresentationController> {
public:
    UIPresentationController(const std::shared_ptr<UIViewController>& presented,
                             const std::shared_ptr<UIViewController>& presenting);
    virtual ~UIPresentationController();
    UIPresentationController(const UIPresentationController&) = delete;
    UIPresentationController& operator=(const UIPresentationController&) = delete;

    std::shared_ptr<UIViewController> presentedViewController() const { return m_presented.lock(); }
    std::shared_ptr<UIViewController> presentingViewController() const { return m_presenting.lock(); }
    // The view the presented view lives in while shown; null before the
    // presentation begins and after the dismissal ends.
    const std::shared_ptr<UIView>& containerView() const { return m_containerView; }
    virtual std::shared_ptr<UIView> presentedView() const;

    virtual CGRect frameOfPresentedViewInContainerView() const;
    // False keeps the presenting screen in the window (and usable).
    virtual bool shouldRemovePresentersView() const;
    virtual bool shouldPresentInFullscreen() const;

    virtual void presentationTransitionWillBegin();
    virtual void presentationTransitionDidEnd(bool completed);
    virtual void dismissalTransitionWillBegin();
    virtual void dismissalTransitionDidEnd(bool completed);
    virtual void containerViewWillLayoutSubviews();
    virtual void containerViewDidLayoutSubviews();
    // What the platform itself draws in the container behind the presented
    // view (a popover's background, border, arrow and shadow); nothing here.
    virtual void drawContainerChrome(CGContext& context) const;
    // The style in effect, after adaptation.
    UIModalPresentationStyle presentationStyle() const { return m_style; }
    // The style the platform adapts to in `traits` (popovers on compact
    // widths go full screen), before the delegate is asked.
    virtual UIModalPresentationStyle adaptivePresentationStyle(const UITraitCollection& traits) const;
    UITraitCollection traitCollection() const;

    std::shared_ptr<UIAdaptivePresentationControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIAdaptivePresentationControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // Lays out the container: will-layout, the presented view's frame,
    // did-layout. The stand-in runs it at presentation and on request.
    void layoutContainer();

    // The person's swipe down on a sheet. Refused while the presented
    // controller is modal in presentation or the delegate says no (the
    // delegate hears of the attempt); else dismisses animated and tells the
    // delegate. Returns whether the dismissal started.
    bool simulateInteractiveDismiss();
    // What a person's finger does to the presentation: the container's pan
    // on a page or form sheet (a drag down past 100 points, or flicked
    // down) ends it as the swipe above does.
    void installPersonGestures(UIView& container);

    // A finger lifted on the container itself, outside the presented view;
    // true when the presentation took the tap. Here it does not; a popover
    // goes away (see UIPopoverPresentationController).
    virtual bool containerTappedOutsidePresentedView();

protected:
    UIModalPresentationStyle declaredStyle() const { return m_declaredStyle; }

private:
    friend struct PresentationEngine;
    bool dismissByPerson();
    std::weak_ptr<UIViewController> m_presented;
    std::weak_ptr<UIViewController> m_presenting;
    std::shared_ptr<UIView> m_containerView;
    std::weak_ptr<UIAdaptivePresentationControllerDelegate> m_delegate;
    UIModalPresentationStyle m_declaredStyle;
    UIModalPresentationStyle m_style;
    // Where the presenter's view was when the presentation took it out.
    std::weak_ptr<UIView> m_removedViewSuperview;
    std::weak_ptr<UIView> m_removedView;
    size_t m_removedViewIndex = 0;
    // The window this presentation turned for its screen, and the size it
    // had before; turned back when the screen goes.
    std::weak_ptr<UIWindow> m_turnedWindow;
    CGSize m_sizeBeforeTurn;
    std::shared_ptr<UIGestureRecognizerDelegate> m_personGestures;
};

// The presentation whose container this view is; null for any other view.
std::shared_ptr<UIPresentationController> presentationOwningContainer(const UIView& view);

}  // namespace UIKit
