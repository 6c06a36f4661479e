#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/core/VxG.h"
#include "engine/sound/VxSound.h"
#include "engine/sound/SoundFrontEnd.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/time/Clock.h"

namespace soundTest {

// A mono sound of `ms` milliseconds at 1000 frames a second, every sample at half level.
inline std::shared_ptr<platform::Sound> flatSound(int ms) {
    platform::PcmData pcm;
    pcm.rate = 1000;
    pcm.samples.assign(static_cast<std::size_t>(ms), 16384);
    return std::make_shared<platform::Sound>(std::move(pcm));
}

// The virtual sound backend on a manual clock, with a fresh sound front end in VxG::sound.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::VxG::resetForTests();
        platform::setClock(clock);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        front = std::make_shared<vx::SoundFrontEnd>();
        vx::VxG::sound = front;
    }
    void TearDown() override {
        front->destroy(true);
        vx::VxG::resetForTests();
        platform::SoundSystem::instance().reset();
        platform::setClock(nullptr);
    }

    // Lets `ms` pass, delivers the platform's completions, then runs one engine step.
    void step(double ms) {
        clock->advance(ms);
        platform::SoundSystem::instance().update();
        front->update(0);
    }
    std::shared_ptr<vx::VxSound> loaded(int ms, bool looped = false, bool autoDestroy = false) {
        auto sound = std::make_shared<vx::VxSound>();
        sound->loadEmbedded(flatSound(ms), looped, autoDestroy);
        front->list->add(sound);
        return sound;
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<vx::SoundFrontEnd> front;
};

}  // namespace soundTest
