#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/save/VxSave.h"
#include "platform/app/KeyScript.h"
#include "platform/display/SdlKeyMap.h"
#include "platform/store/StorageRoot.h"
#include "tests/game_options/OptionsFixture.h"

namespace game::test {
namespace {

using platform::Dynamic;

// The options menu over a real store in a scratch save folder, driven by the key script
// of tests/fixtures/options; a "restart" opens a new store on the same folder.
class EveryOptionRestartTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        platform::setStorageRoot(scratch.root / "save");
        openStore();
    }
    void TearDown() override {
        GameSave::reset();
        if (store) store->destroy();
        platform::setStorageRoot({});
        OptionsTest::TearDown();
    }
    // As the game's start-up does: bind the store, then give absent settings their defaults.
    void openStore() {
        store = std::make_shared<vx::VxSave>();
        ASSERT_TRUE(store->bind("options-test"));
        std::weak_ptr<vx::VxSave> weak = store;
        GameSave::bind(store->data, [weak] {
            auto save = weak.lock();
            return save && save->flush();
        });
        VexoEngineData::initSave();
    }
    // Delivers each stroke before the enter-frame of its frame, counted from now.
    void play(const platform::KeyScript& script) {
        const int last = script.strokes.empty() ? 0 : script.strokes.back().frame;
        auto stroke = script.strokes.begin();
        for (int f = 1; f <= last + 10; ++f) {
            for (; stroke != script.strokes.end() && stroke->frame == f; ++stroke) {
                const auto key = platform::sdlKeyFor(stroke->key, static_cast<SDL_Scancode>(stroke->scancode), 0);
                stroke->down ? keyDown(key.keyCode) : keyUp(key.keyCode);
            }
            frame();
        }
    }

    std::shared_ptr<vx::VxSave> store;
};

TEST_F(EveryOptionRestartTest, EveryChangedOptionIsInForceAfterARestart) {
    const auto script = platform::loadKeyScript(std::string(VEXO_TEST_FIXTURES) + "/options/every-option.keys");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_TRUE(startMenu());
    play(script);
    ASSERT_EQ(current(), "MainMenuState") << "the script ends by leaving the menu";

    // Restart: everything in memory is dropped; a new store reads the same folder.
    GameSave::reset();
    store->destroy();
    GameRoot::reset();
    Conductor::reset();
    PlayerSettings::reset();
    openStore();

    const std::vector<std::pair<std::string, Dynamic>> expected = {
        {"dfjk", true},          {"downscroll", true},    {"ghost", false},       {"frames", 12},
        {"fpsCap", 110},         {"accuracyMod", 0},      {"resetButton", true},  {"distractions", false},
        {"fpsRain", true},       {"accuracyDisplay", false}, {"npsDisplay", true}, {"songPosition", true},
        {"cpuStrums", true},     {"fps", true},           {"flashing", false},    {"watermark", false},
        {"botplay", true},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(GameSave::get(key), value) << key;
    EXPECT_NEAR(GameSave::get("scrollSpeed").asFloat(), 1.3, 1e-9);
    EXPECT_NEAR(GameSave::get("offset").asFloat(), 0.4, 1e-9);
    // And in force where start-up applies them.
    EXPECT_EQ(Conductor::safeFrames, 12);
    EXPECT_FALSE(GameRoot::current().watermarks);
    EXPECT_EQ(GameRoot::current().getFPSCap(), 110);
    // A new options menu shows them.
    auto menu = std::make_shared<OptionsMenu>();
    EXPECT_EQ(menu->options[0]->getOptions()->at(0)->getDisplay(), "DFJK");
    EXPECT_EQ(menu->options[2]->getOptions()->at(3)->getDisplay(), "Watermarks off");
}

}  // namespace
}  // namespace game::test
