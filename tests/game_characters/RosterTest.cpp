// Every roster entry built from the generated pack: its animations, offsets, loop flags
// and closing state.
#include <sstream>

#include "engine/animation/VxAnimationController.h"
#include "sourceQRV/characters/CharacterRoster.h"
#include "tests/game_characters/PackFixture.h"

namespace game::test {
namespace {

// Per name: "animation x y" rows ("-" for a name without an offset pair), "~" marks a
// looped animation.
const std::map<std::string, std::string> kExpected{
    {"bf", "idle -5 0|singUP -29 27|singLEFT 12 -6|singRIGHT -38 -7|singDOWN -10 -50|singUPmiss -29 27|"
           "singLEFTmiss 12 24|singRIGHTmiss -30 21|singDOWNmiss -11 -19|hey 7 4|firstDeath 37 11|~deathLoop 37 5|"
           "deathConfirm 37 69|~scared -4 0"},
    {"bf-car", "idle -5 0|singUP -29 27|singLEFT 12 -6|singRIGHT -38 -7|singDOWN -10 -50|singUPmiss -29 27|"
               "singLEFTmiss 12 24|singRIGHTmiss -30 21|singDOWNmiss -11 -19"},
    {"bf-christmas", "idle -5 0|singUP -29 27|singLEFT 12 -6|singRIGHT -38 -7|singDOWN -10 -50|singUPmiss -29 27|"
                     "singLEFTmiss 12 24|singRIGHTmiss -30 21|singDOWNmiss -11 -19|hey 7 4"},
    {"bf-pixel", "idle 0 0|singUP 0 0|singLEFT 0 0|singRIGHT 0 0|singDOWN 0 0|singUPmiss 0 0|singLEFTmiss 0 0|"
                 "singRIGHTmiss 0 0|singDOWNmiss 0 0"},
    {"bf-pixel-dead", "singUP -|firstDeath 0 0|~deathLoop -37 0|deathConfirm -37 0"},
    {"gf", "cheer 0 0|singLEFT 0 -19|singRIGHT 0 -20|singUP 0 4|singDOWN 0 -20|sad -2 -2|danceLeft 0 -9|"
           "danceRight 0 -9|~hairBlow 45 -8|hairFall 0 -9|~scared -2 -17"},
    {"gf-christmas", "cheer 0 0|singLEFT 0 -19|singRIGHT 0 -20|singUP 0 4|singDOWN 0 -20|sad -2 -2|danceLeft 0 -9|"
                     "danceRight 0 -9|~hairBlow 45 -8|hairFall 0 -9|~scared -2 -17"},
    {"gf-car", "singUP -|danceLeft 0 0|danceRight 0 0"},
    {"gf-pixel", "singUP 0 4|danceLeft 0 -9|danceRight 0 -9"},
    {"dad", "~idle 0 0|~singUP -6 50|~singRIGHT 0 27|~singDOWN 0 -30|~singLEFT -10 10"},
    {"mom", "idle 0 0|singUP 14 71|singDOWN 20 -160|singLEFT 250 -23|singRIGHT 10 -60"},
    {"mom-car", "idle 0 0|singUP 14 71|singDOWN 20 -160|singLEFT 250 -23|singRIGHT 10 -60"},
    {"monster", "idle 0 0|singUP -20 50|singDOWN -30 -40|singLEFT -30 0|singRIGHT -51 0"},
    {"monster-christmas", "idle 0 0|singUP -20 50|singDOWN -40 -94|singLEFT -30 0|singRIGHT -51 0"},
    {"parents-christmas", "idle 0 0|singUP -47 24|singDOWN -31 -29|singLEFT -30 16|singRIGHT -1 -23|"
                          "singUP-alt -47 24|singDOWN-alt -30 -27|singLEFT-alt -30 15|singRIGHT-alt -1 -24"},
    {"pico", "~idle 0 0|singUP -29 27|singDOWN 200 -70|singLEFT 65 9|singRIGHT -68 -7|singRIGHTmiss -60 41|"
             "singLEFTmiss 62 64|~singUPmiss -19 67|~singDOWNmiss 210 -28"},
    {"senpai", "idle 0 0|singUP 5 37|singLEFT 40 0|singRIGHT 0 0|singDOWN 14 0"},
    {"senpai-angry", "idle 0 0|singUP 5 37|singLEFT 40 0|singRIGHT 0 0|singDOWN 14 0"},
    {"spirit", "idle -220 -280|singUP -220 -240|singRIGHT -220 -280|singLEFT -200 -280|singDOWN 170 110"},
    {"spooky", "singUP -20 26|singDOWN -50 -130|singLEFT 130 -10|singRIGHT -130 -14|danceLeft 0 0|danceRight 0 0"},
    {"drell-content", "idle 0 0|singUP 0 0|singDOWN 0 0|singLEFT 0 0|singRIGHT 0 0"},
    {"drell-serious", "idle 0 0|singUP 0 0|singDOWN 0 0|singLEFT 0 0|singRIGHT 0 0"},
};

// One parsed row of the table above. x and y mean something only when hasOffset is true.
struct ExpectedAnim {
    std::string name;
    bool looped = false;
    bool hasOffset = false;
    double x = 0, y = 0;
};

// Turns a table string into rows, keeping their order. "~idle 0 0" gives idle, looped, with the
// pair 0, 0; "singUP -" gives singUP, not looped and without a pair.
std::vector<ExpectedAnim> parse(const std::string& rows) {
    std::vector<ExpectedAnim> out;
    std::stringstream all(rows);
    std::string row;
    while (std::getline(all, row, '|')) {
        std::stringstream fields(row);
        ExpectedAnim anim;
        // Read as text first because the field may be "-", which would put the stream into a
        // failed state if read as a number.
        std::string x;
        fields >> anim.name >> x;
        anim.looped = anim.name[0] == '~';
        // The marker is removed after it has been tested, so the name can be looked up in the
        // animation controller as it is.
        if (anim.looped) anim.name.erase(0, 1);
        anim.hasOffset = x != "-";
        if (anim.hasOffset) {
            anim.x = std::stod(x);
            // The stream stands just after x, so y is the next field; a "-" row has no such field
            // and skips this.
            fields >> anim.y;
        }
        out.push_back(anim);
    }
    return out;
}

using RosterTest = PackTest;

TEST_F(RosterTest, TheRosterHoldsTheTwentyTwoNames) {
    auto names = rosterNames();
    // Equal counts together with the lookup of each name below make the two lists match, as long
    // as no roster name repeats. The count is checked first because the loop alone would not
    // notice a name missing from the roster.
    ASSERT_EQ(names.size(), kExpected.size());
    for (const auto& name : names) EXPECT_TRUE(kExpected.count(name)) << name;
}

TEST_F(RosterTest, EveryEntryLoadsItsAtlasAnimationsAndOffsetsFromThePack) {
    for (const auto& [name, rows] : kExpected) {
        SCOPED_TRACE(name);
        auto c = vx::VxSprite::create<Character>(0, 0, name);
        // Checked before the animations: without frames none of them could be built, and the
        // message names the atlas that failed to load.
        ASSERT_TRUE(c->frames) << "atlas of " << findRosterEntry(name)->key;
        for (const ExpectedAnim& want : parse(rows)) {
            SCOPED_TRACE(want.name);
            auto anim = c->animation->getByName(want.name);
            // An assertion, not an expectation, since the lines below use the pointer. It ends the
            // whole test, and the traces tell which name and animation it was.
            ASSERT_TRUE(anim) << "missing animation";
            EXPECT_FALSE(anim->frames->empty());
            EXPECT_EQ(anim->looped, want.looped);
            // Compared in both directions: a "-" row requires that there is no pair, which
            // playAnim would otherwise hide, since a missing pair and a 0, 0 pair give the same
            // offset.
            EXPECT_EQ(c->animOffsets.has(want.name), want.hasOffset);
            if (want.hasOffset) {
                EXPECT_EQ(c->animOffsets.get(want.name).at(0).asFloat(), want.x);
                EXPECT_EQ(c->animOffsets.get(want.name).at(1).asFloat(), want.y);
            }
        }
        // Each animation shows only frames of its own family, the indices in the listed order.
        for (const RosterAnim& row : findRosterEntry(name)->anims) {
            auto shown = frameNames(*c, row.name);
            for (size_t i = 0; i < shown.size(); ++i) {
                // rfind with position 0 can match only at the very start, so this tests for the
                // prefix without searching the rest of the name.
                EXPECT_EQ(shown[i].rfind(row.prefix, 0), 0u) << row.name << " shows " << shown[i];
                if (row.indices) {
                    // What follows the prefix is the frame's number: a remainder of "0007" reads
                    // as 7 and must equal the index listed at the same place. at() throws if more
                    // frames are shown than were listed.
                    EXPECT_EQ(std::stoi(shown[i].substr(row.prefix.size())), row.indices->at(i));
                }
            }
            if (row.indices) {
                // The loop above runs over the frames shown, so a list cut short would pass it;
                // comparing the sizes catches dropped indices.
                EXPECT_EQ(shown.size(), row.indices->size()) << row.name;
            }
        }
    }
}

TEST_F(RosterTest, ClosingStepsLeaveTheFlipsSmoothingAndFirstPose) {
    // The state right after construction on the opponent side, before any update or dance call
    // from outside.
    struct Case {
        const char* name;
        bool flipX;
        bool antialiasing;
        const char* current;
        bool danced;
    };
    // The flipped names are the boyfriends and pico. Names with two dance sides end on danceRight
    // with danced true; those with an idle end on idle with danced false. "bf-pixel-dead" has
    // neither and keeps firstDeath.
    const Case cases[] = {
        {"bf", true, true, "idle", false},           {"bf-car", true, true, "idle", false},
        {"bf-christmas", true, true, "idle", false}, {"bf-pixel", true, false, "idle", false},
        {"bf-pixel-dead", true, false, "firstDeath", false},
        {"gf", false, true, "danceRight", true},     {"gf-christmas", false, true, "danceRight", true},
        {"gf-car", false, true, "danceRight", true}, {"gf-pixel", false, false, "danceRight", true},
        {"dad", false, true, "idle", false},         {"pico", true, true, "idle", false},
        {"senpai", false, false, "idle", false},     {"senpai-angry", false, false, "idle", false},
        {"spirit", false, false, "idle", false},     {"spooky", false, true, "danceRight", true},
        {"drell-serious", false, true, "idle", false},
    };
    for (const Case& want : cases) {
        SCOPED_TRACE(want.name);
        auto c = vx::VxSprite::create<Character>(0, 0, want.name);
        EXPECT_EQ(c->flipX, want.flipX);
        EXPECT_EQ(c->antialiasing, want.antialiasing);
        EXPECT_EQ(currentAnim(*c), want.current);
        EXPECT_EQ(c->danced, want.danced);
        EXPECT_EQ(c->holdTimer, 0);
        EXPECT_FALSE(c->isPlayer);
    }
}

TEST_F(RosterTest, PixelArtIsScaledBySixAndTheBoyfriendsHitboxShrinks) {
    for (const char* name : {"bf-pixel", "bf-pixel-dead", "gf-pixel", "senpai", "spirit"}) {
        SCOPED_TRACE(name);
        auto c = vx::VxSprite::create<Character>(0, 0, name);
        // The scale may come out slightly off 6, hence the tolerance, but both axes must have the
        // same value or the art would be distorted.
        EXPECT_NEAR(c->scale->x(), 6, 0.2);
        EXPECT_DOUBLE_EQ(c->scale->x(), c->scale->y());
    }
    auto bf = vx::VxSprite::create<Character>(0, 0, "bf-pixel");
    // Recomputes the hitbox from the scaled frame, which undoes the reduction made during
    // construction and so gives the full size to compare with.
    bf->updateHitbox();
    double fullWidth = bf->get_width(), fullHeight = bf->get_height();
    // A second build is needed because the first has lost its reduced hitbox. This one is read as
    // constructed and must be 100 smaller both ways.
    auto shrunk = vx::VxSprite::create<Character>(0, 0, "bf-pixel");
    EXPECT_DOUBLE_EQ(shrunk->get_width(), fullWidth - 100);
    EXPECT_DOUBLE_EQ(shrunk->get_height(), fullHeight - 100);
}

TEST_F(RosterTest, OffsetsWithoutAnimationsStillMoveTheFrame) {
    auto pixel = vx::VxSprite::create<Character>(0, 0, "gf-pixel");
    EXPECT_EQ(pixel->offset->y(), -9) << "danceRight carries the second group's pair";
    // Keys stay in the order they were first added. The dance names come first and keep their
    // places when the second group sets them again; that group's other names follow, including
    // those for which the sheet has no animation.
    EXPECT_EQ(pixel->animOffsets.membersRef()->keys(),
              (std::vector<std::string>{"danceLeft", "danceRight", "cheer", "sad", "singUP", "singRIGHT", "singLEFT",
                                        "singDOWN", "hairBlow", "hairFall", "scared"}));
    // "sad" has a pair but no animation here: the danceRight pose stays while the offset moves to
    // -2, -2.
    pixel->playAnim("sad");
    EXPECT_EQ(currentAnim(*pixel), "danceRight");
    EXPECT_EQ(pixel->offset->x(), -2);
    EXPECT_EQ(pixel->offset->y(), -2);

    auto car = vx::VxSprite::create<Character>(0, 0, "gf-car");
    // Neither pose nor offset changes: the sing does not exist for this name, and the offset ends
    // at zero.
    car->playAnim("singLEFT");
    EXPECT_EQ(currentAnim(*car), "danceRight");
    EXPECT_EQ(car->offset->x(), 0);
    EXPECT_EQ(car->offset->y(), 0);

    auto dead = vx::VxSprite::create<Character>(0, 0, "bf-pixel-dead");
    EXPECT_EQ(dead->offset->x(), 0);
    dead->playAnim("singUP");
    // singUP is a second name for the frames of firstDeath. Having no pair of its own, it puts the
    // offset at zero.
    EXPECT_EQ(frameNames(*dead, "singUP"), frameNames(*dead, "firstDeath"));
    EXPECT_EQ(dead->offset->x(), 0);
    EXPECT_EQ(dead->offset->y(), 0);
}

TEST_F(RosterTest, PicosSideSingsDependOnTheSide) {
    auto opponent = vx::VxSprite::create<Character>(0, 0, "pico");
    // The 0 after "Right" is the start of the frame number and keeps the plain sing apart from
    // "Pico Note Right Miss", which begins with the same words.
    EXPECT_EQ(frameNames(*opponent, "singLEFT").at(0).rfind("Pico Note Right0", 0), 0u);
    EXPECT_EQ(frameNames(*opponent, "singLEFTmiss").at(0).rfind("Pico Note Right Miss", 0), 0u);

    // Built as the player the entry picks the other frames and the exchange puts them back.
    auto player = vx::VxSprite::create<Character>(0, 0, "pico", true);
    // The entry flips pico and the player side flips him back.
    EXPECT_FALSE(player->flipX);
    // Two exchanges cancel out: the entry's choice by side and the general swap of left and right.
    // Changing just one of them would make the player sing the wrong way. The miss frames go
    // through the same two steps.
    EXPECT_EQ(frameNames(*player, "singLEFT"), frameNames(*opponent, "singLEFT"));
    EXPECT_EQ(frameNames(*player, "singRIGHTmiss"), frameNames(*opponent, "singRIGHTmiss"));
    // Offsets take no part in the exchange, so singLEFT has its x of 65 on both sides.
    EXPECT_EQ(player->animOffsets.get("singLEFT").at(0).asFloat(), 65);
}

TEST_F(RosterTest, SenpaisMoodsShareOneSheet) {
    auto calm = vx::VxSprite::create<Character>(0, 0, "senpai");
    auto angry = vx::VxSprite::create<Character>(0, 0, "senpai-angry");
    // Both names use the same graphic, so the moods can differ only in which of its frames they
    // pick, as the idle shows.
    EXPECT_EQ(calm->graphic, angry->graphic);
    EXPECT_NE(frameNames(*calm, "idle"), frameNames(*angry, "idle"));
}

}  // namespace
}  // namespace game::test
