/*
 * Renders one small scene of sprites twice, once through the GL renderer and once through the CPU
 * reference, and compares the pixels. The camera records its draws in its canvas, which is the
 * common source of both pictures. The stage shows that canvas for the GL frame, and cpuReference
 * replays it onto a bitmap. A second pass with one sprite changed shows that the comparison can
 * fail. The fixture sets the engine's global state before the test and clears it afterwards.
 */
#include <cmath>
#include <string>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "engine/sprite/VxSprite.h"
#include "engine/text/VxText.h"
#include "platform/assets/Assets.h"
#include "tests/engine_text_scene/CpuReference.h"
#include "tests/platform_gl/GlTestContext.h"

namespace {

using platform::BitmapData;
using platform::test::kSize;
using vx::VxG;
using vx::VxSprite;

// Two 12 x 12 frames side by side, each with its own pattern.
std::shared_ptr<BitmapData> atlasBitmap() {
    auto bmp = BitmapData::create(24, 12, true, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Diagonal stripes fill the first frame, while the left half of the second is plain
            // blue, so one pixel near the sprite's left edge tells which frame was drawn.
            bmp->setPixel32(x, y, (x + y) % 4 < 2 ? 0xFFE03020 : 0xFF20E030);
            bmp->setPixel32(12 + x, y, x < 6 ? 0xFF2040F0 : (y < 6 ? 0xFFF0E020 : 0x80FFFFFF));
        }
    return bmp;
}

const char* kAtlasXml = R"(<TextureAtlas imagePath="run.png">
  <SubTexture name="run0000" x="0" y="0" width="12" height="12"/>
  <SubTexture name="run0001" x="12" y="0" width="12" height="12"/>
</TextureAtlas>)";

std::shared_ptr<BitmapData> gradient(int w, int h) {
    auto bmp = BitmapData::create(w, h, true, 0);
    // The ramps never reach 255: for w = 12 the last column gives 11 * 255 / 12 = 233. Blue stays
    // at 0x80 throughout.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp->setPixel32(x, y, 0xFF000000u | uint32_t(x * 255 / w) << 16 | uint32_t(y * 255 / h) << 8 | 0x80);
    return bmp;
}

// Share of pixels whose worst channel differs by more than `limit`.
double mismatchShare(const BitmapData& a, const BitmapData& b, int limit) {
    // Alpha is not compared. Sizes come from the first bitmap, so the second must be at least as
    // large, and the first must not be empty.
    int bad = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {16, 8, 0}) {
                int pa = int((a.getPixel32(x, y) >> shift) & 0xFF), pb = int((b.getPixel32(x, y) >> shift) & 0xFF);
                if (std::abs(pa - pb) > limit) {
                    ++bad;
                    // One bad channel is enough; without the break a pixel could count up to three
                    // times and the share could pass 1.
                    break;
                }
            }
    return double(bad) / (a.width() * a.height());
}

class SceneTest : public platform::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before going on.
        if (IsSkipped()) return;
        VxG::resetForTests();
        VxG::renderTile = true;
        VxG::renderBlit = false;
        VxG::initialWidth = VxG::width = kSize;
        VxG::initialHeight = VxG::height = kSize;
        VxG::initialZoom = 1;
        VxG::updateFramerate = 60;
        VxG::scaleMode->onMeasure(kSize, kSize);
        VxG::cameras->reset();
        platform::Assets::reset();
    }
    void TearDown() override {
        VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        platform::Assets::reset();
        GlTest::TearDown();
    }
};

TEST_F(SceneTest, GlFrameMatchesTheCpuReferenceOfTheSameQuads) {
    auto camera = VxG::camera;
    camera->bgColor = 0xFF203040;
    camera->set_zoom(2);
    camera->scroll = {4, 2};
    stage->addChild(camera->flashSprite);

    auto runner = VxSprite::create(21, 19);
    runner->set_frames(vx::VxAtlasFrames::fromSparrow(atlasBitmap(), std::string(kAtlasXml)));
    runner->animation->addByPrefix("run", "run", 10);
    runner->animation->play("run");
    // At 10 frames a second each frame lasts 0.1 s, so 0.15 s lands midway through the second one.
    runner->update(0.15);
    ASSERT_EQ(runner->animation->get_frameIndex(), 1) << "the second frame is shown";

    auto tinted = VxSprite::create(36, 19);
    tinted->loadGraphic(gradient(12, 12));
    tinted->set_color(0x80FF40);
    tinted->set_alpha(0.75);

    auto rotated = VxSprite::create(22, 36);
    rotated->loadGraphic(gradient(14, 6));
    rotated->set_angle(30);

    auto label = VxSprite::create<vx::VxText>(36, 34, 0, "Hi", 10);
    label->setBorderStyle(vx::VxTextBorderStyle::OUTLINE, 0xFFFF2020);

    auto drawScene = [&] {
        VxG::cameras->lock();
        // The list type is spelled out because label points to a VxText, and a plain braced list
        // of mixed pointer types would not compile.
        for (auto& s : std::initializer_list<std::shared_ptr<VxSprite>>{runner, tinted, rotated, label}) s->draw();
        VxG::cameras->render();
        VxG::cameras->unlock();
    };
    drawScene();

    renderer->setBackground(0x000000);
    auto shot = frame();
    ASSERT_TRUE(shot);
    // The reference is taken before the canvas is drawn again below, so it belongs to the same
    // recording as the shot.
    auto expected = scene::cpuReference(*camera->canvas, kSize, kSize, 0x000000);

    // The second atlas frame, scrolled and zoomed to the top-left corner, and a red outline.
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel32(3, 3), 0x2040F0, 2));
    int outline = 0;
    for (int y = 32; y < kSize; ++y)
        for (int x = 32; x < kSize; ++x) {
            uint32_t p = shot->getPixel32(x, y);
            // The limits fit the outline colour (255, 32, 32). The rotated gradient fails on its
            // blue of 128, the background on its red of 32.
            outline += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
        }
    EXPECT_GT(outline, 20);
    // Whole texels at zoom 2; only the rotated sprite's edges may round differently.
    EXPECT_TRUE(platform::test::rgbNear(shot->getPixel32(kSize - 2, kSize - 2), 0x203040, 2));
    EXPECT_LT(mismatchShare(*shot, *expected, 8), 0.005);

    // The comparison is sensitive: the reference of the scene without the tint does not match.
    tinted->set_color(0xFFFFFF);
    drawScene();
    auto untinted = scene::cpuReference(*camera->canvas, kSize, kSize, 0x000000);
    // The limit is looser than above, 12 against 8, so what is counted here is the missing tint
    // and not rounding.
    EXPECT_GT(mismatchShare(*shot, *untinted, 12), 0.02);
}

}  // namespace
