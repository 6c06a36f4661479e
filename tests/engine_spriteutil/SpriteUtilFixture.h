#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/sprite/VxSprite.h"
#include "platform/bitmap/BitmapData.h"
#include "tests/support/TileEngine.h"

// A fresh tile-mode engine with a 640 x 480 game.
class SpriteUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(640, 480, 60);
        vx::VxG::cameras->reset();
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
    }

    // A sprite of its own w x h bitmap of one colour.
    static std::shared_ptr<vx::VxSprite> canvas(int w, int h, uint32_t color = 0, double x = 0, double y = 0) {
        auto s = vx::VxSprite::create(x, y);
        s->makeGraphic(w, h, color, true);
        return s;
    }
    static uint32_t alphaAt(const vx::VxSprite& s, int x, int y) { return s.get_pixels()->getPixel32(x, y) >> 24; }
};
