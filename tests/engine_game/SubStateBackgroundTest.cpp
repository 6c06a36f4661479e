/*
 * Checks how a sub-screen paints its background colour in two render modes. With renderTile on,
 * the colour is the single pixel of a graphic behind bgSprite(), drawn as one quad stretched over
 * each visible camera. With it off there is no sprite, and draw() records a fill on the camera's
 * canvas instead. Results are read from the camera's draw stack, the BitmapCache and the canvas's
 * command list. VxG and the cache are global state, so the fixture sets them up and clears them
 * around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxDrawItems.h"
#include "engine/core/VxG.h"
#include "engine/game/VxState.h"
#include "engine/game/VxSubState.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/sprite/VxBGSprite.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/graphics/Graphics.h"

using namespace vx;

namespace {

// Tile mode with one default 1280 x 720 camera.
class SubStateBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        VxG::resetForTests();
        VxG::renderTile = true;
        VxG::initialWidth = VxG::width = 1280;
        VxG::initialHeight = VxG::height = 720;
        VxG::initialZoom = 1;
        VxG::scaleMode->onMeasure(1280, 720);
        // The cameras are reset last, once the mode and sizes that the default camera depends on
        // are in place.
        VxG::cameras->reset();
    }
    void TearDown() override {
        VxG::resetForTests();
        // The cache outlives a test, so it is emptied here to keep one test's graphics out of the
        // next.
        BitmapCache::instance().reset();
    }

    // One pixel is the whole bitmap. Needs a live bgSprite(), which is null outside tile mode and
    // after destroy().
    static uint32_t pixelOf(const VxSubState& sub) { return sub.bgSprite()->get_pixels()->getPixel32(0, 0); }
    // Lists the items from the head on, which is the order they are drawn in. The static_cast is
    // unchecked, so call this only where each item on the stack is a quads item.
    static std::vector<VxDrawQuadsItem*> stack(const VxCamera& camera) {
        std::vector<VxDrawQuadsItem*> items;
        for (auto* item = camera.headOfDrawStack(); item; item = item->next)
            items.push_back(static_cast<VxDrawQuadsItem*>(item));
        return items;
    }
};

TEST_F(SubStateBackgroundTest, BackgroundIsAUniquePixelHoldingTheColour) {
    uint32_t cameraColor = VxG::camera->bgColor;
    auto sub = std::make_shared<VxSubState>(0x80000000);
    ASSERT_TRUE(sub->bgSprite());
    auto graphic = sub->bgSprite()->graphic;
    ASSERT_TRUE(graphic && graphic->key);
    // rfind with start position 0 can match only at the very front, so this is a "starts with"
    // test.
    EXPECT_EQ(graphic->key->rfind("bg_graphic_", 0), 0u) << *graphic->key;
    EXPECT_EQ(graphic->width, 1);
    EXPECT_EQ(graphic->height, 1);
    EXPECT_EQ(pixelOf(*sub), 0x80000000u);
    EXPECT_DOUBLE_EQ(sub->bgSprite()->scrollFactor->x(), 0);
    EXPECT_DOUBLE_EQ(sub->bgSprite()->scrollFactor->y(), 0);

    // Each sub-screen paints its own pixel; the cameras keep their colour.
    auto other = std::make_shared<VxSubState>();
    EXPECT_NE(other->bgSprite()->graphic, graphic);
    EXPECT_EQ(pixelOf(*other), 0u) << "no colour: fully transparent";
    EXPECT_EQ(sub->set_bgColor(0xFF112233), 0xFF112233u);
    EXPECT_EQ(sub->get_bgColor(), 0xFF112233u);
    EXPECT_EQ(pixelOf(*sub), 0xFF112233u);
    EXPECT_EQ(pixelOf(*other), 0u);
    EXPECT_EQ(VxG::camera->bgColor, cameraColor);
}

TEST_F(SubStateBackgroundTest, DrawStretchesThePixelOverEachVisibleCameraBeforeTheMembers) {
    auto shown = VxG::camera;
    auto hidden = VxG::cameras->add(VxCamera::create(0, 0, 300, 300, 1));
    hidden->visible = false;
    // With this scroll the member at x 510 lands at 510 - 500 = 10 in the view, so it stays on
    // screen and gets its own item.
    shown->scroll.x = 500;  // the background does not scroll
    auto sub = std::make_shared<VxSubState>(0x80000000);
    auto member = VxSprite::create(510, 20);
    member->makeGraphic(10, 10);
    sub->add(member);

    sub->draw();
    auto items = stack(*shown);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->graphics, sub->bgSprite()->graphic);
    ASSERT_EQ(items[0]->quadCount(), 1);
    // The first six numbers are one quad's matrix: x scale, two zero skews, y scale and a zero
    // offset. A 1 x 1 source scaled by the view size covers the whole view from its corner.
    EXPECT_EQ(std::vector<double>(items[0]->transforms.begin(), items[0]->transforms.begin() + 6),
              (std::vector<double>{shown->viewWidth, 0, 0, shown->viewHeight, 0, 0}));
    EXPECT_EQ(items[1]->graphics, member->graphic);
    EXPECT_EQ(hidden->headOfDrawStack(), nullptr);
}

TEST_F(SubStateBackgroundTest, ClosingADestroyedSubScreenReleasesItsBackgroundGraphic) {
    auto& cache = BitmapCache::instance();
    auto parent = std::make_shared<VxState>();
    auto sub = std::make_shared<VxSubState>(0xFF000000);
    // Copied now, because the sprite and its graphic are gone once the sub-screen is destroyed.
    std::string key = *sub->bgSprite()->graphic->key;
    parent->openSubState(sub);
    parent->tryUpdate(0.016);
    ASSERT_EQ(parent->subState, sub);
    EXPECT_TRUE(cache.get(key));

    parent->closeSubState();
    // The close request is carried out here, and the parent destroys the sub-screen as part of it.
    parent->tryUpdate(0.016);
    EXPECT_EQ(parent->subState, nullptr);
    EXPECT_EQ(cache.get(key), nullptr) << "the background's graphic left the cache";
    EXPECT_EQ(sub->bgSprite(), nullptr);
    // The test still holds a reference, so late calls can reach a destroyed sub-screen. Each must
    // cope with the missing sprite, and the setter still returns the colour it was given.
    sub->destroy();
    sub->draw();
    EXPECT_EQ(sub->set_bgColor(0xFF0000FF), 0xFF0000FFu);
}

TEST_F(SubStateBackgroundTest, OutsideTileModeTheColourIsBlendedOverTheCameras) {
    VxG::renderTile = false;
    VxG::renderBlit = true;
    // Picks the fill commands out of the canvas's list and copies them, so it can be called again
    // after each draw.
    auto fills = [] {
        std::vector<platform::gfx::BeginFill> out;
        for (const auto& c : VxG::camera->canvas->graphics().commands())
            if (auto f = std::get_if<platform::gfx::BeginFill>(&c)) out.push_back(*f);
        return out;
    };
    auto clear = std::make_shared<VxSubState>();
    EXPECT_EQ(clear->bgSprite(), nullptr);
    clear->draw();
    EXPECT_TRUE(fills().empty()) << "a transparent background paints nothing";

    auto dim = std::make_shared<VxSubState>(0x80FF0000);
    dim->draw();
    auto painted = fills();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].color, 0xFF0000u);
    // 0x80FF0000 splits into the colour 0xFF0000 and the alpha byte 0x80, and 128 / 255 is about
    // 0.502.
    EXPECT_DOUBLE_EQ(painted[0].alpha, 128 / 255.0);
    dim->destroy();
    dim->destroy();
}

}  // namespace
