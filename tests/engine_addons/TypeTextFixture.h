#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/sound/SoundFrontEnd.h"
#include "platform/assets/Assets.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/time/Clock.h"
#include "tests/support/TileEngine.h"

namespace vx::test {

// A tile-mode engine with a keyboard, and a sound front end on the virtual backend and a manual clock.
class TypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTileEngine(640, 480);
        platform::Assets::reset();
        platform::setClock(clock);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        VxG::sound = std::make_shared<SoundFrontEnd>();
        VxG::keys = std::make_shared<VxKeyboard>();
    }
    void TearDown() override {
        VxG::resetForTests();
        BitmapCache::instance().reset();
        platform::Assets::reset();
        platform::SoundSystem::instance().reset();
        platform::setClock(nullptr);
    }

    // The key reads just pressed in the next step, then is let go.
    void press(int key) {
        VxG::keys->updateKeyStates(key, true);
        VxG::keys->update();
    }
    void release(int key) {
        VxG::keys->updateKeyStates(key, false);
        VxG::keys->update();
    }
    // Moves the sound clock on and delivers finished channels.
    void advanceSound(double ms) {
        clock->advance(ms);
        platform::SoundSystem::instance().update();
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
};

}  // namespace vx::test
