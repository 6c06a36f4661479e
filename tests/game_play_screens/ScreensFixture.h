#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Factory.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/replay/Replay.h"
#include "tests/game_play/PlayFixture.h"

namespace game::test {

// A plain screen the sub-screens open on; made again by name for "Restart Song".
class HostScreen : public MusicBeatState {
public:
    std::string className() const override { return "HostScreen"; }
};

// The song-play fixture with the player's own stored "botplay", "scrollSpeed" and
// "downscroll", the week's assets first (as the way into song play leaves them), and
// helpers to open a sub-screen or a screen of its own.
class ScreensTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Paths::setCurrentLevel("week1");
        GameSave::set("botplay", platform::Dynamic(false));
        GameSave::set("scrollSpeed", platform::Dynamic(2.5));
        GameSave::set("downscroll", platform::Dynamic(true));
        platform::Factory::add("HostScreen", [] { return std::make_shared<HostScreen>(); });
    }

    using PlayTest::runUntil;
    // Starts the game on `first` and runs until it is current.
    void start(std::shared_ptr<vx::VxState> first) {
        driver.start(stage, first);
        PlayerSettings::init();
        ASSERT_TRUE(runUntil(first->className()));
    }
    // The sub-screen made with (700, 400), opened over a plain screen on the chart of `song`.
    template <class Sub>
    std::shared_ptr<Sub> openOnHost(const std::string& song) {
        useChart(song);
        host = std::make_shared<HostScreen>();
        start(host);
        auto sub = std::make_shared<Sub>(700, 400);
        host->openSubState(sub);
        frame();
        return sub;
    }
    // The chart of a song of the pack (lower-case name) as the song screen's chart.
    void useChart(const std::string& song) {
        PlayState::SONG = std::make_shared<ChartSong>(Song::loadFromJson(song, song));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Runs frames until the current screen is `name` (at most `limit`).
    bool runUntil(const std::string& name, int limit = 400) {
        return runUntil([&] { return current() == name; }, limit);
    }
    // One frame with the key just pressed, then one with it let go.
    void press(int32_t key) {
        keyDown(key);
        frame();
        keyUp(key);
        frame();
    }
    // A replay playback of the song, its settings overridden in memory.
    void startPlayback() {
        PlayState::rep = std::make_shared<Replay>("na");
        PlayState::rep->replay.set("noteSpeed", platform::Dynamic(1.8));
        PlayState::rep->replay.set("isDownscroll", platform::Dynamic(false));
        PlayState::loadRep = true;
        PlayState::beginReplayOverrides();
        ASSERT_TRUE(GameSave::flag("botplay"));
    }
    // No playback is left behind: the player's own settings are the ones read, and the
    // store holds them unchanged.
    void expectPlayersSettings() {
        EXPECT_FALSE(PlayState::loadRep) << "the next song is played live";
        EXPECT_EQ(GameSave::get("botplay"), platform::Dynamic(false));
        EXPECT_EQ(GameSave::get("scrollSpeed"), platform::Dynamic(2.5));
        EXPECT_EQ(GameSave::get("downscroll"), platform::Dynamic(true));
        EXPECT_EQ(stored.get("botplay"), platform::Dynamic(false));
        EXPECT_EQ(stored.get("scrollSpeed"), platform::Dynamic(2.5));
        EXPECT_EQ(stored.get("downscroll"), platform::Dynamic(true));
    }

    std::shared_ptr<HostScreen> host;
};

}  // namespace game::test
