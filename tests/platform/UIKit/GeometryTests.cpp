/*
 * Pins down rectangle and affine transform arithmetic with fixed numbers, including null results,
 * negative sizes and a matrix without an inverse.
 */
#include "UIKit/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace UIKit;

TEST(GeometryTest, RectOperations) {
    const CGRect a(0, 0, 100, 50);
    const CGRect b(50, 25, 100, 50);
    EXPECT_EQ(a.unionWith(b), CGRect(0, 0, 150, 75));
    EXPECT_EQ(a.intersection(b), CGRect(50, 25, 50, 25));
    EXPECT_TRUE(a.intersection(CGRect(200, 200, 10, 10)).isNull());
    EXPECT_TRUE(CGRect::null().unionWith(b) == b);
    EXPECT_EQ(a.insetBy(10, 5), CGRect(10, 5, 80, 40));
    // The inset applies to both sides: 100 - 2 * 60 is negative, so the result is null.
    EXPECT_TRUE(a.insetBy(60, 0).isNull()) << "insetting past the size leaves no rectangle";
    // Edges move outwards to whole numbers: 0.4 to 10.6 and 0.6 to 10.7 both become 0 to 11.
    EXPECT_EQ(CGRect(0.4, 0.6, 10.2, 10.1).integral(), CGRect(0, 0, 11, 11));
    // Negative sizes are normalised by the readers.
    const CGRect negative(100, 100, -20, -10);
    EXPECT_EQ(negative.minX(), 80);
    EXPECT_EQ(negative.maxY(), 100);
    EXPECT_TRUE(negative.contains(CGPoint{90, 95}));
    // Half-open on the far edges.
    EXPECT_TRUE(a.contains(CGPoint{0, 0}));
    EXPECT_FALSE(a.contains(CGPoint{100, 10}));
    EXPECT_TRUE(CGRect(5, 5, 0, 10).isEmpty());
}

TEST(GeometryTest, TransformsComposeInvertAndMapRects) {
    const auto t = CGAffineTransform::makeScale(2, 3).concatenating(CGAffineTransform::makeTranslation(10, 20));
    // (1, 1) becomes (2, 3), then (12, 23); the other order would give (22, 63).
    EXPECT_EQ(t.apply(CGPoint{1, 1}), (CGPoint{12, 23})) << "scale first, then translate";
    const CGPoint back = t.inverted().apply(CGPoint{12, 23});
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 1, 1e-9);

    const auto r = CGAffineTransform::makeRotation(M_PI / 2);
    // A quarter turn sends (x, y) to (-y, x), so the bounding box spans -20 to 0 across.
    const CGRect box = r.apply(CGRect(0, 0, 10, 20));
    EXPECT_NEAR(box.width(), 20, 1e-9);
    EXPECT_NEAR(box.height(), 10, 1e-9);
    EXPECT_NEAR(box.minX(), -20, 1e-9);

    const auto singular = CGAffineTransform::makeScale(0, 1);
    EXPECT_FALSE(singular.isInvertible());
    // A matrix without an inverse comes back unchanged, so callers should ask isInvertible first.
    EXPECT_EQ(singular.inverted(), singular);
}
