#pragma once
// The delegate of a presentation controller: how it adapts to a compact
// environment and whether (and when) the person's swipe dismisses it.

#include <memory>

namespace UIKit {

class UIPresentationController;
class UIViewController;
struct UITraitCollection;
enum class UIModalPresentationStyle;

class UIAdaptivePresentationControllerDelegate {
public:
    virtual ~UIAdaptivePresentationControllerDelegate();
    // The style to use in `traits`; `none` keeps the presentation as it
    // is. The default answers `automatic`: the platform's own adaptation.
    virtual UIModalPresentationStyle adaptivePresentationStyle(UIPresentationController& controller,
                                                               const UITraitCollection& traits);
    // A controller to show in the adapted style instead (null: the same).
    virtual std::shared_ptr<UIViewController> viewControllerForAdaptivePresentationStyle(
        UIPresentationController& controller, UIModalPresentationStyle style);
    virtual bool presentationControllerShouldDismiss(UIPresentationController& controller);
    virtual void presentationControllerWillDismiss(UIPresentationController& controller);
    virtual void presentationControllerDidDismiss(UIPresentationController& controller);
    // A swipe was refused (modal in presentation, or should-dismiss said no).
    virtual void presentationControllerDidAttemptToDismiss(UIPresentationController& controller);
};

}  // namespace UIKit
