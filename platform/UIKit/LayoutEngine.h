#pragma once
// Private to the layout module: the per-view constraint state and the
// engine that turns active constraints into frames.

#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace UIKit {

class NSLayoutConstraint;

namespace layout {

// Kept on each view that takes part in constraint layout.
struct ViewLayoutState {
    ViewLayoutState();
    ~ViewLayoutState();
    ViewLayoutState(const ViewLayoutState&) = delete;
    ViewLayoutState& operator=(const ViewLayoutState&) = delete;

    std::shared_ptr<detail::LayoutItemNode> node;
    // Active constraints whose nearest common ancestor is this view.
    std::vector<std::shared_ptr<NSLayoutConstraint>> installed;
    std::shared_ptr<UILayoutGuide> safeArea, margins, readable;
    std::vector<std::shared_ptr<UILayoutGuide>> guides;  // added by code
};

ViewLayoutState& state(const UIView& view);
ViewLayoutState* findState(const UIView& view);

// The nearest view that holds both (either may be null: the other answers).
UIView* commonAncestor(UIView* a, UIView* b);

class ConstraintLayoutEngine final : public UIViewLayoutEngine {
public:
    ~ConstraintLayoutEngine() override;
    void layoutSubviews(UIView& view) override;
    std::optional<CGSize> fittingSize(UIView& view, CGSize target, UILayoutPriority horizontal,
                                      UILayoutPriority vertical) override;
    void viewWillLeaveSuperview(UIView& view) override;
    void intrinsicContentSizeDidChange(UIView& view) override;
};

// Whether the attribute lies along the horizontal axis.
bool isHorizontal(NSLayoutAttribute attribute);

// The size a view wants along its content: intrinsic size, or the fitting
// size of its constrained content; NoIntrinsicMetric where it has neither.
// `width` (when given) is the width a height is measured at.
CGFloat contentSize(UIView& view, NSLayoutConstraintAxis axis, std::optional<CGFloat> width = std::nullopt);

}  // namespace layout
}  // namespace UIKit

namespace UIKit {
// Friends of the guide and constraint classes for the layout module.
struct LayoutGuideAccess {
    static void setOwner(UILayoutGuide& guide, UIView* owner);
    static void setFrame(UILayoutGuide& guide, CGRect frame);
};
struct LayoutConstraintAccess {
    static void setOwner(NSLayoutConstraint& constraint, UIView* owner);
};
}  // namespace UIKit
