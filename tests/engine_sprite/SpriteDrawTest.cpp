/*
 * Checks what a sprite queues on its cameras when drawn, and the pixel operations around it. Tests
 * either call drawOnce and read the queued item, or lock the cameras, draw many sprites and
 * render, to see how many batches come out. In an item's transforms, entries 0 and 1 carry scale,
 * flip and rotation, and 4 and 5 the position.
 */
#include <variant>

#include "engine/camera/CameraFrontEnd.h"
#include "tests/engine_sprite/SpriteFixture.h"

#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxFramesCollection.h"

using vx::VxCamera;
using vx::VxDrawBaseItem;
using vx::VxDrawQuadsItem;
using vx::VxG;
using vx::VxSprite;

namespace {

int quadsCommands(const VxCamera& cam) {
    int n = 0;
    for (const auto& c : cam.canvas->graphics().commands()) n += std::holds_alternative<platform::gfx::DrawQuads>(c);
    return n;
}

}  // namespace

TEST_F(SpriteTest, FirstDrawLoadsTheDefaultLogoAndKeepsIt) {
    auto s = sprite();
    EXPECT_FALSE(s->graphic);
    auto* item = drawOnce(*s);
    ASSERT_TRUE(s->graphic);
    EXPECT_EQ(s->graphic->key, std::optional<std::string>(VxSprite::DEFAULT_GRAPHIC));
    EXPECT_EQ(s->frameWidth, 16);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->quadCount(), 1);
    auto logo = s->graphic;
    drawOnce(*s);
    EXPECT_EQ(s->graphic, logo);
}

TEST_F(SpriteTest, DrawMatrixPlacesOriginScaleAngleAndPixelSnapping) {
    auto s = sized(32, 32);
    s->set_x(100);
    s->set_y(50);
    s->scale->set(2, 2);
    auto* item = drawOnce(*s);
    ASSERT_NE(item, nullptr);
    // top-left pixel: 100 + 2 x (0 - 16) + 16, 50 + 2 x (0 - 16) + 16
    EXPECT_DOUBLE_EQ(item->transforms[4], 84);
    EXPECT_DOUBLE_EQ(item->transforms[5], 34);
    EXPECT_DOUBLE_EQ(item->transforms[0], 2);

    // The camera's scroll moves the sprite by its scroll factor; the offset moves the picture.
    VxG::camera->scroll.x = 50;
    s->scrollFactor->set(0.5, 1);
    s->offset->set(4, 0);
    // The scroll of 50 counts half at factor 0.5, so the position is 84 - 25 - 4 = 55.
    EXPECT_DOUBLE_EQ(drawOnce(*s)->transforms[4], 84 - 25 - 4);
    VxG::camera->scroll.x = 0;

    struct Case {
        double x, tx;
    };
    // Snapping rounds down and does not truncate: 10.7 becomes 10, but -0.5 becomes -1 where
    // truncation would give 0.
    for (const Case& c : {Case{10.7, 10}, Case{-0.5, -1}}) {
        auto p = sized(8, 8);
        p->set_pixelPerfectRender(true);
        p->set_x(c.x);
        EXPECT_EQ(drawOnce(*p)->transforms[4], c.tx);
    }

    auto turned = sized(10, 10);
    turned->set_angle(90);
    const auto& m = drawOnce(*turned)->transforms;
    EXPECT_NEAR(m[0], 0, 1e-12);
    EXPECT_NEAR(m[1], 1, 1e-12);  // clockwise on a y-down screen
    // With a bakedRotationAngle above 0 the matrix leaves the rotation out, since the frames are
    // expected to carry it: the entries are 1 and 0 although the angle is still 90.
    turned->bakedRotationAngle = 22.5;
    const auto& baked = drawOnce(*turned)->transforms;
    EXPECT_EQ(baked[0], 1);
    EXPECT_EQ(baked[1], 0);
}

