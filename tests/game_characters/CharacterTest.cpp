// The singer's dance, hold timer, offsets, player side and by-name access.
#include "engine/animation/VxAnimationController.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/CharacterClasses.h"
#include "tests/game_characters/PackFixture.h"

namespace game::test {
namespace {

using CharacterTest = PackTest;

// Builds a new character at the origin on each call, on the opponent side unless told otherwise,
// so two builds of one name can be compared.
Character::Ptr make(const std::string& name, bool isPlayer = false) {
    return vx::VxSprite::create<Character>(0, 0, name, isPlayer);
}

TEST_F(CharacterTest, ADefaultCharacterIsTheBoyfriendFacingLeft) {
    auto c = vx::VxSprite::create<Character>();
    EXPECT_EQ(c->curCharacter, "bf");
    EXPECT_EQ(c->graphic, make("bf")->graphic);
    EXPECT_EQ(currentAnim(*c), "idle");
    EXPECT_EQ(c->offset->x(), -5);
    EXPECT_EQ(c->offset->y(), 0);
    // The unset player flag leaves "bf" flipped; built as the player it is not.
    EXPECT_TRUE(c->flipX);
}

TEST_F(CharacterTest, GirlfriendsAndSpookyAlternateTheirDance) {
    for (const char* name : {"gf", "gf-car", "gf-christmas", "gf-pixel", "spooky"}) {
        SCOPED_TRACE(name);
        auto c = make(name);
        // Construction ends in danceRight with danced true, so the first call below goes left. The
        // flag tells which side was played last: true for right, false for left.
        EXPECT_EQ(currentAnim(*c), "danceRight");
        c->dance();
        EXPECT_EQ(currentAnim(*c), "danceLeft");
        EXPECT_FALSE(c->danced);
        c->dance();
        EXPECT_EQ(currentAnim(*c), "danceRight");
        EXPECT_TRUE(c->danced);
    }
    // A name with a single idle has nothing to alternate: dance() goes back to idle, here straight
    // out of a sing.
    auto dad = make("dad");
    dad->playAnim("singUP");
    dad->dance();
    EXPECT_EQ(currentAnim(*dad), "idle");
}

TEST_F(CharacterTest, TheGirlfriendsSingsSteerHerNextDance) {
    struct Case {
        const char* sing;
        bool dancedBefore;
        const char* nextDance;
    };
    // dance() flips the flag and then plays its side. singLEFT leaves danced true, so left
    // follows; singRIGHT leaves it false, so right follows, whatever it was before. singUP and
    // singDOWN invert it: true becomes false, and the next dance turns it back to true and plays
    // danceRight.
    const Case cases[] = {
        {"singLEFT", false, "danceLeft"},  {"singLEFT", true, "danceLeft"},  {"singRIGHT", true, "danceRight"},
        {"singRIGHT", false, "danceRight"}, {"singUP", true, "danceRight"},  {"singDOWN", false, "danceLeft"},
    };
    for (const Case& want : cases) {
        SCOPED_TRACE(std::string(want.sing) + (want.dancedBefore ? " after right" : " after left"));
        auto gf = make("gf");
        // Written directly, since construction leaves it true and half of the cases need to start
        // from false.
        gf->danced = want.dancedBefore;
        gf->playAnim(want.sing);
        gf->dance();
        EXPECT_EQ(currentAnim(*gf), want.nextDance);
    }
    // Only "gf" is steered.
    auto christmas = make("gf-christmas");
    christmas->playAnim("singLEFT");
    EXPECT_TRUE(christmas->danced);
    christmas->dance();
    EXPECT_EQ(currentAnim(*christmas), "danceLeft");
}

TEST_F(CharacterTest, HairIsNeverCutByTheBeatAndAFallEndsInTheDance) {
    auto gf = make("gf");
    gf->playAnim("hairBlow");
    gf->dance();
    EXPECT_EQ(currentAnim(*gf), "hairBlow");
    // The flag keeps its value from construction: a dance refused because of the hair must not use
    // up a turn, or the sides would get out of step.
    EXPECT_TRUE(gf->danced);
    gf->playAnim("hairFall");
    playToEnd(*gf);
    // The fall has finished but is still in place; this update replaces it with the dance.
    gf->update(0.01);
    EXPECT_EQ(currentAnim(*gf), "danceRight");
    EXPECT_EQ(gf->offset->y(), -9);

    // Spooky has no hair test.
    auto spooky = make("spooky");
    // Spooky's entry has no such animation, so a one-frame one is added; otherwise playAnim would
    // leave the dance current and the test would prove nothing.
    spooky->animation->add("hairBlow", std::vector<int>{0});
    spooky->playAnim("hairBlow");
    spooky->dance();
    EXPECT_EQ(currentAnim(*spooky), "danceLeft");
}

TEST_F(CharacterTest, TheHoldTimerReturnsASingerToTheDance) {
    Conductor::changeBPM(100);  // a step of 150 ms
    struct Case {
        const char* name;
        double holdSeconds;
    };
    // With steps of 0.15 s, 0.6 s is 4 steps for mom and 0.915 s is 6.1 steps for dad.
    for (const Case& want : {Case{"mom", 0.6}, Case{"dad", 0.915}}) {
        SCOPED_TRACE(want.name);
        auto c = make(want.name);
        c->playAnim("singUP");
        // Stops 10 ms short of the hold. The next update of 20 ms ends 10 ms past it, so the
        // return must fall between the two. For mom that is 0.59 s, still singing, then 0.61 s,
        // back to idle with the timer at 0.
        c->update(want.holdSeconds - 0.01);
        EXPECT_EQ(currentAnim(*c), "singUP");
        EXPECT_NEAR(c->holdTimer, want.holdSeconds - 0.01, 1e-9);
        c->update(0.02);
        EXPECT_EQ(currentAnim(*c), "idle");
        EXPECT_EQ(c->holdTimer, 0);
    }
    // Idle time does not count; the timer keeps what it had.
    auto mom = make("mom");
    mom->holdTimer = 0.3;
    mom->update(0.2);
    EXPECT_DOUBLE_EQ(mom->holdTimer, 0.3);
    // Player-side names have no hold timer here.
    auto bf = make("bf");
    bf->playAnim("singUP");
    bf->update(5);
    EXPECT_EQ(currentAnim(*bf), "singUP");
    EXPECT_EQ(bf->holdTimer, 0);
}

TEST_F(CharacterTest, DebugModeStopsTheDanceButStillClearsTheTimer) {
    auto mom = make("mom");
    mom->debugMode = true;
    mom->playAnim("singLEFT");
    // This one update has to pass the hold: a timer that was still counting would read 1 here, not
    // 0. The pose stays because debug mode holds back the dance, not the reset.
    mom->update(1);
    EXPECT_EQ(currentAnim(*mom), "singLEFT");
    EXPECT_EQ(mom->holdTimer, 0);
    auto gf = make("gf");
    gf->debugMode = true;
    gf->dance();
    // Still true from construction, so dance() left before flipping the flag.
    EXPECT_TRUE(gf->danced);
}

TEST_F(CharacterTest, OffsetsFollowTheNamePlayed) {
    auto dad = make("dad");
    dad->playAnim("singUP");
    EXPECT_EQ(dad->offset->x(), -6);
    EXPECT_EQ(dad->offset->y(), 50);
    dad->playAnim("singUPmiss");  // no such animation: the pose stays, the offset goes
    EXPECT_EQ(currentAnim(*dad), "singUP");
    EXPECT_EQ(dad->offset->x(), 0);
    EXPECT_EQ(dad->offset->y(), 0);

    // Without numbers the pair is stored as 0, 0.
    dad->addOffset("idle");
    dad->playAnim("idle");
    EXPECT_EQ(dad->offset->x(), 0);
    dad->addOffset("idle", 3, 4);
    // A second pair under the same name replaces the first; they are not added together.
    dad->addOffset("idle", 7, 8);
    dad->playAnim("idle");
    EXPECT_EQ(dad->offset->x(), 7);
    EXPECT_EQ(dad->offset->y(), 8);

    // A pair written by name with a missing or null element reads that element as 0.
    dad->animOffsets.set("idle", platform::Dynamic::array({platform::Dynamic(9)}));
    dad->playAnim("idle");
    EXPECT_EQ(dad->offset->x(), 9);
    EXPECT_EQ(dad->offset->y(), 0);

    // A table replaced by name with a plain value reads as empty and is made anew.
    registerCharacterClasses();
    EXPECT_TRUE(platform::setProperty(*dad, "animOffsets", platform::Dynamic(3)));
    // The table now holds a number, so the lookup finds no pair and x becomes 0 instead of dad's
    // -6. addOffset then has to put a real table back before it can store 1, 2.
    dad->playAnim("singUP");
    EXPECT_EQ(dad->offset->x(), 0);
    dad->addOffset("singUP", 1, 2);
    dad->playAnim("singUP");
    EXPECT_EQ(dad->offset->y(), 2);
}

TEST_F(CharacterTest, ThePlayerSideMirrorsAndExchangesLeftAndRight) {
    auto opponent = make("dad");
    auto player = make("dad", true);
    // Dad is unflipped as an opponent, and the player side inverts that.
    EXPECT_TRUE(player->flipX);
    EXPECT_EQ(frameNames(*player, "singLEFT"), frameNames(*opponent, "singRIGHT"));
    EXPECT_EQ(frameNames(*player, "singRIGHT"), frameNames(*opponent, "singLEFT"));
    // Only the frames change places: singLEFT now shows the frames of singRIGHT but keeps its own
    // x of -10.
    EXPECT_EQ(player->animOffsets.get("singLEFT").at(0).asFloat(), -10) << "offsets stay with their names";

    auto bf = make("bf", true);
    // The entry's flip and the player side's flip cancel out. The sings of "bf" also stay as they
    // are, as the next check shows, because its frames are already drawn for the player.
    EXPECT_FALSE(bf->flipX);
    EXPECT_EQ(frameNames(*bf, "singLEFT"), frameNames(*make("bf"), "singLEFT"));

    auto monster = make("monster", true);
    EXPECT_EQ(frameNames(*monster, "singLEFT"), frameNames(*make("monster"), "singRIGHT"));
}

TEST_F(CharacterTest, NamesWithoutSidesOrWithoutAnEntryAreSafe) {
    // Girlfriends have no side sings to exchange; a name outside the roster has nothing.
    for (const char* name : {"gf-car", "gf-pixel", "nobody"}) {
        SCOPED_TRACE(name);
        auto c = make(name, true);
        c->dance();
        c->playAnim("singLEFT");
        // The first update may end a hold and the second then runs on whatever state that left;
        // neither may fail when the sing or the dance does not exist.
        c->update(1);
        c->update(1);
    }
    auto nobody = make("nobody");
    EXPECT_FALSE(nobody->frames);
    EXPECT_EQ(currentAnim(*nobody), "");
    // With no animation and no pair, playing a name just puts the offset at zero.
    nobody->playAnim("idle");
    EXPECT_EQ(nobody->offset->x(), 0);
    for (int i = 0; i < 10; ++i) nobody->update(0.5);
    EXPECT_EQ(nobody->holdTimer, 0);

    // A girlfriend without a current animation still alternates.
    auto girl = vx::VxSprite::create<Character>(0, 0, "gf-car", true);
    // Playing no name clears the current animation, so dance() and update() meet a character that
    // has frames but no pose.
    girl->animation->play(std::nullopt);
    girl->dance();
    girl->update(0.1);
    // Tied to the flag instead of a fixed side: what matters is that flag and pose agree after the
    // update.
    EXPECT_EQ(currentAnim(*girl), girl->danced ? "danceRight" : "danceLeft");
}

TEST_F(CharacterTest, CharactersAreMadeAndReadByName) {
    registerCharacterClasses();
    // The arguments follow the constructor: x, y, name, player side.
    auto made = platform::Factory::create("Character", {platform::Dynamic(10), platform::Dynamic(20),
                                                        platform::Dynamic("spooky"), platform::Dynamic(true)});
    auto spooky = std::dynamic_pointer_cast<Character>(made);
    ASSERT_TRUE(spooky);
    EXPECT_EQ(spooky->x, 10);
    EXPECT_EQ(spooky->y, 20);
    EXPECT_TRUE(spooky->isPlayer);
    EXPECT_EQ(platform::getProperty(*spooky, "curCharacter").asString(), "spooky");
    EXPECT_TRUE(platform::getProperty(*spooky, "danced").asBool());
    EXPECT_TRUE(platform::setProperty(*spooky, "holdTimer", platform::Dynamic(1.5)));
    EXPECT_EQ(spooky->holdTimer, 1.5);
    EXPECT_TRUE(platform::getProperty(*spooky, "animOffsets").has("singDOWN"));
    // Spooky is unflipped as an opponent; the fourth argument made it the player, hence true.
    EXPECT_TRUE(platform::getProperty(*spooky, "flipX").asBool()) << "sprite properties are inherited";

    // An empty argument list takes the same defaults as a direct create: "bf" on the opponent
    // side.
    auto defaults = std::dynamic_pointer_cast<Character>(platform::Factory::create("Character", {}));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->curCharacter, "bf");
    EXPECT_FALSE(defaults->isPlayer);
}

}  // namespace
}  // namespace game::test
