/*
 * Checks the 2D geometry types with small numbers that can be followed by hand: the order in which
 * matrices combine, inversion, and rectangle overlap.
 */
#include <gtest/gtest.h>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

using platform::Matrix;
using platform::Rectangle;

TEST(Matrix, ConcatAppliesLeftThenRight) {
    Matrix m;
    m.scale(2, 3);
    Matrix t;
    t.translate(10, 20);
    m.concat(t);
    // Scaling first gives 1 * 2 + 10 = 12; translating first would give (1 + 10) * 2 = 22.
    EXPECT_DOUBLE_EQ(m.transformX(1, 1), 12);
    EXPECT_DOUBLE_EQ(m.transformY(1, 1), 23);
}

TEST(Matrix, QuarterTurnByCosSinIsExactAndInvertible) {
    Matrix m;
    // Takes cosine 0 and sine 1 directly, avoiding the rounding of a computed angle, so the checks
    // below can demand exact equality.
    m.rotateWith(0, 1);
    m.translate(5, 0);
    EXPECT_EQ(m.transformX(1, 0), 5);
    EXPECT_EQ(m.transformY(1, 0), 1);
    Matrix inv = m;
    ASSERT_TRUE(inv.invert());
    EXPECT_NEAR(inv.transformX(5, 1), 1, 1e-12);
    EXPECT_NEAR(inv.transformY(5, 1), 0, 1e-12);
}

TEST(Matrix, SingularInvertReportsFailure) {
    Matrix m;
    m.scale(0, 1);
    EXPECT_FALSE(m.invert());
}

TEST(Rectangle, IntersectionAndUnion) {
    Rectangle a{0, 0, 10, 10}, b{5, 5, 10, 10}, c{20, 20, 1, 1};
    EXPECT_EQ(a.intersection(b), (Rectangle{5, 5, 5, 5}));
    EXPECT_TRUE(a.intersection(c).isEmpty());
    EXPECT_EQ(a.unionWith(c), (Rectangle{0, 0, 21, 21}));
}
