#pragma once
#include <memory>
#include <string>

#include "sourceQRV/options/OptionsMenu.h"
#include "tests/game_play/PlayFixture.h"

namespace game::test {

// A game loop over the generated pack with the settings in memory (PlayTest), and
// helpers to drive a menu with keys.
class OptionsTest : public PlayTest {
protected:
    using PlayTest::runUntil;
    // Starts the game on `first` and runs until it is current.
    template <class Screen>
    std::shared_ptr<Screen> start(std::shared_ptr<Screen> first) {
        driver.start(stage, first);
        PlayerSettings::init();
        runUntil([&] { return current() == first->className(); }, 60);
        return current() == first->className() ? first : nullptr;
    }
    std::shared_ptr<OptionsMenu> startMenu() { return start(std::make_shared<OptionsMenu>()); }
    bool runUntil(const std::string& name, int limit = 120) {
        return runUntil([&] { return current() == name; }, limit);
    }
    // One frame with the key down, then one with it up.
    void press(int32_t key) {
        keyDown(key);
        frame();
        keyUp(key);
        frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

}  // namespace game::test
