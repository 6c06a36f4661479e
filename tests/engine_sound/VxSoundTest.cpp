/*
 * Pins how one sound behaves from loading to destruction, on a clock the tests move by hand. Most
 * tests take a sound from loaded, start it, let step run the engine, and read the sound back.
 * Advancing the clock alone moves only the channel underneath; the sound's reported time catches
 * up when a step runs, so the order of the two decides what a test sees. Volumes are read from the
 * transform, where the master, group, own and proximity factors end up as one product.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include "SoundFixture.h"
#include "engine/camera/VxObject.h"
#include "engine/sound/VxSoundGroup.h"
#include "engine/tween/VxTweenManager.h"
#include "platform/sound/SoundSystem.h"

using soundTest::flatSound;
using soundTest::SoundTest;
using vx::VxSound;

TEST_F(SoundTest, NewSoundIsDeadAndIgnoresPlay) {
    auto sound = std::make_shared<VxSound>();
    EXPECT_FALSE(sound->exists);
    EXPECT_FALSE(sound->active);
    EXPECT_FALSE(sound->visible);
    sound->play();
    EXPECT_FALSE(sound->get_playing());
    sound->loadEmbedded(nullptr);  // an empty source changes nothing
    EXPECT_FALSE(sound->exists);
    EXPECT_EQ(sound->toString(), "(playing: false | time: 0 | length: 0 | volume: 1)");
}

TEST_F(SoundTest, TimeHoldsWithinAStepAndFollowsTheChannelInWholeMs) {
    auto sound = loaded(3000);
    sound->play();
    EXPECT_TRUE(sound->active);
    EXPECT_EQ(sound->get_length(), 3000);
    // The fraction tells truncation from rounding: 123.7 must read as 123, and 50 ms later the
    // clock stands at 173.7 and must read as 173.
    clock->advance(123.7);
    EXPECT_EQ(sound->get_time(), 0);  // the channel moved, the step has not run yet
    step(0);
    EXPECT_EQ(sound->get_time(), 123);
    clock->advance(50);
    EXPECT_EQ(sound->get_time(), 123);
    EXPECT_EQ(sound->get_time(), 123);
    step(0);
    EXPECT_EQ(sound->get_time(), 173);
}

TEST_F(SoundTest, PlayPauseSeekAndStopRules) {
    auto sound = loaded(5000);
    sound->play(false, 0, 4000.0);
    step(300);
    sound->play(false, 900, 100.0);  // already playing: nothing changes
    EXPECT_EQ(sound->get_time(), 300);
    EXPECT_EQ(sound->endTime, 4000.0);

    // Forcing works on a playing sound: the time is 500 before any step has run, and leaving out
    // the end time drops the earlier 4000.
    sound->play(true, 500);
    EXPECT_EQ(sound->get_time(), 500);
    EXPECT_FALSE(sound->endTime.has_value());
    step(100);
    EXPECT_EQ(sound->get_time(), 600);

    sound->endTime = 4500.0;
    sound->set_time(1000);  // restarts the channel at once, end time kept
    step(10);
    EXPECT_EQ(sound->get_time(), 1010);
    EXPECT_EQ(sound->endTime, 4500.0);

    sound->pause();
    EXPECT_FALSE(sound->get_playing());
    EXPECT_FALSE(sound->active);
    EXPECT_EQ(sound->get_time(), 1010);
    // Seeking while paused moves the point of continuation, so play resumes at 2000 and ignores
    // its 0; 5 ms later the time is 2005.
    sound->set_time(2000);
    sound->play(false, 0);  // a paused sound continues at its time
    step(5);
    EXPECT_EQ(sound->get_time(), 2005);

    sound->stop();
    EXPECT_EQ(sound->get_time(), 0);
    // The same seek on a stopped sound does not last: play starts at its default of 0, giving 5
    // and not 2005.
    sound->set_time(2000);
    sound->play();  // a stopped sound starts at the argument
    step(5);
    EXPECT_EQ(sound->get_time(), 5);

    sound->pause();
    sound->resume();
    step(5);
    EXPECT_EQ(sound->get_time(), 10);
}

TEST_F(SoundTest, CompletionFiresOnceAndRewinds) {
    for (bool autoDestroy : {false, true}) {
        auto sound = loaded(1000, false, autoDestroy);
        int completions = 0;
        sound->onComplete = [&] { ++completions; };
        sound->play();
        step(999);
        EXPECT_EQ(completions, 0);
        // This millisecond completes the 1000. The two steps after it add up to another full
        // length, so a sound that kept running would complete a second time.
        step(1);
        step(500);
        step(500);
        EXPECT_EQ(completions, 1) << "autoDestroy " << autoDestroy;
        EXPECT_FALSE(sound->get_playing());
        EXPECT_EQ(sound->get_time(), 0);
        EXPECT_EQ(sound->exists, !autoDestroy);
    }
}

TEST_F(SoundTest, LoopRestartsAtLoopTimeEveryPassAndHonoursEndTime) {
    auto sound = loaded(3000, true);
    sound->loopTime = 1000;
    int completions = 0;
    sound->onComplete = [&] { ++completions; };
    sound->play();
    // The first pass runs from 0 to the full 3000. It counts as a completion although the sound
    // goes on, and the time is back at loopTime within the same step.
    step(3000);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sound->get_playing());
    EXPECT_EQ(sound->get_time(), 1000);
    step(2000);  // second pass ends
    EXPECT_EQ(completions, 2);
    step(250);
    EXPECT_EQ(sound->get_time(), 1250);

    // With an end time each pass ends there, from the step that reaches it.
    sound->play(true, 0, 2000.0);
    step(1999);
    EXPECT_EQ(completions, 2);
    step(1);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(sound->get_time(), 1000);
    // The end time outlives the loop: this pass runs from 1000 to 2000 and so takes 1000 ms.
    step(1000);
    EXPECT_EQ(completions, 4);
    EXPECT_EQ(sound->get_time(), 1000);
}

TEST_F(SoundTest, RefusedChannelMakesTheSoundDead) {
    auto empty = std::make_shared<VxSound>();
    empty->loadEmbedded(std::make_shared<platform::Sound>());
    EXPECT_TRUE(empty->exists);
    empty->play();
    EXPECT_FALSE(empty->exists);
    EXPECT_FALSE(empty->active);

    std::vector<std::shared_ptr<VxSound>> playing;
    for (int i = 0; i < platform::SoundSystem::kMaxChannels; ++i) playing.push_back(front->play(flatSound(1000)));
    auto refused = front->play(flatSound(1000));
    EXPECT_FALSE(refused->exists);
    EXPECT_FALSE(refused->get_playing());
    for (auto& s : playing) EXPECT_TRUE(s->get_playing());

    // The dead one is handed out again by the next play.
    playing.front()->stop();
    // Two sounds are now free for reuse, the refused one and the stopped one, and the earlier of
    // them comes back. An old pointer to a stopped sound may therefore end up controlling a new
    // playback.
    auto next = front->play(flatSound(1000));
    EXPECT_EQ(next, playing.front());
    EXPECT_TRUE(next->get_playing());
}

TEST_F(SoundTest, MissingAssetLoadsNothingAndPlaysNothing) {
    auto sound = std::make_shared<VxSound>();
    sound->loadEmbedded("assets/sounds/nowhere.ogg");
    EXPECT_TRUE(sound->exists);
    // A missing asset differs from a refused channel: exists stays up, even after play, and
    // hasSound is what reveals that nothing was loaded.
    EXPECT_FALSE(sound->hasSound());
    EXPECT_EQ(sound->get_length(), 0);
    sound->play();
    EXPECT_FALSE(sound->get_playing());
    EXPECT_TRUE(sound->exists);
}

TEST_F(SoundTest, AStreamKnowsItsLengthOnceLoadedAndOnlyIfStillLoaded) {
    const char* fixtures = std::getenv("VEXO_FIXTURES");
    if (!fixtures) GTEST_SKIP() << "VEXO_FIXTURES is not set";
    const std::string tone = std::string(fixtures) + "/assets/tone.ogg";

    auto sound = std::make_shared<VxSound>();
    int loads = 0;
    sound->loadStream(tone, false, false, {}, [&] { ++loads; });
    EXPECT_TRUE(sound->exists);
    EXPECT_EQ(sound->get_length(), 0);
    EXPECT_EQ(sound->endTime, 0.0);
    platform::SoundSystem::instance().update();
    EXPECT_EQ(loads, 1);
    EXPECT_GT(sound->get_length(), 0);
    EXPECT_EQ(sound->endTime, 0.0);  // the completion leaves the end time alone

    // Loaded again before the stream completed: the old completion changes nothing.
    sound->loadStream(tone, false, false, {}, [&] { ++loads; });
    // Replaces the source while the stream is still pending; the update below must neither run the
    // stream's callback nor overwrite the 1000 ms length.
    sound->loadEmbedded(flatSound(1000));
    platform::SoundSystem::instance().update();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(sound->get_length(), 1000);
}

TEST_F(SoundTest, VolumeComposesMasterMuteGroupAndOwnVolume) {
    auto group = std::make_shared<vx::VxSoundGroup>(1);
    auto sound = loaded(10000);
    group->add(sound);
    sound->play();
    struct Case {
        double master;
        bool muted;
        double groupVolume;
        double own;
        double expected;
    };
    // Expected values are plain products: 0.5 x 2 x 0.5 = 0.5 shows a group volume above 1 being
    // used unclamped, 0.5 x 1 x 0.25 gives 0.125, and muting yields 0 despite a master of 0.8.
    const Case cases[] = {
        {1, false, 1, 1, 1},  {0.5, false, 1, 1, 0.5}, {0.5, false, 2, 0.5, 0.5},
        {0.8, true, 1, 1, 0}, {1, false, 0, 1, 0},     {0.5, false, 1, 0.25, 0.125},
    };
    for (const auto& c : cases) {
        front->set_volume(c.master);
        front->muted = c.muted;
        group->set_volume(c.groupVolume);
        sound->set_volume(c.own);
        step(1);
        EXPECT_DOUBLE_EQ(sound->transform()->volume, c.expected)
            << c.master << " " << c.muted << " " << c.groupVolume << " " << c.own;
    }
    // A master change reaches a playing sound at its next step; a group change at once.
    front->muted = false;
    front->set_volume(1);
    group->set_volume(1);
    sound->set_volume(1);
    front->set_volume(0.5);
    EXPECT_DOUBLE_EQ(sound->transform()->volume, 1);
    step(1);
    EXPECT_DOUBLE_EQ(sound->transform()->volume, 0.5);
    group->set_volume(2);
    EXPECT_DOUBLE_EQ(sound->transform()->volume, 1);
}

TEST_F(SoundTest, VolumeSetterClampsButReturnsItsArgument) {
    auto sound = loaded(1000);
    EXPECT_EQ(sound->set_volume(1.5), 1.5);
    EXPECT_EQ(sound->get_volume(), 1);
    sound->set_volume(-1);
    EXPECT_EQ(sound->get_volume(), 0);
}

TEST_F(SoundTest, ProximityFadesWithDistanceAndPansToTheSide) {
    auto target = std::make_shared<vx::VxObject>(0, 0);
    auto sound = loaded(10000);
    sound->play();
    struct Case {
        double x, y, radius;
        double factor, pan;
    };
    // The volume factor is 1 - distance / radius and the pan is dx / radius, each held to its
    // range. At (50, 0) with radius 100 both are 0.5; at (0, -50) only the volume drops, since the
    // pan ignores height. With radius -100 the factor is 1 + 0.5, cut to 1, and the pan is -0.5.
    const Case cases[] = {
        {0, 0, 100, 1, 0},      {200, 0, 100, 0, 1},   {50, 0, 100, 0.5, 0.5},
        {0, -50, 100, 0.5, 0},  {-300, 0, 100, 0, -1}, {10, 0, 0, 0, 1},  // no radius: silent off the spot
        {0, 0, 0, 1, 0},                                                  // and no NaN on it
        {50, 0, -100, 1, -0.5},                                           // a negative radius divides like any other
    };
    for (const auto& c : cases) {
        sound->proximity(c.x, c.y, target, c.radius);
        step(1);
        EXPECT_DOUBLE_EQ(sound->transform()->volume, c.factor) << c.x << "," << c.y << " r " << c.radius;
        EXPECT_DOUBLE_EQ(sound->get_pan(), c.pan) << c.x << "," << c.y << " r " << c.radius;
    }
    target.reset();  // a target that is gone no longer counts
    step(1);
    EXPECT_DOUBLE_EQ(sound->transform()->volume, 1);
}

TEST_F(SoundTest, FocusLossPausesAndReturnContinuesOnlyWhatWasPlaying) {
    auto playingSound = loaded(5000);
    auto pausedByGame = loaded(5000);
    playingSound->play();
    pausedByGame->play();
    step(400);
    pausedByGame->pause();
    front->onFocusLost();
    EXPECT_FALSE(playingSound->get_playing());
    // The second spent without focus must not count: one sound stands at 400 + 100 = 500
    // afterwards, and the one paused beforehand stays at 400.
    clock->advance(1000);
    front->onFocus();
    EXPECT_TRUE(playingSound->get_playing());
    EXPECT_FALSE(pausedByGame->get_playing());
    step(100);
    EXPECT_EQ(playingSound->get_time(), 500);
    EXPECT_EQ(pausedByGame->get_time(), 400);
}

TEST_F(SoundTest, DestroyIsSafeTwiceAndLeavesNoTransform) {
    auto sound = loaded(1000);
    sound->play();
    sound->destroy();
    sound->destroy();
    EXPECT_FALSE(sound->exists);
    EXPECT_FALSE(sound->get_playing());
    EXPECT_EQ(sound->transform(), nullptr);
    sound->set_volume(0.5);  // no transform to touch
    sound->set_pan(1);
    sound->updateTransform();
    EXPECT_EQ(sound->get_volume(), 0.5);
    EXPECT_EQ(platform::SoundSystem::instance().playingChannels(), 0);
}

TEST_F(SoundTest, CompletionCallbackMayReleaseTheSound) {
    auto sound = std::make_shared<VxSound>();
    sound->loadEmbedded(flatSound(100), true);
    // After sound.reset() this is the last owner, so the callback frees the sound in the middle of
    // its own completion. The lambda captures the pointer by reference; a copy held by onComplete
    // would keep the sound alive.
    std::shared_ptr<VxSound> holder = sound;
    sound->onComplete = [&] { holder.reset(); };
    sound->play();
    std::weak_ptr<VxSound> watch = sound;
    sound.reset();
    step(100);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(platform::SoundSystem::instance().playingChannels(), 0);
}

TEST_F(SoundTest, FadesTweenTheVolumeAndANewFadeCancelsTheOld) {
    vx::VxTween::globalManager = std::make_shared<vx::VxTweenManager>();
    auto& tweens = *vx::VxTween::globalManager;
    auto sound = loaded(10000);
    int faded = 0;
    sound->fadeIn(1, 0, 1, [&] { ++faded; });
    EXPECT_TRUE(sound->get_playing());
    tweens.update(0.5);
    EXPECT_DOUBLE_EQ(sound->get_volume(), 0.5);
    sound->fadeOut(1);  // cancels the fade-in: its callback never runs
    // The fade-out starts from the current 0.5, not from 1: a quarter of the way down to 0 leaves
    // 0.5 x 0.75 = 0.375.
    tweens.update(0.25);
    EXPECT_DOUBLE_EQ(sound->get_volume(), 0.375);
    // Overshooting the remaining 0.75 s must land exactly on 0. Silence is not a stop: the sound
    // keeps playing.
    tweens.update(1);
    EXPECT_EQ(sound->get_volume(), 0);
    EXPECT_TRUE(sound->get_playing());
    EXPECT_EQ(faded, 0);
    sound->fadeOut(0.5, 1.5, [&] { ++faded; });  // beyond 1 reaches the volume clamped
    tweens.update(1);
    EXPECT_EQ(sound->get_volume(), 1);
    EXPECT_EQ(faded, 1);
    sound->destroy();
    sound->fadeIn(1);  // a destroyed sound fades without failing
    tweens.update(1);
    EXPECT_FALSE(sound->get_playing());
}
