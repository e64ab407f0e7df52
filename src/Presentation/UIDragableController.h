#pragma once
// A resizable panel embedded in a parent screen as a child controller: on the
// right-hand side with a 50-point handle strip on its leading edge when the
// window is wider than tall, else along the bottom with the handle over its
// navigation bar. The grip resizes it, the close button takes it out, and a
// delegate hears of appearing, resizing and closing.

#include "Parent/ParentViewController.h"
#include "Presentation/DraggableGeometry.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>
#include <vector>

namespace plexora {

class UIDragableController;

class UIDragableControllerDelegate {
public:
    virtual ~UIDragableControllerDelegate();
    virtual void didClose(UIDragableController& controller) = 0;
    virtual void dragableControllerDidAppear(UIDragableController& controller) = 0;
    virtual void dragableController(UIDragableController& controller, UIKit::CGRect didChangeFrame) = 0;
    virtual void dragableControllerDidDisappear(UIDragableController& controller) = 0;
};

class UIDragableController : public ParentViewController {
public:
    using ConstraintPtr = std::shared_ptr<UIKit::NSLayoutConstraint>;

    // Builders and the panel sizes every panel shares. The sizes are worked
    // out once from the main screen and then follow the last drag.
    struct ViewFactory {
        static UIKit::CGFloat defaultHeight();
        static UIKit::CGFloat defaultWidth();
        static UIKit::CGFloat minimumHeight();
        static UIKit::CGFloat minimumWidth();
        static void setDefaultHeight(UIKit::CGFloat height);
        static void setDefaultWidth(UIKit::CGFloat width);
        // Forgets the sizes; the next use works them out from the screen again.
        static void resetSizes();

        static std::shared_ptr<UIKit::UIView> scrubberView();
        static std::shared_ptr<UIKit::UIView> scrubberImageView();
        static std::shared_ptr<UIKit::UIButton> closeButton();
    };

    explicit UIDragableController(std::shared_ptr<UIKit::UIViewController> viewController);
    ~UIDragableController() override;

    std::shared_ptr<UIDragableControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIDragableControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<UIKit::UIViewController>& viewController() const { return m_viewController; }
    UIKit::UINavigationController& childNavigationController() const { return *m_childNavigationController; }
    const ConstraintPtr& currentAnchorConstraint() const { return m_currentAnchorConstraint; }
    const ConstraintPtr& currentMovableConstraint() const { return m_currentMovableConstraint; }
    const std::vector<ConstraintPtr>& currentMovableConstraintLimits() const { return m_currentMovableConstraintLimits; }
    const std::vector<ConstraintPtr>& currentRootViewConstraints() const { return m_currentRootViewConstraints; }
    UIKit::UIView& scrubberView() const { return *m_scrubberView; }
    UIKit::UIView& scrubberImageBackgroundView() const { return *m_scrubberImageBackgroundView; }
    UIKit::UIView& scrubberImageView() const { return *m_scrubberImageView; }
    UIKit::UIButton& closeButton() const { return *m_closeButton; }
    UIKit::UIPanGestureRecognizer& panGestureRecognizer();

    // Makes the panel a child of `parent`, inside its view, held to its
    // trailing and bottom edges and placed for the current orientation.
    virtual void attachTo(UIKit::UIViewController& parent);
    // Shows another controller in the panel's navigation controller.
    virtual void setViewController(std::shared_ptr<UIKit::UIViewController> viewController);

    // True when the panel stands on the right (the window is wider than tall).
    bool snapToRight() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;

    void didRecognize(UIKit::UIGestureRecognizer& recognizer);
    void didPressClose();

private:
    void setupViews();
    void setupViewForCurrentOrientation();
    void setupRootViewConstraintsForCurrentOrientation();
    void setupBaseViewConstraintsForCurrentOrientation();
    void reportFrame();

    std::weak_ptr<UIDragableControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UIViewController> m_viewController;
    std::shared_ptr<UIKit::UINavigationController> m_childNavigationController;
    ConstraintPtr m_currentAnchorConstraint;
    ConstraintPtr m_currentMovableConstraint;
    std::vector<ConstraintPtr> m_currentMovableConstraintLimits;
    std::shared_ptr<UIKit::UIView> m_scrubberView;
    std::shared_ptr<UIKit::UIView> m_scrubberImageBackgroundView;
    std::shared_ptr<UIKit::UIView> m_scrubberImageView;
    std::shared_ptr<UIKit::UIButton> m_closeButton;
    UIKit::CGPoint m_panStartPoint;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_panGestureRecognizer;
    std::vector<ConstraintPtr> m_currentRootViewConstraints;
};

}  // namespace plexora
