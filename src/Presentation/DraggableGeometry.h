#pragma once
// The arithmetic of the draggable side panel and bottom sheet, kept apart
// from the views so every size, frame and drag can be checked on its own.
// Lengths are points; W and H are the container's width and height.

#include "UIKit/Geometry.h"

namespace plexora {

// Where the panel stands: on the right or left edge, or along the bottom.
enum class SnapAnchor { right, left, bottom };

struct DraggablePanelSize {
    UIKit::CGFloat width = 0;
    UIKit::CGFloat height = 0;
    bool operator==(const DraggablePanelSize&) const = default;
};

namespace DraggableGeometry {

// What the panel leaves of the container, and the narrowest side panel.
constexpr UIKit::CGFloat edgeGap = 65;
constexpr UIKit::CGFloat minimumSideWidth = 500;
constexpr UIKit::CGFloat cornerRadius = 20;

// A container taller than wide gets a bottom sheet; else the side the
// layout direction reads from.
SnapAnchor snapAnchor(UIKit::CGSize container, bool rightToLeft);
// W / 2.5 wide and H / 2 high when a presentation begins.
DraggablePanelSize initialSize(UIKit::CGSize container);
// Bounds only the dimension the anchor uses; the lower bound wins.
DraggablePanelSize bounded(SnapAnchor anchor, UIKit::CGSize container, DraggablePanelSize size);
UIKit::CGRect panelFrame(SnapAnchor anchor, UIKit::CGSize container, DraggablePanelSize size);
// The inset that lets a scroll view of the presenting screen scroll its
// content out from under the panel.
UIKit::UIEdgeInsets contentInset(SnapAnchor anchor, const UIKit::CGRect& panelFrame);
// The grab handle straddling the panel's inner edge.
UIKit::CGRect handleFrame(SnapAnchor anchor, const UIKit::CGRect& panelFrame);
// Where the panel slides in from and out to, as a translation.
UIKit::CGPoint offscreenOffset(SnapAnchor anchor, UIKit::CGSize container);
// The size while a drag runs: `start` is the translation and `atStart` the
// size when the drag began, `translation` the finger's now. Velocity plays
// no part: the panel stays where the finger leaves it.
DraggablePanelSize dragged(SnapAnchor anchor, UIKit::CGSize container, UIKit::CGPoint start,
                           UIKit::CGPoint translation, DraggablePanelSize atStart);

}  // namespace DraggableGeometry

namespace FloatingPanelGeometry {

// The floating panel's sizes, from the main screen's size.
DraggablePanelSize defaultSize(UIKit::CGSize screen);
DraggablePanelSize minimumSize(UIKit::CGSize screen);
// The size while the grip is dragged: on the right the width follows the
// finger's x (left widens), along the bottom the height follows its y (up
// heightens); never below the minimum.
UIKit::CGFloat dragged(bool snapToRight, UIKit::CGFloat startConstant, UIKit::CGPoint translation,
                       DraggablePanelSize minimum);

}  // namespace FloatingPanelGeometry

}  // namespace plexora
