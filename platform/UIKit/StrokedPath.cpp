/*
 * Decides whether a point lies under a stroked path by measuring its distance to the path's
 * pieces, without building an outline. subpaths turns the path's elements into lines and arcs, and
 * contains tries each piece's body, the round joins between pieces and, on open subpaths, the two
 * caps. The pieces are worked out anew on each contains call from a path held by reference, so the
 * path must outlive the StrokedPath.
 */
#include "UIKit/StrokedPath.h"

#include "UIKit/UIBezierPath.h"

#include <cmath>
#include <vector>

namespace UIKit {

namespace {

constexpr CGFloat kTwoPi = 2 * M_PI;
// Serves as a tolerance for lengths, for radians and, in bodyContains, for a squared length.
constexpr CGFloat kEpsilon = 1e-9;

// A straight line or an arc. Angles are in radians, and a positive sweep means growing angles;
// from and to are filled in for arcs too, because joins and caps need them.
struct Segment {
    bool isArc = false;
    CGPoint from, to;          // end points
    CGPoint center;            // arcs
    CGFloat radius = 0, start = 0, sweep = 0;
};

struct Subpath {
    std::vector<Segment> segments;
    bool closed = false;
};

CGPoint pointAt(CGPoint c, CGFloat r, CGFloat angle) { return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)}; }

// Unit direction of travel at the start (atEnd false) or end of a segment.
CGPoint tangent(const Segment& segment, bool atEnd) {
    if (segment.isArc) {
        const CGFloat angle = atEnd ? segment.start + segment.sweep : segment.start;
        // The derivative of (cos, sin) is (-sin, cos), reversed when the angles shrink: an arc
        // starting at angle 0 sets out along (0, 1) with a positive sweep and (0, -1) with a
        // negative one.
        const CGFloat s = segment.sweep >= 0 ? 1 : -1;
        return {-s * std::sin(angle), s * std::cos(angle)};
    }
    const CGFloat len = distance(segment.from, segment.to);
    // A line without length has no direction; this fixed one avoids dividing by zero and still
    // gives a square cap an orientation.
    if (len < kEpsilon) return {1, 0};
    return {(segment.to.x - segment.from.x) / len, (segment.to.y - segment.from.y) / len};
}

CGFloat length(const Segment& segment) {
    return segment.isArc ? std::fabs(segment.sweep) * segment.radius : distance(segment.from, segment.to);
}

bool bodyContains(const Segment& segment, CGPoint p, CGFloat half) {
    if (segment.isArc) {
        // The ring test: radius 10 and half width 2 accept distances from 8 to 12.
        if (std::fabs(distance(p, segment.center) - segment.radius) > half) return false;
        if (std::fabs(segment.sweep) >= kTwoPi - kEpsilon) return true;
        const CGFloat angle = std::atan2(p.y - segment.center.y, p.x - segment.center.x);
        // How far the point lies past the start, measured the way the arc runs and folded into one
        // turn because atan2 answers within -π to π. With start 3π/2 and sweep π/2, a point at
        // -π/4 gives -7π/4, folded to π/4, which is inside the sweep.
        CGFloat along = segment.sweep >= 0 ? angle - segment.start : segment.start - angle;
        along = std::fmod(along, kTwoPi);
        if (along < 0) along += kTwoPi;
        // Points near the centre have no useful angle: the pen's disks at the
        // ends and the radial test above already decide them.
        return along <= std::fabs(segment.sweep) + kEpsilon;
    }
    const CGFloat dx = segment.to.x - segment.from.x, dy = segment.to.y - segment.from.y;
    const CGFloat len2 = dx * dx + dy * dy;
    if (len2 < kEpsilon) return false;
    const CGFloat t = ((p.x - segment.from.x) * dx + (p.y - segment.from.y) * dy) / len2;
    // Points beyond either end are left to the joins and caps; clamping t here instead would give
    // butt ends a round cap.
    if (t < 0 || t > 1) return false;
    const CGPoint foot{segment.from.x + t * dx, segment.from.y + t * dy};
    return distance(p, foot) <= half;
}

