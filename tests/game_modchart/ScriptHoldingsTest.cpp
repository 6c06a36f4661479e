#include "engine/graphics/BitmapCache.h"
#include "sourceQRV/modchart/ScriptGuard.h"
#include "tests/game_modchart/ModchartFixture.h"

namespace game::test {
namespace {

// What a script leaves behind as the song plays: the sprites it let go and the lines it logs.
// Both count what is held, not time: decoding an image or building a 1 MiB error every frame
// may spend the time budgets in a sanitizer build, so they are lifted here.
class ScriptHoldingsTest : public ModchartTest {
protected:
    void SetUp() override {
        ModchartTest::SetUp();
        ScriptBudget::seconds = 600;
        ScriptBudget::frameSeconds = 600;
    }
    void TearDown() override {
        ScriptBudget::reset();
        ModchartTest::TearDown();
    }
};

TEST_F(ScriptHoldingsTest, ASpriteMadeAgainEveryFrameGivesBackWhatTheOldOneHeld) {
    useScript(fixture("remade.lua"));
    addImage("mid", 256, 256);
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(kSong, 2), settings);
    runIntoSong(500);
    const std::size_t cached = vx::BitmapCache::instance().size();
    const double madeBefore = var("made").asFloat();
    for (int i = 0; i < 240; ++i) frame();
    EXPECT_GT(var("made").asFloat() - madeBefore, 200);
    EXPECT_EQ(current(), "PlayState");
    EXPECT_LE(vx::BitmapCache::instance().size(), cached + 2) << "one graphic per sprite alive";
    EXPECT_LE(scriptHost()->objects().liveSprites(), 2u);
    EXPECT_LE(scriptHost()->objects().liveSpriteBytes(), std::size_t{2} * 256 * 256 * 4);
}

TEST_F(ScriptHoldingsTest, DistinctHugeErrorsFromEveryHookWriteABoundedLog) {
    startWith("large_errors.lua");
    runIntoSong(500);
    traces.clear();
    const double callsBefore = var("calls").asFloat();
    const double startMs = driver.clock->monotonicMs();
    for (int i = 0; i < 360; ++i) frame();
    const auto seconds = static_cast<std::size_t>((driver.clock->monotonicMs() - startMs) / 1000) + 1;
    EXPECT_GT(var("calls").asFloat() - callsBefore, 360) << "every hook kept failing";
    EXPECT_EQ(current(), "PlayState");
    std::size_t bytes = 0, lines = 0;
    for (const auto& line : traces) {
        if (line.find("Lua error") == std::string::npos) continue;
        EXPECT_LT(line.size(), 1200u);
        bytes += line.size();
        ++lines;
    }
    EXPECT_LE(lines, seconds * 31) << "at most 30 lines a second and the count of those left out";
    EXPECT_LT(bytes, seconds * 31 * 1200);
    EXPECT_TRUE(traced(" lines left out"));
}

}  // namespace
}  // namespace game::test
