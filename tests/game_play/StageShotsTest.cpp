// Every stage drawn at the countdown, with the camera on each singer at the song's start, and
// mid-song; and the story intros of weeks 6 and 7. The screenshots go into the build folder
// (bin/stage-shots) for a person to look at; the checks hold what is drawn against the window.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/addons/TransitionData.h"
#include "engine/addons/VxTransitionableState.h"
#include "engine/core/VxG.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "tests/game_menus/DrawnBox.h"
#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ShotRenderer.h"

namespace game::test {
namespace {

using vx::VxG;

constexpr int kW = 1280, kH = 720;
// The game camera's clear colour in these runs: no stage art uses it, so any pixel of it
// is a hole in the scenery.
constexpr uint32_t kHole = 0xFFFF00FF;

struct StageSong {
    const char* stage;
    const char* song;
    int week;
};

const StageSong kStages[] = {
    {"stage", "Bopeebo", 1},  {"halloween", "Spookeez", 2},       {"philly", "Pico", 3},
    {"limo", "Milf", 4},      {"mall", "Cocoa", 5},               {"mallEvil", "Winter-Horrorland", 5},
    {"school", "Senpai", 6},  {"schoolEvil", "Thorns", 6},        {"kent_hs", "Civil Diss", 7},
    {"kent_hs", "NocKnock", 7}, {"kent_hs2", "Miranda Wrongs", 7},
};

class ShotTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (const std::string error = shots.open(); !error.empty()) GTEST_SKIP() << "no GL 3.3 context: " << error;
        fs::create_directories(folder());
    }
    void TearDown() override {
        shots.close();
        PlayTest::TearDown();
    }
    static fs::path folder() { return fs::path(VEXO_ASSET_TREE) / "stage-shots"; }
    std::shared_ptr<platform::BitmapData> shoot(const std::string& name) { return shots.shoot(stage, folder() / name); }
    // Pixels of the game camera's clear colour: places no scenery covers.
    static int holes(const platform::BitmapData& shot) {
        int n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) n += (shot.getPixel32(x, y) & 0xFFFFFF) == (kHole & 0xFFFFFF);
        return n;
    }
    // Pixels of rows [top, bottom) that are not (nearly) black.
    static int lit(const platform::BitmapData& shot, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t p = shot.getPixel32(x, y);
                n += ((p >> 16) & 0xFF) > 8 || ((p >> 8) & 0xFF) > 8 || (p & 0xFF) > 8;
            }
        return n;
    }
    void startStage(const StageSong& s, bool story = false) {
        PlayState::storyWeek = s.week;
        PlayState::isStoryMode = story;
        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf(s.song, 2), settings);
        VxG::camera->bgColor = kHole;
    }
    // Song time at which section `i` starts (the pack's charts keep one tempo).
    static double sectionStart(std::size_t i) { return double(i) * 16 * Conductor::stepCrochet; }
    // The first section in which `player` sings.
    static std::size_t firstSectionOf(bool player) {
        for (std::size_t i = 0; i < PlayState::SONG->sectionCount(); ++i)
            if (PlayState::SONG->section(i).mustHitSection() == player) return i;
        return PlayState::SONG->sectionCount();
    }
    // The singer's head and body (the upper two thirds of its figure) in the window, and the
    // upper half clear of the health bar and the icons.
    void expectSingerClear(Character& singer, const std::string& what) {
        const Box figure = figureBox(singer);
        EXPECT_TRUE(figure.upper(2.0 / 3).within(kW, kH, 2)) << what << " leaves the window: " << figure;
        const Box upper = figure.upper(0.5);
        const Box hud[] = {frameBox(*screen->healthBarBG, screen->camHUD), figureBox(*screen->iconP1, screen->camHUD),
                           figureBox(*screen->iconP2, screen->camHUD)};
        for (const Box& part : hud)
            EXPECT_FALSE(upper.meets(part)) << what << " " << figure << " is behind the HUD at " << part;
    }

    ShotRenderer shots;
};

