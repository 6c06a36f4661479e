// The stages' beat and frame events over many beats: dancers, boppers, lights, the car,
// the train, the lightning and the evil school's trail; with distractions off, nothing.
#include <cmath>
#include <set>

#include "engine/addons/VxTrail.h"
#include "engine/animation/VxAnimationController.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "tests/game_play_stages/StageFixture.h"

namespace game::test {
namespace {

class StageEventsTest : public StageTest {
protected:
    // The middle character and the player, as creation makes them.
    void addSingers() {
        // The level is set before the characters are made, so their assets are looked up with it
        // in force. The strike and the train reach the singers through these static pointers, so
        // tests of those events call this before the first beat.
        Paths::setCurrentLevel("week1");
        PlayState::gf = vx::VxSprite::create<Character>(400, 130, "gf");
        PlayState::boyfriend = vx::VxSprite::create<Boyfriend>(770, 450, "bf");
        PlayState::dad = vx::VxSprite::create<Character>(100, 100, "dad");
    }
    int visibleLights() const {
        int count = 0;
        state->phillyCityLights->forEach([&](const auto& light) { count += light->visible ? 1 : 0; });
        return count;
    }
};

TEST_F(StageEventsTest, LimoDancersSwayEveryBeatAndTheCarPassesThenResets) {
    auto& s = build("limo");
    // The build leaves the car out of the members; it is added here so that the steps move it.
    s.add(s.fastCar);
    s.resetFastCar();
    EXPECT_EQ(s.fastCar->x, -12600);
    EXPECT_GE(s.fastCar->y, 140);
    EXPECT_LE(s.fastCar->y, 250);
    int drives = 0;
    for (int b = 1; b <= 200; ++b) {
        const bool before = s.grpLimoDancers->members->at(0)->danceDir;
        // Has to be set before the beat, because the car's speed is the draw divided by this
        // elapsed time, times 3.
        vx::VxG::elapsed = 1.0 / 60;
        beat(b);
        EXPECT_NE(s.grpLimoDancers->members->at(0)->danceDir, before);
        if (!s.fastCarCanDrive && s.fastCar->velocity->x() > 0) {
            ++drives;
            // At 60 steps per second a draw of 170..220 gives 30600..39600 pixels per second.
            EXPECT_GE(s.fastCar->velocity->x(), 170 * 60 * 3);
            EXPECT_LE(s.fastCar->velocity->x(), 220 * 60 * 3);
            const double x = s.fastCar->x;
            step(0.5);
            EXPECT_GT(s.fastCar->x, x);
            for (int i = 0; i < 4; ++i) step(0.5);
            EXPECT_TRUE(s.fastCarCanDrive);
            EXPECT_EQ(s.fastCar->x, -12600);
            EXPECT_EQ(s.fastCar->velocity->x(), 0);
        }
    }
    EXPECT_GT(drives, 3);
}

TEST_F(StageEventsTest, AZeroStepDrivesTheCarAtTheFrameRateCap) {
    auto& s = build("limo");
    GameRoot::current().setFPSCap(120);
    vx::VxG::elapsed = 0;
    // Dividing by an elapsed time of 0 would give an infinite speed, so the cap stands in for the
    // measured rate: 120 frames per second gives 170 x 360 = 61200 up to 220 x 360 = 79200.
    s.fastCarDrive();
    const double speed = s.fastCar->velocity->x();
    EXPECT_TRUE(std::isfinite(speed));
    EXPECT_GE(speed, 170 * 120 * 3);
    EXPECT_LE(speed, 220 * 120 * 3);
    // A measured step of 1/120 s gives the same range, as the rule says.
    vx::VxG::elapsed = 1.0 / 120;
    s.resetFastCar();
    s.fastCarDrive();
    // The draw is a whole number, so the speed is an exact multiple of 360; a draw of 200 gives
    // 72000. fmod allows no tolerance: a result just below a multiple would leave nearly 360.
    EXPECT_EQ(std::fmod(s.fastCar->velocity->x(), 120 * 3), 0);
}

TEST_F(StageEventsTest, MallCrowdsAndSantaRestartTheirAnimationsEachBeat) {
    auto& s = build("mall");
    EXPECT_EQ(animOf(*s.upperBoppers), "");
    for (int b = 1; b <= 40; ++b) {
        beat(b);
        for (const auto& sprite : {s.upperBoppers, s.bottomBoppers, s.santa}) {
            // Frame 0 after a beat means a restart, since the step at the end of the previous pass
            // had already moved the bottom crowd on.
            EXPECT_EQ(sprite->animation->get_curAnim()->get_curFrame(), 0);
            EXPECT_FALSE(sprite->animation->get_finished());
        }
        EXPECT_EQ(animOf(*s.upperBoppers), "bop");
        EXPECT_EQ(animOf(*s.santa), "idle");
        step(0.2);
        EXPECT_GT(s.bottomBoppers->animation->get_curAnim()->get_curFrame(), 0);
    }
}

TEST_F(StageEventsTest, CityLightsChangeEveryFourBeatsAndTheTrainRunsItsCourse) {
    auto& s = build("philly");
    addSingers();
    std::set<int> litWindows;
    int runs = 0;
    for (int b = 1; b <= 400; ++b) {
        const int cooldown = s.trainCooldown;
        const bool moving = s.trainMoving;
        beat(b);
        if (b % 4 == 0) {
            EXPECT_EQ(visibleLights(), 1);
            EXPECT_TRUE(s.phillyCityLights->members->at(s.curLight)->visible);
            litWindows.insert(s.curLight);
        }
        if (!moving && s.trainMoving) {
            ++runs;
            EXPECT_EQ(b % 8, 4);
            // The beat counts the cooldown up before testing it, so 8 beforehand is enough: 9 is
            // over 8.
            EXPECT_GT(cooldown + 1, 8);
            // A start sets the cooldown to a value from -4 to 0, so the next start is at least
            // nine idle beats away.
            EXPECT_GE(s.trainCooldown, -4);
            EXPECT_LE(s.trainCooldown, 0);
            EXPECT_TRUE(s.trainSound->get_playing());
            // The train waits for the sound, enters, lets eight cars pass and leaves.
            const double startX = s.phillyTrain->x;
            int frames = 0;
            while (s.trainMoving && frames < 2000) {
                step(1.0 / 60);
                s.stageUpdate(1.0 / 60);
                if (s.trainMoving && !s.startedMoving) {
                    // The first run waits at 2000, where the build put the train, and later ones
                    // at 1480, where the reset leaves it.
                    EXPECT_EQ(s.phillyTrain->x, startX);
                }
                ++frames;
            }
            EXPECT_FALSE(s.trainMoving);
            EXPECT_EQ(s.trainCars, 8);
            EXPECT_FALSE(s.startedMoving);
            EXPECT_EQ(s.phillyTrain->x, 1280 + 200);
            EXPECT_EQ(PlayState::gf->currentAnimName(), "hairFall");
        } else if (!s.trainMoving) {
            EXPECT_EQ(s.trainCooldown, cooldown + 1);
        }
    }
    EXPECT_EQ(litWindows.size(), 5u);
    EXPECT_GT(runs, 1);
}

TEST_F(StageEventsTest, TheTrainMovesFourHundredPerStepCountingCarsFromTheSoundsMark) {
    auto& s = build("philly");
    addSingers();
    s.trainStart();
    ASSERT_TRUE(s.trainMoving);
    s.updateTrainPos();
    EXPECT_FALSE(s.startedMoving);
    EXPECT_EQ(s.phillyTrain->x, 2000);
    s.trainSound->set_time(4700);
    s.updateTrainPos();
    EXPECT_TRUE(s.startedMoving);
    EXPECT_EQ(PlayState::gf->currentAnimName(), "hairBlow");
    EXPECT_EQ(s.phillyTrain->x, 1600);
    int steps = 1;
    while (s.trainMoving && steps < 1000) {
        const double x = s.phillyTrain->x;
        const int cars = s.trainCars;
        s.updateTrainPos();
        ++steps;
        // The last update puts the car count back to 8, which is not a car passing, so trainMoving
        // leaves it out.
        if (s.trainMoving && s.trainCars != cars) {
            EXPECT_EQ(s.trainCars, cars - 1);
            EXPECT_EQ(s.phillyTrain->x, -1150);
            EXPECT_LT(x - 400, -2000);
        }
    }
    EXPECT_FALSE(s.trainMoving);
    // That is 40 steps. The train falls below -2000 at step 11, at -2400, and is put back to
    // -1150; the other seven cars take three steps each (-1550, -1950, -2350), up to step 32;
    // eight more take it down to -4350, where the run ends.
    EXPECT_EQ(steps, 9 + 8 * 3 + 7);
    // A frame timer gathers 1/24 s before each step; a zero step never moves it.
    s.trainStart();
    s.trainSound->set_time(4700);
    // The reset left the train at 1480, and with no time passing the update moves nothing although
    // the sound is at its mark.
    s.stageUpdate(0);
    EXPECT_EQ(s.phillyTrain->x, 1480);
    s.stageUpdate(1.0 / 48);
    EXPECT_EQ(s.phillyTrain->x, 1480);
    // The second 1/48 completes 1/24 exactly, as doubling loses nothing in binary, so the train
    // moves 400 and the timer goes back to 0.
    s.stageUpdate(1.0 / 48);
    EXPECT_EQ(s.phillyTrain->x, 1080);
    EXPECT_EQ(s.trainFrameTiming, 0);
}

TEST_F(StageEventsTest, LightningStrikesAtMostOncePerOffsetAndScaresTheSingers) {
    auto& s = build("halloween");
    addSingers();
    int strikes = 0;
    int last = 0;
    for (int b = 1; b <= 600; ++b) {
        // A strike overwrites both, so the test keeps the values that decided it.
        const int lastBeat = s.lightningStrikeBeat;
        const int offset = s.lightningOffset;
        beat(b);
        if (s.lightningStrikeBeat == b) {
            ++strikes;
            EXPECT_GT(b, lastBeat + offset);
            if (last > 0) {
                // The smallest offset is 8 and must be exceeded: a strike on beat 20 allows the
                // next on beat 29 at the earliest.
                EXPECT_GE(b, last + 9);
            }
            last = b;
            EXPECT_GE(s.lightningOffset, 8);
            EXPECT_LE(s.lightningOffset, 24);
            EXPECT_EQ(animOf(*s.halloweenBG), "lightning");
            EXPECT_EQ(PlayState::boyfriend->currentAnimName(), "scared");
            EXPECT_EQ(PlayState::gf->currentAnimName(), "scared");
            // Puts her back to dancing, so that "scared" after the next strike cannot be left over
            // from this one.
            PlayState::gf->playAnim("danceLeft");
        }
    }
    EXPECT_GT(strikes, 5);
}

TEST_F(StageEventsTest, SchoolGirlsDanceEveryBeat) {
    auto& s = build("school");
    for (int b = 1; b <= 30; ++b) {
        const bool before = s.bgGirls->danceDir;
        beat(b);
        EXPECT_NE(s.bgGirls->danceDir, before);
        EXPECT_EQ(animOf(*s.bgGirls), s.bgGirls->danceDir ? "danceRight" : "danceLeft");
    }
}

TEST_F(StageEventsTest, TheEvilSchoolTrailFollowsTheOpponent) {
    auto& s = build("schoolEvil");
    addSingers();
    s.addStageTrail();
    auto trail = std::dynamic_pointer_cast<vx::VxTrail>(membersOf(s).back());
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->target, PlayState::dad);
    EXPECT_EQ(trail->trailLength(), 4);
    EXPECT_EQ(trail->delay, 24);
    // One position is recorded every 24 updates, so 120 updates make five, of which the trail
    // keeps four. At one pixel per update the records lie 24 apart, which puts ghost 3 about 72
    // behind ghost 0.
    for (int i = 0; i < 24 * 5; ++i) {
        PlayState::dad->set_x(100 + i);
        trail->update(1.0 / 60);
    }
    EXPECT_EQ(trail->recordedPositions(), 4u);
    // The oldest ghost lags three records behind and is the faintest.
    const auto& ghosts = *trail->group->members;
    EXPECT_LT(ghosts.at(3)->x, ghosts.at(0)->x);
    EXPECT_LT(ghosts.at(0)->x, PlayState::dad->x + 1);
    EXPECT_NEAR(ghosts.at(0)->alpha, 0.3, 1e-9);
    EXPECT_LT(ghosts.at(3)->alpha, ghosts.at(0)->alpha);

