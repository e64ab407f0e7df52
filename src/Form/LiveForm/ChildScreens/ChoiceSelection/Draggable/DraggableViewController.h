#pragma once
// The sheet the pickers are shown in. On a phone (compact) a bottom sheet:
// the content sits in a body under a drag handle, over a dimmed screen, and
// is dragged between its minimum, resting and full heights, flung, or
// dragged or tapped away. On a tablet in a regular-width window the content
// fills a pop-over anchored at the tapped view and nothing drags.

#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "PluginController/KeyboardToggleProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class DraggableAnimator;
class DraggableViewController;

enum class DragState : unsigned char { bottom = 0, top = 1, intermediate = 2 };

// What the sheet needs of its content.
class DraggableDelegate {
public:
    virtual ~DraggableDelegate();
    virtual UIKit::CGFloat nominalHeight() const = 0;
    virtual UIKit::CGFloat minimumHeight() const = 0;
    virtual bool shouldExpandOnKeyboardPresentation() const { return false; }
    virtual bool nominalHeightComparesToMaximumPossibleHeight() const { return false; }
    // The sheet the content is shown in, set as the sheet loads; held weakly.
    virtual void setDraggableCallbackdelegate(const std::weak_ptr<DraggableViewController>& /*sheet*/) {}
    // The sheet's colour changed: the content takes it.
    virtual void reloadBackgroundColor() {}
    // Drags of this list may move the sheet.
    virtual UIKit::UIScrollView* scrollView() const { return nullptr; }
    // The body's height changed (or is about to be animated to it).
    virtual void dragDidChange(UIKit::CGFloat /*height*/) {}
    // Around the compact sheet's slide-in and slide-out; "is" inside the animation.
    virtual void dragWillPresent() {}
    virtual void dragIsPresenting() {}
    virtual void dragDidPresent() {}
    virtual void dragWillDismiss() {}
    virtual void dragIsDismissing() {}
    virtual void dragDidDismiss() {}
};

// The sheet's heights for an available height H, safe-area insets T and B
// and its content: full F = H − 15 − T; without safe area M = F − B; the
// resting height N and the drag floor m.
struct DraggableHeights {
    UIKit::CGFloat full = 0;
    UIKit::CGFloat maximumWithoutSafeArea = 0;
    UIKit::CGFloat nominal = 0;
    UIKit::CGFloat minimum = 0;

    static DraggableHeights make(UIKit::CGFloat available, UIKit::CGFloat topInset,
                                 UIKit::CGFloat bottomInset, const DraggableDelegate* content);
    // The height one drag step of dy points (down positive) leads to from c.
    UIKit::CGFloat dragged(UIKit::CGFloat current, UIKit::CGFloat dy) const;
    // Where a drag released at height h with velocity v (points per second,
    // down positive) settles; none when the sheet goes away.
    std::optional<UIKit::CGFloat> released(UIKit::CGFloat height, UIKit::CGFloat velocity) const;
};

class DraggableViewController : public UIKit::UIViewController,
                                public KeyboardToggle<DraggableViewController> {
public:
    static constexpr UIKit::CGFloat panViewHeight = 15;
    static constexpr double settleDuration = 0.2;

    static constexpr UIKit::UIPopoverArrowDirection defaultArrowDirections =
        UIKit::UIPopoverArrowDirection::up | UIKit::UIPopoverArrowDirection::down;

    // On a tablet the pop-over points at the reference rectangle in the
    // reference view (its bounds when none); the sheet presents itself
    // with a custom style through its animator.
    DraggableViewController(std::shared_ptr<UIKit::UIViewController> controller,
                            const std::shared_ptr<UIKit::UIView>& referenceView,
                            std::optional<UIKit::CGRect> referenceRect = std::nullopt,
                            UIKit::UIPopoverArrowDirection permittedArrowDirections = defaultArrowDirections);
    ~DraggableViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    // The keyboard is watched only while the sheet is on screen.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A pop-over the caller gave no size to stands as tall as its content.
    void viewDidLayoutSubviews() override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;

    // Regular only on a tablet in a regular-width environment.
    static FormViewMode modeOf(const UIKit::UITraitCollection& traits);
    FormViewMode viewMode() const;
    const std::shared_ptr<DraggableAnimator>& animator() const { return m_animator; }
    // The custom colour, else the pickers' background colour.
    std::optional<UIKit::UIColor> backgroundColor() const;
    void setBackgroundColor(std::optional<UIKit::UIColor> colour);
    // Laid behind a compact sheet while it is up: black at 40 % unless changed.
    const UIKit::UIColor& dimmingViewColor() const { return m_dimmingViewColor; }
    void setDimmingViewColor(UIKit::UIColor colour);
    // The compact slide-in: the body parked below the edge rises to its
    // resting height while the dimming fades in (ease-out).
    void presentAnimation(double duration, std::function<void(bool finished)> completion);
    // The compact slide-out: the body goes below the edge and the dimming clears (ease-in).
    void dismissAnimation(double duration, std::function<void(bool finished)> completion);
    // Puts the content in the body (compact) or the sheet's view (regular).
    void configureController();
    // The drag machinery for the mode: on and hooked to the content's list in compact only.
    void configureTarget();
    DragState state() const { return m_state; }
    DraggableHeights heights() const;
    UIKit::CGFloat height() const;
    void setHeight(UIKit::CGFloat height);
    void expand(bool animated);
    // The content asks the sheet to re-fit: a resting sheet goes to its new
    // resting height; one dragged up keeps its height.
    void reloadData();
    const std::shared_ptr<UIKit::UIView>& holderView() const { return m_holderView; }
    const std::shared_ptr<UIKit::UIView>& panView() const { return m_panView; }
    UIKit::CGFloat verticalVelocity() const { return m_verticalVelocity; }
    std::string className() const override { return "DraggableViewController"; }

    void processPan(UIKit::UIPanGestureRecognizer& recognizer);

    bool shouldRespondForKeyboardNotification() const override { return true; }
    // A shown keyboard grows the sheet to full height when the content asks
    // for it; a hidden one changes nothing.
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;

private:
    void configureView();
    void tapped(UIKit::UITapGestureRecognizer& recognizer);
    void scrollViewPanned(UIKit::UIPanGestureRecognizer& recognizer);
    DraggableDelegate* content() const;
    void fitPopoverToContent();

    std::weak_ptr<UIKit::UIViewController> m_controller;
    UIKit::CGFloat m_verticalVelocity = 0;
    DragState m_state = DragState::bottom;
    std::shared_ptr<UIKit::UIView> m_holderView;
    std::shared_ptr<UIKit::UIView> m_panView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    // The body rests on the bottom edge, or hangs just below it.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_holderBottomConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_holderTopConstraint;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_compactConstraints;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_regularConstraints;
    std::shared_ptr<DraggableAnimator> m_animator;
    // The size a size transition announced; the frame's until one does.
    std::optional<UIKit::CGSize> m_expectedSize;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_panGesture;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    bool m_scrollViewTargetAdded = false;
    // Whether the pop-over's size is the content's (no size was asked for
    // before it was first shown); unknown until then.
    std::optional<bool> m_fitsPopover;
    std::optional<int> m_scrollViewAction;
    std::shared_ptr<UIKit::UIViewController> m_ownedController;
    std::optional<UIKit::UIColor> m_customBackgroundColor;
    UIKit::UIColor m_dimmingViewColor{0, 0, 0, 0.4};
};

}  // namespace plexora