// The cap beyond an open end at `end`, travelling in `dir` out of the path.
bool capContains(CAShapeLayerLineCap cap, CGPoint end, CGPoint dir, CGPoint p, CGFloat half) {
    switch (cap) {
        case CAShapeLayerLineCap::round:
            return distance(p, end) <= half;
        case CAShapeLayerLineCap::square: {
            // Splits the offset into parts along and across the direction of travel. For an end at
            // (10, 0) heading (1, 0) with half width 2, (11, 1.5) is inside, while (9, 0) lies
            // behind the end and belongs to the body.
            const CGFloat vx = p.x - end.x, vy = p.y - end.y;
            const CGFloat along = vx * dir.x + vy * dir.y;
            const CGFloat across = -vx * dir.y + vy * dir.x;
            return along >= 0 && along <= half && std::fabs(across) <= half;
        }
        case CAShapeLayerLineCap::butt:
            return false;
    }
    return false;
}

// Replays the elements with a moving current point. A move with nothing after it leaves a subpath
// without segments, which contains skips.
std::vector<Subpath> subpaths(const UIBezierPath& path) {
    std::vector<Subpath> result;
    CGPoint current, subpathStart;
    bool hasCurrent = false;
    auto open = [&]() -> Subpath& {
        // Drawing on after a close without a move needs a new subpath, or its segments would join
        // the closed one and lose their caps.
        if (result.empty() || result.back().closed) result.push_back({});
        return result.back();
    };
    auto addLine = [&](CGPoint to) {
        Segment segment;
        segment.from = current;
        segment.to = to;
        open().segments.push_back(segment);
        current = to;
    };
    for (const PathElement& e : path.elements()) {
        switch (e.type) {
            case PathElementType::moveTo:
                result.push_back({});
                current = subpathStart = e.points.back();
                hasCurrent = true;
                break;
            case PathElementType::lineTo:
                // A line with no current point starts at its own end, which leaves a zero-length
                // segment: a dot.
                if (!hasCurrent) {
                    result.push_back({});
                    current = subpathStart = e.points.back();
                    hasCurrent = true;
                }
                addLine(e.points.back());
                break;
            case PathElementType::quadCurveTo:
            case PathElementType::curveTo: {
                // With no current point the curve starts at its first control point.
                if (!hasCurrent) {
                    result.push_back({});
                    current = subpathStart = e.points.front();
                    hasCurrent = true;
                }
                // Kept apart because addLine moves the current point at each step, while the
                // formulas need the curve's original start.
                const CGPoint p0 = current;
                // Starts at 1, as the start point is already current; the last step has t = 1 and
                // lands on the curve's end. A quad from (0, 0) by (8, 8) to (16, 0) passes (8, 4)
                // at step 8.
                for (int i = 1; i <= kCurveSteps; ++i) {
                    const CGFloat t = CGFloat(i) / kCurveSteps, u = 1 - t;
                    CGPoint q;
                    if (e.type == PathElementType::quadCurveTo) {
                        const CGPoint c = e.points[0], end = e.points[1];
                        q = {u * u * p0.x + 2 * u * t * c.x + t * t * end.x, u * u * p0.y + 2 * u * t * c.y + t * t * end.y};
                    } else {
                        const CGPoint c1 = e.points[0], c2 = e.points[1], end = e.points[2];
                        q = {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * end.x,
                             u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * end.y};
                    }
                    addLine(q);
                }
                break;
            }
            case PathElementType::arc: {
                const CGFloat sweep = arcSweep(e.startAngle, e.endAngle, e.clockwise);
                // An arc with non-finite numbers is dropped whole and the current point stays, so
                // NaN never reaches later segments.
                if (!std::isfinite(sweep) || !std::isfinite(e.radius) || !std::isfinite(e.center.x) ||
                    !std::isfinite(e.center.y)) {
                    break;
                }
                const CGPoint start = pointAt(e.center, e.radius, e.startAngle);
                if (!hasCurrent) {
                    result.push_back({});
                    current = subpathStart = start;
                    hasCurrent = true;
                } else if (distance(current, start) > kEpsilon) {
                    addLine(start);  // the platform joins the current point to the arc
                }
                Segment segment;
                segment.isArc = true;
                segment.from = start;
                segment.center = e.center;
                segment.radius = std::fabs(e.radius);
                segment.start = e.startAngle;
                segment.sweep = sweep;
                segment.to = pointAt(e.center, e.radius, e.startAngle + sweep);
                open().segments.push_back(segment);
                current = segment.to;
                break;
            }
            case PathElementType::closeSubpath:
                if (!hasCurrent) break;
                // The closing line is added when there is a gap to bridge; either way the subpath
                // is marked closed, so its ends meet in a join rather than two caps.
                if (distance(current, subpathStart) > kEpsilon) addLine(subpathStart);
                open().closed = true;
                // Whatever is drawn next without a move continues from here.
                current = subpathStart;
                break;
        }
    }
    return result;
}

}  // namespace

