/*
 * Pins down the small helpers for releasing objects, editing arrays, comparing values and holding
 * ranges. Much of it concerns edge cases: null arguments, null entries, lengths out of range and
 * NaN. Several helpers change their argument in place and also return something, so the tests
 * check both the result and the object that was passed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/IVxPooled.h"
#include "engine/util/VxArrayUtil.h"
#include "engine/util/VxDestroyUtil.h"
#include "engine/util/VxRange.h"
#include "engine/util/VxSort.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"

using vx::VxArrayUtil;
using vx::VxDestroyUtil;

namespace {

// Counts the calls instead of releasing anything, so a test can tell one release from two.
struct Thing : vx::IVxPooled {
    int destroyed = 0, puts = 0;
    void destroy() override { ++destroyed; }
    void put() override { ++puts; }
};

TEST(VxDestroyUtil, NullSafeReleases) {
    std::shared_ptr<Thing> none;
    EXPECT_EQ(VxDestroyUtil::destroy(none), nullptr);
    EXPECT_EQ(VxDestroyUtil::put(none), nullptr);
    EXPECT_EQ(VxDestroyUtil::dispose(nullptr), nullptr);
    EXPECT_EQ(VxDestroyUtil::destroyArray(std::shared_ptr<std::vector<std::shared_ptr<Thing>>>()), nullptr);

    auto a = std::make_shared<Thing>(), b = std::make_shared<Thing>();
    std::shared_ptr<Thing> field = a;
    // The helper returns null so that a field can be released and cleared in one statement. `a`
    // still holds the object, which lets its counter be read afterwards.
    field = VxDestroyUtil::destroy(field);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(a->destroyed, 1);

    // The null in the middle must be stepped over, with `b` after it still destroyed.
    std::vector<std::shared_ptr<Thing>> list = {a, nullptr, b};
    auto* same = &list;
    VxDestroyUtil::destroyArray(list);
    EXPECT_TRUE(same->empty());
    // Once through `field` above and once through the list.
    EXPECT_EQ(a->destroyed, 2);
    EXPECT_EQ(b->destroyed, 1);

    list = {a, b};
    VxDestroyUtil::putArray(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(a->puts + b->puts, 2);
}

TEST(VxDestroyUtil, BitmapsAndChildren) {
    auto bitmap = platform::BitmapData::create(100, 50);
    EXPECT_EQ(VxDestroyUtil::disposeIfNotEqual(bitmap, 100, 50), bitmap);
    EXPECT_FALSE(bitmap->disposed());
    // One differing dimension is enough: 50 against 51 disposes the bitmap and returns null, while
    // the matching call above left it usable.
    EXPECT_EQ(VxDestroyUtil::disposeIfNotEqual(bitmap, 100, 51), nullptr);
    EXPECT_TRUE(bitmap->disposed());

    auto parent = std::make_shared<platform::Sprite>();
    auto child = std::make_shared<platform::Sprite>();
    auto stranger = std::make_shared<platform::Sprite>();
    parent->addChild(child);
    // Neither call may disturb the real child: the first names a sprite that is not in the parent,
    // the second has no parent at all.
    VxDestroyUtil::removeChild(parent.get(), stranger.get());
    VxDestroyUtil::removeChild(nullptr, child.get());
    EXPECT_TRUE(parent->contains(child.get()));
    VxDestroyUtil::removeChild(parent.get(), child.get());
    EXPECT_FALSE(parent->contains(child.get()));
}

TEST(VxArrayUtil, SpliceLengthAndClear) {
    using V = std::vector<std::string>;
    struct Case {
        std::string removed;
        V expected;
    };
    // Removal does not keep the order: the last element takes the freed place. Taking "A" out of
    // A, B, C moves C to the front and gives C, B. A value that is not found leaves the array as
    // it was.
    for (const auto& c : std::vector<Case>{{"B", {"A", "C"}}, {"A", {"C", "B"}}, {"D", {"A", "B", "C"}}}) {
        V v = {"A", "B", "C"};
        EXPECT_EQ(VxArrayUtil::fastSplice(v, c.removed), c.expected) << c.removed;
    }
    // The length can only be cut. 2 keeps the first two elements and 0 empties the array, while 6
    // and -1 change nothing.
    for (auto [length, expected] : std::vector<std::pair<int, std::vector<int>>>{
             {2, {1, 2}}, {6, {1, 2, 3, 4}}, {-1, {1, 2, 3, 4}}, {0, {}}}) {
        std::vector<int> v = {1, 2, 3, 4};
        EXPECT_EQ(VxArrayUtil::setLength(v, length), expected) << length;
    }

    auto inner = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    std::vector<std::shared_ptr<std::vector<int>>> outer = {inner, nullptr};
    // Without the flag the outer array is emptied and the inner one keeps its two elements. With
    // it, as below, the inner array is emptied too.
    VxArrayUtil::clearArray(outer, false);
    EXPECT_TRUE(outer.empty());
    EXPECT_EQ(inner->size(), 2u);
    outer = {inner};
    VxArrayUtil::clearArray(outer, true);
    EXPECT_TRUE(inner->empty());
}

TEST(VxArrayUtil, QueriesAndBuilding) {
    std::vector<int> a = {1, 2}, b = {1, 2}, c = {2, 1}, empty;
    EXPECT_TRUE(VxArrayUtil::equals<int>(nullptr, nullptr));
    // Null equals null, but null and an empty array are different.
    EXPECT_FALSE(VxArrayUtil::equals<int>(nullptr, &empty));
    EXPECT_TRUE(VxArrayUtil::equals(&a, &b));
    EXPECT_FALSE(VxArrayUtil::equals(&a, &c));
    EXPECT_FALSE(VxArrayUtil::last(&empty).has_value());
    EXPECT_EQ(*VxArrayUtil::last(&a), 2);
    EXPECT_TRUE(VxArrayUtil::contains(a, 2));
    EXPECT_EQ(VxArrayUtil::flatten2DArray<int>({{1, 2}, {}, {3}}), (std::vector<int>{1, 2, 3}));
    // A null array makes the helper create one, so the caller must keep the result. With an
    // existing array the same pointer comes back.
    auto made = VxArrayUtil::safePush<int>(nullptr, 5);
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, std::vector<int>{5});
    EXPECT_EQ(VxArrayUtil::safePush(made, 6), made);
}

// `byY` reads `y` through the pointers it is given, so a plain struct with that field is enough.
struct Positioned {
    double y;
};

TEST(VxSort, ValuesAndY) {
    using vx::VxSort;
    EXPECT_EQ(VxSort::byValues(VxSort::ASCENDING, 1, 2), -1);
    EXPECT_EQ(VxSort::byValues(VxSort::DESCENDING, 1, 2), 1);
    EXPECT_EQ(VxSort::byValues(VxSort::ASCENDING, 2, 2), 0);
    // NaN is neither smaller nor larger than 2, so the comparison falls through to 0, the same
    // answer as for equal values.
    EXPECT_EQ(VxSort::byValues(VxSort::ASCENDING, NAN, 2), 0);
    std::vector<std::shared_ptr<Positioned>> list = {std::make_shared<Positioned>(Positioned{3}),
                                                     std::make_shared<Positioned>(Positioned{1}),
                                                     std::make_shared<Positioned>(Positioned{2})};
    // `std::sort` wants a strict "comes before", hence the test for a negative result. Accepting 0
    // as well would break its ordering rules for equal elements.
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return VxSort::byY(VxSort::ASCENDING, a, b) < 0; });
    EXPECT_EQ(list.front()->y, 1);
    EXPECT_EQ(list.back()->y, 3);
}

TEST(VxRange, DefaultsAndDebugText) {
    vx::VxRange<int> r(3);
    EXPECT_EQ(r.start, 3);
    EXPECT_EQ(r.end, 3);
    EXPECT_TRUE(r.active);
    r.active = false;
    // Setting new bounds does not switch the range back on. The comparison below still succeeds,
    // since it looks at the bounds and not at `active`.
    r.set(1, 4);
    EXPECT_FALSE(r.active);
    EXPECT_TRUE(r.equals(vx::VxRange<int>(1, 4)));
    // Three decimals at most, rounded, and a whole number is written without a decimal point.
    EXPECT_EQ(vx::VxRange<double>(1.23456, 2).toString(), "(start: 1.235 | end: 2)");
}

}  // namespace
