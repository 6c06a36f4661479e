/*
 * Checks how channels start, report their position, stop and complete on the virtual backend. The
 * clips have 1000 frames a second, so one frame is one millisecond and the expected positions can
 * be read straight from the clock steps. advance() alone moves the position, while completion is
 * reported by a later update(), so the order of these two calls matters in each test that waits
 * for an end. The sound system is one shared instance, which the fixture gives a new backend
 * before each test and resets after it.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SoundTestSupport.h"

using platform::Event;
using platform::SoundChannel;
using platform::SoundSystem;
using soundTest::CompleteCounter;
using soundTest::flatSound;

namespace {

class VirtualPlayback : public soundTest::VirtualSoundTest {};

// Positions are cut to whole milliseconds on reading, but the fraction is kept: 12.7 reads as 12,
// and 0.5 more gives 13.2, read as 13. The later channel counts from its own start, so 333.5 still
// reads as 333.
TEST_F(VirtualPlayback, PositionRunsWithTheClockInWholeMilliseconds) {
    auto sound = flatSound(2000);
    EXPECT_EQ(sound->length(), 2000);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->position(), 0);
    advance(12.7);
    EXPECT_EQ(channel->position(), 12);
    auto later = sound->play(333);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->position(), 333);
    advance(0.5);
    EXPECT_EQ(later->position(), 333);
    EXPECT_EQ(channel->position(), 13);
}

// The engine pauses by reading the position, stopping, and later playing from it.
TEST_F(VirtualPlayback, PauseIsStopAndReplayAtThePosition) {
    auto sound = flatSound(2000);
    CompleteCounter first;
    auto channel = sound->play();
    first.watch(channel);
    advance(700.6);
    int paused = channel->position();
    EXPECT_EQ(paused, 700);
    channel->stop();
    // A second stop has to be harmless.
    channel->stop();
    EXPECT_EQ(channel->position(), 0);
    advance(5000);
    update();
    EXPECT_EQ(first.count, 0) << "a stopped channel never completes";

    CompleteCounter second;
    // The replay starts from the whole number 700, not 700.6, so 1299 ms lead to 1999 and one more
    // reaches the end at 2000.
    auto resumed = sound->play(paused);
    second.watch(resumed);
    EXPECT_EQ(resumed->position(), 700);
    advance(1299);
    update();
    EXPECT_EQ(second.count, 0);
    EXPECT_EQ(resumed->position(), 1999);
    advance(1);
    update();
    // The extra update shows that completion is not reported twice.
    update();
    EXPECT_EQ(second.count, 1);
    EXPECT_EQ(resumed->position(), 0);
    EXPECT_EQ(SoundSystem::instance().playingChannels(), 0);
}

TEST_F(VirtualPlayback, CompletionIsFoundOnlyInTheUpdatePhaseAndOnce) {
    auto sound = flatSound(100);
    CompleteCounter done;
    auto channel = sound->play();
    done.watch(channel);
    advance(250);
    EXPECT_EQ(done.count, 0);
    EXPECT_EQ(channel->position(), 100) << "the end, until the update reports it";
    update();
    EXPECT_EQ(done.count, 1);
    advance(250);
    update();
    channel->stop();
    update();
    EXPECT_EQ(done.count, 1);
}

TEST_F(VirtualPlayback, StartPositionsOutsideTheSoundAreSafe) {
    struct Case {
        double start;
        int position;
        bool completesAtOnce;
    };
    // Negative starts and NaN count as 0, and starts past the end count as the end, 1000. At 999.9
    // a tenth of a millisecond is left, so the first update does not complete it; at 1000 nothing
    // is left and it does.
    const Case cases[] = {
        {-50, 0, false},
        {std::nan(""), 0, false},
        {-std::numeric_limits<double>::infinity(), 0, false},
        {999.9, 999, false},
        {1000, 1000, true},
        {1e300, 1000, true},
        {std::numeric_limits<double>::infinity(), 1000, true},
    };
    auto sound = flatSound(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        CompleteCounter done;
        auto channel = sound->play(c.start);
        // Even a start at the very end must give a channel, or a caller waiting for its completion
        // would wait for good.
        ASSERT_TRUE(channel);
        done.watch(channel);
        EXPECT_EQ(channel->position(), c.position);
        update();
        EXPECT_EQ(done.count, c.completesAtOnce ? 1 : 0);
        channel->stop();
    }
}

TEST_F(VirtualPlayback, NoChannelWhenEmptyOrAtTheLimit) {
    EXPECT_FALSE(std::make_shared<platform::Sound>()->play());
    EXPECT_FALSE(flatSound(0)->play());

    auto sound = flatSound(1000);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < SoundSystem::kMaxChannels; ++i) channels.push_back(sound->play());
    for (const auto& c : channels) ASSERT_TRUE(c);
    EXPECT_FALSE(sound->play()) << "every channel is in use";
    // The place is free as soon as stop() returns, with no update in between.
    channels[5]->stop();
    // The returned pointer is dropped at once, yet the next play() is refused: a playing channel
    // keeps its place without a holder.
    EXPECT_TRUE(sound->play()) << "a stopped channel frees its place";
    EXPECT_FALSE(sound->play());
    advance(1000);
    update();
    EXPECT_EQ(SoundSystem::instance().playingChannels(), 0);
    EXPECT_TRUE(sound->play()) << "completed channels free their places";
}

// Looping sounds restart from their completion listener: with every channel ending
// in the same update, each restart must still find a free channel.
TEST_F(VirtualPlayback, ListenersCanRestartAtTheLimit) {
    // The ended channels must give up their places before their listeners run, or play() would
    // return null here. Restarts begin at 100 of 500 ms and carry no listener, so they neither end
    // in this update nor restart again, and the count stops at kMaxChannels.
    auto sound = flatSound(500);
    int restarted = 0;
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < SoundSystem::kMaxChannels; ++i) {
        channels.push_back(sound->play());
        channels.back()->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) {
            if (auto again = sound->play(100)) {
                ++restarted;
                channels.push_back(again);
            }
        });
    }
    advance(500);
    update();
    EXPECT_EQ(restarted, SoundSystem::kMaxChannels);
    EXPECT_EQ(SoundSystem::instance().playingChannels(), SoundSystem::kMaxChannels);
}

// Both channels reach their end in the same update. The test relies on a being reported before b,
// so that b is stopped while its own completion is still due.
TEST_F(VirtualPlayback, AChannelStoppedByAnEarlierListenerDoesNotComplete) {
    auto sound = flatSound(300);
    auto a = sound->play();
    auto b = sound->play();
    CompleteCounter doneB;
    doneB.watch(b);
    a->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { b->stop(); });
    advance(300);
    update();
    EXPECT_EQ(doneB.count, 0);
}

// The old channel is cut off at the change: it reads 0 and stays silent to its listener even after
// its 300 ms have passed. The sound itself stays usable.
TEST_F(VirtualPlayback, ChangingTheBackendStopsChannelsWithoutCompleting) {
    auto sound = flatSound(300);
    CompleteCounter done;
    auto channel = sound->play();
    done.watch(channel);
    SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
    advance(1000);
    update();
    EXPECT_EQ(done.count, 0);
    EXPECT_EQ(channel->position(), 0);
    auto again = sound->play(10);
    ASSERT_TRUE(again) << "the clip is uploaded again to the new backend";
    EXPECT_EQ(again->position(), 10);
}

// Peaks are the sample as a share of 32768 times the volume: 16384 gives 0.5, halved to 0.25, and
// 8192 gives 0.25, halved to 0.125. At volume 4 the left peak would be 2 and is capped at 1, while
// the transform still returns the 4 it was given. A NaN volume counts as silence.
TEST_F(VirtualPlayback, PeaksFollowTheSamplesAndTheVolume) {
    auto stereo = flatSound(1000, 16384, 8192);
    auto channel = stereo->play(0, {0.5, 0});
    EXPECT_DOUBLE_EQ(channel->leftPeak(), 0.25);
    EXPECT_DOUBLE_EQ(channel->rightPeak(), 0.125);
    channel->setSoundTransform({4, 1});
    EXPECT_DOUBLE_EQ(channel->leftPeak(), 1.0) << "capped";
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 4);
    channel->setSoundTransform({std::nan(""), 0});
    EXPECT_DOUBLE_EQ(channel->leftPeak(), 0);
    channel->stop();
    EXPECT_DOUBLE_EQ(channel->rightPeak(), 0);
}

}  // namespace
