/*
 * Paints the contents of path and gradient layers over what CALayer::renderContents draws. A shape
 * layer fills its whole path, then strokes it; when the stroke covers just part of the path,
 * trimmedPath cuts that part out first. For this, pieces() breaks the path into measured lines and
 * arcs, and trimmedPath walks them in order with a running length. A gradient layer maps its unit
 * points into the bounds and lets the context paint inside a clip.
 */
#include "UIKit/CAShapeLayer.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIBezierPath.h"

#include "UIKit/StrokedPath.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

std::shared_ptr<CAShapeLayer> CAShapeLayer::layer() { return std::make_shared<CAShapeLayer>(); }
CAShapeLayer::CAShapeLayer() = default;
CAShapeLayer::~CAShapeLayer() = default;

// Stores a copy, so later edits to the caller's path don't reach the layer; the pointer overload
// shares the object instead.
void CAShapeLayer::setPath(const UIBezierPath& path) { m_path = std::make_shared<const UIBezierPath>(path); }
void CAShapeLayer::setStrokeStart(CGFloat value) { m_strokeStart = std::clamp<CGFloat>(value, 0, 1); }
void CAShapeLayer::setStrokeEnd(CGFloat value) { m_strokeEnd = std::clamp<CGFloat>(value, 0, 1); }
std::string CAShapeLayer::className() const { return "CAShapeLayer"; }

namespace {

// One piece of a path measured for trimming: a line, or an arc kept whole.
struct Piece {
    bool isArc = false;
    // True for the first piece after a move or a close, which tells trimmedPath to lift the pen
    // instead of joining on.
    bool startsSubpath = false;
    CGPoint from, to;
    CGPoint center;
    // Angles are in radians, and the sign of sweep gives the direction; radius 10 with sweep -1.5
    // has length 15.
    CGFloat radius = 0, start = 0, sweep = 0;
    CGFloat length() const { return isArc ? std::fabs(sweep) * radius : distance(from, to); }
};

CGPoint cubicAt(CGPoint p0, CGPoint c1, CGPoint c2, CGPoint p3, CGFloat t) {
    const CGFloat u = 1 - t;
    return {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
            u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y};
}

// Lists the path's pieces in drawing order; a move by itself adds none, so it adds no length.
std::vector<Piece> pieces(const UIBezierPath& path) {
    std::vector<Piece> out;
    CGPoint current, subpathStart;
    bool fresh = true;
    const auto line = [&](CGPoint to) {
        out.push_back(Piece{false, fresh, current, to});
        fresh = false;
        current = to;
    };
    for (const PathElement& e : path.elements()) {
        switch (e.type) {
            case PathElementType::moveTo:
                current = subpathStart = e.points.back();
                fresh = true;
                break;
            case PathElementType::lineTo:
                line(e.points.back());
                break;
            case PathElementType::quadCurveTo: {
                // The start is copied because line() moves current at every step, while the
                // formula needs the curve's own start throughout.
                const CGPoint c = e.points[0], to = e.points[1], from = current;
                for (int i = 1; i <= kCurveSteps; ++i) {
                    const CGFloat t = CGFloat(i) / kCurveSteps, u = 1 - t;
                    line({u * u * from.x + 2 * u * t * c.x + t * t * to.x,
                          u * u * from.y + 2 * u * t * c.y + t * t * to.y});
                }
                break;
            }
            case PathElementType::curveTo: {
                const CGPoint from = current;
                for (int i = 1; i <= kCurveSteps; ++i)
                    line(cubicAt(from, e.points[0], e.points[1], e.points[2], CGFloat(i) / kCurveSteps));
                break;
            }
            case PathElementType::arc: {
                const CGFloat sweep = arcSweep(e.startAngle, e.endAngle, e.clockwise);
                if (!std::isfinite(sweep)) break;
                const CGPoint begin{e.center.x + e.radius * std::cos(e.startAngle),
                                    e.center.y + e.radius * std::sin(e.startAngle)};
                if (!fresh || !out.empty()) {
                    if (distance(current, begin) > 1e-9) line(begin);
                }
                const CGPoint finish{e.center.x + e.radius * std::cos(e.startAngle + sweep),
                                     e.center.y + e.radius * std::sin(e.startAngle + sweep)};
                out.push_back(Piece{true, fresh, begin, finish, e.center, e.radius, e.startAngle, sweep});
                fresh = false;
                current = finish;
                break;
            }
            case PathElementType::closeSubpath:
                // No closing line is added when the pen is already back at the start: trimmedPath
                // breaks the drawing at a piece of zero length.
                if (distance(current, subpathStart) > 1e-9) line(subpathStart);
                current = subpathStart;
                fresh = true;
                break;
        }
    }
    return out;
}

}  // namespace

