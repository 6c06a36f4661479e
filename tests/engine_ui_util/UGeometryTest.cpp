/*
 * Pins down the numeric rules of the geometry helpers: resizing by ratio, centering, clamping,
 * overlap and grid listing. Each test feeds small hand-checked numbers to static functions, so no
 * engine fixture is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/camera/VxObject.h"
#include "engine/ui/util/UGeometry.h"

using namespace vx;

TEST(UGeometry, ApplyResizeFitsRatioAndFloorsAtOne) {
    struct Case {
        double ratio;
        int axis;
        double w, h, outW, outH;
    };
    // Axis 1 derives the height (100 / 2 = 50) and another axis value the width (10 * 2 = 20, and
    // axis 7 gives 10 * 4 = 40). A ratio of 0 or -1 skips the fit, leaving only the floor of 1. At
    // 20.00001 the height stays 10, since the difference is too small to act on.
    const Case cases[] = {
        {2, 1, 100, 10, 100, 50}, {2, 0, 100, 10, 20, 10}, {0, 1, 0.5, 300, 1, 300}, {2, 1, 20.00001, 10, 20.00001, 10},
        {-1, 0, 0, 0, 1, 1},      {2, 0, 5, 0, 1, 1},      {4, 7, 10, 10, 40, 10},
    };
    for (const auto& c : cases) {
        auto p = U::applyResize(c.ratio, c.axis, c.w, c.h);
        EXPECT_DOUBLE_EQ(p->x(), c.outW) << c.ratio << " " << c.axis << " " << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(p->y(), c.outH) << c.ratio << " " << c.axis << " " << c.w << "x" << c.h;
    }
    auto given = std::make_shared<VxPoint>();
    // A point passed in is filled and returned itself, not replaced by a new one.
    EXPECT_EQ(U::applyResize(1, 0, 5, 5, given), given);
    EXPECT_EQ(given->x(), 5);
    EXPECT_DOUBLE_EQ(U::applyResize(2, 1, std::nan(""), 10)->x(), 1);  // NaN never reaches a size
}

TEST(UGeometry, CenteringDirectionAndBounds) {
    VxObject a(10, 20, 100, 50), b(0, 0, 20, 10);
    U::center(a, b);
    // x is 10 + (100 - 20) / 2 = 50 and y is 20 + (50 - 10) / 2 = 40.
    EXPECT_EQ(b.x, 50);
    EXPECT_EQ(b.y, 40);
    VxObject c(0, 0, 20, 10);
    U::center(a, c, false, true);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 40);

    VxObject p(5, 1), q(2, 9), r(5, 1);
    auto d = U::obj_direction(p, q);
    // The signs are those of p minus q: 5 - 2 gives 1, 1 - 9 gives -1, and equal coordinates give
    // 0.
    EXPECT_EQ(d->x(), 1);
    EXPECT_EQ(d->y(), -1);
    EXPECT_EQ(U::obj_direction(p, r)->x(), 0);

    struct Bounds {
        std::optional<double> min_width, min_height, max_width, max_height;
    };
    platform::Point pt{10, 500};
    Bounds conflicting{50, std::nullopt, 40, 300};
    U::conformToBounds(pt, &conflicting);
    EXPECT_EQ(pt.x, 40);  // a maximum below its minimum wins
    EXPECT_EQ(pt.y, 300);
    platform::Point untouched{3, 4};
    U::conformToBounds(untouched, static_cast<const Bounds*>(nullptr));
    EXPECT_EQ(untouched, (platform::Point{3, 4}));
}

TEST(UGeometry, OverlapTests) {
    EXPECT_TRUE(U::circle_test(0, 0, 3, 5, 0, 4));   // 9 + 16 >= 25
    EXPECT_FALSE(U::circle_test(0, 0, 3, 6, 0, 4));  // squared radii, not the squared sum
    EXPECT_TRUE(U::circle_test());
    EXPECT_TRUE(U::point_circle_test(3, 4, 0, 0, 5));
    EXPECT_FALSE(U::point_circle_test(3, 4.1, 0, 0, 5));

    VxObject a(0, 0, 10, 10), touching(10, 0, 10, 10), apart(10.5, 0, 10, 10), below(0, 11, 10, 10);
    // Edges that merely meet at x = 10 count as an overlap.
    EXPECT_TRUE(U::aabb_test(a, touching));
    EXPECT_FALSE(U::aabb_test(a, apart));
    EXPECT_FALSE(U::aabb_test(a, below));
    EXPECT_TRUE(U::aabb_test_mult(a, apart, 1.2, 1));  // a grown by 1 px on each side
    // Halved about its centre, a spans 2.5 to 7.5 and no longer reaches x = 10.
    EXPECT_FALSE(U::aabb_test_mult(a, touching, 0.5, 1));
}

TEST(UGeometry, LocationGridRowByRow) {
    auto list = U::getLocList(0, 0, 1, 1);
    ASSERT_EQ(list.size(), 4u);
    const double expected[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i]->x(), expected[i][0]);
        EXPECT_EQ(list[i]->y(), expected[i][1]);
    }
    // Both ends are inclusive, so a list is empty only when a start exceeds its end: here 2 > 1 in
    // x, and below 3 > 2 in y.
    EXPECT_TRUE(U::getLocList(2, 0, 1, 5).empty());
    EXPECT_TRUE(U::getLocList(0, 3, 5, 2).empty());
}
