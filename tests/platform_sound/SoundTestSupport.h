#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/time/Clock.h"

namespace soundTest {

// A sound of `ms` milliseconds at 1000 frames a second, every sample at `level`
// (left) and `rightLevel` (right, stereo when given).
inline std::shared_ptr<platform::Sound> flatSound(int ms, std::int16_t level = 16384, int rightLevel = -1) {
    platform::PcmData pcm;
    pcm.rate = 1000;
    pcm.channels = rightLevel < 0 ? 1 : 2;
    for (int i = 0; i < ms; ++i) {
        pcm.samples.push_back(level);
        if (rightLevel >= 0) pcm.samples.push_back(static_cast<std::int16_t>(rightLevel));
    }
    return std::make_shared<platform::Sound>(std::move(pcm));
}

// Counts "soundComplete" of one channel.
struct CompleteCounter {
    int count = 0;
    void watch(const std::shared_ptr<platform::SoundChannel>& channel) {
        channel->addEventListener(platform::SoundChannel::SOUND_COMPLETE, [this](platform::Event&) { ++count; });
    }
};

// The virtual backend on a manual clock; the sound system is reset afterwards.
class VirtualSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setClock(clock);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
    }
    void TearDown() override {
        platform::SoundSystem::instance().reset();
        platform::setClock(nullptr);
    }
    void advance(double ms) { clock->advance(ms); }
    void update() { platform::SoundSystem::instance().update(); }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
};

}  // namespace soundTest