UIBezierPath trimmedPath(const UIBezierPath& path, CGFloat start, CGFloat end) {
    // The full range returns the path untouched, so its curves and closes survive unflattened.
    if (start <= 0 && end >= 1) return path;
    const auto all = pieces(path);
    CGFloat total = 0;
    for (const Piece& p : all) total += p.length();
    UIBezierPath out;
    if (total <= 0 || end <= start) return out;
    // Fractions become lengths. Two lines of 100 each, cut from 0.25 to 0.75, give from 50 and to
    // 150: the first line is drawn from its half to its end, the second from its start to its
    // half, joined without a second move.
    const CGFloat from = start * total, to = end * total;
    CGFloat at = 0;
    bool drawing = false;
    for (const Piece& p : all) {
        const CGFloat len = p.length();
        const CGFloat a = std::max(from, at), b = std::min(to, at + len);
        if (p.startsSubpath) drawing = false;
        if (len > 0 && b > a) {
            const CGFloat t0 = (a - at) / len, t1 = (b - at) / len;
            if (p.isArc) {
                const CGFloat s = p.start + p.sweep * t0, e = p.start + p.sweep * t1;
                const CGPoint begin{p.center.x + p.radius * std::cos(s), p.center.y + p.radius * std::sin(s)};
                if (!drawing) out.move(begin);
                out.addArc(p.center, p.radius, s, e, p.sweep >= 0);
            } else {
                const CGPoint begin{p.from.x + (p.to.x - p.from.x) * t0, p.from.y + (p.to.y - p.from.y) * t0};
                const CGPoint finish{p.from.x + (p.to.x - p.from.x) * t1,
                                     p.from.y + (p.to.y - p.from.y) * t1};
                if (!drawing) out.move(begin);
                out.addLine(finish);
            }
            drawing = true;
        } else {
            // A piece out of range or without length ends the run, so the next visible piece opens
            // with its own move.
            drawing = false;
        }
        // Skipped pieces count too, or later ones would be measured from the wrong place.
        at += len;
    }
    return out;
}

void CAShapeLayer::renderContents(CGContext& context) const {
    CALayer::renderContents(context);
    if (!m_path) return;
    // The fill ignores strokeStart and strokeEnd, and comes first so that the stroke lies over its
    // edge.
    if (m_fillColor) {
        context.setFillColor(*m_fillColor);
        context.fillPath(*m_path, m_fillRule);
    }
    if (m_strokeColor && m_lineWidth > 0 && m_strokeEnd > m_strokeStart) {
        // Keeps the stroke's colour, width, joins and dashes from reaching what is drawn
        // afterwards.
        context.saveGState();
        context.setStrokeColor(*m_strokeColor);
        context.setLineWidth(m_lineWidth);
        context.setLineCap(m_lineCap == CAShapeLayerLineCap::round    ? CGLineCap::round
                           : m_lineCap == CAShapeLayerLineCap::square ? CGLineCap::square
                                                                      : CGLineCap::butt);
        context.setLineJoin(m_lineJoin == CAShapeLayerLineJoin::round   ? CGLineJoin::round
                            : m_lineJoin == CAShapeLayerLineJoin::bevel ? CGLineJoin::bevel
                                                                        : CGLineJoin::miter);
        context.setLineDash(m_dashPhase, std::vector<CGFloat>(m_dashPattern.begin(), m_dashPattern.end()));
        if (m_strokeStart > 0 || m_strokeEnd < 1) {
            context.strokePath(trimmedPath(*m_path, m_strokeStart, m_strokeEnd));
        } else {
            context.strokePath(*m_path);
        }
        context.restoreGState();
    }
}

std::shared_ptr<CAGradientLayer> CAGradientLayer::layer() { return std::make_shared<CAGradientLayer>(); }
CAGradientLayer::CAGradientLayer() = default;
CAGradientLayer::~CAGradientLayer() = default;
std::string CAGradientLayer::className() const { return "CAGradientLayer"; }

void CAGradientLayer::renderContents(CGContext& context) const {
    CALayer::renderContents(context);
    if (colors.empty()) return;
    const CGRect b = bounds();
    // For bounds of 200 by 100 at (10, 0), the unit point (0.5, 1) becomes (110, 100).
    const auto at = [&b](CGPoint unit) {
        return CGPoint{b.minX() + unit.x * b.width(), b.minY() + unit.y * b.height()};
    };
    context.saveGState();
    // drawLinearGradient paints the whole clip, so without this the colour would run past the
    // layer.
    context.clip(b);
    context.drawLinearGradient(colors, locations, at(startPoint), at(endPoint));
    context.restoreGState();
}

}  // namespace UIKit
