// The player's singer: hold timer, misses back to idle, the death sequence.
#include "engine/animation/VxAnimationController.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/CharacterClasses.h"
#include "tests/game_characters/PackFixture.h"

namespace game::test {
namespace {

using BoyfriendTest = PackTest;

// Built without arguments: the name falls back to "bf" and the player flag is set. flipX is false
// here, while a plain Character "bf" on the opponent side has it true.
TEST_F(BoyfriendTest, IsAlwaysThePlayer) {
    auto bf = vx::VxSprite::create<Boyfriend>();
    EXPECT_TRUE(bf->isPlayer);
    EXPECT_FALSE(bf->stunned);
    EXPECT_EQ(bf->curCharacter, "bf");
    EXPECT_FALSE(bf->flipX);
}

TEST_F(BoyfriendTest, AFinishedMissRestartsTheIdleAtFrameTen) {
    for (const char* miss : {"singLEFTmiss", "singDOWNmiss"}) {
        SCOPED_TRACE(miss);
        auto bf = vx::VxSprite::create<Boyfriend>();
        bf->playAnim(miss);
        playToEnd(*bf);
        ASSERT_EQ(currentAnim(*bf), miss);
        // playToEnd stops once the miss reports finished, with the miss still current, so the
        // switch belongs to this next update. The 1 ms step gives the restarted idle next to no
        // time to leave frame 10.
        bf->update(0.001);
        EXPECT_EQ(currentAnim(*bf), "idle");
        EXPECT_EQ(bf->animation->get_curAnim()->get_curFrame(), 10);
        // (-5, 0) is idle's own pair; the miss's offset must not stay behind after the switch.
        EXPECT_EQ(bf->offset->x(), -5);
        EXPECT_EQ(bf->offset->y(), 0);
    }
}

TEST_F(BoyfriendTest, TheHoldTimerRunsOnlyWhileSinging) {
    auto bf = vx::VxSprite::create<Boyfriend>();
    bf->playAnim("singUP");
    // Five steps of 0.1 add up to 0.5, compared with a tolerance because 0.1 has no exact binary
    // form.
    for (int i = 0; i < 5; ++i) bf->update(0.1);
    EXPECT_NEAR(bf->holdTimer, 0.5, 1e-9);
    EXPECT_EQ(currentAnim(*bf), "singUP") << "a player-side name has no return to the dance";
    bf->playAnim("idle");
    bf->update(0.1);
    EXPECT_EQ(bf->holdTimer, 0);
}

TEST_F(BoyfriendTest, TheFirstDeathIsFollowedByTheDeathLoop) {
    for (const char* name : {"bf", "bf-pixel-dead"}) {
        SCOPED_TRACE(name);
        auto bf = vx::VxSprite::create<Boyfriend>(0, 0, name);
        bf->playAnim("firstDeath");
        playToEnd(*bf);
        bf->update(0.001);
        EXPECT_EQ(currentAnim(*bf), "deathLoop");
        // The name goes through std::string because == on two char pointers would compare
        // addresses. 37 and -37 are the x offsets of deathLoop for the two names.
        EXPECT_EQ(bf->offset->x(), std::string(name) == "bf" ? 37 : -37);
        for (int i = 0; i < 100; ++i) bf->update(0.1);
        EXPECT_EQ(currentAnim(*bf), "deathLoop") << "the loop repeats";
    }
    auto dead = vx::VxSprite::create<Boyfriend>(0, 0, "bf-pixel-dead");
    EXPECT_EQ(currentAnim(*dead), "firstDeath") << "no idle: the first death stays current";
}

TEST_F(BoyfriendTest, DebugModeLeavesAFinishedMissOnItsLastFrame) {
    auto bf = vx::VxSprite::create<Boyfriend>();
    bf->debugMode = true;
    bf->playAnim("singRIGHTmiss");
    playToEnd(*bf);
    bf->update(0.1);
    EXPECT_EQ(currentAnim(*bf), "singRIGHTmiss");
    // Neither counted up by the sing nor cleared: in debug mode the written value comes through
    // the update unchanged.
    bf->holdTimer = 0.25;
    bf->update(0.1);
    EXPECT_EQ(bf->holdTimer, 0.25);
}

TEST_F(BoyfriendTest, AnOpponentNameAsThePlayerRunsBothTimers) {
    Conductor::changeBPM(100);  // a step of 150 ms: the dance returns after 2 steps
    auto mom = vx::VxSprite::create<Boyfriend>(0, 0, "mom");
    // A Boyfriend is on the player side, so its left and right sings are exchanged compared with
    // the opponent built by Character.
    EXPECT_EQ(frameNames(*mom, "singLEFT"), frameNames(*vx::VxSprite::create<Character>(0, 0, "mom"), "singRIGHT"));
    mom->playAnim("singDOWN");
    mom->update(0.1);
    // One update of 0.1 s adds its time twice, giving 0.2.
    EXPECT_NEAR(mom->holdTimer, 0.2, 1e-9);
    mom->update(0.21);  // 0.31 s of singing counted twice passes the 0.6 s hold
    EXPECT_EQ(currentAnim(*mom), "idle");
    EXPECT_EQ(mom->holdTimer, 0);
}

TEST_F(BoyfriendTest, AnUnknownNameHasNoAnimationAndIsSafe) {
    auto nobody = vx::VxSprite::create<Boyfriend>(0, 0, "nobody");
    for (int i = 0; i < 5; ++i) nobody->update(0.5);
    EXPECT_EQ(currentAnim(*nobody), "");
    EXPECT_EQ(nobody->holdTimer, 0);
}

TEST_F(BoyfriendTest, IsMadeAndReadByName) {
    registerCharacterClasses();
    // The null third argument selects the default name. A failed cast gives a null pointer, which
    // the assertion stops on before it is used.
    auto made = std::dynamic_pointer_cast<Boyfriend>(
        platform::Factory::create("Boyfriend", {platform::Dynamic(1), platform::Dynamic(2), platform::Dynamic()}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->curCharacter, "bf");
    EXPECT_TRUE(made->isPlayer);
    EXPECT_TRUE(platform::setProperty(*made, "stunned", platform::Dynamic(true)));
    EXPECT_TRUE(made->stunned);
    EXPECT_EQ(platform::getProperty(*made, "curCharacter").asString(), "bf") << "Character's fields are inherited";
}

}  // namespace
}  // namespace game::test
