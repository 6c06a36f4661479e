/*
 * Fixes the arithmetic of points and rectangles together with the ownership rules of their pools.
 * A point or rectangle from weak() can be passed straight into an operation, and many operations
 * put it back in the pool once they have read it; the tests record which ones do and which leave
 * it with the caller. Pools are shared state, so the fixture empties them before each test and the
 * length checks can use absolute numbers. Arithmetic results are often compared as toString()
 * text, which covers all fields of a value in one check.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/math/VxCallbackPoint.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"

using vx::VxCallbackPoint;
using vx::VxPoint;
using vx::VxRect;

namespace {

// Each case starts from empty pools.
class PooledTest : public ::testing::Test {
protected:
    // The pools outlive a single test, so without this the length checks would depend on which
    // tests ran earlier.
    void SetUp() override {
        VxPoint::pool().clear();
        VxRect::pool().clear();
    }
};

// Points of one block stay out of the pool and live as long as any one of them is held.
TEST_F(PooledTest, BlockPointsAreNoPoolsAndOutliveTheirSiblings) {
    // A weak_ptr watches the first point without keeping it alive, which makes the lifetime of the
    // block visible.
    std::weak_ptr<VxPoint> first;
    VxPoint::Ptr kept;
    {
        auto points = VxPoint::block<3>();
        first = points[0];
        points[1]->set(4, 5);
        // put() on a block point has no effect on the pool, as the length of 0 below shows.
        for (auto& p : points) p->put();
        EXPECT_EQ(VxPoint::pool().get_length(), 0);
        // Copied before the scope ends: from then on this pointer is the sole owner, and it holds
        // the second point, not the watched one.
        kept = points[1];
    }
    EXPECT_FALSE(first.expired()) << "one held point keeps the block";
    EXPECT_EQ(kept->x(), 4);
    EXPECT_EQ(kept->y(), 5);
    // Letting go of the last held point frees the whole block, so the first point expires as well.
    kept.reset();
    EXPECT_TRUE(first.expired());
}

TEST_F(PooledTest, PointPoolIsLastInFirstOutAndPutIsIdempotent) {
    auto p = VxPoint::get(1, 2);
    EXPECT_FALSE(p->_inPool);
    EXPECT_FALSE(p->_weak);
    EXPECT_EQ(VxPoint::pool().get_length(), 0);

    // Two puts must leave one entry. A duplicate would let two later get() calls hand out the same
    // point to two owners.
    p->put();
    p->put();
    EXPECT_EQ(VxPoint::pool().get_length(), 1);
    auto again = VxPoint::get(5, 6);
    EXPECT_EQ(again, p);
    EXPECT_EQ(again->x(), 5);
    EXPECT_NE(VxPoint::get(), p);  // handed out once only

    // A known pool entry is needed here, so that the last get() can prove neither of the two
    // foreign points was put on top of it.
    auto spare = VxPoint::get(3, 4);
    spare->put();
    auto made = std::make_shared<VxPoint>(3, 4);
    made->put();  // not the pool's: left be
    // A point on the stack has no shared owner, so a pool entry for it would dangle after the
    // test.
    VxPoint onStack(1, 1);
    onStack.put();
    EXPECT_FALSE(made->_inPool);
    EXPECT_EQ(VxPoint::pool().get_length(), 1);
    EXPECT_EQ(VxPoint::get(), spare);
}

TEST_F(PooledTest, WeakArgumentsGoBackOnlyWhereTheOperationSaysSo) {
    VxPoint p(0, 0);
    auto w = VxPoint::weak(1, 2);
    // addPoint reads the weak argument, then puts it back and clears its weak mark.
    p.addPoint(*w);
    EXPECT_EQ(p.x(), 1);
    EXPECT_TRUE(w->_inPool);
    EXPECT_FALSE(w->_weak);

    auto w2 = VxPoint::weak(1, 2);
    // The variant ending in Weak leaves the argument out of the pool and still marked weak, so the
    // caller can go on using it.
    p.addPointWeak(*w2);
    EXPECT_EQ(p.y(), 4);
    EXPECT_FALSE(w2->_inPool);
    EXPECT_TRUE(w2->_weak);

    auto weakRect = VxRect::weak(0, 0, 10, 10);
    // By now the point is (1,2) + (1,2) = (2,4), inside the rectangle. inRect does not put the
    // rectangle back.
    EXPECT_TRUE(p.inRect(*weakRect));
    EXPECT_FALSE(weakRect->_inPool);

    auto target = VxPoint::weak(9, 9);
    // The target is returned to the caller as the result, so it must stay out of the pool even
    // though it is weak.
    auto copied = p.copyTo(target);
    EXPECT_EQ(copied, target);
    EXPECT_FALSE(target->_inPool);
    auto fresh = p.copyTo();
    EXPECT_EQ(fresh->x(), 2);
    EXPECT_EQ(fresh->y(), 4);
}

TEST_F(PooledTest, PointMeasures) {
    VxPoint origin;
    struct Case {
        double x, y, degrees;
    };
    // Zero degrees points up, along negative y, and angles grow clockwise; two equal points give
    // 0. The last row expects 270 / 7, about 38.57, where the true angle is about 36.87:
    // angleBetween approximates, and the table pins that approximation.
    const std::vector<Case> angles = {{0, 0, 0},  {0, -1, 0},  {1, 0, 90},    {0, 1, 180},
                                      {-1, 0, -90}, {1, 1, 135}, {-1, -1, -45}, {3, -4, 270.0 / 7}};
    for (const auto& c : angles)
        EXPECT_NEAR(origin.angleBetween(*VxPoint::weak(c.x, c.y)), c.degrees, 1e-12) << c.x << "," << c.y;
    EXPECT_EQ(VxPoint::pool().get_length(), 1);  // the weak points were put back, one at a time

    // The tolerance of 0.0000001 is inclusive: a difference of exactly that much still counts as
    // equal.
    EXPECT_TRUE(VxPoint(0.0000001, 0).equals(origin));
    EXPECT_FALSE(VxPoint(0.00000011, 0).equals(origin));

    VxPoint r(10, 0);
    r.rotate(origin, 0);
    EXPECT_EQ(r.x(), 10);
    EXPECT_EQ(r.y(), 0);
    // A positive angle turns the x axis towards the y axis. The small negative x is the error of
    // the approximated cosine, and the tolerance is tight enough that an exact 0 would fail.
    r.rotate(origin, 90);
    EXPECT_NEAR(r.x(), -3.6e-9, 1e-9);
    EXPECT_EQ(r.y(), 10);

    // Halves round up, so -2.5 becomes -2. Flooring 3e9 wraps through a 32-bit int, as in
    // 3000000000 - 4294967296 = -1294967296.
    EXPECT_EQ(VxPoint(2.5, -2.5).round().toString(), "(x: 3 | y: -2)");
    EXPECT_EQ(VxPoint(-0.5, 0.5).floor().toString(), "(x: -1 | y: 0)");
    EXPECT_EQ(VxPoint(3e9, 0).floor().x(), -1294967296);
    EXPECT_EQ(VxPoint(1, 2.5).toString(), "(x: 1 | y: 2.5)");

    platform::Matrix m;
    VxPoint t(1, 2);
    t.transform(m);
    EXPECT_EQ(t.toString(), "(x: 1 | y: 2)");
    m.a = 0;
    m.b = 1;
    m.c = -1;
    m.d = 0;
    m.tx = 5;
    // x is 1 * 0 + 2 * -1 + 5 = 3 and y is 1 * 1 + 2 * 0 = 1. y must be worked out from the old x;
    // using the new x of 3 would give 3.
    t.transform(m);
    EXPECT_EQ(t.toString(), "(x: 3 | y: 1)");
}

TEST_F(PooledTest, CallbackPointReportsEveryChange) {
    int xCalls = 0, yCalls = 0, xyCalls = 0;
    // A single callback serves x, y and the combined change alike.
    VxCallbackPoint single([&](VxPoint&) { ++xCalls; });
    EXPECT_EQ(xCalls, 0);  // construction calls nothing
    single.set_x(1);
    single.set_y(1);
    EXPECT_EQ(xCalls, 2);
    // Three more calls: one for x, one for y and one for the pair.
    single.set(3, 4);
    EXPECT_EQ(xCalls, 5);
    // add() reports x and y separately, with no call for the pair, so the count rises by two.
    single.add(1, 1);
    EXPECT_EQ(xCalls, 7);

    VxCallbackPoint three([&](VxPoint&) { ++xCalls; }, [&](VxPoint&) { ++yCalls; }, [&](VxPoint&) { ++xyCalls; });
    // Both points count into the same variable, which stands at 7 here and has to start again.
    xCalls = 0;
    three.set_y(2);
    EXPECT_EQ(xCalls, 0);
    EXPECT_EQ(yCalls, 1);
    three.set(1, 1);
    EXPECT_EQ(xyCalls, 1);

    // A callback point is kept out of the pool, where get() could otherwise hand it out as a plain
    // point with callbacks attached.
    auto shared = std::make_shared<VxCallbackPoint>([&](VxPoint&) {});
    shared->put();
    EXPECT_FALSE(shared->_inPool);
    EXPECT_EQ(VxPoint::pool().get_length(), 0);
    // destroy() drops the callbacks; the point can still be written to, but the change is no
    // longer reported.
    three.destroy();
    three.set(5, 5);
    EXPECT_EQ(xyCalls, 1);
}

TEST_F(PooledTest, RectangleEdgesAndCombinations) {
    VxRect a(0, 0, 10, 10);
    // Overlap needs a shared area, so rectangles that merely touch at x = 10 do not overlap.
    // containsPoint is looser and counts the edges as inside.
    EXPECT_FALSE(a.overlaps(*VxRect::weak(10, 0, 5, 5)));
    EXPECT_TRUE(a.overlaps(*VxRect::weak(9.5, 0, 5, 5)));
    for (auto [x, y, inside] : std::vector<std::tuple<double, double, bool>>{
             {0, 0, true}, {10, 10, true}, {10, 5, true}, {10.0001, 5, false}})
        EXPECT_EQ(a.containsPoint(*VxPoint::weak(x, y)), inside) << x;

    EXPECT_EQ(a.intersection(*VxRect::weak(5, 5, 10, 10))->toString(), "(x: 5 | y: 5 | w: 5 | h: 5)");
    // Without an overlap the result is left untouched: a new one stays all zero, and a supplied
    // one keeps its old values.
    EXPECT_EQ(a.intersection(*VxRect::weak(10, 0, 5, 5))->toString(), "(x: 0 | y: 0 | w: 0 | h: 0)");
    auto kept = std::make_shared<VxRect>(1, 2, 3, 4);
    EXPECT_EQ(a.intersection(*VxRect::weak(10, 0, 5, 5), kept)->toString(), "(x: 1 | y: 2 | w: 3 | h: 4)");

    // An empty rectangle still takes part by its position: the corner at (20,20) stretches the
    // size from 10 to 20.
    EXPECT_EQ(VxRect(0, 0, 10, 10).union_(*VxRect::weak(20, 20, 0, 0)).toString(), "(x: 0 | y: 0 | w: 20 | h: 20)");
    EXPECT_EQ(VxRect(0, 0, 10, 10).unionWithPoint(*VxPoint::weak(-5, 3)).toString(),
              "(x: -5 | y: 0 | w: 15 | h: 10)");
    VxPoint p1(10, 20), p2(0, 5);
    // The smaller coordinates become the corner and the sizes are made positive, so the order of
    // the points does not matter.
    EXPECT_EQ(VxRect().fromTwoPoints(p1, p2).toString(), "(x: 0 | y: 5 | w: 10 | h: 15)");
    EXPECT_EQ(VxRect().fromTwoPoints(p2, p1).toString(), "(x: 0 | y: 5 | w: 10 | h: 15)");

    struct Edge {
        double (VxRect::*setter)(double);
        double value;
        const char* expected;
    };
    // Moving the left or top edge keeps the opposite edge in place: left 4 leaves 10 - 4 = 6 of
    // the width, and top -2 makes the height 12. Moving the right or bottom edge changes the size
    // alone.
    for (const auto& e : std::vector<Edge>{{&VxRect::set_left, 4, "(x: 4 | y: 0 | w: 6 | h: 10)"},
                                           {&VxRect::set_right, 4, "(x: 0 | y: 0 | w: 4 | h: 10)"},
                                           {&VxRect::set_top, -2, "(x: 0 | y: -2 | w: 10 | h: 12)"},
                                           {&VxRect::set_bottom, 5, "(x: 0 | y: 0 | w: 10 | h: 5)"}}) {
        VxRect r(0, 0, 10, 10);
        (r.*e.setter)(e.value);
        EXPECT_EQ(r.toString(), e.expected);
    }
    // Empty means a size of exactly zero; a negative width does not count.
    EXPECT_TRUE(VxRect(0, 0, 0, 5).isEmpty());
    EXPECT_FALSE(VxRect(0, 0, -1, 5).isEmpty());
    EXPECT_EQ(VxRect(0.5, -0.5, 2.5, -2.5).round().toString(), "(x: 1 | y: 0 | w: 3 | h: -2)");
    EXPECT_EQ(VxRect(-0.5, 0.5, 1.9, 2.1).floor().toString(), "(x: -1 | y: 0 | w: 1 | h: 2)");
    EXPECT_TRUE(VxRect(0, 0, 1, 1).equals(*VxRect::weak(0.0000001, 0, 1, 1)));
    EXPECT_FALSE(VxRect(0, 0, 1, 1).equals(*VxRect::weak(0.00000011, 0, 1, 1)));
}

// A NaN edge gives NaN bounds, whichever operand holds it.
TEST_F(PooledTest, RectangleCombinationsCarryNaN) {
    const double nan = std::nan("");
    struct Case {
        std::array<double, 4> self, other;
        // Names the field that must come out as NaN, which differs from row to row.
        double VxRect::*nanField;
    };
    // Comparisons with NaN are false, so a bare std::min or std::max would keep or lose it
    // depending on argument order. That is why the NaN sits in the first operand in one row and in
    // the second in the others.
    for (const auto& c : std::vector<Case>{{{nan, 0, 10, 10}, {5, 5, 10, 10}, &VxRect::x},
                                           {{0, 0, 10, 10}, {nan, 5, 10, 10}, &VxRect::x},
                                           {{0, 0, 10, 10}, {5, 5, nan, 10}, &VxRect::width},
                                           {{0, 0, 10, 10}, {5, nan, 10, 10}, &VxRect::y}}) {
        // Builds a new weak rectangle for each call, so the union does not read one already given
        // to the intersection.
        auto other = [&] { return VxRect::weak(c.other[0], c.other[1], c.other[2], c.other[3]); };
        VxRect self(c.self[0], c.self[1], c.self[2], c.self[3]);
        auto cut = self.intersection(*other());
        EXPECT_TRUE(std::isnan((*cut).*c.nanField)) << "intersection " << cut->toString();
        // union_ writes into the rectangle it is called on, so it works on a copy.
        VxRect grown = self;
        grown.union_(*other());
        EXPECT_TRUE(std::isnan(grown.*c.nanField)) << "union " << grown.toString();
    }
}

TEST_F(PooledTest, RectangleCopiesAndPooling) {
    auto target = VxRect::weak();
    // The reference is to the target, not to the temporary, so it stays valid after this
    // statement.
    VxRect& returned = VxRect(1, 2, 3, 4).copyTo(*target);
    EXPECT_EQ(&returned, target.get());
    // A rectangle's copyTo puts a weak target back, unlike the point's. The target is checked
    // before the next weak() call, since the pool may hand the same object out again.
    EXPECT_TRUE(target->_inPool);
    EXPECT_EQ(target->toString(), "(x: 1 | y: 2 | w: 3 | h: 4)");

    auto source = VxRect::weak(5, 6, 7, 8);
    VxRect r;
    r.copyFrom(*source);
    EXPECT_TRUE(source->_inPool);
    EXPECT_EQ(r.toString(), "(x: 5 | y: 6 | w: 7 | h: 8)");

    int before = VxRect::pool().get_length();
    // The source is already in the pool, so a second put adds nothing.
    source->put();
    EXPECT_EQ(VxRect::pool().get_length(), before);
}

}  // namespace