TEST_F(SpriteTest, MirrorShowsWhereFlipAndAnimationFlipDiffer) {
    struct Case {
        bool flipX, animFlip;
        double a;
    };
    // The two flips combine as an exclusive or: either one mirrors the frame, both together cancel
    // out.
    for (const Case& c : {Case{false, false, 1}, Case{true, false, -1}, Case{false, true, -1}, Case{true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.flipX << c.animFlip);
        auto s = sprite();
        s->loadGraphic(solid(20, 10), true, 10, 10);
        s->animation->add("a", vx::VxAnimationController::Indices{0, 1}, 10, true, c.animFlip);
        s->animation->play(std::string("a"));
        s->set_flipX(c.flipX);
        EXPECT_EQ(drawOnce(*s)->transforms[0], c.a);
    }
}

TEST_F(SpriteTest, InvisibleSpritesAndCamerasQueueNothing) {
    auto s = sized(8, 8);
    s->set_alpha(0);
    EXPECT_EQ(drawOnce(*s), nullptr);
    s->set_alpha(0.001);
    auto* item = drawOnce(*s);
    ASSERT_NE(item, nullptr);
    EXPECT_DOUBLE_EQ(item->alphas[0], 0.001);

    auto hidden = VxCamera::create();
    auto shown = VxCamera::create();
    hidden->set_visible(false);
    auto both =
        std::make_shared<std::vector<std::shared_ptr<VxCamera>>>(std::vector<std::shared_ptr<VxCamera>>{hidden, shown});
    // The hidden camera comes first, so skipping it must not end the walk over the others.
    s->set_cameras(both);
    s->draw();
    EXPECT_EQ(hidden->headOfDrawStack(), nullptr);
    EXPECT_NE(shown->headOfDrawStack(), nullptr);

    s->set_x(-100);  // off screen
    // Without this the item from the previous draw would still head the stack and hide whether the
    // off-screen sprite was culled. At x = -100 a sprite 8 wide ends at -92.
    shown->clearDrawStack();
    s->draw();
    EXPECT_EQ(shown->headOfDrawStack(), nullptr);
}

TEST_F(SpriteTest, FrameOfSpritesBatchesByGraphicTintAndBlend) {
    auto atlas = solid(64, 64);
    auto other = solid(8, 8);
    auto make = [&](const std::shared_ptr<vx::VxGraphic>& g, int i) {
        auto s = sprite(i * 5, i * 3);
        s->loadGraphic(g, true, 16, 16);
        s->animation->set_frameIndex(i % 16);
        return s;
    };
    struct Case {
        const char* name;
        std::function<void(VxSprite&, int)> vary;
        int calls;
    };
    // A batch continues while neighbours agree in graphic, tinting and blend. Tinting every other
    // sprite leaves no two neighbours alike, hence 100 calls; blending from 50 on makes one break,
    // hence 2; alpha travels with each quad and breaks nothing, even at 100 different values.
    const std::vector<Case> cases = {
        {"one graphic", [](VxSprite&, int) {}, 1},
        {"tint on every other",
         [](VxSprite& s, int i) {
             if (i % 2) s.set_color(0xFF8080);
         },
         100},
        {"blend on the second half",
         [](VxSprite& s, int i) {
             if (i >= 50) s.set_blend(platform::BlendMode::ADD);
         },
         2},
        {"alpha only", [](VxSprite& s, int i) { s.set_alpha(0.5 + i * 0.001); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<VxSprite>> sprites;
        for (int i = 0; i < 100; ++i) {
            sprites.push_back(make(atlas, i));
            c.vary(*sprites.back(), i);
        }
        VxDrawBaseItem::drawCalls = 0;
        VxG::cameras->lock();
        for (auto& s : sprites) s->draw();
        VxG::cameras->render();
        VxG::cameras->unlock();
        EXPECT_EQ(VxDrawBaseItem::drawCalls, c.calls);
        EXPECT_EQ(quadsCommands(*VxG::camera), c.calls);
    }

    std::vector<std::shared_ptr<VxSprite>> alternating;
    // Draw order is kept, so alternating graphics are not regrouped into two batches: six sprites
    // cost six calls.
    for (int i = 0; i < 6; ++i) alternating.push_back(make(i % 2 ? other : atlas, i));
    VxDrawBaseItem::drawCalls = 0;
    VxG::cameras->lock();
    for (auto& s : alternating) s->draw();
    VxG::cameras->render();
    EXPECT_EQ(VxDrawBaseItem::drawCalls, 6);
}

TEST_F(SpriteTest, SetPixelsReusesACachedBitmapsGraphic) {
    auto g = solid(6, 6);
    auto s = sprite();
    // The bitmap already belongs to a cached graphic, which is found and used instead of a second
    // one being made; replacing the pixels later gives up that use, and its count returns to 0.
    s->set_pixels(g->bitmap());
    EXPECT_EQ(s->graphic, g);
    auto fresh = platform::BitmapData::create(3, 3, true, 0xFF000000);
    s->set_pixels(fresh);
    ASSERT_TRUE(s->graphic);
    EXPECT_NE(s->graphic, g);
    EXPECT_EQ(s->get_pixels(), fresh);
    EXPECT_EQ(g->get_useCount(), 0);
}

TEST_F(SpriteTest, StampDrawsTheBrushFrameIntoTheAtlasAtTheFramePosition) {
    auto target = sprite();
    target->loadGraphic(solid(128, 64, 0), true, 64, 64);
    target->animation->set_frameIndex(1);  // frame at (64, 0)
    auto brush = sized(2, 2);
    brush->makeGraphic(2, 2, 0xFFFF0000, true);
    // Coordinates are relative to the current frame: (5, 5) in the frame at (64, 0) lands on atlas
    // pixel (69, 5), and the 2 x 2 brush reaches (70, 6). Frame 0 stays untouched.
    target->stamp(*brush, 5, 5);
    auto bitmap = target->get_pixels();
    EXPECT_EQ(bitmap->getPixel32(69, 5), 0xFFFF0000u);
    EXPECT_EQ(bitmap->getPixel32(70, 6), 0xFFFF0000u);
    EXPECT_EQ(bitmap->getPixel32(5, 5), 0u);

    auto empty = sprite();
    EXPECT_THROW(empty->stamp(*brush), std::runtime_error);
}

TEST_F(SpriteTest, FramePixelsCarryTintAndFlipAndServeTheTileDrawWhenAsked) {
    auto s = sprite();
    // Only the left pixel is opaque, so the flip is visible as a move to x = 1, and white times
    // 0x00FF00 leaves pure green.
    auto bitmap = platform::BitmapData::create(2, 1, true, 0);
    bitmap->setPixel32(0, 0, 0xFFFFFFFF);
    s->set_pixels(bitmap);
    s->set_color(0x00FF00);
    s->set_flipX(true);
    auto pixels = s->updateFramePixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->getPixel32(1, 0), 0xFF00FF00u);  // mirrored and tinted
    EXPECT_EQ(pixels->getPixel32(0, 0), 0u);
    EXPECT_FALSE(s->dirty);

    s->set_useFramePixels(true);
    // The updateFramePixels call above cleared the flag, so it is raised again to have this draw
    // rebuild the frame pixels.
    s->dirty = true;
    auto* item = drawOnce(*s);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->graphics, s->graphic);  // drawn from the frame-pixel graphic
    EXPECT_EQ(item->graphics->bitmap(), s->framePixels);
    s->set_frame(s->frame);  // a frame change goes back to the atlas until the next draw
    EXPECT_EQ(s->drawnFrame()->parent(), s->graphic);
}
