#pragma once
// Plane geometry of the drawing layer: points, sizes, rectangles, affine
// transforms and insets, with the helpers screens use to lay themselves out.

#include <iosfwd>
#include <string>

namespace UIKit {

using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;

    static constexpr CGPoint zero() { return {}; }
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;

    static constexpr CGSize zero() { return {}; }
    bool operator==(const CGSize&) const = default;
};

struct CGVector {
    CGFloat dx = 0;
    CGFloat dy = 0;
    bool operator==(const CGVector&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;

    constexpr CGRect() = default;
    constexpr CGRect(CGPoint o, CGSize s) : origin(o), size(s) {}
    constexpr CGRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) : origin{x, y}, size{w, h} {}

    static constexpr CGRect zero() { return {}; }
    // The rectangle that stands for "no rectangle" (the empty intersection).
    static CGRect null();
    static CGRect infinite();

    // Geometry reads normalise negative sizes, as the platform does.
    CGRect standardized() const;
    CGFloat minX() const;
    CGFloat midX() const;
    CGFloat maxX() const;
    CGFloat minY() const;
    CGFloat midY() const;
    CGFloat maxY() const;
    CGFloat width() const;
    CGFloat height() const;

    bool isNull() const;
    bool isEmpty() const;
    bool isInfinite() const;

    CGRect insetBy(CGFloat dx, CGFloat dy) const;
    CGRect offsetBy(CGFloat dx, CGFloat dy) const;
    CGRect unionWith(const CGRect& other) const;
    CGRect intersection(const CGRect& other) const;
    bool intersects(const CGRect& other) const;
    bool contains(CGPoint point) const;
    bool contains(const CGRect& other) const;
    // Smallest rectangle with integral coordinates that holds this one.
    CGRect integral() const;

    bool operator==(const CGRect&) const = default;
};

std::string toString(const CGPoint& p);
std::string toString(const CGSize& s);
std::string toString(const CGRect& r);
// Readable values in test failure messages.
void PrintTo(const CGPoint& p, std::ostream* os);
void PrintTo(const CGSize& s, std::ostream* os);
void PrintTo(const CGRect& r, std::ostream* os);

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct CGAffineTransform {
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr CGAffineTransform identity() { return {}; }
    static CGAffineTransform makeTranslation(CGFloat tx, CGFloat ty);
    static CGAffineTransform makeScale(CGFloat sx, CGFloat sy);
    static CGAffineTransform makeRotation(CGFloat radians);

    bool isIdentity() const;
    // this, then `other`.
    CGAffineTransform concatenating(const CGAffineTransform& other) const;
    CGAffineTransform translatedBy(CGFloat x, CGFloat y) const;
    CGAffineTransform scaledBy(CGFloat sx, CGFloat sy) const;
    CGAffineTransform rotated(CGFloat radians) const;
    // A singular transform answers itself unchanged, as the platform does.
    CGAffineTransform inverted() const;
    bool isInvertible() const;

    CGPoint apply(CGPoint p) const;
    CGSize apply(CGSize s) const;
    // The bounding box of the transformed corners.
    CGRect apply(const CGRect& r) const;

    bool operator==(const CGAffineTransform&) const = default;
};
void PrintTo(const CGAffineTransform& t, std::ostream* os);

struct UIEdgeInsets {
    CGFloat top = 0, left = 0, bottom = 0, right = 0;

    static constexpr UIEdgeInsets zero() { return {}; }
    CGFloat horizontal() const { return left + right; }
    CGFloat vertical() const { return top + bottom; }
    CGRect inset(const CGRect& r) const;
    bool operator==(const UIEdgeInsets&) const = default;
};
void PrintTo(const UIEdgeInsets& i, std::ostream* os);

struct NSDirectionalEdgeInsets {
    CGFloat top = 0, leading = 0, bottom = 0, trailing = 0;

    static constexpr NSDirectionalEdgeInsets zero() { return {}; }
    bool operator==(const NSDirectionalEdgeInsets&) const = default;
};

struct UIOffset {
    CGFloat horizontal = 0, vertical = 0;
    bool operator==(const UIOffset&) const = default;
};

// Rectangle edges as a bit set, as the platform's UIRectEdge.
enum class UIRectEdge : unsigned {
    none = 0,
    top = 1u << 0,
    left = 1u << 1,
    bottom = 1u << 2,
    right = 1u << 3,
    all = 0xF,
};

constexpr UIRectEdge operator|(UIRectEdge a, UIRectEdge b) { return UIRectEdge(unsigned(a) | unsigned(b)); }

enum class UIRectCorner : unsigned {
    topLeft = 1u << 0,
    topRight = 1u << 1,
    bottomLeft = 1u << 2,
    bottomRight = 1u << 3,
    allCorners = 0xF,
};

constexpr UIRectCorner operator|(UIRectCorner a, UIRectCorner b) {
    return UIRectCorner(unsigned(a) | unsigned(b));
}
constexpr bool contains(UIRectCorner set, UIRectCorner c) { return (unsigned(set) & unsigned(c)) == unsigned(c); }

}  // namespace UIKit
