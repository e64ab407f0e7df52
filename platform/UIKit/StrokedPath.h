#pragma once
// The area a stroke of a path covers, as the platform's
// copy(strokingWithWidth:lineCap:lineJoin:miterLimit:) outline answers
// contains(_:). Lines and arcs are measured exactly; curves are flattened.
// Joins are taken as round: a miter or bevel join reaches a little further or
// less at a sharp corner, which a hit test does not need.

#include "UIKit/CAShapeLayer.h"
#include "UIKit/Geometry.h"

#include <cmath>

namespace UIKit {

class UIBezierPath;

// Curves are measured and hit-tested as this many straight lines.
constexpr int kCurveSteps = 16;

inline CGFloat distance(CGPoint a, CGPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The signed sweep of an arc element as the platform draws it: clockwise
// (growing angles) runs from start up to end, wrapping once round; a
// difference of a full turn or more draws the whole circle. Not finite for
// angles that are not.
CGFloat arcSweep(CGFloat startAngle, CGFloat endAngle, bool clockwise);

class StrokedPath {
public:
    StrokedPath(const UIBezierPath& path, CGFloat lineWidth, CAShapeLayerLineCap cap = CAShapeLayerLineCap::butt);
    ~StrokedPath();

    // Whether the outline holds the point (non-zero winding of the outline
    // is the union of the swept pen). An empty path or a width of 0 or less
    // holds nothing.
    bool contains(CGPoint point) const;

private:
    const UIBezierPath& m_path;
    CGFloat m_halfWidth;
    CAShapeLayerLineCap m_cap;
};

}  // namespace UIKit