CGFloat arcSweep(CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    CGFloat raw = clockwise ? endAngle - startAngle : startAngle - endAngle;
    if (!std::isfinite(raw)) return raw;
    // Must come before the wrap below: a raw difference of -2π would otherwise become 0 and the
    // full circle would vanish. Equal angles do give 0. From 0 to 3π/2 the sweep is 3π/2 clockwise
    // and -π/2 the other way.
    if (std::fabs(raw) >= kTwoPi) {
        raw = kTwoPi;
    } else if (raw < 0) {
        raw += kTwoPi;
    }
    return clockwise ? raw : -raw;
}

StrokedPath::StrokedPath(const UIBezierPath& path, CGFloat lineWidth, CAShapeLayerLineCap cap)
    : m_path(path), m_halfWidth(lineWidth / 2), m_cap(cap) {}

StrokedPath::~StrokedPath() = default;

bool StrokedPath::contains(CGPoint p) const {
    // Written as a negated comparison so that a NaN width is refused as well.
    if (!(m_halfWidth > 0) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    for (const Subpath& sub : subpaths(m_path)) {
        if (sub.segments.empty()) continue;
        CGFloat total = 0;
        for (const Segment& segment : sub.segments) total += length(segment);
        // The whole subpath has no length, so it is decided here by cap alone and a butt cap draws
        // nothing. Falling through would let the join test below paint a disk for a closed dot
        // whatever the cap. The square stands upright, as a dot has no direction.
        if (total < kEpsilon) {
            // A dot: only caps that reach past the point draw one.
            if (m_cap == CAShapeLayerLineCap::round && distance(p, sub.segments.front().from) <= m_halfWidth) return true;
            if (m_cap == CAShapeLayerLineCap::square && std::fabs(p.x - sub.segments.front().from.x) <= m_halfWidth &&
                std::fabs(p.y - sub.segments.front().from.y) <= m_halfWidth) {
                return true;
            }
            continue;
        }
        for (size_t i = 0; i < sub.segments.size(); ++i) {
            const Segment& segment = sub.segments[i];
            // Bodies stop square at their ends, so the disk tested next fills the wedge on the
            // outer side of each corner, including those between the pieces of a flattened curve.
            if (bodyContains(segment, p, m_halfWidth)) return true;
            // Round joins between segments.
            const bool joined = i + 1 < sub.segments.size() || sub.closed;
            // Each corner is tested once, at the end of the segment leading into it; on a closed
            // subpath the last segment's end is the corner at the start.
            if (joined && distance(p, segment.to) <= m_halfWidth) return true;
        }
        if (!sub.closed) {
            const Segment& first = sub.segments.front();
            const Segment& last = sub.segments.back();
            // The tangent points into the path at its start, so it is negated to make the first
            // cap face outwards; the last one already does.
            const CGPoint in = tangent(first, false);
            if (capContains(m_cap, first.from, {-in.x, -in.y}, p, m_halfWidth)) return true;
            if (capContains(m_cap, last.to, tangent(last, true), p, m_halfWidth)) return true;
        }
    }
    return false;
}

}  // namespace UIKit
