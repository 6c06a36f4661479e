// The song screen's HUD and pause screen against the window: the health icons clear of the
// score line on every frame of a few beats (their bumps included), with the notes up and
// down; the pause rows whole in the window and apart, whichever is selected. Screenshots go
// into the build folder (bin/stage-shots) for a person to look at.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/text/VxText.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/play/GameOverSubstate.h"
#include "sourceQRV/play/PauseSubState.h"
#include "tests/game_menus/DrawnBox.h"
#include "tests/game_play/PlayShotFixture.h"

namespace game::test {
namespace {

constexpr int kW = 1280, kH = 720;

class HudShots : public PlayShotTest, public ::testing::WithParamInterface<bool> {
protected:
    void press(int32_t key) {
        keyDown(key);
        frame();
        keyUp(key);
        frame();
    }
};

TEST_P(HudShots, IconsClearTheScoreLineOnEveryFrame) {
    PlaySettings settings;
    settings.downscroll = GetParam();
    startSong(chartOf("Bopeebo", 2), settings);
    const std::string name = settings.downscroll ? "hud-downscroll" : "hud-upscroll";
    ASSERT_TRUE(runToSongTime(500));
    screen->camZooming = true;  // as once the opponent sings: the HUD's camera bumps every 4 beats
    double zoom = 1, bump = 1;
    for (int f = 0; f < 200; ++f) {
        frame();
        zoom = std::max(zoom, screen->camHUD->zoom);
        bump = std::max(bump, screen->iconP1->scale->x());
        const Box score = figureBox(*screen->scoreTxt, screen->camHUD);
        for (const auto& icon : {screen->iconP1, screen->iconP2}) {
            const Box face = figureBox(*icon, screen->camHUD);
            EXPECT_FALSE(face.meets(score))
                << "frame " << f << ": an icon " << face << " covers the score line " << score;
            EXPECT_TRUE(face.within(kW, kH, 0)) << "frame " << f << ": an icon " << face << " leaves the window";
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(zoom, 1.01) << "the HUD's camera bumped";
    EXPECT_GT(bump, 1.05) << "the icons bumped";
    shoot(name + ".png");
}

TEST_P(HudShots, PauseRowsStayWholeAndApart) {
    PlaySettings settings;
    settings.downscroll = GetParam();
    startSong(chartOf("Bopeebo", 2), settings);
    ASSERT_TRUE(runToSongTime(1000));
    press(vx::VxKey::ENTER);
    auto pause = std::dynamic_pointer_cast<PauseSubState>(screen->subState);
    ASSERT_TRUE(pause);
    const auto& rows = *pause->grpMenuShit->members;
    for (std::size_t selected = 0; selected < rows.size(); ++selected) {
        if (selected > 0) press(vx::VxKey::DOWN);
        for (int f = 0; f < 90; ++f) frame();  // the rows glide into place
        SCOPED_TRACE("row " + std::to_string(selected) + " selected");
        shoot((settings.downscroll ? "pause-downscroll-" : "pause-upscroll-") + std::to_string(selected) + ".png");
        std::vector<std::pair<std::string, Box>> drawn;
        for (const auto& row : rows) {
            Box ink;
            for (const auto& letter : *row->group->members)
                if (letter) ink.include(figureBox(*letter, pause->get_cameras()->front()));
            EXPECT_TRUE(ink.within(kW, kH, 0)) << "\"" << row->text << "\" leaves the window at " << ink;
            drawn.emplace_back(row->text, ink);
        }
        for (const auto& member : *pause->members)
            if (auto text = std::dynamic_pointer_cast<vx::VxText>(member)) {
                const Box box = figureBox(*text, pause->get_cameras()->front());
                EXPECT_TRUE(box.within(kW, kH, 0)) << "\"" << text->text << "\" leaves the window at " << box;
                drawn.emplace_back(text->text, box);
            }
        for (std::size_t a = 0; a < drawn.size(); ++a)
            for (std::size_t b = a + 1; b < drawn.size(); ++b)
                EXPECT_FALSE(drawn[a].second.meets(drawn[b].second))
                    << "\"" << drawn[a].first << "\" " << drawn[a].second << " over \"" << drawn[b].first << "\" "
                    << drawn[b].second;
    }
}

// The game-over screen once its camera settled on the fallen player: the player whole in
// the window.
TEST_P(HudShots, GameOverShowsThePlayerWhole) {
    PlaySettings settings;
    settings.downscroll = GetParam();
    startSong(chartOf("Bopeebo", 2), settings);
    ASSERT_TRUE(runToSongTime(1000));
    screen->health = 0;
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<GameOverSubstate>(screen->subState) != nullptr; }, 10));
    auto over = std::dynamic_pointer_cast<GameOverSubstate>(screen->subState);
    runUntil([] { return false; }, 240);
    shoot(settings.downscroll ? "game-over-downscroll.png" : "game-over-upscroll.png");
    const Box player = figureBox(*over->bf);
    EXPECT_TRUE(player.within(kW, kH, 2)) << "the player leaves the window at " << player;
}

INSTANTIATE_TEST_SUITE_P(Scroll, HudShots, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Downscroll" : "Upscroll";
                         });

}  // namespace
}  // namespace game::test
