/*
 * Plays a real cutscene through VideoState and checks that video, sound track and menu music stay
 * in order from entry to the next screen. The tests step display frames by hand and compare the
 * track's time with the video's position, while the control keys pause, restart or skip. The
 * second half feeds the screen missing, damaged and oversized videos, and takes the handler away.
 * In each of those cases the screen must still reach "Next", since a cutscene that can't play must
 * not hold up the game.
 */
#include "tests/game_cutscene/VideoStateFixture.h"

namespace game::test {
namespace {

TEST_F(VideoStateTest, PlaysTheCutsceneWithItsTrackInStepThenGoesOn) {
    enterWithMusic(kCutscene, 0.7);
    // Automatic pausing is off during the cutscene and has to be on again once the next screen is
    // reached.
    EXPECT_FALSE(VxG::autoPause);
    EXPECT_GT(screen->videoFrames, 0);
    ASSERT_TRUE(screen->useSound);
    EXPECT_TRUE(player().visible());
    int frames = 0;
    // The limit keeps a video that never ends from hanging the test; the check for "Next" then
    // fails.
    while (current() == "VideoState" && frames < 2000) {
        // Once the screen is done it gives the music its volume back, so silence is demanded only
        // before that.
        if (screen->notDone) {
            EXPECT_EQ(VxG::sound->music->get_volume(), 0) << "the music is held silent";
        }
        // The times are compared only while both are running, as a stopped track has no step to
        // keep.
        if (player().playing && screen->vidSound && screen->vidSound->get_playing()) {
            // The track is never more than one video frame (50 ms) from the frame on show.
            const double videoMs = player().lastDecodedVideoFrame * 1000;
            EXPECT_NEAR(screen->vidSound->get_time(), videoMs, 50) << frames;
        }
        driver.frame();
        ++frames;
    }
    EXPECT_EQ(current(), "Next");
    // Each video frame stays for 60 / 20 = 3 display frames: a video of 100 frames should take
    // about 300, give or take 6.
    EXPECT_NEAR(frames, screen->videoFrames * 3, 6) << "20 video frames a second at 60 display frames";
    EXPECT_EQ(player().renderedCount, screen->videoFrames);
    EXPECT_EQ(player().bitmapData(), nullptr) << "a finished player released its bitmap";
    EXPECT_FALSE(player().visible());
    EXPECT_DOUBLE_EQ(VxG::sound->music->get_volume(), 0.7);
    EXPECT_TRUE(VxG::autoPause);
    EXPECT_TRUE(traced("IT ENDED!"));
}

TEST_F(VideoStateTest, PauseHoldsVideoAndTrackAndResumeSeeksTheTrack) {
    enter(kCutscene);
    driver.frames(30);
    press(VxKey::P);
    EXPECT_TRUE(handler->paused);
    EXPECT_EQ(screen->txt->text, screen->pauseText);
    EXPECT_DOUBLE_EQ(player().alpha(), 0.2);
    EXPECT_TRUE(traced("PRESSED PAUSE"));
    driver.frames(60);
    EXPECT_EQ(current(), "VideoState");
    EXPECT_FALSE(screen->vidSound->get_playing()) << "the track pauses with the video";
    // During the pause the track is held at the start and does not stay where it was, which is why
    // resuming has to seek.
    EXPECT_EQ(screen->vidSound->get_time(), 0);
    press(VxKey::P);
    driver.frame();
    EXPECT_FALSE(handler->paused);
    EXPECT_EQ(screen->txt->text, screen->defaultText);
    EXPECT_DOUBLE_EQ(player().alpha(), 1);
    EXPECT_TRUE(screen->vidSound->get_playing());
    // The track belongs at the same share of its length as the frames shown: 30 of 120 frames with
    // a 6000 ms track gives 1500 ms.
    const double expected = screen->vidSound->get_length() * player().renderedCount / screen->videoFrames;
    EXPECT_NEAR(screen->vidSound->get_time(), expected, 50);
}

TEST_F(VideoStateTest, TheTrackIsMovedOnlyWhenItDriftsBy50MsOrMore) {
    enter(kCutscene);
    driver.frames(30);
    press(VxKey::P);  // a paused video shows 0 frames: the track's place is 0
    driver.frame();
    // As the track's place is 0, the time set here is itself the drift. 49 ms in either direction
    // is below the bound and must be left alone.
    for (double drift : {49.0, -49.0}) {
        screen->vidSound->set_time(drift);
        driver.frame();
        EXPECT_EQ(screen->vidSound->get_time(), drift);
    }
    // 50 ms exactly already counts as too far, so the track is put back to 0.
    for (double drift : {50.0, 400.0}) {
        screen->vidSound->set_time(drift);
        driver.frame();
        EXPECT_EQ(screen->vidSound->get_time(), 0) << drift;
    }
}

TEST_F(VideoStateTest, ResetStartsTheVideoAgain) {
    enter(kCutscene);
    ASSERT_FALSE(VxG::sound->music) << "no music object: the screen does without";
    driver.frames(40);
    ASSERT_GT(player().renderedCount, 5);
    press(VxKey::R);
    // The frame run by the press may already show the first picture of the new run, so the count
    // is 0 or 1.
    EXPECT_LE(player().renderedCount, 1);
    EXPECT_EQ(player().lastDecodedVideoFrame, 0);
    EXPECT_TRUE(player().visible());
    EXPECT_EQ(current(), "VideoState");
}

TEST_F(VideoStateTest, AcceptSkipsAtOnceAndGivesTheMusicBack) {
    enterWithMusic(kCutscene, 0.4);
    press(VxKey::ENTER);
    EXPECT_TRUE(runUntil("Next", 5));
    EXPECT_DOUBLE_EQ(VxG::sound->music->get_volume(), 0.4);
    EXPECT_FALSE(player().visible());
}

// With the menus' fades (in over 1 s, out over 0.7 s), a press at any step of the entrance
// stops and hides the video in that step, and the next screen follows the exit fade.
TEST_F(VideoStateTest, AcceptSkipsAtEveryStepOfTheEntranceFade) {
    using vx::VxTransitionableState;
    // The default transitions are static. A destructor puts them back even when a failed ASSERT
    // leaves the test early.
    struct Reset {
        ~Reset() { VxTransitionableState::resetStatics(); }
    } reset;
    // A fade of 1 s takes 60 frames, so 66 steps cover the whole entrance and a few frames after
    // it.
    for (int step = 1; step <= 66; ++step) {
        SCOPED_TRACE(step);
        VxTransitionableState::defaultTransIn = vxtest::fade(1);
        VxTransitionableState::defaultTransOut = vxtest::fade(0.7);
        enter(kCutscene);
        // enter has already run one frame, so step 1 presses the key straight after it.
        driver.frames(step - 1);
        ASSERT_EQ(current(), "VideoState");
        press(VxKey::ENTER);
        EXPECT_FALSE(player().visible()) << "hidden in the step of the press";
        EXPECT_FALSE(player().playing);
        // The exit fade takes 0.7 * 60 = 42 frames; four more are allowed for the change of
        // screen.
        EXPECT_TRUE(runUntil("Next", 0.7 * 60 + 4));
    }
}

TEST_F(VideoStateTest, VideosThatCannotPlayAreLoggedAndTheScreenGoesOn) {
    // Each row pairs a source with a part of the log line it must leave: no file, a file cut to 64
    // bytes, one filled with a single value, and one with too large a picture width.
    const std::pair<std::string, std::string> cases[] = {
        {"assets/videos/missing.webm", "cannot open"},
        {damagedCutscene("short.webm", [](auto& b) { b.resize(64); }), "unreadable"},
        {damagedCutscene("noise.webm", [](auto& b) { std::fill(b.begin(), b.end(), 0x42); }), "cannot play"},
        {damagedCutscene("huge.webm",
                         [](auto& b) {
                             const uint8_t width[] = {0xB0, 0x82, 0x01, 0x40};
                             auto at = std::search(b.begin(), b.end(), std::begin(width), std::end(width));
                             // Guards the write below, which would otherwise go past the end if
                             // the pattern were not found. It leaves only the lambda.
                             ASSERT_NE(at, b.end());
                             at[2] = 0x7F;
                         }),
         "above the limit"},
    };
    for (const auto& [source, message] : cases) {
        SCOPED_TRACE(source);
        // Without this, a message from an earlier row could satisfy the check.
        traces.clear();
        enter(source);
        EXPECT_TRUE(runUntil("Next", 3));
        EXPECT_TRUE(traced(message));
        EXPECT_TRUE(VxG::autoPause);
    }
}

TEST_F(VideoStateTest, ADamagedVideoPlaysWhatItCanThenGoesOn) {
    // Cut in the middle, the file still plays its first part, so this run gets the full default
    // limit and not the three frames given to unplayable files.
    const auto half = damagedCutscene("half.webm", [](auto& b) { b.resize(b.size() / 2); });
    enter(half);
    EXPECT_TRUE(runUntil("Next"));
    EXPECT_TRUE(traced("ends early"));
    const auto scribbled = damagedCutscene("scribbled.webm", [](auto& b) {
        // The first third stays whole. After it, every 61st byte is changed, and the XOR with a
        // nonzero value makes sure that it really differs.
        for (size_t i = b.size() / 3; i < b.size(); i += 61) b[i] ^= 0xA5;
    });
    enter(scribbled);
    EXPECT_TRUE(runUntil("Next"));
}

TEST_F(VideoStateTest, WithoutAHandlerTheScreenGoesOn) {
    // Has to happen before enter, so the screen finds no player. The fixture still holds its own
    // handler, which enter needs to place the player on the stage.
    GlobalVideo::reset();
    enter(kCutscene);
    EXPECT_TRUE(runUntil("Next", 3));
    EXPECT_TRUE(traced("no video player"));
    EXPECT_FALSE(screen->useSound) << "no handler: no frame count and no side track";
}

TEST_F(VideoStateTest, IsMadeByClassName) {
    // The class must be registered before the factory can make it by name. The arguments are given
    // in the constructor's order: the source, then the next screen.
    VideoState::registerFactory();
    auto made = platform::Factory::create("VideoState", {platform::Dynamic(kCutscene), platform::Dynamic(next)});
    auto state = std::dynamic_pointer_cast<VideoState>(made);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->source(), kCutscene);
    EXPECT_EQ(state->next(), next);
}

}  // namespace
}  // namespace game::test
