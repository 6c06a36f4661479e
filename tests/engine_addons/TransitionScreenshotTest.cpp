// A fade out of one screen and a tile sweep into the next, read back from the GL frame.
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "TransitionFixture.h"
#include "tests/platform_gl/GlTestContext.h"

namespace {

using platform::test::kSize;
using vx::TransitionData;
using vx::VxG;
using vxtest::ColorScreen;

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF;

// How much of columns [x0, x1) is covered by black over a screen whose colour lives in
// the channel at `shift`: 0 shows the screen, 1 is fully covered.
double coverage(const platform::BitmapData& shot, int shift, int x0 = 0, int x1 = kSize, int y0 = 0,
                int y1 = kSize) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += 1 - ((shot.getPixel32(x, y) >> shift) & 0xFF) / 255.0;
    return sum / ((x1 - x0) * (y1 - y0));
}

// Coverage of the top and bottom quarters.
std::pair<double, double> topAndBottom(const platform::BitmapData& shot, int shift) {
    return {coverage(shot, shift, 0, kSize, 0, kSize / 4), coverage(shot, shift, 0, kSize, 3 * kSize / 4, kSize)};
}

// Saves a shot to look at as transition-<name>.png in the build's screenshots folder.
void save(const platform::BitmapData& shot, const std::string& name) {
    const std::filesystem::path folder = VEXO_SHOT_DIR;
    std::filesystem::create_directories(folder);
    platform::savePng(shot, (folder / ("transition-" + name + ".png")).string());
}

class TransitionScreenshotTest : public platform::test::GlTest {
protected:
    // Runs one frame and reads it back, saving it as `name` when given.
    std::shared_ptr<platform::BitmapData> shoot(const std::string& name = "") {
        driver.frame();
        auto shot = frame();
        if (!name.empty()) save(*shot, name);
        return shot;
    }

    vxtest::GameDriver driver;
};

TEST_F(TransitionScreenshotTest, FadeOutThenTileSweepInLastTheirDurations) {
    // Out: a plain fade to black over 30 frames.
    // Made before the game exists, so they are given the screen's region.
    auto screenRect = [] { return std::make_shared<vx::VxRect>(0, 0, kSize, kSize); };
    auto out = std::make_shared<TransitionData>("fade", 0xFF000000, 0.5, nullptr, nullptr, screenRect());
    // In: 8 x 8 diamonds uncovering left to right; the last column starts 7/8 of 0.5 s
    // in and each shrinks over 15 frames at 40 a second: 0.8125 s in all.
    auto tileData = std::make_shared<vx::TransitionTileData>();
    tileData->asset = vx::VxGraphicAsset(vxtest::diamondStrip(8));
    tileData->width = tileData->height = 8;
    auto in = std::make_shared<TransitionData>("tiles", 0xFF000000, 0.5, std::make_shared<vx::VxPoint>(1, 0),
                                               tileData, screenRect());
    auto red = std::make_shared<ColorScreen>("Red", kRed, nullptr, out);
    auto blue = std::make_shared<ColorScreen>("Blue", kBlue, in);
    driver.start(*stage, red);
    EXPECT_LT(coverage(*shoot(), 16), 0.01) << "red shows at once";

    VxG::switchState(blue);
    EXPECT_LT(coverage(*shoot("fade-start"), 16), 0.1);
    for (int i = 2; i < 15; ++i) driver.frame();
    const double middle = coverage(*shoot("fade-middle"), 16);
    EXPECT_GT(middle, 0.4);
    EXPECT_LT(middle, 0.6);
    int frames = 15;
    while (VxG::get_state() == red && frames < 100) {
        auto shot = shoot(frames == 29 ? "fade-end" : "");
        ++frames;
        if (VxG::get_state() == red && frames >= 30) {
            EXPECT_GT(coverage(*shot, 16), 0.97) << frames;
        }
    }
    EXPECT_GE(frames, 30) << "the switch waited for the whole fade";
    EXPECT_LE(frames, 34);
    ASSERT_EQ(VxG::get_state(), blue);

    auto shot = frame();
    EXPECT_GT(coverage(*shot, 0), 0.97) << "the tiles start full";
    save(*shot, "tiles-start");
    for (int i = 1; i < 15; ++i) driver.frame();
    shot = shoot("tiles-middle");
    const double left = coverage(*shot, 0, 0, 16), right = coverage(*shot, 0, 48, 64);
    EXPECT_LT(left, 0.5) << "the sweep runs from the left";
    EXPECT_GT(right, 0.97);
    frames = 15;
    while (blue->subState && frames < 200) {
        driver.frame();
        ++frames;
    }
    EXPECT_GE(frames, 47) << "a sweep lasts its duration, not half of it";
    EXPECT_LE(frames, 53);
    EXPECT_LT(coverage(*shoot("tiles-end"), 0), 0.01);
}

TEST_F(TransitionScreenshotTest, SoftEdgedBandsSweepDownOverAndOffTheScreen) {
    // The game's own pair: out downwards over 0.7 s, in upwards over 1 s, over a region
    // larger than the screen.
    auto region = [] { return std::make_shared<vx::VxRect>(-10, -10, 1.4 * kSize, 1.4 * kSize); };
    auto out = std::make_shared<TransitionData>("fade", 0xFF000000, 0.7, std::make_shared<vx::VxPoint>(0, 1),
                                                nullptr, region());
    auto in = std::make_shared<TransitionData>("fade", 0xFF000000, 1.0, std::make_shared<vx::VxPoint>(0, -1),
                                               nullptr, region());
    auto red = std::make_shared<ColorScreen>("Red", kRed, nullptr, out);
    auto blue = std::make_shared<ColorScreen>("Blue", kBlue, in);
    driver.start(*stage, red);
    driver.frame();
    VxG::switchState(blue);
    EXPECT_LT(coverage(*shoot("band-out-start"), 16), 0.05);
    for (int i = 2; i < 21; ++i) driver.frame();
    auto [top, bottom] = topAndBottom(*shoot("band-out-middle"), 16);
    EXPECT_GT(top, bottom + 0.2) << "the band comes down from the top, its soft edge first";
    int frames = 21;
    while (VxG::get_state() == red && frames < 100) {
        driver.frame();
        ++frames;
    }
    EXPECT_GE(frames, 42) << "0.7 s";
    EXPECT_LE(frames, 46);

    EXPECT_GT(coverage(*frame(), 0), 0.97) << "the next screen starts covered";
    for (int i = 1; i < 30; ++i) driver.frame();
    std::tie(top, bottom) = topAndBottom(*shoot("band-in-middle"), 0);
    EXPECT_LT(top, bottom - 0.2) << "the band leaves downwards, uncovering the top first";
    frames = 30;
    while (blue->subState && frames < 200) {
        driver.frame();
        ++frames;
    }
    EXPECT_GE(frames, 60) << "1 s";
    EXPECT_LE(frames, 64);
    EXPECT_LT(coverage(*shoot("band-in-end"), 0), 0.01);
}

}  // namespace
