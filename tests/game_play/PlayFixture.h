#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/store/StorageRoot.h"
#include "platform/text/Font.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/beat/VexoEngineData.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/menus/StoryMenuState.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/scoring/Highscore.h"
#include "tests/engine_addons/TransitionFixture.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace game::test {

namespace fs = std::filesystem;

// A scratch working folder: the game folder of what a song writes (the song data folders of
// offset markers, the replays folder, which exists as the title screen makes it).
class ScratchGameFolder {
public:
    ScratchGameFolder() : previous(fs::current_path()) {
        fs::create_directories(root / "assets" / "replays");
        fs::current_path(root);
    }
    ~ScratchGameFolder() { fs::current_path(previous); }
    const vx::test::TempFolder folder{"vexo-play"};
    const fs::path& root = folder.path();
    const fs::path previous;
};

// Settings a run starts from, on top of the defaults.
struct PlaySettings {
    bool botplay = false;
    bool downscroll = false;
    bool ghost = true;
    bool distractions = true;
    bool songPosition = false;
    double scrollSpeed = 1;
    int accuracyMod = 1;
};

// The song screen running in a real game loop over the generated pack: manual clock,
// virtual sound clock, player one's keyboard, a save store in memory that a "restart"
// reads back from its folder.
class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::testing::resetGameStatics();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        // A clock of its own per test, so replay file names never meet across tests.
        driver.clock = std::make_shared<platform::ManualClock>(1.7e12 + std::random_device{}() % 1000000000);
        platform::setClock(driver.clock);
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        stored = platform::Dynamic::record();
        GameSave::bind(stored, [this] {
            ++flushes;
            return flushWorks;
        });
        VexoEngineData::initSave();
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    }
    void TearDown() override {
        vx::traceFunction() = vx::standardTrace;
        platform::setStorageRoot({});
        game::testing::resetGameStatics();
    }

    void applySettings(const PlaySettings& s) {
        GameSave::set("botplay", s.botplay);
        GameSave::set("downscroll", s.downscroll);
        GameSave::set("ghost", s.ghost);
        GameSave::set("distractions", s.distractions);
        GameSave::set("songPosition", s.songPosition);
        GameSave::set("scrollSpeed", s.scrollSpeed);
        GameSave::set("accuracyMod", s.accuracyMod);
    }
    // The chart `song` (display name) at a difficulty, as the menus load it.
    static ChartSong chartOf(const std::string& song, int difficulty) {
        const std::string suffix = difficulty == 0 ? "-easy" : difficulty == 2 ? "-hard" : "";
        return Song::loadFromJson(vx::toLowerAscii(song) + suffix, song);
    }
    // Starts a song screen on a chart with the given settings and runs until it is current.
    void startSong(const ChartSong& chart, const PlaySettings& settings, int difficulty = 2) {
        applySettings(settings);
        PlayState::SONG = std::make_shared<ChartSong>(chart);
        PlayState::storyDifficulty = difficulty;
        // As the loading step does before every song: the week's assets come first.
        Paths::setCurrentLevel("week" + std::to_string(PlayState::storyWeek));
        auto first = std::make_shared<PlayState>();
        driver.start(stage, first);
        PlayerSettings::init();
        frame();
        ASSERT_EQ(current(), "PlayState");
        screen = first;
    }

    std::string current() const {
        auto state = vx::VxG::get_state();
        return state ? state->className() : "";
    }
    // One platform frame of `ms` milliseconds.
    void frame(double ms = 1000.0 / 60) {
        driver.clock->advance(ms);
        // The platform loop's update phase: finished sounds report here.
        platform::SoundSystem::instance().update();
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
    }
    // Frames until `done` holds or `limit` frames have run; whether it holds.
    bool runUntil(const std::function<bool()>& done, int limit, double ms = 1000.0 / 60) {
        for (int i = 0; i < limit && !done(); ++i) frame(ms);
        return done();
    }
    // Frames until the song time reaches `ms` (the song screen must stay current).
    bool runToSongTime(double ms, double step = 1000.0 / 60) {
        const int limit = static_cast<int>((ms + 10000) / step) + 100;
        return runUntil([&] { return current() != "PlayState" || Conductor::songPosition >= ms; }, limit, step) &&
               current() == "PlayState";
    }
    void keyDown(int32_t key) { vx::VxG::keys->updateKeyStates(key, true); }
    void keyUp(int32_t key) { vx::VxG::keys->updateKeyStates(key, false); }

    ScratchGameFolder scratch;
    vxtest::GameDriver driver;
    platform::Stage stage{1280, 720};
    platform::Dynamic stored;
    std::shared_ptr<PlayState> screen;
    std::vector<std::string> traces;
    int flushes = 0;
    bool flushWorks = true;
};

}  // namespace game::test
