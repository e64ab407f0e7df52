/*
 * Does the arithmetic of rectangles, affine transforms and insets. Rectangles may hold negative
 * sizes; the edge getters read them through standardized(), and the operations built on those
 * getters inherit that. An infinite origin coordinate marks the null rectangle, which most
 * rectangle operations test for first because sums with it give infinity or NaN. Transforms
 * multiply in the order they are applied, so the left operand acts first.
 */
#include "UIKit/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace UIKit {

namespace {
constexpr CGFloat kInf = std::numeric_limits<CGFloat>::infinity();

// %g keeps six significant digits and drops trailing zeros: 10.50 prints as 10.5 and 1234567 as
// 1.23457e+06. Two unequal values can therefore print alike.
std::string fmt(CGFloat v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

CGRect CGRect::null() { return CGRect(kInf, kInf, 0, 0); }
CGRect CGRect::infinite() {
    // Half the largest value, centred on zero, keeps every edge finite, so this rectangle is never
    // taken for the null one.
    const CGFloat big = std::numeric_limits<CGFloat>::max() / 2;
    return CGRect(-big / 2, -big / 2, big, big);
}

CGRect CGRect::standardized() const {
    // Most rectangles are standard already; every edge read asks.
    if (size.width >= 0 && size.height >= 0) return *this;
    if (isNull()) return *this;
    CGRect r = *this;
    // Moves the origin to the other edge and flips the sign: x 10 with width -4 becomes x 6 with
    // width 4, the same area.
    if (r.size.width < 0) { r.origin.x += r.size.width; r.size.width = -r.size.width; }
    if (r.size.height < 0) { r.origin.y += r.size.height; r.size.height = -r.size.height; }
    return r;
}

CGFloat CGRect::minX() const { return standardized().origin.x; }
CGFloat CGRect::minY() const { return standardized().origin.y; }
CGFloat CGRect::maxX() const { auto r = standardized(); return r.origin.x + r.size.width; }
CGFloat CGRect::maxY() const { auto r = standardized(); return r.origin.y + r.size.height; }
CGFloat CGRect::midX() const { auto r = standardized(); return r.origin.x + r.size.width / 2; }
CGFloat CGRect::midY() const { auto r = standardized(); return r.origin.y + r.size.height / 2; }
CGFloat CGRect::width() const { return std::fabs(size.width); }
CGFloat CGRect::height() const { return std::fabs(size.height); }

// One infinite coordinate of either sign is enough; the size plays no part.
bool CGRect::isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
// A negative size is not empty, since it still covers an area once standardized.
bool CGRect::isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }
bool CGRect::isInfinite() const { return *this == infinite(); }

CGRect CGRect::insetBy(CGFloat dx, CGFloat dy) const {
    if (isNull()) return *this;
    CGRect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    // 10 by 10 inset by 3 leaves 4 by 4, by 5 an empty rectangle at the centre, and by 6 null.
    // Negative insets grow the rectangle.
    if (r.size.width < 0 || r.size.height < 0) return null();
    return r;
}

CGRect CGRect::offsetBy(CGFloat dx, CGFloat dy) const {
    if (isNull()) return *this;
    CGRect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

CGRect CGRect::unionWith(const CGRect& other) const {
    // Null is the neutral element, so a running union can start from null(). An empty rectangle
    // that isn't null still stretches the result to its position.
    if (isNull()) return other.standardized();
    if (other.isNull()) return standardized();
    const CGFloat x0 = std::min(minX(), other.minX()), y0 = std::min(minY(), other.minY());
    const CGFloat x1 = std::max(maxX(), other.maxX()), y1 = std::max(maxY(), other.maxY());
    return CGRect(x0, y0, x1 - x0, y1 - y0);
}

CGRect CGRect::intersection(const CGRect& other) const {
    if (isNull() || other.isNull()) return null();
    const CGFloat x0 = std::max(minX(), other.minX()), y0 = std::max(minY(), other.minY());
    const CGFloat x1 = std::min(maxX(), other.maxX()), y1 = std::min(maxY(), other.maxY());
    // Strict comparison: rectangles that only touch give a zero-width or zero-height result, not
    // null. intersects() rejects that case through isEmpty().
    if (x1 < x0 || y1 < y0) return null();
    return CGRect(x0, y0, x1 - x0, y1 - y0);
}

bool CGRect::intersects(const CGRect& other) const {
    const CGRect i = intersection(other);
    return !i.isNull() && !i.isEmpty();
}

bool CGRect::contains(CGPoint p) const {
    if (isNull()) return false;
    // The far edges are excluded, so a point on the border between two adjoining rectangles
    // belongs to just one of them.
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool CGRect::contains(const CGRect& other) const {
    if (isNull() || other.isNull()) return false;
    // Here the far edges are included, so a rectangle that isn't null contains itself.
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
           other.maxY() <= maxY();
}

CGRect CGRect::integral() const {
    if (isNull()) return *this;
    // Rounds the edges outwards, not the size: x 0.5 with width 1 runs from 0 to 2, giving width
    // 2.
    const CGFloat x0 = std::floor(minX()), y0 = std::floor(minY());
    const CGFloat x1 = std::ceil(maxX()), y1 = std::ceil(maxY());
    return CGRect(x0, y0, x1 - x0, y1 - y0);
}

std::string toString(const CGPoint& p) { return "(" + fmt(p.x) + ", " + fmt(p.y) + ")"; }
std::string toString(const CGSize& s) { return "(" + fmt(s.width) + ", " + fmt(s.height) + ")"; }
std::string toString(const CGRect& r) {
    return "(" + fmt(r.origin.x) + ", " + fmt(r.origin.y) + ", " + fmt(r.size.width) + ", " +
           fmt(r.size.height) + ")";
}

void PrintTo(const CGPoint& p, std::ostream* os) { *os << toString(p); }
void PrintTo(const CGSize& s, std::ostream* os) { *os << toString(s); }
void PrintTo(const CGRect& r, std::ostream* os) { *os << toString(r); }
void PrintTo(const CGAffineTransform& t, std::ostream* os) {
    *os << "[" << fmt(t.a) << " " << fmt(t.b) << " " << fmt(t.c) << " " << fmt(t.d) << " " << fmt(t.tx) << " "
        << fmt(t.ty) << "]";
}
void PrintTo(const UIEdgeInsets& i, std::ostream* os) {
    *os << "{" << fmt(i.top) << ", " << fmt(i.left) << ", " << fmt(i.bottom) << ", " << fmt(i.right) << "}";
}

CGAffineTransform CGAffineTransform::makeTranslation(CGFloat x, CGFloat y) { return {1, 0, 0, 1, x, y}; }
CGAffineTransform CGAffineTransform::makeScale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
CGAffineTransform CGAffineTransform::makeRotation(CGFloat radians) {
    const CGFloat c = std::cos(radians), s = std::sin(radians);
    // A positive angle turns the x axis towards the y axis: a quarter turn takes (1, 0) to (0, 1),
    // which looks clockwise where y points down.
    return {c, s, -s, c, 0, 0};
}

// Exact comparison: a rotation undone by its inverse may miss by a rounding error.
bool CGAffineTransform::isIdentity() const { return *this == identity(); }

CGAffineTransform CGAffineTransform::concatenating(const CGAffineTransform& t) const {
    // Order matters: a move by 10 followed by scaling by 2 gives tx 20, the reverse order tx 10.
    return {a * t.a + b * t.c,           a * t.b + b * t.d,           c * t.a + d * t.c,
            c * t.b + d * t.d,           tx * t.a + ty * t.c + t.tx,  tx * t.b + ty * t.d + t.ty};
}

CGAffineTransform CGAffineTransform::translatedBy(CGFloat x, CGFloat y) const {
    // The new step goes in front, so it acts in the coordinates of the existing transform: scaling
    // by 2, then translatedBy(10, 0), takes 0 to 20.
    return makeTranslation(x, y).concatenating(*this);
}
CGAffineTransform CGAffineTransform::scaledBy(CGFloat sx, CGFloat sy) const {
    return makeScale(sx, sy).concatenating(*this);
}
CGAffineTransform CGAffineTransform::rotated(CGFloat radians) const {
    return makeRotation(radians).concatenating(*this);
}

// The same limit as in inverted(), and the two must agree. Scaling both axes by 1e-7 has
// determinant 1e-14 and counts as singular.
bool CGAffineTransform::isInvertible() const { return std::fabs(a * d - b * c) > 1e-12; }

CGAffineTransform CGAffineTransform::inverted() const {
    const CGFloat det = a * d - b * c;
    if (std::fabs(det) <= 1e-12) return *this;
    const CGFloat ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The old translation is sent through the inverse and negated: scale 2 with tx 10 inverts to
    // scale 0.5 with tx -5.
    return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

CGPoint CGAffineTransform::apply(CGPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
// A size has no position, so the translation is left out; rotation or mirroring can make the
// result negative.
CGSize CGAffineTransform::apply(CGSize s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

CGRect CGAffineTransform::apply(const CGRect& r) const {
    // Infinity times a zero coefficient would give NaN corners, so null passes through.
    if (r.isNull()) return r;
    // All four corners are needed, because after a rotation any of them may be the outermost.
    const CGPoint corners[4] = {apply(CGPoint{r.minX(), r.minY()}), apply(CGPoint{r.maxX(), r.minY()}),
                                apply(CGPoint{r.minX(), r.maxY()}), apply(CGPoint{r.maxX(), r.maxY()})};
    CGFloat x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return CGRect(x0, y0, x1 - x0, y1 - y0);
}

CGRect UIEdgeInsets::inset(const CGRect& r) const {
    // Works on the stored origin and size without standardizing. Insets wider than the rectangle
    // give a negative size, not null: width 10 with 6 on each side becomes -2.
    return CGRect(r.origin.x + left, r.origin.y + top, r.size.width - left - right, r.size.height - top - bottom);
}

}  // namespace UIKit
