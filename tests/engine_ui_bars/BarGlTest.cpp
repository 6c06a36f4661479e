/*
 * Draws bars and a text button through the real GL path and checks single pixels of the resulting
 * frame. The camera's flashSprite has to be on the stage, because that is how the camera's picture
 * gets into the frame. Each test then locks the cameras, draws its sprites, renders, unlocks and
 * only then reads the frame back. Sample points lie well inside the areas they stand for.
 */
#include <filesystem>
#include <fstream>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/ui/bars/VxBar.h"
#include "engine/ui/buttons/VxButton.h"
#include "platform/bitmap/Png.h"
#include "tests/platform_gl/GlTestContext.h"
#include "tests/support/TileEngine.h"

namespace {

using platform::test::kSize;
using platform::test::rgbNear;
using vx::VxBar;
using vx::VxG;
using D = vx::VxBarFillDirection;

class BarGlTest : public platform::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp does not leave this function, so it has to return before it
        // builds an engine.
        if (IsSkipped()) return;
        vx::test::resetTileEngine(kSize, kSize);
        VxG::cameras->reset();
    }
    // Writes the frame as <name>.png into $VEXO_SHOT_DIR when that is set.
    static void keep(const platform::BitmapData& shot, const char* name) {
        const char* dir = std::getenv("VEXO_SHOT_DIR");
        if (!dir) return;
        auto png = platform::encodePng(shot);
        // The directory must exist already: the stream does not create it, and a failed open
        // writes nothing.
        std::ofstream(std::filesystem::path(dir) / (std::string(name) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    void TearDown() override {
        // The engine and its bitmaps are released first, while the base fixture is still set up.
        VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        GlTest::TearDown();
    }
};

TEST_F(BarGlTest, FilledPartIsDrawnOverTheEmptyImage) {
    auto camera = VxG::camera;
    camera->bgColor = 0xFF000000;
    stage->addChild(camera->flashSprite);

    auto health = vx::VxSprite::create<VxBar>(8, 8, D::RIGHT_TO_LEFT, 48, 8, nullptr, "", 0, 2);
    health->createFilledBar(0xFFFF0000, 0xFF66FF33, true);
    // 1 on a range of 0 to 2 fills half of the 48 pixels. The fill grows from the right, so it
    // covers x 32 to 56.
    health->set_value(1);
    auto column = vx::VxSprite::create<VxBar>(8, 24, D::BOTTOM_TO_TOP, 12, 32, nullptr, "", 0, 100);
    column->createGradientBar({0xFF202020, 0xFF404040}, {0xFF0000FF, 0xFF00FFFF}, 1, 90);
    // A quarter of 32 pixels is 8, so the filled part spans y 48 to 56 and the sample at 52 lies
    // inside it.
    column->set_value(25);

    VxG::cameras->lock();
    health->draw();
    column->draw();
    VxG::cameras->render();
    VxG::cameras->unlock();
    auto shot = frame();
    ASSERT_TRUE(shot);
    keep(*shot, "bars");

    EXPECT_TRUE(rgbNear(shot->getPixel32(8, 8), 0xFFFFFF, 2));     // the border
    EXPECT_TRUE(rgbNear(shot->getPixel32(20, 12), 0xFF0000, 2));   // empty half on the left
    EXPECT_TRUE(rgbNear(shot->getPixel32(44, 12), 0x66FF33, 2));   // filled half on the right
    EXPECT_TRUE(rgbNear(shot->getPixel32(14, 30), 0x202020, 24));  // empty top of the column
    uint32_t bottom = shot->getPixel32(14, 52);                    // filled quarter at the bottom
    // The filled gradient runs from blue to cyan, so blue stays high and red low all along it;
    // green varies and is not checked.
    EXPECT_GT(bottom & 0xFF, 0xC0u);
    EXPECT_LT((bottom >> 16) & 0xFF, 0x20u);
    EXPECT_TRUE(rgbNear(shot->getPixel32(30, 40), 0x000000, 2));  // nothing beside the bars
}

TEST_F(BarGlTest, TextButtonDrawsItsLabelOverItsFace) {
    auto camera = VxG::camera;
    camera->bgColor = 0xFF000000;
    stage->addChild(camera->flashSprite);
    auto faces = platform::BitmapData::create(60, 60, true, 0);
    const uint32_t colors[3] = {0xFFC0C0C0, 0xFFD3D3D3, 0xFFA1A1A1};
    // Three button faces are stacked in one image, 20 pixels high each and in different greys, so
    // a pixel shows which one was drawn.
    for (int i = 0; i < 3; ++i) faces->fillRect(platform::Rectangle{0, 20.0 * i, 60, 20}, colors[i]);
    auto button = vx::VxSprite::create<vx::VxButton>(2, 20, std::string("OK"));
    button->loadGraphic(faces, true, 60, 20);
    button->update(1.0 / 60);

    VxG::cameras->lock();
    button->draw();
    VxG::cameras->render();
    VxG::cameras->unlock();
    auto shot = frame();
    ASSERT_TRUE(shot);
    keep(*shot, "button");

    EXPECT_TRUE(rgbNear(shot->getPixel32(4, 22), 0xC0C0C0, 2));  // the normal face
    int ink = 0;                                                 // dark label pixels near the middle of the face
    // All three faces have a blue value above 0x90, so only pixels of the dark label are counted.
    for (int y = 22; y < 38; ++y)
        for (int x = 20; x < 44; ++x) ink += (shot->getPixel32(x, y) & 0xFF) < 0x90;
    EXPECT_GT(ink, 4);
    // The button ends at y 40. A grey pixel here would mean that the whole 60-pixel sheet was
    // drawn instead of one face.
    EXPECT_TRUE(rgbNear(shot->getPixel32(4, 50), 0x000000, 2));
}

}  // namespace
