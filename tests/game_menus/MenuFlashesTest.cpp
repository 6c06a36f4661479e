// From the title through the main menu and the story menu into a week, every frame: no
// animation that does not loop rests on a frame our pack marks as a flash.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sourceQRV/menus/TitleState.h"
#include "tests/game_menus/MenuFixture.h"
#include "tests/support/RestingFrames.h"

namespace game {
namespace {

using vx::VxKey;

class MenuFlashes : public MenuTest {
protected:
    // Frames until the screen `name` is current, each looked at; true when it came.
    bool watchUntil(const std::string& name, int limit = 300) {
        for (int i = 0; i < limit && current() != name; ++i) {
            driver.frame();
            watch();
        }
        return current() == name;
    }
    void watchFrames(int n) {
        for (int i = 0; i < n; ++i) {
            driver.frame();
            watch();
        }
    }
    void tap(int32_t key) {
        press(key);
        watch();
    }
    void watch() {
        if (const std::string problem = vxtest::restingOnFlashes(); !problem.empty() && problems.size() < 5)
            problems.push_back(current() + ": " + problem);
    }
    std::vector<std::string> problems;
};

TEST_F(MenuFlashes, FromTheTitleIntoAStoryWeekNoAnimationRestsOnAFlash) {
    ASSERT_FALSE(vxtest::flashFrames().empty()) << "the pack lists no flash frames";
    start(std::make_shared<TitleState>());
    watchFrames(60);
    tap(VxKey::ENTER);  // skips the intro
    watchFrames(60);
    tap(VxKey::ENTER);
    ASSERT_TRUE(watchUntil("MainMenuState"));
    watchFrames(60);
    tap(VxKey::ENTER);  // story mode
    ASSERT_TRUE(watchUntil("StoryMenuState"));
    tap(VxKey::DOWN);
    tap(VxKey::RIGHT);
    tap(VxKey::LEFT);
    watchFrames(60);
    tap(VxKey::ENTER);
    ASSERT_TRUE(watchUntil("PlayState"));
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace game
