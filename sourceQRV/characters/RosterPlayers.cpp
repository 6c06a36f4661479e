// The player-side characters and the girlfriends.
#include <algorithm>

#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/CharacterRoster.h"

namespace game {

namespace {

using Entries = std::vector<std::pair<std::string, RosterEntry>>;
using Anims = std::vector<RosterAnim>;

// Both ends are included: range(15, 29) gives 15 numbers. A start above the end gives an empty
// list.
std::vector<int> range(int from, int to) {
    std::vector<int> list;
    for (int i = from; i <= to; ++i) list.push_back(i);
    return list;
}

// 30, then 0 to 14: the left half of a two-part dance.
std::vector<int> danceLeftIndices() {
    // With range(15, 29) as the right half, the two halves use each frame from 0 to 30 once: 16 on
    // the left, 15 on the right.
    std::vector<int> list{30};
    for (int i = 0; i <= 14; ++i) list.push_back(i);
    return list;
}

// The order of rows matters, because firstRows cuts this list by count: idle, four sings and four
// misses make 9, and "hey" is the tenth. A row put in before these would push another out of the
// shorter sheets.
Anims boyfriendAnims() {
    return {
        byPrefix("idle", "BF idle dance", false, RosterOffset{-5, 0}),
        byPrefix("singUP", "BF NOTE UP0", false, RosterOffset{-29, 27}),
        byPrefix("singLEFT", "BF NOTE LEFT0", false, RosterOffset{12, -6}),
        byPrefix("singRIGHT", "BF NOTE RIGHT0", false, RosterOffset{-38, -7}),
        byPrefix("singDOWN", "BF NOTE DOWN0", false, RosterOffset{-10, -50}),
        byPrefix("singUPmiss", "BF NOTE UP MISS", false, RosterOffset{-29, 27}),
        byPrefix("singLEFTmiss", "BF NOTE LEFT MISS", false, RosterOffset{12, 24}),
        byPrefix("singRIGHTmiss", "BF NOTE RIGHT MISS", false, RosterOffset{-30, 21}),
        byPrefix("singDOWNmiss", "BF NOTE DOWN MISS", false, RosterOffset{-11, -19}),
        byPrefix("hey", "BF HEY", false, RosterOffset{7, 4}),
        byPrefix("firstDeath", "BF dies", false, RosterOffset{37, 11}),
        byPrefix("deathLoop", "BF Dead Loop", true, RosterOffset{37, 5}),
        byPrefix("deathConfirm", "BF Dead confirm", false, RosterOffset{37, 69}),
        byPrefix("scared", "BF idle shaking", true, RosterOffset{-4, 0}),
    };
}

// Works on its own copy of the rows. The count must not exceed the list's length, since resize
// would then append default rows instead of cutting; the calls here ask for 9 and 10 of 14.
Anims firstRows(Anims rows, size_t count) {
    rows.resize(count);
    return rows;
}

// Serves as the rows of "gf" and "gf-christmas" and also as the table of offsets that
// closeGirlfriendPixel looks up by name. Renaming a row or dropping its offset therefore affects
// the pixel girlfriend as well.
Anims girlfriendAnims() {
    return {
        byPrefix("cheer", "GF Cheer", false, RosterOffset{0, 0}),
        byPrefix("singLEFT", "GF left note", false, RosterOffset{0, -19}),
        byPrefix("singRIGHT", "GF Right Note", false, RosterOffset{0, -20}),
        byPrefix("singUP", "GF Up Note", false, RosterOffset{0, 4}),
        byPrefix("singDOWN", "GF Down Note", false, RosterOffset{0, -20}),
        byIndices("sad", "gf sad", range(0, 12), false, RosterOffset{-2, -2}),
        byIndices("danceLeft", "GF Dancing Beat", danceLeftIndices(), false, RosterOffset{0, -9}),
        byIndices("danceRight", "GF Dancing Beat", range(15, 29), false, RosterOffset{0, -9}),
        byIndices("hairBlow", "GF Dancing Beat Hair blowing", range(0, 3), true, RosterOffset{45, -8}),
        byIndices("hairFall", "GF Dancing Beat Hair Landing", range(0, 11), false, RosterOffset{0, -9}),
        byPrefix("scared", "GF FEAR", true, RosterOffset{-2, -17}),
    };
}

// A girlfriend sheet with one dance family: "singUP" is one of its frames.
Anims singleFamilyGirlfriend(const char* family, int upFrame, std::optional<RosterOffset> danceOffset) {
    // The up pose is a single frame and has no offset of its own. "gf-car" passes {0, 0} for the
    // dances, while "gf-pixel" passes none and has its offsets recorded by closeGirlfriendPixel.
    return {
        byIndices("singUP", family, {upFrame}, false, std::nullopt),
        byIndices("danceLeft", family, danceLeftIndices(), false, danceOffset),
        byIndices("danceRight", family, range(15, 29), false, danceOffset),
    };
}

// The order counts: the size is reduced only after scaling and after idle has started.
void closeBoyfriendPixel(Character& c) {
    closing::scaleByPixelZoom(c);
    c.playAnim("idle");
    // Takes 100 off whatever the width is at this moment, so running this step twice would take
    // off 200.
    c.set_width(c.get_width() - 100);
    c.set_height(c.get_height() - 100);
    c.set_antialiasing(false);
    c.set_flipX(true);
}

// Unlike closeBoyfriendPixel, this leaves width and height as the scaling made them.
void closeBoyfriendPixelDead(Character& c) {
    // The controller plays the first death before any offset is applied.
    c.animation->play("firstDeath");
    // Plays the same animation once more, now through the character's playAnim, so that the offset
    // recorded for "firstDeath" is used.
    c.playAnim("firstDeath");
    closing::scaleByPixelZoom(c);
    c.set_antialiasing(false);
    c.set_flipX(true);
}

// The pixel girlfriend records her offsets in two groups around her scaling.
void closeGirlfriendPixel(Character& c) {
    // The rows of this sheet carry no offsets, so zeros are recorded by hand before the first
    // playAnim.
    c.addOffset("danceLeft", 0, 0);
    c.addOffset("danceRight", 0, 0);
    c.playAnim("danceRight");
    closing::scaleByPixelZoom(c);
    c.set_antialiasing(false);
    // The girlfriend's pairs, recorded in this sheet's own order.
    const Anims pairs = girlfriendAnims();
    // Goes through all eleven names, even those this sheet has no row for, such as "cheer". The
    // two dances, recorded as zeros above, are recorded again here as {0, -9}.
    for (const char* name : {"cheer", "sad", "danceLeft", "danceRight", "singUP", "singRIGHT", "singLEFT", "singDOWN",
                             "hairBlow", "hairFall", "scared"}) {
        // Neither the search result nor the optional offset is tested before use, so each name
        // listed must be a row of girlfriendAnims that has an offset.
        auto anim = std::find_if(pairs.begin(), pairs.end(), [&](const RosterAnim& a) { return a.name == name; });
        c.addOffset(name, anim->offset->x, anim->offset->y);
    }
    // Started a second time because the first start ran with the zero offset; this one comes after
    // {0, -9} is recorded.
    c.playAnim("danceRight");
}

}  // namespace

// Returns a fresh table by value, in the same form as opponentRoster. The car boyfriend gets 9
// rows and so has no "hey", the Christmas one gets 10, and neither has death rows. "bf-pixel" has
// none either; those are in the separate "bf-pixel-dead" entry, whose "singUP" reuses the frames
// of "firstDeath".
std::vector<std::pair<std::string, RosterEntry>> playerRoster() {
    return Entries{
        {"bf", {RosterAtlas::Sparrow, "characters/BOYFRIEND", boyfriendAnims(), closing::playIdleFlipped}},
        {"bf-car", {RosterAtlas::Sparrow, "characters/bfCar", firstRows(boyfriendAnims(), 9), closing::playIdleFlipped}},
        {"bf-christmas",
         {RosterAtlas::Sparrow, "characters/bfChristmas", firstRows(boyfriendAnims(), 10), closing::playIdleFlipped}},
        {"bf-pixel",
         {RosterAtlas::Sparrow, "characters/bfPixel",
          {
              byPrefix("idle", "BF IDLE", false, RosterOffset{}),
              byPrefix("singUP", "BF UP NOTE", false, RosterOffset{}),
              byPrefix("singLEFT", "BF LEFT NOTE", false, RosterOffset{}),
              byPrefix("singRIGHT", "BF RIGHT NOTE", false, RosterOffset{}),
              byPrefix("singDOWN", "BF DOWN NOTE", false, RosterOffset{}),
              byPrefix("singUPmiss", "BF UP MISS", false, RosterOffset{}),
              byPrefix("singLEFTmiss", "BF LEFT MISS", false, RosterOffset{}),
              byPrefix("singRIGHTmiss", "BF RIGHT MISS", false, RosterOffset{}),
              byPrefix("singDOWNmiss", "BF DOWN MISS", false, RosterOffset{}),
          },
          closeBoyfriendPixel}},
        {"bf-pixel-dead",
         {RosterAtlas::Sparrow, "characters/bfPixelsDEAD",
          {
              byPrefix("singUP", "BF Dies pixel", false, std::nullopt),
              byPrefix("firstDeath", "BF Dies pixel", false, RosterOffset{0, 0}),
              byPrefix("deathLoop", "Retry Loop", true, RosterOffset{-37, 0}),
              byPrefix("deathConfirm", "RETRY CONFIRM", false, RosterOffset{-37, 0}),
          },
          closeBoyfriendPixelDead}},
        {"gf", {RosterAtlas::Sparrow, "characters/GF_assets", girlfriendAnims(), closing::playDanceRight}},
        {"gf-christmas", {RosterAtlas::Sparrow, "characters/gfChristmas", girlfriendAnims(), closing::playDanceRight}},
        {"gf-car",
         {RosterAtlas::Sparrow, "characters/gfCar",
          singleFamilyGirlfriend("GF Dancing Beat Hair blowing CAR", 0, RosterOffset{0, 0}), closing::playDanceRight}},
        {"gf-pixel",
         {RosterAtlas::Sparrow, "characters/gfPixel", singleFamilyGirlfriend("GF IDLE", 2, std::nullopt),
          closeGirlfriendPixel}},
    };
}

}  // namespace game
