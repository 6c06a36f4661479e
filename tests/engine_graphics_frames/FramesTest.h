#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "platform/assets/Assets.h"

// A fresh engine in tile render mode, an empty bitmap cache, and the fixture atlases
// reachable as "assets/atlas/<file>".
class FramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        vx::VxG::renderTile = true;
        vx::VxG::renderBlit = false;
        platform::Assets::reset();
        std::string tmpl = (std::filesystem::temp_directory_path() / "vexo-frames-XXXXXX").string();
        root_ = ::mkdtemp(tmpl.data());
        const char* fixtures = std::getenv("VEXO_FIXTURES");
        std::filesystem::path from = std::string(fixtures ? fixtures : VEXO_SOURCE_DIR "/tests/fixtures") + "/atlas";
        std::filesystem::create_directories(root_ / "assets");
        std::filesystem::copy(from, root_ / "assets/atlas");
        platform::Assets::setBaseFolder(root_);
    }
    void TearDown() override {
        cache().reset();
        platform::Assets::reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    static vx::BitmapCache& cache() { return vx::BitmapCache::instance(); }

    std::filesystem::path root_;
};
