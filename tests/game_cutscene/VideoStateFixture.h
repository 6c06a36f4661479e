/*
 * Sets up the game around a VideoState screen, so that tests can step through a cutscene frame by
 * frame and look at the screen, the player and the log. SetUp installs the assets, the sound
 * backend, both log sinks and the video handler; a test then calls enter or enterWithMusic, and
 * from there frames pass only when the driver is told to run them. Lines from the engine trace and
 * from the video log end up in one list, which traced searches. The helpers can be called several
 * times in one test.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Factory.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "sourceQRV/controls/PlayerSettings.h"
#include "sourceQRV/cutscene/VideoState.h"
#include "tests/engine_addons/TransitionFixture.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempFiles.h"
#include "video/handler/GlobalVideo.h"
#include "video/handler/VideoStartUp.h"
#include "video/webm/VideoLog.h"

namespace game::test {

using video::GlobalVideo;
using vx::VxG;
using vx::VxKey;

inline const std::string kCutscene = "assets/videos/QRVunitCutscene.webm";

// The game over the generated pack on a manual clock and the virtual sound backend,
// with the start-up video handler above it.
class VideoStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so nothing that an earlier test left in the game's statics reaches the
        // set-up below.
        game::testing::resetGameStatics();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        // Both sinks capture this fixture, so TearDown has to replace them before it is destroyed.
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
        video::videoLogSink() = [this](const std::string& line, const char*, unsigned) { traces.push_back(line); };
        // Set up after the sinks, so anything the handler logs while starting is recorded too.
        handler = video::setUpVideoHandler(stage, std::string(VEXO_ASSET_TREE) + "/" + video::kProbeVideo);
    }
    void TearDown() override {
        vx::traceFunction() = vx::standardTrace;
        video::videoLogSink() = nullptr;
        game::testing::resetGameStatics();
    }

    // Enters the cutscene screen for `source`; "Next" is the screen after it.
    void enter(const std::string& source) {
        screen = std::make_shared<VideoState>(source, next);
        driver.start(stage, screen);
        keepPlayerOnTop();
        // The players are made before the first frame, so the screen already finds player one's
        // controls in it.
        PlayerSettings::init();
        driver.frame();
    }
    // As above, from a screen that plays the menu music at `volume`.
    void enterWithMusic(const std::string& source, double volume) {
        driver.start(stage, std::make_shared<vxtest::ColorScreen>("Menu", 0xFF000000));
        keepPlayerOnTop();
        PlayerSettings::init();
        driver.frame();
        VxG::sound->playMusic("assets/music/freakyMenu.ogg", volume);
        // A failed ASSERT leaves only this helper and not the calling test.
        ASSERT_TRUE(VxG::sound->music);
        screen = std::make_shared<VideoState>(source, next);
        VxG::switchState(screen);
        // The switch is not immediate: the driver runs up to three frames until the new screen is
        // the current one.
        ASSERT_TRUE(runUntil("VideoState", 3));
    }
    // As at start-up, the player is drawn after the game.
    void keepPlayerOnTop() { stage.addChild(handler->webm()); }
    // Gives an empty name when there is no state, so a comparison fails where a null pointer would
    // be read.
    std::string current() const { return VxG::get_state() ? VxG::get_state()->className() : ""; }
    // Looks at the name before each frame, so no frame is run if the screen is already there. The
    // default limit of 1200 frames is 20 seconds at 60 frames a second and ends the wait for a
    // screen that never comes.
    bool runUntil(const std::string& name, int limit = 1200) {
        for (int i = 0; i < limit && current() != name; ++i) driver.frame();
        return current() == name;
    }
    void press(int32_t key) {
        // The key is down for exactly one frame. Its release is set after that frame, so the game
        // meets it in the next one.
        VxG::keys->updateKeyStates(key, true);
        driver.frame();
        VxG::keys->updateKeyStates(key, false);
    }
    bool traced(const std::string& part) const {
        for (const auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
    // A copy of the cutscene changed by `edit`, written to this process's temp folder.
    template <class Edit>
    std::string damagedCutscene(const std::string& name, Edit edit) {
        std::ifstream in(std::string(VEXO_ASSET_TREE) + "/" + kCutscene, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Works on the bytes in place and may also shorten them; the original file is only read.
        edit(bytes);
        return vx::test::writeTempFile(name, bytes);
    }
    const video::WebmPlayer& player() const { return *handler->webm(); }

    vxtest::GameDriver driver;
    platform::Stage stage{1280, 720};
    std::shared_ptr<video::WebmHandler> handler;
    // Shared by each screen that enter makes, so "Next" is the end of every run.
    std::shared_ptr<vxtest::ColorScreen> next = std::make_shared<vxtest::ColorScreen>("Next", 0xFF336699);
    std::shared_ptr<VideoState> screen;
    std::vector<std::string> traces;
};

}  // namespace game::test
