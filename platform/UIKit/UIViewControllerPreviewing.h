#pragma once
// Peek and pop on pressure-sensitive touch: a screen registers a delegate
// for a source view; a firm press on it asks the delegate for a preview of
// what lies at the pressed point, and pressing on commits that preview.
// Only a device whose platform settings say it has such touch ever asks.

#include "UIKit/Geometry.h"

#include <memory>
#include <vector>

namespace UIKit {

class UIView;
class UIViewController;
class UIViewControllerPreviewing;

class UIViewControllerPreviewingDelegate {
public:
    virtual ~UIViewControllerPreviewingDelegate();
    // The screen to preview for a firm press at `location` (in the source
    // view's coordinates), or none.
    virtual std::shared_ptr<UIViewController> previewingContext(UIViewControllerPreviewing& context,
                                                                CGPoint location) = 0;
    // The press went on: show the previewed screen for real.
    virtual void previewingContextCommit(UIViewControllerPreviewing& context,
                                         const std::shared_ptr<UIViewController>& controller) = 0;
};

class UIViewControllerPreviewing {
public:
    UIViewControllerPreviewing(std::weak_ptr<UIViewController> owner,
                               std::weak_ptr<UIViewControllerPreviewingDelegate> delegate,
                               std::weak_ptr<UIView> sourceView);

    // A controller's registerForPreviewing(with:sourceView:): the context
    // lives as long as the controller, holding the delegate and the view weakly.
    static std::shared_ptr<UIViewControllerPreviewing> registerForPreviewing(
        UIViewController& controller, std::weak_ptr<UIViewControllerPreviewingDelegate> delegate,
        const std::shared_ptr<UIView>& sourceView);
    static void unregisterForPreviewing(const std::shared_ptr<UIViewControllerPreviewing>& context);
    // The live contexts whose source view is `view` or holds it, innermost first.
    static std::vector<std::shared_ptr<UIViewControllerPreviewing>> contexts(const UIView& view);

    std::shared_ptr<UIViewControllerPreviewingDelegate> delegate() const { return m_delegate.lock(); }
    std::shared_ptr<UIView> sourceView() const { return m_sourceView.lock(); }
    std::shared_ptr<UIViewController> owner() const { return m_owner.lock(); }
    // The part of the source view that stays sharp around the preview.
    const CGRect& sourceRect() const { return m_sourceRect; }
    void setSourceRect(const CGRect& rect) { m_sourceRect = rect; }

private:
    std::weak_ptr<UIViewController> m_owner;
    std::weak_ptr<UIViewControllerPreviewingDelegate> m_delegate;
    std::weak_ptr<UIView> m_sourceView;
    CGRect m_sourceRect;
};

}  // namespace UIKit
