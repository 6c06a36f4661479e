#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/input/keyboard/VxKey.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/text/Font.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/menus/StoryMenuState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/replay/Replay.h"
#include "platform/runtime/Factory.h"
#include "tests/engine_addons/TransitionFixture.h"

namespace game::test {

// A plain screen the sub-screens open on; made again by name for "Restart Song".
class HostScreen : public MusicBeatState {
public:
    std::string className() const override { return "HostScreen"; }
};

// A running game over the generated asset pack, on a manual clock and the virtual
// sound backend, with player one's keyboard controls, an in-memory settings store
// holding the player's own values, and a scratch working folder for marker files.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() / ("vexo-screens-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder);
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);

        platform::Assets::reset();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        Paths::reset();
        PlayState::resetStatics();
        StoryMenuState::reset();
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        stored = platform::Dynamic::record();
        stored.set("botplay", platform::Dynamic(false));
        stored.set("scrollSpeed", platform::Dynamic(2.5));
        stored.set("downscroll", platform::Dynamic(true));
        GameSave::bind(stored, [] { return true; });
        platform::Factory::add("HostScreen", [] { return std::make_shared<HostScreen>(); });
        vx::traceFunction() = [this](const std::string& line) { traces.push_back(line); };
    }
    void TearDown() override {
        vx::traceFunction() = vx::standardTrace;
        PlayerSettings::reset();
        PlayState::resetStatics();
        StoryMenuState::reset();
        GameSave::reset();
        Paths::reset();
        std::filesystem::current_path(previousFolder);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Starts the game on `first` and runs until it is current.
    void start(std::shared_ptr<vx::VxState> first) {
        driver.start(stage, first);
        PlayerSettings::init();
        ASSERT_TRUE(runUntil(first->className()));
    }
    // The chart of a song of the pack (lower-case name) as the song screen's chart.
    void useChart(const std::string& chart, const std::string& song) {
        PlayState::SONG = std::make_shared<ChartSong>(Song::loadFromJson(chart, song));
    }
    std::string current() const {
        auto state = vx::VxG::get_state();
        return state ? state->className() : "";
    }
    // Runs frames until the current screen is `name` (at most `limit`).
    bool runUntil(const std::string& name, int limit = 400) {
        for (int i = 0; i < limit && current() != name; ++i) driver.frame();
        return current() == name;
    }
    // One frame with the key just pressed, then it is let go.
    void press(int32_t key) {
        vx::VxG::keys->updateKeyStates(key, true);
        driver.frame();
        vx::VxG::keys->updateKeyStates(key, false);
        driver.frame();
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
    // The player's own settings are the ones read, and the store holds them unchanged.
    void expectPlayersSettings() {
        EXPECT_EQ(GameSave::get("botplay"), platform::Dynamic(false));
        EXPECT_EQ(GameSave::get("scrollSpeed"), platform::Dynamic(2.5));
        EXPECT_EQ(GameSave::get("downscroll"), platform::Dynamic(true));
        EXPECT_EQ(stored.get("botplay"), platform::Dynamic(false));
        EXPECT_EQ(stored.get("scrollSpeed"), platform::Dynamic(2.5));
        EXPECT_EQ(stored.get("downscroll"), platform::Dynamic(true));
    }

    vxtest::GameDriver driver;
    platform::Stage stage{1280, 720};
    platform::Dynamic stored;
    std::vector<std::string> traces;
    std::filesystem::path folder, previousFolder;
};

}  // namespace game::test
