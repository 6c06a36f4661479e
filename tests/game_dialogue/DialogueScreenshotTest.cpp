#include <SDL.h>
#include <cmath>
#include <filesystem>

#include "engine/addons/VxTypeText.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "tests/game_dialogue/DialogueFixture.h"
#include "tests/support/TestShots.h"

namespace game {
namespace {

// One 1280 x 720 hidden GL window for the run, kept to the end (see the leak suppressions).
platform::OffscreenContext& screen() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("dialogue test", 1280, 720);
    return gl;
}

// Share of the area's pixels close to the colour.
double shareNear(const platform::BitmapData& shot, int x0, int y0, int w, int h, uint32_t rgb, int tolerance) {
    int near = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t p = shot.getPixel32(x, y);
            bool ok = true;
            for (int shift : {16, 8, 0})
                ok = ok && std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) <= tolerance;
            near += ok;
        }
    return double(near) / (w * h);
}

// The box drawn through a camera over a blue-grey background into the GL window.
struct Scene {
    explicit Scene(platform::OffscreenContext& gl) {
        SDL_GL_MakeCurrent(gl.window, gl.context);
        auto camera = vx::VxCamera::create(0, 0, 1280, 720, 1);
        camera->bgColor = 0xFF305070;
        vx::VxG::cameras->reset(camera);
        stage->addChild(camera->flashSprite);
    }
    ~Scene() { renderer->destroy(); }
    // Draws the box, saves the frame as the test shot `name` and gives its pixels.
    std::shared_ptr<platform::BitmapData> shoot(DialogueBox& box, const std::string& name) {
        vx::VxG::cameras->lock();
        box.draw();
        vx::VxG::cameras->render();
        vx::VxG::cameras->unlock();
        renderer->render(*stage);
        if (!renderer->screenshot(vx::test::shotPath(name))) return nullptr;
        return renderer->capture();
    }
    std::unique_ptr<platform::GlRenderer> renderer = std::make_unique<platform::GlRenderer>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1280, 720);
};

using DialogueScreenshotTest = test::DialogueTest;

TEST_F(DialogueScreenshotTest, ScreenshotOfABoxMidLine) {
    auto& gl = screen();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    Scene scene(gl);

    auto box = boxFor("senpai");
    openBox(*box);
    for (int i = 0; i < 40; ++i) step(*box);
    ASSERT_GT(box->swagDialogue->text.size(), 5u);
    ASSERT_LT(box->swagDialogue->text.size(), box->dialogueList.front().size()) << "still typing";

    auto shot = scene.shoot(*box, "dialogue-midline.png");
    ASSERT_TRUE(shot);

    // The grey backdrop partly covers the background; the box's pale fill spans the
    // lower middle; the typed line's dark letters sit at its start.
    const double a = box->bgFade->alpha;
    ASSERT_GT(a, 0);
    auto mix = [a](int back, int grey) { return uint32_t(std::lround(back * (1 - a) + grey * a)); };
    const uint32_t covered = mix(0x30, 0x80) << 16 | mix(0x50, 0x80) << 8 | mix(0x70, 0x80);
    EXPECT_GT(shareNear(*shot, 0, 0, 40, 40, covered, 3), 0.99);
    EXPECT_GT(shareNear(*shot, 500, 560, 280, 60, 0xF8F4E8, 8), 0.5);
    EXPECT_GT(shareNear(*shot, 240, 500, 200, 40, 0x3F2021, 24), 0.02);
    EXPECT_LT(shareNear(*shot, 900, 500, 100, 40, 0x3F2021, 24), 0.01) << "the rest of the line is not typed yet";
}

// Thorns: the spirit's face over the backdrop, the speaker's black portrait beside it on a
// "dad" line; the portrait is drawn later and must leave the face in sight.
TEST_F(DialogueScreenshotTest, TheThornsPortraitLeavesTheSpiritsFaceInSight) {
    auto& gl = screen();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    Scene scene(gl);

    auto box = boxFor("thorns");
    openBox(*box);
    for (int i = 0; i < 30; ++i) step(*box);
    ASSERT_EQ(box->curCharacter, "dad");
    ASSERT_TRUE(box->portraitLeft->visible);
    vx::VxSprite::Ptr face;
    for (const auto& member : *box->group->members)
        if (member && member->graphic &&
            member->graphic->key.value_or("").find("spiritFaceForward") != std::string::npos)
            face = member;
    ASSERT_TRUE(face);

    auto shot = scene.shoot(*box, "dialogue-thorns.png");
    ASSERT_TRUE(shot);

    // The face's red skin shows in the upper and in the lower half of its enlarged image.
    const int left = int(face->x), top = int(face->y), size = int(face->frameWidth);
    const int cx = left + size / 2, cy = top + size / 2, half = int(face->get_width() * face->scale->x() / 2);
    const double upper = shareNear(*shot, cx - half, cy - half, 2 * half, half, 0xE83838, 40);
    const double lower = shareNear(*shot, cx - half, cy, 2 * half, half / 2, 0xE83838, 40);
    EXPECT_GT(upper, 0.05);
    EXPECT_GT(lower, 0.5 * upper) << "the portrait covers the face's lower half";
}

}  // namespace
}  // namespace game
