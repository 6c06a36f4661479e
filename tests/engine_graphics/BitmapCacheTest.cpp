/*
 * Covers how the bitmap cache names graphics, which of them each way of cleaning removes, and how
 * a graphic is found again. The tests fill the shared cache through cached() and then query it by
 * key. The expected names depend on a counter that starts afresh with the fixture, so adding or
 * moving a request inside a test can change the numbers after it.
 */
#include <filesystem>
#include <fstream>

#include "CacheTest.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "platform/bitmap/BitmapData.h"

using namespace vx;
using platform::BitmapData;

namespace {

// The result may be dropped: the cache holds the graphic itself, and its key stays taken.
VxGraphic::Ptr cached(const std::string& key) { return VxGraphic::createGraphic(BitmapData::create(2, 2), key); }

}  // namespace

TEST_F(CacheTest, UniqueKeysShareOneGrowingCounter) {
    EXPECT_EQ(cache().getUniqueKey(std::nullopt), "pixels");
    cached("pixels");
    EXPECT_EQ(cache().getUniqueKey(std::nullopt), "pixels1");
    cached("pixels1");
    EXPECT_EQ(cache().getUniqueKey(std::nullopt), "pixels2");
    cached("tiles");
    // The number is not counted per name: pixels1 and pixels2 used up 1 and 2, so the first taken
    // "tiles" gets 3.
    EXPECT_EQ(cache().getUniqueKey("tiles"), "tiles3");
    // Neither a reset nor a screen switch winds the counter back.
    cache().reset();
    cached("tiles");
    EXPECT_EQ(cache().getUniqueKey("tiles"), "tiles4");
}

TEST_F(CacheTest, GeneratedKeys) {
    EXPECT_EQ(cache().generateKey("a", std::nullopt), "a");
    EXPECT_EQ(cache().generateKey("a", "b"), "b");
    EXPECT_EQ(cache().generateKey(std::nullopt, std::nullopt), "pixels");
    cached("a");
    // Asking for a unique key adds a number only because "a" is now taken. It is 1, as the plain
    // "pixels" above used none up.
    EXPECT_EQ(cache().generateKey("a", std::nullopt, true), "a1");
}

TEST_F(CacheTest, KeysOfSlicedVariants) {
    auto size = VxPoint::get(16, 16), spacing = VxPoint::get(2, 2), border = VxPoint::get(0.5, 1);
    auto region = VxRect::get(0.5, 1, 10, 20);
    EXPECT_EQ(BitmapCache::getKeyWithSpacesAndBorders("k"), "k");
    EXPECT_EQ(BitmapCache::getKeyWithSpacesAndBorders("k", nullptr, nullptr, nullptr, region.get()),
              "k_Region:0.5_1_10_20");
    EXPECT_EQ(BitmapCache::getKeyWithSpacesAndBorders("tiles", size.get(), spacing.get()),
              "tiles_FrameSize:16_16_Spaces:2_2");
    // The parts appear as region, frame size, spacing, border, whatever the order of the
    // arguments, and an absent part leaves no trace in the key.
    EXPECT_EQ(BitmapCache::getKeyWithSpacesAndBorders("t", size.get(), spacing.get(), border.get(), region.get()),
              "t_Region:0.5_1_10_20_FrameSize:16_16_Spaces:2_2_Border:0.5_1");
}

TEST_F(CacheTest, EvictionRules) {
    struct Case {
        const char* key;
        bool persist;
        int useCount;
        bool destroyOnNoUse;
        bool keptByClearCache, keptByClearUnused, keptByRemoveIfNoUse;
    };
    // The last two rows tell the methods apart. A count of -1 is not "no use" for removeIfNoUse,
    // which keeps that graphic, and removeIfNoUse ignores destroyOnNoUse while clearUnused
    // respects it.
    const Case cases[] = {
        {"persistent", true, 0, true, true, true, true},  {"used", false, 1, true, true, true, true},
        {"unused", false, 0, true, false, false, false},  {"negative", false, -1, false, false, true, true},
        {"flagOff", false, 0, false, false, true, false},
    };
    for (int method = 0; method < 3; ++method) {
        cache().reset();
        std::vector<VxGraphic::Ptr> graphics;
        for (const auto& c : cases) {
            auto g = cached(c.key);
            g->persist = c.persist;
            // Graphics that keep the default count of 0 and the flag on skip the setters, which
            // could evict them before the method under test runs. For the others the flag goes off
            // first, so that setting "flagOff" to 0 does not evict it, and gets its final value
            // once the count is in place.
            if (c.useCount != 0 || !c.destroyOnNoUse) {
                g->set_destroyOnNoUse(false);
                g->set_useCount(c.useCount);
                g->set_destroyOnNoUse(c.destroyOnNoUse);
            }
            // Holding the pointers lets destroyed() be asked after the cache has let go.
            graphics.push_back(g);
        }
        if (method == 0) cache().clearCache();
        if (method == 1) cache().clearUnused();
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            const auto& c = cases[i];
            // The first two methods clean the whole cache before this loop; removeIfNoUse takes
            // one graphic at a time.
            if (method == 2) cache().removeIfNoUse(graphics[i]);
            bool kept = method == 0 ? c.keptByClearCache : method == 1 ? c.keptByClearUnused : c.keptByRemoveIfNoUse;
            EXPECT_EQ(cache().checkCache(c.key), kept) << c.key << ", method " << method;
            EXPECT_EQ(graphics[i]->destroyed(), !kept) << c.key << ", method " << method;
        }
    }
}

