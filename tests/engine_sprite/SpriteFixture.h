#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxDrawItems.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/sprite/VxSprite.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TileEngine.h"

// A fresh engine in tile mode (1280 x 720 game, zoom 1, one default camera at the
// game's size) and an asset folder holding the default logo (a 16 x 16 opaque square).
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(1280, 720, 120);
        using vx::VxG;
        VxG::cameras->reset();
        platform::Assets::reset();
        writePng(vx::VxSprite::DEFAULT_GRAPHIC, *platform::BitmapData::create(16, 16, true, 0xFF8040C0));
        platform::Assets::setBaseFolder(root_.path());
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        platform::Assets::reset();
    }

    void writePng(const std::string& id, const platform::BitmapData& bitmap) {
        auto path = root_.path() / id;
        std::filesystem::create_directories(path.parent_path());
        auto png = platform::encodePng(bitmap);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }

    static std::shared_ptr<vx::VxSprite> sprite(double x = 0, double y = 0) { return vx::VxSprite::create(x, y); }
    // A cached graphic of a plain colour.
    static std::shared_ptr<vx::VxGraphic> solid(int w, int h, uint32_t color = 0xFFFFFFFF) {
        return vx::BitmapCache::instance().create(w, h, color, true);
    }
    static std::shared_ptr<vx::VxSprite> sized(int w, int h) {
        auto s = sprite();
        s->makeGraphic(w, h, 0xFFFFFFFF, true);
        return s;
    }
    // Runs one draw of the default camera and returns its first quads item.
    static vx::VxDrawQuadsItem* drawOnce(vx::VxSprite& s) {
        auto& cam = *vx::VxG::camera;
        cam.clearDrawStack();
        s.draw();
        return static_cast<vx::VxDrawQuadsItem*>(cam.headOfDrawStack());
    }

    vx::test::TempFolder root_{"vexo-sprite"};
};
