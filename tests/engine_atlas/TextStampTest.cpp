/*
 * Bakes text sprites into a texture atlas and checks what each sprite shows afterwards. A text is
 * created, stamped on an atlas, and then its frame and graphic are compared with the atlas's own
 * nodes, graphic and bitmap. The second test covers the refusal path, where stamping returns
 * false. The engine globals, bitmap cache and bitmap pool are shared by the whole process, so the
 * fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/atlas/VxAtlas.h"
#include "engine/bitmaputil/VxBitmapDataPool.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/text/VxText.h"
#include "platform/bitmap/BitmapData.h"

namespace {

class TextStampTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        // Answers with a constant, so the atlas tests do not depend on a real GL texture limit.
        vx::VxAtlas::maxTextureSize = [] { return 0; };
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        vx::VxBitmapDataPool::resetStatics();
    }
};

// Counts pixels with any alpha above 0, so the faint edges of smoothed glyphs count as well. The
// area is half-open: x0 + w and y0 + h are not read.
int opaquePixels(const platform::BitmapData& bitmap, int x0, int y0, int w, int h) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) count += (bitmap.getPixel32(x, y) >> 24) != 0;
    return count;
}

TEST_F(TextStampTest, TextIsBakedIntoTheAtlasAndShownFromIt) {
    auto atlas = vx::VxAtlas::create("labels");
    auto hello = vx::VxSprite::create<vx::VxText>(0, 0, 0, "Hello", 16);
    auto world = vx::VxSprite::create<vx::VxText>(0, 0, 0, "World!", 16);
    ASSERT_TRUE(hello->stampOnAtlas(*atlas));
    ASSERT_TRUE(world->stampOnAtlas(*atlas));

    EXPECT_EQ(atlas->nodes.size(), 2u);
    // The frame is dereferenced below, so a null one has to end the test here.
    ASSERT_TRUE(hello->frame);
    EXPECT_EQ(hello->graphic, atlas->get_graphic());
    EXPECT_EQ(world->graphic, atlas->get_graphic());
    // Each frame shows the glyphs, at its own place in the atlas.
    for (auto& text : {hello, world}) {
        auto& region = *text->frame->get_frame();
        EXPECT_GT(
            opaquePixels(*atlas->get_bitmapData(), int(region.x), int(region.y), int(region.width), int(region.height)),
            10);
    }
    // Packs each position into one number, so the check passes when either coordinate differs:
    // (18, 0) gives 18 and (0, 18) gives 180000.
    EXPECT_NE(hello->frame->get_frame()->x + hello->frame->get_frame()->y * 10000,
              world->frame->get_frame()->x + world->frame->get_frame()->y * 10000);
}

TEST_F(TextStampTest, AFullAtlasRefusesTheText) {
    vx::VxPoint tiny(16, 16);
    auto atlas = vx::VxAtlas::create("tiny", false, 1, false, &tiny, &tiny);
    auto text = vx::VxSprite::create<vx::VxText>(0, 0, 0, "Far too long for the atlas", 16);
    // A refused stamp must leave the text with the very same frame object, not just an equal one.
    auto before = text->frame;
    EXPECT_FALSE(text->stampOnAtlas(*atlas));
    EXPECT_EQ(text->frame, before);
}

}  // namespace
