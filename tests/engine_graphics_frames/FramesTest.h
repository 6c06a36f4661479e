/*
 * Gives each frame test a reset engine and a private copy of the fixture atlases, which serves as
 * the asset folder, so tests may write files next to them without touching the source tree.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "platform/assets/Assets.h"
#include "tests/support/TempFolder.h"

// A fresh engine in tile render mode, an empty bitmap cache, and the fixture atlases
// reachable as "assets/atlas/<file>".
class FramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        vx::VxG::renderTile = true;
        vx::VxG::renderBlit = false;
        platform::Assets::reset();
        // The environment variable takes precedence over the fixtures in the source tree.
        const char* fixtures = std::getenv("VEXO_FIXTURES");
        std::filesystem::path from = std::string(fixtures ? fixtures : VEXO_SOURCE_DIR "/tests/fixtures") + "/atlas";
        // The parent must exist first, as the copy creates only the last folder level.
        std::filesystem::create_directories(root_.path() / "assets");
        std::filesystem::copy(from, root_.path() / "assets/atlas");
        platform::Assets::setBaseFolder(root_.path());
    }
    void TearDown() override {
        cache().reset();
        platform::Assets::reset();
    }
    static vx::BitmapCache& cache() { return vx::BitmapCache::instance(); }

    vx::test::TempFolder root_{"vexo-frames"};
};
