#include "UIKit/UIBezierPath.h"

#include "Base/Fatal.h"

#include <algorithm>
#include <cmath>

namespace UIKit {

PathPoints::PathPoints(std::initializer_list<CGPoint> points) {
    Base::precondition(points.size() <= capacity, "PathPoints: more points than a path element has");
    for (const CGPoint& point : points) m_points[m_size++] = point;
}

bool PathPoints::operator==(const PathPoints& other) const {
    if (m_size != other.m_size) return false;
    for (std::size_t i = 0; i < m_size; ++i)
        if (!(m_points[i] == other.m_points[i])) return false;
    return true;
}

UIBezierPath::UIBezierPath() = default;
UIBezierPath::~UIBezierPath() = default;

UIBezierPath UIBezierPath::rect(const CGRect& r) {
    UIBezierPath p;
    p.move({r.minX(), r.minY()});
    p.addLine({r.maxX(), r.minY()});
    p.addLine({r.maxX(), r.maxY()});
    p.addLine({r.minX(), r.maxY()});
    p.close();
    p.m_shape = "rect";
    p.m_shapeRect = r.standardized();
    return p;
}

UIBezierPath UIBezierPath::ovalIn(const CGRect& r) {
    UIBezierPath p;
    const CGFloat rx = r.width() / 2, ry = r.height() / 2;
    const CGFloat k = 0.5522847498;
    const CGFloat cx = r.midX(), cy = r.midY();
    p.move({cx + rx, cy});
    p.addCurve({cx, cy + ry}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry});
    p.addCurve({cx - rx, cy}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry});
    p.addCurve({cx, cy - ry}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry});
    p.addCurve({cx + rx, cy}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry});
    p.close();
    p.m_shape = "oval";
    p.m_shapeRect = r.standardized();
    return p;
}

UIBezierPath UIBezierPath::roundedRect(const CGRect& r, CGFloat cornerRadius) {
    return roundedRect(r, UIRectCorner::allCorners, {cornerRadius, cornerRadius});
}

UIBezierPath UIBezierPath::roundedRect(const CGRect& rect, UIRectCorner corners, CGSize radii) {
    const CGRect r = rect.standardized();
    const CGFloat rad = std::min({radii.width, r.width() / 2, r.height() / 2});
    auto radius = [&](UIRectCorner c) { return UIKit::contains(corners, c) ? rad : 0.0; };
    UIBezierPath p;
    p.m_elements.reserve(10);  // a move, four sides, four corners and the close
    const CGFloat tl = radius(UIRectCorner::topLeft), tr = radius(UIRectCorner::topRight);
    const CGFloat br = radius(UIRectCorner::bottomRight), bl = radius(UIRectCorner::bottomLeft);
    p.move({r.minX() + tl, r.minY()});
    p.addLine({r.maxX() - tr, r.minY()});
    if (tr > 0) p.addArc({r.maxX() - tr, r.minY() + tr}, tr, -M_PI / 2, 0, true);
    p.addLine({r.maxX(), r.maxY() - br});
    if (br > 0) p.addArc({r.maxX() - br, r.maxY() - br}, br, 0, M_PI / 2, true);
    p.addLine({r.minX() + bl, r.maxY()});
    if (bl > 0) p.addArc({r.minX() + bl, r.maxY() - bl}, bl, M_PI / 2, M_PI, true);
    p.addLine({r.minX(), r.minY() + tl});
    if (tl > 0) p.addArc({r.minX() + tl, r.minY() + tl}, tl, M_PI, 3 * M_PI / 2, true);
    p.close();
    p.m_shape = "roundedRect";
    p.m_shapeRect = r;
    return p;
}

UIBezierPath UIBezierPath::arc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    UIBezierPath p;
    p.addArc(center, radius, startAngle, endAngle, clockwise);
    return p;
}

void UIBezierPath::move(CGPoint to) {
    m_elements.push_back({PathElementType::moveTo, {to}});
    m_current = m_subpathStart = to;
    m_shape.clear();
}

void UIBezierPath::addLine(CGPoint to) {
    m_elements.push_back({PathElementType::lineTo, {to}});
    m_current = to;
}

void UIBezierPath::addQuadCurve(CGPoint to, CGPoint c) {
    m_elements.push_back({PathElementType::quadCurveTo, {c, to}});
    m_current = to;
}

void UIBezierPath::addCurve(CGPoint to, CGPoint c1, CGPoint c2) {
    m_elements.push_back({PathElementType::curveTo, {c1, c2, to}});
    m_current = to;
}

