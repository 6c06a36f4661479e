
#include "engine/math/VxRect.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUI9SliceSprite;
using platform::BitmapData;
using platform::Rectangle;

namespace {

// A 16 x 16 source with a distinct colour per 4-pixel cell row/column band.
std::shared_ptr<BitmapData> quadrants() {
    auto b = BitmapData::create(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) b->setPixel32(x, y, 0xFF000000 | uint32_t(x * 16) << 16 | uint32_t(y * 16));
    return b;
}

}  // namespace

TEST_F(WidgetTest, NineSliceCornersStayWhileEdgesStretch) {
    auto s = vx::VxSprite::create<VxUI9SliceSprite>(0, 0, vx::VxGraphicAsset(quadrants()), Rectangle{0, 0, 40, 30},
                                                    VxUI9SliceSprite::Slice{4, 4, 12, 12}, 0, false, "quad");
    auto px = s->get_pixels();
    ASSERT_TRUE(px);
    EXPECT_EQ(px->width(), 40);
    EXPECT_EQ(px->height(), 30);
    EXPECT_EQ(px->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(px->getPixel32(39, 29), 0xFF000000u | 15u * 16 << 16 | 15u * 16);  // bottom-right corner copied
    EXPECT_EQ(px->getPixel32(36, 0), 0xFF000000u | 12u * 16 << 16);             // top.right starts at RW - 4
    EXPECT_EQ(s->paintedKey(40, 30), "quad_4,4,12,12_40x30_0_false");
    EXPECT_TRUE(vx::BitmapCache::instance().checkCache("quad_4,4,12,12_40x30_0_false"));
}

TEST_F(WidgetTest, NineSliceSmallerThanItsCornersPaintsOnlyCorners) {
    auto s = vx::VxSprite::create<VxUI9SliceSprite>(0, 0, vx::VxGraphicAsset(quadrants()), Rectangle{0, 0, 8, 8},
                                                    VxUI9SliceSprite::Slice{6, 6, 11, 11}, 0, false, "q2");
    auto px = s->get_pixels();
    // bottom.right (5 x 5 from (11, 11)) lands at (3, 3) and overwrites the others.
    EXPECT_EQ(px->getPixel32(3, 3), 0xFF000000u | 11u * 16 << 16 | 11u * 16);
    EXPECT_EQ(px->getPixel32(0, 0), 0xFF000000u);
    s->resize(0.4, 0);
    EXPECT_EQ(s->get_pixels()->width(), 1);
    EXPECT_EQ(s->get_pixels()->height(), 1);
}

TEST_F(WidgetTest, NineSliceTilingRepeatsAndAZeroWidthTileStops) {
    auto src = BitmapData::create(6, 6, true, 0xFF000000);
    src->setPixel32(2, 0, 0xFFFF0000);  // one red pixel in the top edge piece (x 2..3)
    auto s = vx::VxSprite::create<VxUI9SliceSprite>(0, 0, vx::VxGraphicAsset(src), Rectangle{0, 0, 12, 6},
                                                    VxUI9SliceSprite::Slice{2, 2, 4, 4}, VxUI9SliceSprite::TILE_H,
                                                    false, "tileh");
    auto px = s->get_pixels();
    for (int x : {2, 4, 6, 8}) EXPECT_EQ(px->getPixel32(x, 0), 0xFFFF0000u) << x;
    for (int x : {3, 5, 7, 9}) EXPECT_EQ(px->getPixel32(x, 0), 0xFF000000u) << x;

    // x1 == x2 and y1 == y2: the tiled edges and middle have no source pixels; painting ends.
    auto flat = vx::VxSprite::create<VxUI9SliceSprite>(0, 0, vx::VxGraphicAsset(src), Rectangle{0, 0, 20, 20},
                                                       VxUI9SliceSprite::Slice{3, 3, 3, 3},
                                                       VxUI9SliceSprite::TILE_BOTH, false, "flat");
    EXPECT_EQ(flat->get_pixels()->width(), 20);
}

TEST_F(WidgetTest, NineSliceSharesPaintingsAndCountsUsers) {
    auto& caches = VxUI9SliceSprite::caches();
    auto a = vx::VxSprite::create<VxUI9SliceSprite>(0, 0, std::nullopt, Rectangle{0, 0, 30, 30});
    auto b = vx::VxSprite::create<VxUI9SliceSprite>(0, 0, std::nullopt, Rectangle{0, 0, 30, 30});
    EXPECT_EQ(a->graphic, b->graphic);
    ASSERT_EQ(caches.cacheCounter.size(), 1u);
    EXPECT_EQ(caches.cacheCounter.begin()->second.useCount, 1);
    EXPECT_TRUE(b->paintScale9_id.empty());  // the cached painting counts no new user
    int cut = caches.bitmapsCreated;
    EXPECT_EQ(cut, 9);

    a->resize(50, 40);  // a new size: one user for the new id, the old one purged
    EXPECT_EQ(caches.cacheCounter.size(), 1u);
    EXPECT_EQ(caches.cacheCounter.at(a->paintScale9_id).useCount, 1);
    EXPECT_EQ(caches.bitmapsCreated, 9);  // same asset and slice: the pieces were reused...
    EXPECT_TRUE(caches.sectionCache.empty());  // ...and left with the old id's purge
    auto c = vx::VxSprite::create<VxUI9SliceSprite>(0, 0, std::nullopt, Rectangle{0, 0, 60, 60});
    EXPECT_EQ(caches.bitmapsCreated, 18);  // so the next new size cuts them again
    c->destroy();

    a->destroy();
    a->destroy();  // twice is harmless
    EXPECT_TRUE(caches.cacheCounter.empty());
    EXPECT_TRUE(caches.sectionCache.empty());
}

TEST_F(WidgetTest, NineSliceResizePointAndDelay) {
    auto anchor = vx::VxPoint::get(0.5, 1);
    auto s = vx::VxSprite::create<VxUI9SliceSprite>(100, 100, std::nullopt, Rectangle{0, 0, 20, 20}, std::nullopt, 0,
                                                    false, "", -1, anchor);
    anchor->set(0, 0);  // the sprite keeps its own copy
    EXPECT_DOUBLE_EQ(s->x, 90);  // the first paint grows it from 0 x 0 about the anchor
    EXPECT_DOUBLE_EQ(s->y, 80);
    s->resize(40, 30);
    EXPECT_DOUBLE_EQ(s->x, 80);
    EXPECT_DOUBLE_EQ(s->y, 70);

    auto late = vx::VxSprite::create<VxUI9SliceSprite>(0, 0, std::nullopt, Rectangle{0, 0, 50, 0}, std::nullopt, 0,
                                                       false, "", 2, nullptr, 1, true);
    EXPECT_FALSE(late->graphic);
    EXPECT_DOUBLE_EQ(late->get_width(), 50);
    EXPECT_DOUBLE_EQ(late->get_height(), 25);
}

TEST(NineSliceStrings, RectanglesNeedExactlyFourParts) {
    struct Case {
        const char* text;
        bool valid;
        std::array<int32_t, 4> ints;
    };
    const Case cases[] = {{"1,2,3,4", true, {1, 2, 3, 4}}, {"1,x,3,4", true, {1, 0, 3, 4}},
                          {"1,2,3", false, {}},           {"1,2,3,4,5", false, {}},
                          {"", false, {}}};
    for (const auto& c : cases) {
        auto ints = VxUI9SliceSprite::getRectIntsFromString(c.text);
        EXPECT_EQ(ints.has_value(), c.valid) << c.text;
        if (ints) {
            EXPECT_EQ(*ints, c.ints) << c.text;
        }
        EXPECT_EQ(VxUI9SliceSprite::getRectFromString(c.text).has_value(), c.valid) << c.text;
    }
}
