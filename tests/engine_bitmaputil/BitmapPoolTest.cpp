/*
 * Checks which bitmap the pool hands out and which it disposes. Bitmaps go in through put and
 * leave through get, newest first, while lowering the limit or putting into a full pool disposes
 * the oldest. The pool is static, so the fixture resets it before and after each test to keep
 * limits and leftovers from leaking into the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/bitmaputil/VxBitmapDataPool.h"
#include "platform/bitmap/BitmapData.h"

using platform::BitmapData;
using vx::VxBitmapDataPool;

namespace {

class BitmapPoolTest : public ::testing::Test {
protected:
    void SetUp() override { VxBitmapDataPool::resetStatics(); }
    void TearDown() override { VxBitmapDataPool::resetStatics(); }
};

}  // namespace

TEST_F(BitmapPoolTest, FullPoolDisposesTheOldestReturned) {
    VxBitmapDataPool::set_maxLength(2);
    auto a = BitmapData::create(2, 2), b = BitmapData::create(2, 2), c = BitmapData::create(2, 2);
    VxBitmapDataPool::put(a);
    VxBitmapDataPool::put(b);
    VxBitmapDataPool::put(c);
    EXPECT_TRUE(a->disposed());
    EXPECT_FALSE(b->disposed());
    EXPECT_EQ(VxBitmapDataPool::get_length(), 2);
    EXPECT_EQ(VxBitmapDataPool::get(2, 2), c);  // newest first
}

TEST_F(BitmapPoolTest, GetPicksByTransparencyAndSize) {
    auto big = BitmapData::create(8, 8, true, 0xFF112233);
    auto opaque = BitmapData::create(4, 4, false, 0xFF445566);
    VxBitmapDataPool::put(big);
    VxBitmapDataPool::put(opaque);

    // The last argument demands the exact size, so the 8 x 8 bitmap is passed over; the 4 x 4 one
    // is opaque and fails on transparency. A new bitmap is made.
    auto exact = VxBitmapDataPool::get(4, 4, true, std::nullopt, true);
    EXPECT_NE(exact, big);
    EXPECT_EQ(exact->getPixel32(0, 0), 0xFFFFFFFFu);  // new: opaque white without a fill colour
    EXPECT_EQ(VxBitmapDataPool::get(4, 4, false), opaque);

    // Without the exact flag a larger bitmap will do, and only the 4 x 4 area asked for is filled.
    auto reused = VxBitmapDataPool::get(4, 4, true, 0xFF00FF00u);
    EXPECT_EQ(reused, big);
    EXPECT_EQ(reused->getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(reused->getPixel32(5, 5), 0xFF112233u);  // outside the asked size: untouched
    // Taking a bitmap removes it from the pool.
    EXPECT_EQ(VxBitmapDataPool::get_length(), 0);
}

TEST_F(BitmapPoolTest, LoweringTheLimitDisposesTheOldest) {
    std::vector<std::shared_ptr<BitmapData>> made;
    for (int i = 0; i < 5; ++i) {
        made.push_back(BitmapData::create(1 + i, 1));
        VxBitmapDataPool::put(made.back());
    }
    EXPECT_EQ(VxBitmapDataPool::set_maxLength(2), 2);
    EXPECT_EQ(VxBitmapDataPool::get_length(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(made[size_t(i)]->disposed());
    // The 5 x 1 and 4 x 1 bitmaps survive. Both cover 1 x 1, so these two calls empty the pool.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(VxBitmapDataPool::get(1, 1)->disposed());

    VxBitmapDataPool::put(made[4]);
    VxBitmapDataPool::clear();
    EXPECT_TRUE(made[4]->disposed());
    EXPECT_EQ(VxBitmapDataPool::get_length(), 0);
}
