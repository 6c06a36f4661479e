#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "tests/game_options/OptionsFixture.h"
#include "tests/game_play/ShotRenderer.h"

namespace game::test {

// The window the menus are shot in.
inline constexpr int kW = 1280, kH = 720;

// The options screens and menus drawn by GL into the build's bin folder, for a person to
// look at (the folder "menu-shots" there is made for names that lead with it).
class OptionsScreenshotTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        if (const std::string error = shots.open(); !error.empty()) GTEST_SKIP() << "no GL 3.3 context: " << error;
        fs::create_directories(fs::path(VEXO_ASSET_TREE) / "menu-shots");
    }
    void TearDown() override {
        shots.close();
        OptionsTest::TearDown();
    }
    std::shared_ptr<platform::BitmapData> shoot(const std::string& name) {
        auto shot = shots.shoot(stage, fs::path(VEXO_ASSET_TREE) / name);
        EXPECT_TRUE(shot);
        return shot;
    }
    static int channel(uint32_t pixel, int shift) { return int((pixel >> shift) & 0xFF); }

    ShotRenderer shots;
};

}  // namespace game::test
