/*
 * Covers the vector view, which holds no coordinates of its own: it wraps a point, reads from it
 * and writes changes back through that point's setters. Tests therefore create a point, wrap it,
 * call an operation and then look at the point. Methods ending in New return another point and
 * leave the wrapped one alone. Weak arguments can be passed inline, and undefined results are
 * reported as points with NaN in both coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/VxCallbackPoint.h"
#include "engine/math/VxVector.h"

using vx::VxPoint;
using vx::VxVector;

namespace {

// EXPECT_DOUBLE_EQ allows a difference of up to 4 units in the last place. It fails for NaN, even
// against NaN, which is why expectNaN exists.
void expectPoint(const VxPoint& p, double x, double y, const std::string& what = "") {
    EXPECT_DOUBLE_EQ(p.x(), x) << what;
    EXPECT_DOUBLE_EQ(p.y(), y) << what;
}

void expectNaN(const VxPoint& p, const std::string& what = "") {
    EXPECT_TRUE(std::isnan(p.x()) && std::isnan(p.y())) << what;
}

}  // namespace

TEST(VxVectorTest, MeasuresOfThreeFour) {
    VxPoint p(3, 4);
    VxVector v(p);
    EXPECT_DOUBLE_EQ(v.get_length(), 5);
    EXPECT_DOUBLE_EQ(v.get_lengthSquared(), 25);
    // The direction parts are 3 / 5 and 4 / 5.
    EXPECT_DOUBLE_EQ(v.get_dx(), 0.6);
    EXPECT_DOUBLE_EQ(v.get_dy(), 0.8);
    EXPECT_DOUBLE_EQ(v.get_radians(), 0.9272952180016122);
    EXPECT_DOUBLE_EQ(v.get_degrees(), 53.13010235415598);
    VxPoint zero;
    EXPECT_EQ(VxVector(zero).get_radians(), 0);
    // A zero vector has direction 0 instead of the NaN that 0 / 0 would give.
    EXPECT_EQ(VxVector(zero).get_dx(), 0);
}

// Changes of the subject: exact results of the standard trigonometry.
TEST(VxVectorTest, ChangingLengthAndDirection) {
    struct Case {
        const char* name;
        double x, y;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*op)(VxVector&);
        double ex, ey;
    };
    // Last digits such as 0.6000000000000001 come from going through the angle with sine and
    // cosine instead of dividing by the length. Lengths below 0.0000001 are left alone by
    // normalize, while exactly that length is scaled to 1. truncate(10) does not lengthen a vector
    // of length 5, but still rewrites it, hence 3.0000000000000004. For bounce, (1,1) with normal
    // (0,-1) has dot product -1, so twice the normal is added and the result is (1,-1). Friction 0
    // removes the part along the surface and friction 1 keeps it whole.
    const Case cases[] = {
        {"normalize", 3, 4, [](VxVector& v) { v.normalize(); }, 0.6000000000000001, 0.8},
        {"normalize below epsilon", 0.00000009, 0, [](VxVector& v) { v.normalize(); }, 0.00000009, 0},
        {"normalize at epsilon", 0.0000001, 0, [](VxVector& v) { v.normalize(); }, 1, 0},
        {"length 10", 3, 4, [](VxVector& v) { v.set_length(10); }, 6.000000000000001, 7.999999999999999},
        {"length of zero", 0, 0, [](VxVector& v) { v.set_length(10); }, 0, 0},
        {"truncate 2.5", 3, 4, [](VxVector& v) { v.truncate(2.5); }, 1.5000000000000002, 1.9999999999999998},
        {"truncate 10", 3, 4, [](VxVector& v) { v.truncate(10); }, 3.0000000000000004, 3.9999999999999996},
        {"rotate 90", 1, 0, [](VxVector& v) { v.rotateByDegrees(90); }, 6.123233995736766e-17, 1},
        {"negate", 1, -2, [](VxVector& v) { v.negate(); }, -1, 2},
        {"bounce", 1, 1, [](VxVector& v) { v.bounce(*VxPoint::weak(0, -1)); }, 1, -1},
        {"bounce friction 0", 1, 1, [](VxVector& v) { v.bounceWithFriction(*VxPoint::weak(0, -1)); }, 0, -1},
        {"bounce friction 1", 1, 1, [](VxVector& v) { v.bounceWithFriction(*VxPoint::weak(0, -1), 1, 1); }, 1, -1},
    };
    for (const auto& c : cases) {
        VxPoint p(c.x, c.y);
        // The vector refers to the point, so the result is read from the point after the call.
        VxVector v(p);
        c.op(v);
        expectPoint(p, c.ex, c.ey, c.name);
    }
}

TEST(VxVectorTest, ProductsNormalsAndAngles) {
    VxPoint px(1, 0);
    VxVector x(px);
    // With y pointing down, the right-hand normal of (1,0) is (0,1).
    expectPoint(*x.rightNormal(), 0, 1);
    expectPoint(*x.leftNormal(), 0, -1);
    // The perpendicular product is the dot product with the left normal: (0,-1) and (0,1) give -1.
    EXPECT_EQ(x.perpProduct(*VxPoint::weak(0, 1)), -1);
    EXPECT_EQ(x.crossProductLength(*VxPoint::weak(0, 1)), 1);
    EXPECT_DOUBLE_EQ(x.degreesBetween(*VxPoint::weak(0, 1)), 90);
    // The argument is brought to length 1 first, so (7,0) counts as (1,0) and gives 1, not 7.
    EXPECT_DOUBLE_EQ(x.dotProdWithNormalizing(*VxPoint::weak(0, 7)), 0);
    EXPECT_DOUBLE_EQ(x.dotProdWithNormalizing(*VxPoint::weak(7, 0)), 1);

    // The quotient of equal directions rounds above 1; clamped it gives 0, not NaN.
    VxPoint p33(3, 3);
    VxPoint q33(3, 3);
    EXPECT_EQ(VxVector(p33).radiansBetween(q33), 0);
    VxPoint zero;
    // A zero vector has no direction: the quotient becomes 0 / 0, and the clamp must let that NaN
    // through.
    EXPECT_TRUE(std::isnan(VxVector(p33).radiansBetween(zero)));

    VxPoint p(2, 3);
    // (2 * 10 + 3 * 0) / 100 is 0.2, and 0.2 of (10,0) is (2,0). A zero target divides by 0
    // instead and gives NaN.
    expectPoint(*VxVector(p).projectTo(*VxPoint::weak(10, 0)), 2, 0);
    expectNaN(*VxVector(p).projectTo(*VxPoint::weak(0, 0)));
}

TEST(VxVectorTest, SignsAndTests) {
    struct Row {
        double x, y;
        int sign;
    };
    // The line runs from (0,0) to (1,0). Points below it on screen give 1, points above it -1, and
    // points on it 0, even beyond its end.
    for (auto r : {Row{0, 1, 1}, Row{0, -1, -1}, Row{5, 0, 0}}) {
        VxPoint p(r.x, r.y);
        EXPECT_EQ(VxVector(p).sign(*VxPoint::weak(0, 0), *VxPoint::weak(1, 0)), r.sign) << r.x << "," << r.y;
    }
    // The zero limit is exclusive: 0.0000001 itself no longer counts as zero. The invalid points
    // have one bad coordinate each, at x and at y, since either must be enough.
    VxPoint small(0.00000009, 0), edge(0.0000001, 0), unit(0.6, 0.8), nan(NAN, 0), inf(0, INFINITY);
    EXPECT_TRUE(VxVector(small).isZero());
    EXPECT_FALSE(VxVector(edge).isZero());
    EXPECT_TRUE(VxVector(unit).isNormalized());
    EXPECT_TRUE(VxVector(unit).isValid());
    EXPECT_FALSE(VxVector(nan).isValid());
    EXPECT_FALSE(VxVector(inf).isValid());
    // (1.2,1.6) is twice the unit vector, and -0.8 * 0.6 + 0.6 * 0.8 is 0.
    EXPECT_TRUE(VxVector(unit).isParallel(*VxPoint::weak(1.2, 1.6)));
    EXPECT_TRUE(VxVector(unit).isPerpendicular(*VxPoint::weak(-0.8, 0.6)));
}

TEST(VxVectorTest, LineIntersections) {
    VxPoint p(1, 0);
    VxVector dir(p);
    // Line one starts at (0,0) along the wrapped vector, line two at (2,-1) along (0,1). They meet
    // at (2,0), which is 2 lengths along a vector of length 1.
    VxPoint a(0, 0), b(2, -1), v(0, 1);
    EXPECT_DOUBLE_EQ(dir.ratio(a, b, v), 2);
    expectPoint(*dir.findIntersection(a, b, v), 2, 0);
    expectNaN(*dir.findIntersectionInBounds(a, b, v), "t1 = 2 is past the segment");
    // With length 4 the meeting point lies halfway along the first segment and exactly at the end
    // of the second, and an end point counts as inside.
    VxPoint p4(4, 0);
    expectPoint(*VxVector(p4).findIntersectionInBounds(a, b, v), 2, 0, "t1 0.5, t2 1");
}

TEST(VxVectorTest, ParallelLinesStillPutWeakArgumentsBack) {
    VxPoint p(1, 0);
    VxVector dir(p);
    // Held in variables so their pool state can be read after the call. Parallel lines leave the
    // calculation early with NaN, and that path must put back all three arguments too.
    auto a = VxPoint::weak(0, 0), b = VxPoint::weak(0, 1), v = VxPoint::weak(2, 0);
    EXPECT_TRUE(std::isnan(dir.ratio(*a, *b, *v)));
    EXPECT_TRUE(a->_inPool && b->_inPool && v->_inPool);
    // The first three are in the pool by now, so the second call needs its own.
    auto a2 = VxPoint::weak(0, 0), b2 = VxPoint::weak(0, 1), v2 = VxPoint::weak(2, 0);
    expectNaN(*dir.findIntersection(*a2, *b2, *v2));
    EXPECT_TRUE(a2->_inPool && b2->_inPool && v2->_inPool);
}

TEST(VxVectorTest, WritesGoThroughTheSettersInOrder) {
    std::vector<std::string> calls;
    // Logs the setter calls, since a vector that wrote to the fields directly would leave the
    // listeners of such a point unaware.
    vx::VxCallbackPoint p([&](VxPoint&) { calls.push_back("x"); }, [&](VxPoint&) { calls.push_back("y"); });
    p.set(3, 4);
    // set() was logged too and would otherwise mix with the calls of zero().
    calls.clear();
    VxVector(p).zero();
    // y is written before x; listeners can observe this order, so it is part of the behaviour.
    EXPECT_EQ(calls, (std::vector<std::string>{"y", "x"}));
    expectPoint(p, 0, 0);

    VxPoint source(1, 2);
    VxVector v(source);
    // The copy is doubled while the source stays (1,2), which the next two results also start
    // from.
    auto copy = v.scaleNew(2);
    expectPoint(*copy, 2, 4);
    expectPoint(source, 1, 2);
    expectPoint(*v.negateNew(), -1, -2);
    expectPoint(*v.addNew(*VxPoint::weak(1, 1)), 2, 3);
    auto made = VxVector::_new(5, 6);
    EXPECT_FALSE(made->_inPool);
}