class StageShots : public ShotTest, public ::testing::WithParamInterface<StageSong> {};

TEST_P(StageShots, AtTheCountdownTheSongsStartAndMidSong) {
    const StageSong& s = GetParam();
    startStage(s);
    std::string name = std::string(s.stage) + "-" + vx::toLowerAscii(s.song);
    std::replace(name.begin(), name.end(), ' ', '-');
    ASSERT_TRUE(runToSongTime(-2.5 * Conductor::crochet));
    auto shot = shoot(name + "-countdown.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(holes(*shot), 0) << "at the countdown";
    // The camera on each singer in turn, once it has settled on the first section of each.
    for (bool player : {false, true}) {
        const std::size_t section = firstSectionOf(player);
        ASSERT_LT(section, PlayState::SONG->sectionCount());
        ASSERT_TRUE(runToSongTime(sectionStart(section) + 1500));
        const std::string who = player ? "player" : "opponent";
        shot = shoot(name + "-start-" + who + ".png");
        ASSERT_TRUE(shot);
        EXPECT_EQ(holes(*shot), 0) << "with the camera on the " << who;
        if (player) {
            expectSingerClear(*PlayState::boyfriend, "the player");
        } else {
            expectSingerClear(*PlayState::dad, "the opponent");
            if (screen->bgGirls && screen->bgGirls->visible) {
                const Box dancers = figureBox(*screen->bgGirls), opponent = figureBox(*PlayState::dad);
                EXPECT_FALSE(dancers.meets(opponent)) << "the dancers " << dancers << " stand behind the opponent " << opponent;
            }
        }
    }
    ASSERT_TRUE(runToSongTime(screen->songLength / 2));
    shot = shoot(name + "-mid.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(holes(*shot), 0) << "mid-song";
}

// Week 7's fade: the black panel hides the whole stage while it is opaque (the HUD below
// it draws on its own camera, over the bottom rows).
TEST_F(ShotTest, WeekSevenIntroFadeCoversTheView) {
    startStage({"kent_hs", "Civil Diss", 7}, true);
    frame();
    auto shot = shoot("intro-week7-fade.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(lit(*shot, 0, 540), 0) << "pixels of the stage show around the panel";
    // Halfway through the fade, for a person to look at.
    runUntil([] { return false; }, 60);
    shoot("intro-week7-fading.png");
}

// A song entered with the menus' fade: the fade's band covers the whole window at first,
// whatever the zoom of the stage's camera (0.465 here).
TEST_F(ShotTest, TheFadeIntoASongCoversTheWholeWindow) {
    using vx::VxTransitionableState;
    VxTransitionableState::defaultTransIn = std::make_shared<vx::TransitionData>(
        "fade", 0xFF000000, 1, std::make_shared<vx::VxPoint>(0, -1), nullptr,
        std::make_shared<vx::VxRect>(-200, -200, kW * 1.4, kH * 1.4));
    struct Reset {
        ~Reset() { VxTransitionableState::defaultTransIn = nullptr; }
    } reset;
    startStage({"kent_hs2", "Miranda Wrongs", 7});
    auto shot = shoot("fade-into-miranda-wrongs.png");
    ASSERT_TRUE(shot);
    // Below the band's soft top edge, which starts to slide down at once.
    EXPECT_EQ(lit(*shot, 40, kH / 2), 0) << "the stage shows beside the fade";
}

TEST_F(ShotTest, WeekSixIntroDialogue) {
    startStage({"school", "Senpai", 6}, true);
    runUntil([] { return false; }, 240);
    auto shot = shoot("intro-week6-dialogue.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(screen->inCutscene) << "the dialogue is up";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageShots, ::testing::ValuesIn(kStages), [](const auto& info) {
    std::string name = std::string(info.param.stage) + "_" + info.param.song;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
}  // namespace game::test
