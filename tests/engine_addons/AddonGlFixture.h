#pragma once
#include <initializer_list>
#include <memory>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/BaseScaleMode.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/sprite/VxSprite.h"
#include "platform/assets/Assets.h"
#include "tests/platform_gl/GlTestContext.h"
#include "tests/support/TileEngine.h"

namespace vx::test {

// The engine in tile mode on a kSize x kSize GL stage, one camera over it.
class AddonGlTest : public platform::test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        resetTileEngine(platform::test::kSize, platform::test::kSize, 60);
        VxG::cameras->reset();
        platform::Assets::reset();
        stage->addChild(VxG::camera->flashSprite);
        renderer->setBackground(0x000000);
    }
    void TearDown() override {
        VxG::resetForTests();
        BitmapCache::instance().reset();
        platform::Assets::reset();
        GlTest::TearDown();
    }

    // Draws the sprites (first farthest back) over the camera's background and reads the frame.
    std::shared_ptr<platform::BitmapData> shoot(std::initializer_list<std::shared_ptr<VxSprite>> sprites,
                                                uint32_t background = 0xFF000000) {
        VxG::camera->bgColor = background;
        VxG::cameras->lock();
        for (const auto& s : sprites) s->draw();
        VxG::cameras->render();
        VxG::cameras->unlock();
        return frame();
    }
};

// A bitmap of w x h in one colour.
inline std::shared_ptr<platform::BitmapData> solid(int w, int h, uint32_t argb) {
    return platform::BitmapData::create(w, h, true, argb);
}

}  // namespace vx::test