void UIBezierPath::addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    const CGPoint start{center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
    const CGPoint end{center.x + radius * std::cos(endAngle), center.y + radius * std::sin(endAngle)};
    PathElement e;
    e.type = PathElementType::arc;
    e.points = {start, end};
    e.center = center;
    e.radius = radius;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.clockwise = clockwise;
    if (m_elements.empty()) m_subpathStart = start;
    m_elements.push_back(e);
    m_current = end;
}

void UIBezierPath::close() {
    m_elements.push_back({PathElementType::closeSubpath, {}});
    m_current = m_subpathStart;
}

void UIBezierPath::append(const UIBezierPath& other) {
    if (m_parts.empty() && !m_shape.empty()) m_parts.push_back({m_shape, m_shapeRect});
    if (!other.m_parts.empty()) {
        m_parts.insert(m_parts.end(), other.m_parts.begin(), other.m_parts.end());
    } else if (!other.m_shape.empty()) {
        m_parts.push_back({other.m_shape, other.m_shapeRect});
    } else if (!other.m_elements.empty()) {
        m_parts.push_back({std::string(), other.bounds()});
    }
    m_elements.insert(m_elements.end(), other.m_elements.begin(), other.m_elements.end());
    if (!other.m_elements.empty()) m_current = other.m_current;
    m_shape.clear();
}

void UIBezierPath::removeAllPoints() {
    m_elements.clear();
    m_parts.clear();
    m_current = m_subpathStart = {};
    m_shape.clear();
}

void UIBezierPath::apply(const CGAffineTransform& t) {
    for (auto& e : m_elements) {
        for (auto& p : e.points) p = t.apply(p);
        if (e.type == PathElementType::arc) {
            e.center = t.apply(e.center);
            e.radius *= std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
        }
    }
    m_current = t.apply(m_current);
    m_subpathStart = t.apply(m_subpathStart);
    if (!m_shape.empty()) m_shapeRect = t.apply(m_shapeRect);
    for (auto& part : m_parts) part.rect = t.apply(part.rect);
    if (t.b != 0 || t.c != 0) {
        m_shape.clear();
        m_parts.clear();
    }
}

namespace {
// Whether the angle lies on the arc swept from start to end.
bool onArc(CGFloat angle, CGFloat start, CGFloat end, bool clockwise) {
    const CGFloat twoPi = 2 * M_PI;
    auto norm = [&](CGFloat a) { a = std::fmod(a, twoPi); return a < 0 ? a + twoPi : a; };
    CGFloat sweep = clockwise ? norm(end - start) : norm(start - end);
    if (std::fabs(end - start) >= twoPi) sweep = twoPi;
    const CGFloat offset = clockwise ? norm(angle - start) : norm(start - angle);
    return offset <= sweep;
}
}  // namespace

CGRect UIBezierPath::bounds() const {
    CGRect box = CGRect::null();
    auto addPoint = [&](CGPoint p) { box = box.unionWith(CGRect(p.x, p.y, 0, 0)); };
    for (const auto& e : m_elements) {
        for (const auto& p : e.points) addPoint(p);
        if (e.type == PathElementType::arc) {
            for (int k = 0; k < 4; ++k) {
                const CGFloat a = k * M_PI / 2;
                if (onArc(a, e.startAngle, e.endAngle, e.clockwise)) {
                    addPoint({e.center.x + e.radius * std::cos(a), e.center.y + e.radius * std::sin(a)});
                }
            }
        }
    }
    if (box.isNull()) return CGRect::zero();
    return box;
}

bool UIBezierPath::shapeContains(const std::string& shape, const CGRect& rect, CGPoint point) {
    if (shape == "oval") {
        const CGFloat rx = rect.width() / 2, ry = rect.height() / 2;
        if (rx <= 0 || ry <= 0) return false;
        const CGFloat dx = (point.x - rect.midX()) / rx, dy = (point.y - rect.midY()) / ry;
        return dx * dx + dy * dy <= 1;
    }
    return rect.contains(point);
}

bool UIBezierPath::contains(CGPoint point) const {
    if (!m_parts.empty()) {
        int inside = 0;
        for (const auto& part : m_parts) inside += shapeContains(part.shape, part.rect, point) ? 1 : 0;
        return m_evenOdd ? (inside % 2 == 1) : inside > 0;
    }
    return shapeContains(m_shape, m_shape.empty() ? bounds() : m_shapeRect, point);
}

}  // namespace UIKit
