/*
 * Computes frames, insets and drag limits for a panel docked to a side or the bottom of its
 * container, from the passed values alone. The anchor decides which dimension counts: width at the
 * sides, height at the bottom. A second, smaller group does the sums for a floating panel.
 */
#include "Presentation/DraggableGeometry.h"

#include <algorithm>

namespace plexora {

using UIKit::CGFloat;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::CGSize;

namespace DraggableGeometry {

namespace {
constexpr CGFloat handleLength = 175;
constexpr CGFloat handleThickness = 53;
constexpr CGFloat handleOverhang = 28;
constexpr CGFloat handleInset = 12.5;

// The minimum is applied last, so it wins over the edge gap when the container is too narrow for
// both.
CGFloat boundedWidth(CGFloat width, CGFloat W) { return std::max(std::min(W - edgeGap, width), minimumSideWidth); }
// The floor is a quarter of the container, 200 points for a height of 800, and it too wins over
// the gap.
CGFloat boundedHeight(CGFloat height, CGFloat H) { return std::max(std::min(H - edgeGap, height), H * 0.25); }
}  // namespace

SnapAnchor snapAnchor(CGSize container, bool rightToLeft) {
    // A square container counts as wide and gets a side panel.
    if (container.width < container.height) return SnapAnchor::bottom;
    return rightToLeft ? SnapAnchor::left : SnapAnchor::right;
}

DraggablePanelSize initialSize(CGSize container) { return {container.width / 2.5, container.height * 0.5}; }

// Clamps just the dimension the anchor uses; the other passes through unchanged and may need
// bounding if the anchor changes.
DraggablePanelSize bounded(SnapAnchor anchor, CGSize container, DraggablePanelSize size) {
    if (anchor == SnapAnchor::bottom) {
        size.height = boundedHeight(size.height, container.height);
    } else {
        size.width = boundedWidth(size.width, container.width);
    }
    return size;
}

// A 400-point panel at the right of a 1000 by 800 container gets x = 600 and the full height of
// 800.
CGRect panelFrame(SnapAnchor anchor, CGSize container, DraggablePanelSize size) {
    switch (anchor) {
        case SnapAnchor::right: return {container.width - size.width, 0, size.width, container.height};
        case SnapAnchor::left: return {0, 0, size.width, container.height};
        case SnapAnchor::bottom: break;
    }
    return {0, container.height - size.height, container.width, size.height};
}

// The inset equals the strip the panel covers, on the panel's own side.
UIKit::UIEdgeInsets contentInset(SnapAnchor anchor, const CGRect& frame) {
    switch (anchor) {
        case SnapAnchor::right: return {0, 0, 0, frame.width()};
        case SnapAnchor::left: return {0, frame.width(), 0, 0};
        case SnapAnchor::bottom: break;
    }
    return {0, 0, frame.height(), 0};
}

CGRect handleFrame(SnapAnchor anchor, const CGRect& frame) {
    // Centres the handle on the side panel's height, taking the frame to start at y = 0 as
    // panelFrame gives it: 800 / 2 - 87.5 = 312.5.
    const CGFloat sideY = frame.height() * 0.5 - handleLength / 2;
    switch (anchor) {
        // For a panel edge at x = 600 the handle runs from 572 to 625, 28 points outside the panel
        // and 25 over it.
        case SnapAnchor::right: return {frame.minX() - handleOverhang, sideY, handleThickness, handleLength};
        case SnapAnchor::left: return {frame.maxX() - handleInset, sideY, handleThickness, handleLength};
        case SnapAnchor::bottom: break;
    }
    return {frame.width() * 0.5 - handleLength / 2, frame.minY() - handleOverhang, handleLength, handleThickness};
}

// Moves by the container's full extent, which takes the panel out of view whatever its size within
// the container.
CGPoint offscreenOffset(SnapAnchor anchor, CGSize container) {
    switch (anchor) {
        case SnapAnchor::right: return {container.width, 0};
        case SnapAnchor::left: return {-container.width, 0};
        case SnapAnchor::bottom: break;
    }
    return {0, container.height};
}

// Works from the size at the drag's start and not from the last result, so clamping along the way
// adds up no error. At the right, moving left widens the panel: start.x 0, translation.x -50 and
// width 400 give 450 before bounding. The left anchor has the signs reversed.
DraggablePanelSize dragged(SnapAnchor anchor, CGSize container, CGPoint start, CGPoint translation,
                           DraggablePanelSize atStart) {
    DraggablePanelSize size = atStart;
    switch (anchor) {
        case SnapAnchor::right:
            size.width = boundedWidth(start.x - translation.x + atStart.width, container.width);
            break;
        case SnapAnchor::left:
            size.width = boundedWidth(translation.x - start.x + atStart.width, container.width);
            break;
        case SnapAnchor::bottom:
            size.height = boundedHeight(start.y - translation.y + atStart.height, container.height);
            break;
    }
    return size;
}

}  // namespace DraggableGeometry

namespace FloatingPanelGeometry {

DraggablePanelSize defaultSize(CGSize screen) { return {screen.width / 2.5, screen.height * 0.5}; }

DraggablePanelSize minimumSize(CGSize screen) { return {screen.width * 0.25, screen.height * 0.25}; }

// There is a lower limit but no upper one. On a 1000-point-wide screen the minimum is 250, so a
// start of 400 dragged 250 to the right gives 150 and is raised to 250.
CGFloat dragged(bool snapToRight, CGFloat startConstant, CGPoint translation, DraggablePanelSize minimum) {
    if (snapToRight) return std::max(startConstant - translation.x, minimum.width);
    return std::max(startConstant - translation.y, minimum.height);
}

}  // namespace FloatingPanelGeometry

}  // namespace plexora
