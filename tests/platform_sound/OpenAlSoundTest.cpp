/*
 * Plays short tones through the real OpenAL backend and checks positions, completion events and
 * the memory charged for samples. The fixture opens a backend, installs it in the shared
 * SoundSystem and decodes a 300 ms stereo tone. Time runs on the real clock here, so tests sleep,
 * and completion reaches listeners only while update is being called. The sound system is one
 * shared instance and must be reset after each test.
 */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "OggFixture.h"
#include "SoundTestSupport.h"
#include "platform/runtime/DecodeBudget.h"
#include "platform/sound/OggDecoder.h"
#include "platform/sound/OpenAlSoundBackend.h"

using platform::SoundChannel;
using platform::SoundSystem;
using soundTest::CompleteCounter;

namespace {

// OpenAL Soft's null output: real mixing in real time, no device needed.
class OpenAlPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        // The driver choice above has to be in the environment before the backend opens. Its last
        // argument, 0, keeps a value that is already set.
        std::string error;
        auto backend = platform::OpenAlSoundBackend::open(error);
        ASSERT_TRUE(backend) << error;
        SoundSystem::instance().setBackend(backend);
        auto bytes = soundTest::encodeTone(2, 44100, 0.3);
        sound = platform::Sound::fromOggBytes(bytes.data(), bytes.size(), "tone");
    }
    void TearDown() override { SoundSystem::instance().reset(); }

    // Runs update phases until the counter moves; bounded so a fault cannot hang the suite.
    static void updateUntilComplete(const CompleteCounter& done) {
        // At least 5 seconds in all, against tones of 300 ms or less. Running out of turns reports
        // nothing here; the caller's check of the count does that.
        for (int i = 0; i < 1000 && done.count == 0; ++i) {
            SoundSystem::instance().update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::shared_ptr<platform::Sound> sound;
};

TEST_F(OpenAlPlayback, PositionAdvancesAndCompletionFiresOnce) {
    ASSERT_EQ(sound->length(), 300);
    CompleteCounter done;
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    done.watch(channel);
    int first = channel->position();
    // Well short of the 300 ms tone, so the channel is still playing at the second reading.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    int later = channel->position();
    EXPECT_GT(later, first);
    EXPECT_LE(later, 300);

    updateUntilComplete(done);
    EXPECT_EQ(done.count, 1);
    SoundSystem::instance().update();
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(channel->position(), 0);
}

TEST_F(OpenAlPlayback, StartsAtTheGivenPositionAndStopsForGood) {
    CompleteCounter done;
    auto channel = sound->play(123.5, {2.0, -1.0});
    ASSERT_TRUE(channel);
    done.watch(channel);
    // Positions are whole milliseconds, so a start at 123.5 may read as 123.
    EXPECT_GE(channel->position(), 123);
    // Not-a-number values must do no harm to a playing channel, and ordinary ones must still be
    // accepted afterwards.
    channel->setSoundTransform({std::nan(""), std::nan("")});
    channel->setSoundTransform({0.5, 0.7});
    channel->stop();
    // Only 176.5 ms of the tone were left at the start, so a channel that had merely gone on
    // playing would have completed by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    SoundSystem::instance().update();
    EXPECT_EQ(done.count, 0);
    EXPECT_EQ(channel->position(), 0);
}

TEST_F(OpenAlPlayback, MonoSoundsPanToo) {
    auto bytes = soundTest::encodeTone(1, 22050, 0.2);
    auto mono = platform::Sound::fromOggBytes(bytes.data(), bytes.size(), "mono");
    auto channel = mono->play(0, {1.0, 0.5});
    ASSERT_TRUE(channel);
    CompleteCounter done;
    done.watch(channel);
    updateUntilComplete(done);
    EXPECT_EQ(done.count, 1);
}

}  // namespace

namespace {

// The device keeps a copy of each played clip: counted against what a screen may hold
// decoded, and a decode leaves room for it.
TEST_F(OpenAlPlayback, TheDevicesCopyOfTheSamplesIsCounted) {
    // Four bytes per stereo frame: 300 ms at 44100 Hz are 13230 frames, or 52920 bytes.
    const std::uint64_t bytes = std::uint64_t(sound->length()) * 44100 / 1000 * 4;
    // Taken after the fixture decoded its tone, so this figure already includes one copy of the
    // samples.
    const std::uint64_t decoded = platform::DecodeBudget::held();
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EXPECT_GE(platform::DecodeBudget::held(), decoded + bytes) << "the buffer's copy";
    channel->stop();
    // Sound and channel are both let go before the budget is read again, so that neither can keep
    // a copy charged.
    sound.reset();
    channel.reset();
    EXPECT_LE(platform::DecodeBudget::held(), decoded - bytes) << "both given back";

    const auto tone = soundTest::encodeTone(2, 44100, 0.3);
    // Leaves room for one and a half copies, 79380 bytes. The decoded samples alone would fit, but
    // together with the device's copy they need 105840, so the decode is refused.
    auto taken = platform::DecodeBudget::charge(platform::DecodeBudget::left() - bytes * 3 / 2);
    EXPECT_THROW(platform::Sound::fromOggBytes(tone.data(), tone.size(), "tone"), platform::SoundDecodeError)
        << "room for both copies";
    // Giving the charge back makes the same bytes decode, which shows that the budget alone caused
    // the refusal.
    taken.reset();
    EXPECT_TRUE(platform::Sound::fromOggBytes(tone.data(), tone.size(), "tone"));
}

}  // namespace
