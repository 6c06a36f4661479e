// Key scripts through the real binary whose presses are released on the frame they are made:
// each still counts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CheckedRun.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"

namespace {

namespace fs = std::filesystem;

class ShortTap : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = freshTestFolder("vexo-short-tap");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The script `script` from the title screen until `screen` is current, `frames` frames at most.
    VexoRun playUntil(const std::string& script, const std::string& screen, int frames) {
        return runVexoCheckingTexts(
            {"--headless", "--save-dir", (dir_ / "save").string(), "--frames", std::to_string(frames), "--until-screen",
             screen, "--keys", std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/" + script},
            dir_);
    }

    // The script `script` from the title screen for `frames` frames, shooting frame `shotFrame`.
    VexoRun playAndShoot(const std::string& script, int frames, int shotFrame, const fs::path& shot) {
        return runVexoCheckingTexts(
            {"--headless", "--save-dir", (dir_ / "save").string(), "--frames", std::to_string(frames), "--screenshot",
             std::to_string(shotFrame) + ":" + shot.string(), "--keys",
             std::string(VEXO_SOURCE_DIR) + "/tests/fixtures/keys/" + script},
            dir_);
    }

    fs::path dir_;
};

// Pixels of the rating's golden text where a hit's rating pops up; -1 when unreadable.
int ratingPixels(const fs::path& path) {
    const auto image = platform::loadPng(path.string());
    if (!image) return -1;
    int n = 0;
    for (int y = 235; y < 310 && y < image->height(); ++y)
        for (int x = 580; x < 820 && x < image->width(); ++x) {
            const uint32_t rgb = image->getPixel(x, y);
            n += ((rgb >> 16 & 0xFF) > 220 && (rgb >> 8 & 0xFF) > 140 && (rgb & 0xFF) < 90) ? 1 : 0;
        }
    return n;
}

}  // namespace

// Down pressed and released on one frame moves the main menu to free play before Return.
TEST_F(ShortTap, MenuMovesOnAPressReleasedInTheSameFrame) {
    const VexoRun run = playUntil("menu_tap_down.txt", "FreeplayState", 1100);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Freeplay Menu Selected"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Story Menu Selected"), std::string::npos) << run.output;
}

// With botplay off, Left pressed and released on one frame as the first Left note reaches the
// receptors is judged a hit: its rating shows.
TEST_F(ShortTap, NoteIsHitByAPressReleasedInTheSameFrame) {
    const fs::path shot = dir_ / "after-tap.png";
    const VexoRun run = playAndShoot("story_tap_note.txt", 2506, 2505, shot);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_GT(ratingPixels(shot), 500);
}
