/*
 * Checks how screens and substates follow the song. Each update reads Conductor::songPosition,
 * works out the step and beat, and calls the hooks when a new step is reached; the base stepHit in
 * turn calls beatHit on steps divisible by four. The recording classes log those calls, so tests
 * place the song, run a frame and compare the log. The rest covers the rainbow frame counter, the
 * frame rate cap and the transitions between screens.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/beat/MusicBeatSubstate.h"
#include "tests/engine_addons/TransitionFixture.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

class RecordingState : public MusicBeatState {
public:
    std::vector<std::string> hooks;
    void stepHit() override {
        // Logged before the base call, which may call beatHit, so a step comes ahead of its beat
        // in the list.
        hooks.push_back("step " + std::to_string(curStep));
        MusicBeatState::stepHit();
    }
    void beatHit() override { hooks.push_back("beat " + std::to_string(curBeat)); }
};

class RecordingSubstate : public MusicBeatSubstate {
public:
    std::vector<int> beats;
    void beatHit() override { beats.push_back(curBeat); }
};

class GameMusicBeatStateTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The colour index is static and outlives a screen, so it has to be reset between tests.
        MusicBeatState::currentColor = 0;
        Conductor::changeBPM(100);  // 150 ms steps
    }
    // Runs one frame at the song position of `step` steps.
    template <class Screen>
    void frameAt(Screen& screen, double step) {
        Conductor::songPosition = step * Conductor::stepCrochet;
        screen.update(1.0 / 60);
    }
};

TEST_F(GameMusicBeatStateTest, StepAndBeatHooks) {
    using V = std::vector<std::string>;
    struct Case {
        double from, to;
        V hooks;
        int curBeat;
    };
    // The hooks fire once per frame for the step reached, not for those jumped over: 5 to 9 passes
    // step 8, so curBeat becomes 2 but beatHit is not called. Staying within a step, going back
    // and ending below step 0 call nothing.
    const Case cases[] = {
        {3, 4, {"step 4", "beat 1"}, 1},
        {0, 1, {"step 1"}, 0},
        {5, 9, {"step 9"}, 2},
        {7.2, 7.9, {}, 1},
        {-5, -1, {}, -1},
        {1, 0, {}, 0},
        {6, 8.5, {"step 8", "beat 2"}, 2},
    };
    for (const Case& c : cases) {
        auto screen = std::make_shared<RecordingState>();
        frameAt(*screen, c.from);
        // The first frame may log hooks of its own, as a new screen starting at step 3 does; only
        // the move to c.to is compared.
        screen->hooks.clear();
        frameAt(*screen, c.to);
        EXPECT_EQ(screen->hooks, c.hooks) << c.from << " -> " << c.to;
        EXPECT_EQ(screen->curBeat, c.curBeat);
        // Despite its name, lastBeat holds the step here.
        EXPECT_EQ(screen->lastBeat, screen->curStep);
    }
}

TEST_F(GameMusicBeatStateTest, HooksFollowTheTempoMap) {
    Conductor::bpmChangeMap = {{32, 3200, 120}};
    Conductor::changeBPM(120);
    auto screen = std::make_shared<RecordingState>();
    // 200 ms after the change, with steps of 125 ms: 32 + 1.6 gives step 33. 3700 is four steps
    // after it, step 36, and so beat 9. The elapsed time passed to update is 0, as the song
    // position alone decides.
    Conductor::songPosition = 3400;
    screen->update(0);
    EXPECT_EQ(screen->curStep, 33);
    Conductor::songPosition = 3500;
    screen->update(0);
    EXPECT_EQ(screen->hooks, (std::vector<std::string>{"step 33", "step 34"}));
    Conductor::songPosition = 3700;
    screen->update(0);
    EXPECT_EQ(screen->hooks.back(), "beat 9");
}

TEST_F(GameMusicBeatStateTest, RainbowCounterChangesEverySeventhFrame) {
    GameSave::set("fpsRain", true);
    auto screen = std::make_shared<RecordingState>();
    std::vector<uint32_t> colours;
    uint32_t last = GameRoot::current().fpsColor();
    // 56 frames give eight changes, on frames 6, 13, 20 and so on. The cycle has seven colours, so
    // the eighth change shows the first one again and leaves the index at 1.
    for (int frame = 0; frame < 7 * 8; ++frame) {
        screen->update(0);
        if (GameRoot::current().fpsColor() != last) {
            last = GameRoot::current().fpsColor();
            colours.push_back(last);
            EXPECT_EQ(frame % 7, 6) << frame;
        }
    }
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF9400D3, 0xFF4B0082, 0xFF0000FF, 0xFF00FF00, 0xFFFFFF00, 0xFFFF7F00,
                                              0xFFFF0000, 0xFF9400D3}));
    // The cycle carries on in the next screen.
    EXPECT_EQ(MusicBeatState::currentColor, 1);
}

TEST_F(GameMusicBeatStateTest, FrameRateCapFollowsTheSettingUpTo290) {
    auto screen = std::make_shared<RecordingState>();
    GameSave::set("fpsCap", 144);
    screen->create();
    EXPECT_EQ(GameRoot::current().getFPSCap(), 144);
    GameSave::set("fpsCap", 240);
    screen->update(0);
    EXPECT_EQ(GameRoot::current().getFPSCap(), 240);
    GameSave::set("fpsCap", 300);
    screen->update(0);
    // A value above the limit is ignored and the last cap stays; it is not cut down to 290.
    EXPECT_EQ(GameRoot::current().getFPSCap(), 240);
}

TEST_F(GameMusicBeatStateTest, ScreensUncoverWithTheSharedDefaultsAndWaitForTheirCover) {
    vxtest::GameDriver driver;
    platform::Stage stage(320, 240);
    std::vector<std::string> lines;
    // The callback refers to the local list, so the standard trace is put back before the list
    // goes away.
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { lines.push_back(line); };
    // Set before the screens are made, since they take their transitions from these shared
    // defaults.
    vx::VxTransitionableState::defaultTransIn = vxtest::fade(0.2);
    vx::VxTransitionableState::defaultTransOut = vxtest::fade(0.2);
    auto first = std::make_shared<RecordingState>();
    driver.start(stage, first);
    driver.frame();
    vx::traceFunction() = vx::standardTrace;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "reg " + first->transIn->region->toString()), lines.end());
    EXPECT_NE(first->ui(), nullptr);
    EXPECT_NE(first->subState, nullptr) << "the in-transition covers the screen";

    auto second = std::make_shared<RecordingState>();
    vx::VxG::switchState(second);
    EXPECT_EQ(vx::VxG::get_state(), first) << "held behind the out-transition";
    driver.frames(30);
    EXPECT_EQ(vx::VxG::get_state(), second);
    // The local pointer keeps the old screen alive, so its flag can still be read after the
    // switch.
    EXPECT_TRUE(first->destroyed);
}

TEST_F(GameMusicBeatStateTest, SubstateCallsBeatHitOnNewBeatsOnly) {
    auto sub = std::make_shared<RecordingSubstate>();
    // Step 4 gives beat 1, and 4.5 is still the same step. The jump from 5 to 11 passes step 8, so
    // beat 2 is not reported; step 12 gives beat 3. Reaching step 0 calls nothing.
    for (double step : {-4.0, 0.0, 1.0, 3.0, 4.0, 4.5, 5.0, 11.0, 12.0}) frameAt(*sub, step);
    EXPECT_EQ(sub->beats, (std::vector<int>{1, 3}));
    EXPECT_EQ(sub->lastBeat, 0);
    // Calling the hook directly reports the beat again, because the current step, 12, is still
    // divisible by four.
    sub->stepHit();
    EXPECT_EQ(sub->beats.back(), 3);
    EXPECT_EQ(sub->beats.size(), 3u);
}

}  // namespace
}  // namespace game
