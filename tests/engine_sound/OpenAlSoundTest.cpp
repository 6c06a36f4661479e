#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "platform/sound/OpenAlSoundBackend.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"

using platform::SoundSystem;

// OpenAL Soft's null output: real mixing in real time, no device needed.
class OpenAlSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        vx::VxG::resetForTests();
        std::string error;
        auto backend = platform::OpenAlSoundBackend::open(error);
        ASSERT_TRUE(backend) << error;
        SoundSystem::instance().setBackend(backend);
        front = std::make_shared<vx::SoundFrontEnd>();
        vx::VxG::sound = front;
    }
    void TearDown() override {
        front->destroy(true);
        vx::VxG::resetForTests();
        SoundSystem::instance().reset();
    }
    // A stereo sound of 1.5 s at 8000 frames a second: long enough that a slow machine
    // still sees it play.
    static std::shared_ptr<platform::Sound> tone() {
        platform::PcmData pcm;
        pcm.channels = 2;
        pcm.rate = 8000;
        for (int i = 0; i < 12000; ++i) {
            auto level = static_cast<std::int16_t>(8000 * std::sin(i * 0.3));
            pcm.samples.push_back(level);
            pcm.samples.push_back(level);
        }
        return std::make_shared<platform::Sound>(std::move(pcm));
    }
    // One platform update phase and one engine step.
    void step() {
        SoundSystem::instance().update();
        front->update(0);
    }

    std::shared_ptr<vx::SoundFrontEnd> front;
};

TEST_F(OpenAlSoundTest, TimeFollowsTheChannelAndCompletionFiresOnce) {
    int completions = 0;
    auto sound = front->play(tone(), 1, false, nullptr, false, [&] { ++completions; });
    ASSERT_TRUE(sound->get_playing());
    // The device mixes in real time: waits are bounded by counts, never by how fast it runs.
    auto stepUntilTimeMoves = [&](double from) {
        for (int i = 0; i < 1000 && completions == 0 && sound->get_time() <= from; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const double held = sound->get_time();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_EQ(sound->get_time(), held) << "the time is held until the next step";
            step();
        }
        return sound->get_time();
    };
    const double first = stepUntilTimeMoves(0);
    ASSERT_EQ(completions, 0) << "the sound ended before its time was seen";
    EXPECT_GT(first, 0);
    EXPECT_LE(first, 1500);
    EXPECT_EQ(first, std::floor(first));
    const double later = stepUntilTimeMoves(first);
    if (completions == 0) {
        EXPECT_GT(later, first);
    }

    // Bounded, so a fault cannot hang the suite.
    for (int i = 0; i < 1000 && completions == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        step();
    }
    step();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound->get_playing());
    EXPECT_EQ(sound->get_time(), 0);
    EXPECT_TRUE(sound->exists);
}
