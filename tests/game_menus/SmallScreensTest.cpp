/*
 * Checks several small pieces that need no full menu run: the video screen's hand-over, the asset
 * level chosen by the loading state, the option base class and a modchart host without a script.
 * Only the video test uses the fixture, with its driver and stage; the others call the classes
 * directly, and the loading test puts back the statics it changes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/VxG.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "platform/display/Stage.h"
#include "sourceQRV/cutscene/VideoState.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/menus/FreeplayState.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/StoryMenuState.h"
#include "sourceQRV/modchart/ModchartState.h"
#include "sourceQRV/options/Option.h"
#include "sourceQRV/options/OptionsMenu.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"
#include "tests/engine_addons/TransitionFixture.h"

namespace game {
namespace {

class SmallScreensTest : public ::testing::Test {
protected:
    // Runs frames until the current screen is `name` (at most `limit`); true when reached.
    bool runUntil(const std::string& name, int limit = 300) {
        // Looks before each frame, so a screen already showing costs no frames, and once more
        // after the last one.
        for (int i = 0; i < limit; ++i) {
            if (vx::VxG::get_state() && vx::VxG::get_state()->className() == name) return true;
            driver.frame();
        }
        return vx::VxG::get_state() && vx::VxG::get_state()->className() == name;
    }
    void press(int32_t key) {
        vx::VxG::keys->updateKeyStates(key, true);
        driver.frame();
        vx::VxG::keys->updateKeyStates(key, false);
    }

    vxtest::GameDriver driver;
    platform::Stage stage{1280, 720};
};

TEST_F(SmallScreensTest, VideoScreenGoesOnToItsNextScreen) {
    auto next = std::make_shared<FreeplayState>();
    driver.start(stage, std::make_shared<VideoState>("assets/videos/trailer.webm", next));
    ASSERT_TRUE(runUntil("FreeplayState"));
    // Compares pointers: the very object handed to the video screen must be current, not just
    // another screen of that class.
    EXPECT_EQ(vx::VxG::get_state(), next);
}

TEST(LoadingStateTest, MakesTheStoryWeekTheAssetLevel) {
    for (int week : {0, 3, 7}) {
        PlayState::storyWeek = week;
        auto target = std::make_shared<FreeplayState>();
        // The target comes back unchanged; the effect under test is the asset level, where week 3
        // gives "week3".
        EXPECT_EQ(LoadingState::getNextState(target), target);
        EXPECT_EQ(Paths::currentLevel, "week" + std::to_string(week));
    }
    // The story week and the level are static and would carry over into later tests.
    PlayState::resetStatics();
    Paths::reset();
}

// The smallest real option: it overrides only updateDisplay, so its other actions still reach the
// base class.
class Toggle : public Option {
public:
    Toggle() { description = "a toggle"; }
    std::string updateDisplay() override { return on ? "On" : "Off"; }
    bool on = true;
};

TEST(OptionTest, DisplayComesFromTheEntryAndTheBaseIsAStub) {
    auto toggle = Option::create<Toggle>();
    // The base constructor can't reach Toggle's override, so this text can only have been filled
    // in by create once the object was complete.
    EXPECT_EQ(toggle->display, "On");
    EXPECT_FALSE(toggle->acceptValues);
    // The last call needs a plain Option, because Toggle replaces updateDisplay.
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { toggle->getValue(); }, [&] { toggle->press(); }, [&] { toggle->left(); },
             [&] { toggle->right(); }, [] { Option().updateDisplay(); }}) {
        try {
            call();
            // Reached only if the call returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "stub!");
        }
    }
}

TEST(ModchartStateTest, AHostWithoutAScriptAnswersNothing) {
    auto host = ModchartState::createModchartState();
    host->setVar("cameraAngle", platform::Dynamic(3.0));
    // The value set one line above is not kept: without a script, reading it back gives null.
    EXPECT_TRUE(host->getVar("cameraAngle", "float").isNull());
    EXPECT_EQ(host->executeState("beatHit", {platform::Dynamic(4)}), "");
    host->die();
}

}  // namespace
}  // namespace game
