/*
 * Plays sounds whose samples come from a listener and checks when more are asked for and when
 * playback ends. A Feeder answers a set number of requests and keeps the positions it was asked
 * for, which the tests compare with what the channel reports. The first three tests use the
 * virtual backend, where advance() moves the time and update() tops up the queue; the last one
 * plays through OpenAL in real time.
 */
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "SoundTestSupport.h"
#include "platform/sound/OpenAlSoundBackend.h"
#include "platform/sound/SampleDataEvent.h"

using platform::SampleDataEvent;
using platform::SoundSystem;
using soundTest::CompleteCounter;

namespace {

// A sample-data sound that answers each request with `frames` frames of a constant
// level, `answers` times, then with nothing; it records the positions asked for.
struct Feeder {
    // The listener captures this, so a Feeder must stay at one address and outlive the requests to
    // its sound. Inside the lambda a bare frames or answers would name the constructor's
    // parameter, hence this->.
    explicit Feeder(int frames, int answers) : frames(frames), answers(answers) {
        sound->addEventListener(SampleDataEvent::SAMPLE_DATA, [this](platform::Event& e) {
            auto& request = *e.as<SampleDataEvent>();
            positions.push_back(request.position);
            // With answers at 4, requests one to four see 4, 3, 2 and 1; the fifth sees 0 and
            // leaves the data empty.
            if (this->answers-- <= 0) return;
            const float level = 0.5f;
            // Two floats make a stereo frame, so 4096 frames append 32768 bytes.
            for (int i = 0; i < this->frames * 2; ++i) {
                uint8_t bytes[4];
                std::memcpy(bytes, &level, 4);
                request.data.insert(request.data.end(), bytes, bytes + 4);
            }
        });
    }
    std::shared_ptr<platform::Sound> sound = std::make_shared<platform::Sound>();
    int frames;
    int answers;
    std::vector<double> positions;
};

class SampleDataPlayback : public soundTest::VirtualSoundTest {};

TEST_F(SampleDataPlayback, AsksAheadAsItPlaysAndEndsAfterAShortAnswer) {
    Feeder feeder(4096, 4);
    CompleteCounter done;
    auto channel = feeder.sound->play();
    ASSERT_TRUE(channel);
    done.watch(channel);
    EXPECT_EQ(feeder.positions, (std::vector<double>{0, 4096})) << "about 0.2 s queued before it starts";
    advance(100);
    update();
    EXPECT_EQ(channel->position(), 100);
    EXPECT_EQ(feeder.positions, (std::vector<double>{0, 4096, 8192, 12288})) << "topped up again";
    for (int i = 0; i < 10; ++i) {
        advance(100);
        update();
    }
    // 4 x 4096 frames, then an empty answer: the sound ends once they have played.
    EXPECT_EQ(feeder.positions.size(), 5u);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(channel->position(), 0);
    EXPECT_EQ(SoundSystem::instance().playingChannels(), 0);
}

TEST_F(SampleDataPlayback, WaitsForAnswersThatRunDryAndStopsForGood) {
    Feeder feeder(4096, 100);
    auto channel = feeder.sound->play();
    ASSERT_TRUE(channel);
    advance(5000);  // no update for five seconds: nothing new was queued meanwhile
    // The 8192 queued frames last 185.76 ms at 44100 a second, read as 185; 50 ms after the refill
    // that makes 235.76, read as 235.
    EXPECT_EQ(channel->position(), 185) << "the position stops where the queue ran dry";
    update();
    advance(50);
    EXPECT_EQ(channel->position(), 235) << "and goes on from there";
    channel->stop();
    const auto asked = feeder.positions.size();
    advance(1000);
    update();
    EXPECT_EQ(feeder.positions.size(), asked);
    EXPECT_EQ(channel->position(), 0);
}

TEST_F(SampleDataPlayback, AnEmptySoundWithoutAListenerGivesNoChannel) {
    EXPECT_EQ(std::make_shared<platform::Sound>()->play(), nullptr);
}

TEST(SampleDataOpenAl, PlaysOnTheDeviceAndCompletes) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    std::string error;
    auto backend = platform::OpenAlSoundBackend::open(error);
    ASSERT_TRUE(backend) << error;
    SoundSystem::instance().setBackend(backend);
    Feeder feeder(4096, 3);
    CompleteCounter done;
    auto channel = feeder.sound->play();
    ASSERT_TRUE(channel);
    done.watch(channel);
    // Bounded, so a fault cannot hang the suite; the device plays in real time.
    for (int i = 0; i < 2000 && done.count == 0; ++i) {
        SoundSystem::instance().update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(feeder.positions, (std::vector<double>{0, 4096, 8192, 12288}));
    // No fixture tears this test down, so it resets the shared system itself.
    SoundSystem::instance().reset();
}

}  // namespace
