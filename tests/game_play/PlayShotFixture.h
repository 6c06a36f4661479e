#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ShotRenderer.h"

namespace game::test {

// The song screen drawn by GL into the build's bin/stage-shots folder, for a person to look at.
class PlayShotTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (const std::string error = shots.open(); !error.empty()) GTEST_SKIP() << "no GL 3.3 context: " << error;
        std::filesystem::create_directories(folder());
    }
    void TearDown() override {
        shots.close();
        PlayTest::TearDown();
    }
    static std::filesystem::path folder() { return std::filesystem::path(VEXO_ASSET_TREE) / "stage-shots"; }
    std::shared_ptr<platform::BitmapData> shoot(const std::string& name) { return shots.shoot(stage, folder() / name); }

    ShotRenderer shots;
};

}  // namespace game::test