    // No trail on any other stage, nor without distractions.
    const auto count = membersOf(s).size();
    // Read when the trail is added, so switching it off after the build is enough.
    GameSave::set("distractions", false);
    s.addStageTrail();
    EXPECT_EQ(membersOf(s).size(), count);
}

// The generator's steps on one beat: the train's and the lightning's chances are drawn with
// distractions off too, the car's chance and the window lights only with them on.
TEST_F(StageEventsTest, ABeatDrawsTheTrainAndLightningChancesWhateverTheDistractions) {
    struct Case {
        const char* stage;
        bool distractions;
        // On beat 4 the city draws for the lights and the train, on beat 8 only for the lights.
        // The train's chance is drawn although its cooldown has barely begun, so the order of the
        // conditions matters.
        int beat, draws;
    };
    for (const Case& c : {Case{"philly", false, 4, 1}, Case{"philly", false, 5, 0}, Case{"philly", true, 4, 2},
                          Case{"philly", true, 8, 1}, Case{"philly", true, 5, 0}, Case{"halloween", false, 3, 1},
                          Case{"halloween", true, 3, 1}, Case{"limo", false, 3, 0}, Case{"limo", true, 3, 1},
                          Case{"mall", true, 3, 0}, Case{"school", true, 3, 0}}) {
        SCOPED_TRACE(std::string(c.stage) + (c.distractions ? "" : " without distractions") + ", beat " +
                     std::to_string(c.beat));
        GameSave::set("distractions", c.distractions);
        auto& s = build(c.stage);
        // A drive would draw more numbers; with the flag cleared only the chance itself is drawn.
        s.fastCarCanDrive = false;
        vx::VxRandom expected(7);
        for (int i = 0; i < c.draws; ++i) expected.float_(0, 1);
        // Seeded after the build, so that only the beat's draws count. The seed moves one step per
        // draw, so equal seeds mean equal counts.
        vx::VxG::random->set_initialSeed(7);
        beat(c.beat);
        EXPECT_EQ(vx::VxG::random->get_currentSeed(), expected.get_currentSeed());
        state->destroy();
    }
}

// The car and the lightning draw the number of their sound before their own value.
TEST_F(StageEventsTest, TheCarAndTheLightningDrawTheirSoundBeforeTheirValue) {
    for (int32_t seed : {5, 4242, 99991}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Plays the draws in advance in the order the stages must use: car sound, speed, thunder
        // sound, offset. Swapping a sound with its value would change the number that lands in the
        // value.
        vx::VxRandom expected(seed);
        expected.int_(0, 1);
        const int speed = expected.int_(170, 220);
        expected.int_(1, 2);
        const int offset = expected.int_(8, 24);

        auto& limo = build("limo");
        vx::VxG::elapsed = 1.0 / 60;
        vx::VxG::random->set_initialSeed(seed);
        limo.fastCarDrive();
        EXPECT_DOUBLE_EQ(limo.fastCar->velocity->x(), speed * 60.0 * 3);
        state->destroy();

        auto& spooky = build("halloween");
        // The generator is not seeded again, so the build of this stage must draw nothing for the
        // offset to match.
        spooky.lightningStrikeShit();
        EXPECT_EQ(spooky.lightningOffset, offset);
        EXPECT_EQ(vx::VxG::random->get_currentSeed(), expected.get_currentSeed());
        state->destroy();
    }
}

TEST_F(StageEventsTest, WithoutDistractionsNoStagePartMoves) {
    GameSave::set("distractions", false);
    auto& limo = build("limo");
    // Called directly: the setting is checked in the method itself, not just on the beat.
    limo.fastCarDrive();
    EXPECT_TRUE(limo.fastCarCanDrive);
    EXPECT_EQ(limo.fastCar->velocity->x(), 0);
    limo.resetFastCar();
    // Still where the build put it: the reset does nothing either, or the car would be at -12600.
    EXPECT_EQ(limo.fastCar->x, -300);
    for (int b = 1; b <= 100; ++b) beat(b);
    EXPECT_TRUE(limo.fastCarCanDrive);
    state->destroy();

    auto& mall = build("mall");
    for (int b = 1; b <= 20; ++b) beat(b);
    for (const auto& sprite : {mall.upperBoppers, mall.bottomBoppers, mall.santa}) EXPECT_EQ(animOf(*sprite), "");
    state->destroy();

    auto& philly = build("philly");
    addSingers();
    for (int b = 1; b <= 200; ++b) beat(b);
    EXPECT_EQ(philly.trainCooldown, 0);
    EXPECT_EQ(visibleLights(), 0);
    philly.trainStart();
    EXPECT_FALSE(philly.trainMoving);
    EXPECT_FALSE(philly.trainSound->get_playing());
    state->destroy();

    auto& spooky = build("halloween");
    for (int b = 1; b <= 300; ++b) beat(b);
    EXPECT_EQ(spooky.lightningStrikeBeat, 0);
    EXPECT_EQ(animOf(*spooky.halloweenBG), "idle");
    state->destroy();

    auto& school = build("school");
    const bool dir = school.bgGirls->danceDir;
    // An odd number of beats, since an even one would bring the direction back even if the girls
    // did dance.
    for (int b = 1; b <= 7; ++b) beat(b);
    EXPECT_EQ(school.bgGirls->danceDir, dir);
}

}  // namespace
}  // namespace game::test
