#pragma once
// How a presenting screen lets a scroll view's content inset follow a
// draggable panel, so its rows can be scrolled out from under the panel.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>
#include <optional>

namespace plexora {

// Adopted by views that are not platform scroll views (a grid view).
class AdjustableScrollView {
public:
    virtual ~AdjustableScrollView();
    virtual UIKit::UIEdgeInsets contentInset() const = 0;
    virtual void setContentInset(UIKit::UIEdgeInsets inset) = 0;
};

// A non-owning reference to the registered view: a platform scroll view
// (a table view registers directly, through its own content inset) or an
// adopter of AdjustableScrollView. Empty, or gone, skips every inset step.
class AdjustableScrollViewReference {
public:
    AdjustableScrollViewReference() = default;
    AdjustableScrollViewReference(std::weak_ptr<UIKit::UIScrollView> scrollView);
    AdjustableScrollViewReference(std::weak_ptr<AdjustableScrollView> adopter);

    // nullopt when nothing is registered or the view no longer exists.
    std::optional<UIKit::UIEdgeInsets> contentInset() const;
    void setContentInset(UIKit::UIEdgeInsets inset) const;
    bool exists() const;

private:
    std::weak_ptr<UIKit::UIScrollView> m_scrollView;
    std::weak_ptr<AdjustableScrollView> m_adopter;
};

// Told by the transition delegate when the presented screen is about to go.
class DraggableTransitionParent {
public:
    virtual ~DraggableTransitionParent();
    virtual void willDismiss(UIKit::UIViewController& controller) = 0;
};

}  // namespace plexora
