#pragma once
// Paths as recorded elements (move, line, curve, arc, close) with the
// platform's constructors for rectangles, rounded rectangles, ovals and arcs.

#include "UIKit/Geometry.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace UIKit {

enum class PathElementType { moveTo, lineTo, quadCurveTo, curveTo, arc, closeSubpath };

// An element's points, at most a cubic curve's three, held in place: cells
// make and copy their border paths every time they are laid out.
class PathPoints {
public:
    static constexpr std::size_t capacity = 3;
    PathPoints() = default;
    PathPoints(std::initializer_list<CGPoint> points);

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    CGPoint* begin() { return m_points.data(); }
    CGPoint* end() { return m_points.data() + m_size; }
    const CGPoint* begin() const { return m_points.data(); }
    const CGPoint* end() const { return m_points.data() + m_size; }
    CGPoint& operator[](std::size_t i) { return m_points[i]; }
    const CGPoint& operator[](std::size_t i) const { return m_points[i]; }
    const CGPoint& front() const { return m_points[0]; }
    const CGPoint& back() const { return m_points[m_size - 1]; }
    bool operator==(const PathPoints& other) const;

private:
    std::array<CGPoint, capacity> m_points{};
    std::size_t m_size = 0;
};

struct PathElement {
    PathElementType type = PathElementType::moveTo;
    PathPoints points;  // end point last
    // Arcs only.
    CGPoint center;
    CGFloat radius = 0, startAngle = 0, endAngle = 0;
    bool clockwise = true;
    bool operator==(const PathElement&) const = default;
};

class UIBezierPath {
public:
    UIBezierPath();
    ~UIBezierPath();
    static UIBezierPath rect(const CGRect& rect);
    static UIBezierPath ovalIn(const CGRect& rect);
    static UIBezierPath roundedRect(const CGRect& rect, CGFloat cornerRadius);
    static UIBezierPath roundedRect(const CGRect& rect, UIRectCorner corners, CGSize cornerRadii);
    static UIBezierPath arc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);

    void move(CGPoint to);
    void addLine(CGPoint to);
    void addQuadCurve(CGPoint to, CGPoint controlPoint);
    void addCurve(CGPoint to, CGPoint controlPoint1, CGPoint controlPoint2);
    void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    void close();
    void append(const UIBezierPath& other);
    void removeAllPoints();
    void apply(const CGAffineTransform& transform);

    const std::vector<PathElement>& elements() const { return m_elements; }
    bool isEmpty() const { return m_elements.empty(); }
    CGPoint currentPoint() const { return m_current; }
    // The box of every point, control points and arc extremes included.
    CGRect bounds() const;
    // Inside the path's box (rectangles and ovals answer exactly).
    bool contains(CGPoint point) const;

    // Even-odd fill: a point is inside when an odd number of the whole
    // shapes appended into this path hold it (a rectangle with a circle
    // appended leaves the circle out).
    bool usesEvenOddFillRule() const { return m_evenOdd; }
    void setUsesEvenOddFillRule(bool on) { m_evenOdd = on; }

    CGFloat lineWidth() const { return m_lineWidth; }
    void setLineWidth(CGFloat width) { m_lineWidth = width; }
    // "rect", "oval", "roundedRect" or "" for free-form paths.
    const std::string& shape() const { return m_shape; }

    bool operator==(const UIBezierPath& other) const { return m_elements == other.m_elements; }

private:
    std::vector<PathElement> m_elements;
    CGPoint m_current;
    CGPoint m_subpathStart;
    CGFloat m_lineWidth = 1;
    std::string m_shape;
    CGRect m_shapeRect;
    // The whole shapes a path was appended from, for containment.
    struct Part {
        std::string shape;
        CGRect rect;
    };
    std::vector<Part> m_parts;
    bool m_evenOdd = false;
    static bool shapeContains(const std::string& shape, const CGRect& rect, CGPoint point);
};

}  // namespace UIKit