TEST_F(CacheTest, ResetDropsPersistentGraphicsToo) {
    auto g = cached("keep");
    g->persist = true;
    g->set_useCount(3);
    cache().reset();
    EXPECT_FALSE(cache().checkCache("keep"));
    EXPECT_TRUE(g->destroyed());
    EXPECT_TRUE(g->bitmap()->disposed());
    EXPECT_FALSE(g->key);
}

TEST_F(CacheTest, UseCountAndFlagSettersEvictAtOnce) {
    auto g = cached("g");
    g->set_useCount(1);
    g->set_useCount(0);
    EXPECT_FALSE(cache().checkCache("g"));
    EXPECT_EQ(g->get_useCount(), 0);

    auto p = cached("p");
    p->persist = true;
    // Persistence outranks the count, even a negative one.
    p->set_useCount(-1);
    EXPECT_TRUE(cache().checkCache("p"));

    auto off = cached("off");
    off->set_destroyOnNoUse(false);
    off->set_useCount(0);
    EXPECT_TRUE(cache().checkCache("off"));
    // Switching the flag on checks the count at once, so a graphic already at 0 goes without
    // another set_useCount.
    off->set_destroyOnNoUse(true);
    EXPECT_FALSE(cache().checkCache("off"));
}

TEST_F(CacheTest, RemoveOfAnUncachedGraphicStillDestroysIt) {
    auto loose = VxGraphic::createGraphic(BitmapData::create(2, 2), "x", false, false);
    // The last argument keeps the graphic out of the cache, and then it has no key either,
    // although "x" was passed.
    EXPECT_FALSE(loose->key);
    cached("other");
    cache().remove(loose);
    EXPECT_TRUE(loose->destroyed());
    EXPECT_TRUE(cache().checkCache("other"));
    // A null graphic and a missing key are accepted and do nothing.
    cache().remove(nullptr);
    cache().removeByKey(std::nullopt);
    loose->destroy();  // twice is safe
}

TEST_F(CacheTest, WhitePixelIsSharedPersistentAndForgottenAtReset) {
    auto first = cache().get_whitePixel();
    ASSERT_TRUE(first);
    EXPECT_EQ(cache().get_whitePixel(), first);
    auto graphic = first->parent();
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->key, "whitePixels");
    EXPECT_EQ(graphic->bitmap()->getPixel32(9, 9), 0xFFFFFFFFu);
    cache().clearCache();
    EXPECT_TRUE(cache().checkCache("whitePixels"));

    cache().reset();
    auto fresh = cache().get_whitePixel();
    ASSERT_TRUE(fresh && fresh->parent());
    // first is still held here, so the new frame can't reuse its address and the comparison is
    // reliable.
    EXPECT_NE(fresh, first);
    EXPECT_FALSE(fresh->parent()->destroyed());
    EXPECT_EQ(fresh->get_frame()->width, 10);
}

TEST_F(CacheTest, FindKeyForBitmapMatchesTheSameObjectOnly) {
    auto bitmap = BitmapData::create(3, 3);
    auto g = VxGraphic::fromBitmapData(bitmap);
    EXPECT_EQ(g->key, "pixels");
    EXPECT_EQ(cache().findKeyForBitmap(bitmap), "pixels");
    EXPECT_EQ(VxGraphic::fromBitmapData(bitmap), g);
    // A clone has the same pixels but is another object, so it is not found.
    EXPECT_FALSE(cache().findKeyForBitmap(bitmap->clone()));
    auto other = VxGraphic::fromBitmapData(BitmapData::create(3, 3));
    EXPECT_EQ(other->key, "pixels1");
}
