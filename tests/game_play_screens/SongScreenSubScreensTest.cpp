#include <SDL.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/game/VxSubState.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/play/GameOverSubstate.h"
#include "sourceQRV/play/PauseSubState.h"
#include "tests/game_play_screens/ScreensFixture.h"

namespace game {
namespace {

// The song screen running Bopeebo (free play, normal) from its creation.
class SongScreenTest : public test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        startSong(chartOf("Bopeebo", 1), test::PlaySettings{}, 1);
        song = screen;
        for (int i = 0; i < 1200 && !song->songStarted; ++i) frame();
        ASSERT_TRUE(song->songStarted);
        frames(120);
    }
    // The pause key, with a draw that opens the pause menu (not the joke pause).
    void pause() {
        vx::VxG::random->set_initialSeed(kPauseMenuSeed);
        press(vx::VxKey::ENTER);
    }
    // Seeds whose first draw of 0 to 100 is 1.6 (the pause menu) and 0.03 (the joke pause).
    static constexpr int32_t kPauseMenuSeed = 700;
    static constexpr int32_t kJokePauseSeed = 14;
    // Frames with the key down until the song screen has a sub-screen of that class.
    template <class Sub>
    std::shared_ptr<Sub> subScreen() {
        return std::dynamic_pointer_cast<Sub>(song->subState);
    }
    vx::VxSound& music() { return *vx::VxG::sound->music; }
    std::shared_ptr<PlayState> song;
};

TEST_F(SongScreenTest, PauseStopsAndResumesMusicVocalsAndPositionTogether) {
    ASSERT_TRUE(music().get_playing());
    ASSERT_TRUE(song->vocals && song->vocals->get_playing());
    pause();
    ASSERT_TRUE(subScreen<PauseSubState>());
    const double musicAt = music().get_time(), vocalsAt = song->vocals->get_time();
    const double position = Conductor::songPosition;
    frames(180);
    EXPECT_FALSE(music().get_playing());
    EXPECT_FALSE(song->vocals->get_playing());
    EXPECT_DOUBLE_EQ(music().get_time(), musicAt);
    EXPECT_DOUBLE_EQ(song->vocals->get_time(), vocalsAt);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, position);

    press(vx::VxKey::ENTER);  // "Resume"
    EXPECT_FALSE(song->subState);
    EXPECT_FALSE(song->paused);
    frames(60);
    EXPECT_TRUE(music().get_playing());
    EXPECT_TRUE(song->vocals->get_playing());
    EXPECT_NEAR(music().get_time(), musicAt + 1000, 60) << "the music goes on from where it stopped";
    EXPECT_NEAR(song->vocals->get_time(), music().get_time(), 25);
    EXPECT_NEAR(Conductor::songPosition, music().get_time(), 25);
}

TEST_F(SongScreenTest, OnceInAThousandThePauseKeyOpensTheJokePause) {
    vx::VxG::random->set_initialSeed(kJokePauseSeed);
    press(vx::VxKey::ENTER);
    EXPECT_TRUE(runUntil("GitarooPause"));
}

TEST_F(SongScreenTest, RestartSongStartsTheSongAgain) {
    pause();
    press(vx::VxKey::DOWN);
    press(vx::VxKey::ENTER);
    for (int i = 0; i < 200 && vx::VxG::get_state() == song; ++i) frame();
    auto again = std::dynamic_pointer_cast<PlayState>(vx::VxG::get_state());
    ASSERT_TRUE(again);
    EXPECT_NE(again, song);
    EXPECT_FALSE(again->songStarted);
}

TEST_F(SongScreenTest, ExitToMenuReachesTheMainMenu) {
    pause();
    press(vx::VxKey::UP);
    press(vx::VxKey::ENTER);
    EXPECT_TRUE(runUntil("MainMenuState"));
}

TEST_F(SongScreenTest, NoHealthOpensTheGameOverScreenAndRetryRestarts) {
    song->health = 0;
    frame();
    auto gameOver = subScreen<GameOverSubstate>();
    ASSERT_TRUE(gameOver);
    EXPECT_TRUE(song->paused);
    EXPECT_FALSE(song->vocals->get_playing());
    frames(60);
    press(vx::VxKey::ENTER);
    for (int i = 0; i < 400 && vx::VxG::get_state() == song; ++i) frame();
    auto again = std::dynamic_pointer_cast<PlayState>(vx::VxG::get_state());
    ASSERT_TRUE(again);
    EXPECT_NE(again, song);
}

TEST_F(SongScreenTest, NoHealthThenBackReturnsToTheMenu) {
    song->health = -0.5;
    frame();
    ASSERT_TRUE(subScreen<GameOverSubstate>());
    press(vx::VxKey::ESCAPE);
    EXPECT_TRUE(runUntil("FreeplayState"));
}

// Mean of the area's channels, 0 to 255.
double brightness(const platform::BitmapData& shot, int x0, int y0, int w, int h) {
    double sum = 0;
    for (int y = y0; y < y0 + h; y += 2)
        for (int x = x0; x < x0 + w; x += 2) {
            const uint32_t p = shot.getPixel32(x, y);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        }
    return sum / (3.0 * ((w + 1) / 2) * ((h + 1) / 2));
}

// Share of the area's pixels that are near white.
double brightShare(const platform::BitmapData& shot, int x0, int y0, int w, int h) {
    int bright = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t p = shot.getPixel32(x, y);
            bright += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200;
        }
    return double(bright) / (w * h);
}

// One 1280 x 720 hidden GL window for the run, kept to the end (see the leak suppressions).
platform::OffscreenContext& glWindow() {
    static platform::OffscreenContext gl = platform::openOffscreenContext("screens test", 1280, 720);
    return gl;
}

TEST_F(SongScreenTest, ScreenshotsOfThePauseAndGameOverScreens) {
    auto& gl = glWindow();
    if (!gl.ok()) GTEST_SKIP() << "no GL 3.3 context: " << gl.error;
    SDL_GL_MakeCurrent(gl.window, gl.context);
    auto renderer = std::make_unique<platform::GlRenderer>();
    auto shoot = [&](const std::string& name) {
        renderer->render(stage);
        // Beside the asset tree, in the build folder: build/<config>/screenshots/.
        const auto folder = std::filesystem::path(VEXO_ASSET_TREE).parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        const auto path = folder / name;
        EXPECT_TRUE(renderer->screenshot(path.string())) << path;
        return renderer->capture();
    };

    auto playing = shoot("song-screen.png");
    ASSERT_TRUE(playing);
    pause();
    ASSERT_TRUE(subScreen<PauseSubState>());
    frames(90);
    auto paused = shoot("pause-screen.png");
    ASSERT_TRUE(paused);
    // The backdrop darkens the song to 40 %; the items and the song line stand out in white.
    EXPECT_LT(brightness(*paused, 0, 0, 1280, 720), 0.5 * brightness(*playing, 0, 0, 1280, 720));
    EXPECT_GT(brightShare(*paused, 80, 330, 400, 100), 0.05) << "the highlighted item";
    EXPECT_GT(brightShare(*paused, 1000, 15, 260, 70), 0.02) << "the song and difficulty lines";

    press(vx::VxKey::ENTER);
    song->health = 0;
    frame();
    ASSERT_TRUE(subScreen<GameOverSubstate>());
    frames(90);
    auto over = shoot("game-over-screen.png");
    ASSERT_TRUE(over);
    // The song is no longer drawn: the dead character on an empty background.
    EXPECT_LT(brightness(*over, 0, 0, 1280, 720), brightness(*playing, 0, 0, 1280, 720));
    renderer->destroy();
}

}  // namespace
}  // namespace game
