/*
 * Gives each text test a fresh 640 by 480 engine, a way to make a text at the origin and access to
 * its rendered bitmap. Global state is reset both before and after a test, so cached graphics and
 * asset settings do not carry over.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/VxAssets.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/text/VxText.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/text/TextField.h"
#include "tests/support/TileEngine.h"

// A fresh engine in tile mode with one default camera.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(640, 480);
        using vx::VxG;
        VxG::cameras->reset();
        platform::Assets::reset();
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        platform::Assets::reset();
    }

    static std::shared_ptr<vx::VxText> text(const std::string& s, double fieldWidth = 0, int size = 16) {
        return vx::VxSprite::create<vx::VxText>(0, 0, fieldWidth, s, size);
    }
    // Regenerates first, so pending changes are included. The bitmap still belongs to the text's
    // graphic; clone it to keep the pixels across later changes.
    static platform::BitmapData& pixels(vx::VxText& t) {
        t.regenGraphic();
        return *t.graphic->bitmap();
    }
};
