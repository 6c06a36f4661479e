// The opponents.
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/CharacterRoster.h"

namespace game {

namespace {

using Entries = std::vector<std::pair<std::string, RosterEntry>>;
using Anims = std::vector<RosterAnim>;

// Frames are chosen by how their names begin, which is why some prefixes end in a digit: "Pico
// Down Note" without its 0 would also take the frames of "Pico Down Note MISS".
RosterAnim row(const char* name, const std::string& prefix, bool looped, RosterOffset offset) {
    return byPrefix(name, prefix, looped, offset);
}

// Pico's side sings: other frames when he is built as the player.
RosterAnim sideRow(const char* name, const char* prefix, const char* playerPrefix, RosterOffset offset) {
    // Starts as an ordinary unlooped row; only the second prefix is added, so both builds share
    // the row's name and its one offset.
    RosterAnim anim = byPrefix(name, prefix, false, offset);
    // For "singLEFT" the ordinary frames are "Pico Note Right0" and the player's are "Pico NOTE
    // LEFT0", with {65, 9} for both.
    anim.playerPrefix = playerPrefix;
    return anim;
}

// Five rows idle, up, down, left, right, not looped, each with its offset.
Anims idleAndSings(const std::string& idle, const std::string& up, const std::string& down, const std::string& left,
                   const std::string& right,
                   RosterOffset upOffset, RosterOffset downOffset, RosterOffset leftOffset, RosterOffset rightOffset) {
    // Offsets follow the same up, down, left, right order as the prefixes. The parameters of each
    // group have one type, so the compiler does not notice two that change places.
    return {
        row("idle", idle, false, {0, 0}),  row("singUP", up, false, upOffset),
        row("singDOWN", down, false, downOffset), row("singLEFT", left, false, leftOffset),
        row("singRIGHT", right, false, rightOffset),
    };
}

// Two prefixes differ only in word order: "Mom Left Pose" is singLEFT and "Mom Pose Left" is
// singRIGHT. The "mom" and "mom-car" sheets both use these rows, so a changed offset moves both.
Anims momAnims() {
    return idleAndSings("Mom Idle", "Mom Up Pose", "MOM DOWN POSE", "Mom Left Pose", "Mom Pose Left", {14, 71},
                        {20, -160}, {250, -23}, {10, -60});
}

// Only the down pose is placed differently on the two monster sheets: {-30, -40} for "monster" and
// {-40, -94} for "monster-christmas".
Anims monsterAnims(RosterOffset downOffset) {
    return idleAndSings("monster idle", "monster up note", "monster down", "Monster left note", "Monster Right note",
                        {-20, 50}, downOffset, {-30, 0}, {-51, 0});
}

// Senpai's two moods share one sheet: "Senpai Idle" and "SENPAI UP NOTE", or the angry ones.
Anims senpaiAnims(const std::string& idle, const std::string& notes) {
    // The note prefix is joined to the direction, so "Angry Senpai" gives "Angry Senpai UP NOTE".
    // Both moods share the offsets.
    return {
        row("idle", idle, false, {0, 0}),
        row("singUP", notes + " UP NOTE", false, {5, 37}),
        row("singLEFT", notes + " LEFT NOTE", false, {40, 0}),
        row("singRIGHT", notes + " RIGHT NOTE", false, {0, 0}),
        row("singDOWN", notes + " DOWN NOTE", false, {14, 0}),
    };
}

// Both versions live in one atlas, and the joined prefix keeps them apart: "drellv1" gives
// "drellv1_idle" and "drellv2" gives "drellv2_idle".
Anims drellAnims(const std::string& version) {
    return idleAndSings(version + "_idle", version + "_up", version + "_down", version + "_left", version + "_right",
                        {0, 0}, {0, 0}, {0, 0}, {0, 0});
}

// Starts idle before scaling, while closeSpirit scales first; merging the two would change the
// order of steps for one of them.
void closeSenpai(Character& c) {
    c.playAnim("idle");
    closing::scaleByPixelZoom(c);
    c.set_antialiasing(false);
}

// Antialiasing is turned off so that the scaled pixel art keeps its hard edges.
void closeSpirit(Character& c) {
    closing::scaleByPixelZoom(c);
    c.playAnim("idle");
    c.set_antialiasing(false);
}

}  // namespace

// Builds the whole table anew on each call and hands it over by value, so a caller may change its
// copy freely. Each entry pairs a character's name with its atlas kind, sheet path, animation rows
// and closing step.
std::vector<std::pair<std::string, RosterEntry>> opponentRoster() {
    // These rows all loop, so they are written out here: idleAndSings makes unlooped rows only.
    Anims dad{
        row("idle", "Dad idle dance", true, {0, 0}),         row("singUP", "Dad Sing Note UP", true, {-6, 50}),
        row("singRIGHT", "Dad Sing Note RIGHT", true, {0, 27}), row("singDOWN", "Dad Sing Note DOWN", true, {0, -30}),
        row("singLEFT", "Dad Sing Note LEFT", true, {-10, 10}),
    };
    // The plain sings use the "Dad" frames and the "-alt" ones the "Mom" frames of the same sheet.
    // There is no alternative idle.
    Anims parents{
        row("idle", "Parent Christmas Idle", false, {0, 0}),
        row("singUP", "Parent Up Note Dad", false, {-47, 24}),
        row("singDOWN", "Parent Down Note Dad", false, {-31, -29}),
        row("singLEFT", "Parent Left Note Dad", false, {-30, 16}),
        row("singRIGHT", "Parent Right Note Dad", false, {-1, -23}),
        row("singUP-alt", "Parent Up Note Mom", false, {-47, 24}),
        row("singDOWN-alt", "Parent Down Note Mom", false, {-30, -27}),
        row("singLEFT-alt", "Parent Left Note Mom", false, {-30, 15}),
        row("singRIGHT-alt", "Parent Right Note Mom", false, {-1, -24}),
    };
    // Pico's side sings swap when he is built as the player.
    Anims pico{
        row("idle", "Pico Idle Dance", true, {0, 0}),
        row("singUP", "pico Up note0", false, {-29, 27}),
        row("singDOWN", "Pico Down Note0", false, {200, -70}),
        sideRow("singLEFT", "Pico Note Right0", "Pico NOTE LEFT0", {65, 9}),
        sideRow("singRIGHT", "Pico NOTE LEFT0", "Pico Note Right0", {-68, -7}),
        sideRow("singRIGHTmiss", "Pico NOTE LEFT miss", "Pico Note Right Miss", {-60, 41}),
        sideRow("singLEFTmiss", "Pico Note Right Miss", "Pico NOTE LEFT miss", {62, 64}),
        row("singUPmiss", "pico Up note miss", true, {-19, 67}),
        row("singDOWNmiss", "Pico Down Note MISS", true, {210, -28}),
    };
    // Here idle has an offset too, so the poses must be compared with {-220, -280} and not with
    // zero: singUP differs by 40 in y, singDOWN by 390 in both directions.
    Anims spirit{
        row("idle", "idle spirit_", false, {-220, -280}), row("singUP", "up_", false, {-220, -240}),
        row("singRIGHT", "right_", false, {-220, -280}),  row("singLEFT", "left_", false, {-200, -280}),
        row("singDOWN", "spirit down_", false, {170, 110}),
    };
    // There is no "idle" row; two halves of one dance family take its place, which is why this
    // entry closes with playDanceRight.
    Anims spooky{
        row("singUP", "spooky UP NOTE", false, {-20, 26}),
        row("singDOWN", "spooky DOWN note", false, {-50, -130}),
        row("singLEFT", "note sing left", false, {130, -10}),
        row("singRIGHT", "spooky sing right", false, {-130, -14}),
        byIndices("danceLeft", "spooky dance idle", {0, 2, 6}, false, RosterOffset{0, 0}, 12),
        byIndices("danceRight", "spooky dance idle", {8, 10, 12, 14}, false, RosterOffset{0, 0}, 12),
    };
    // The atlas kind has to match the format of the sheet it stands beside: "spirit" is a Packer
    // sheet and the drells are TexturePacker JSON.
    return Entries{
        {"dad", {RosterAtlas::Sparrow, "characters/DADDY_DEAREST", dad, closing::playIdle}},
        {"mom", {RosterAtlas::Sparrow, "characters/Mom_Assets", momAnims(), closing::playIdle}},
        {"mom-car", {RosterAtlas::Sparrow, "characters/momCar", momAnims(), closing::playIdle}},
        {"monster", {RosterAtlas::Sparrow, "characters/Monster_Assets", monsterAnims({-30, -40}), closing::playIdle}},
        {"monster-christmas",
         {RosterAtlas::Sparrow, "characters/monsterChristmas", monsterAnims({-40, -94}), closing::playIdle}},
        {"parents-christmas",
         {RosterAtlas::Sparrow, "characters/mom_dad_christmas_assets", parents, closing::playIdle}},
        {"pico", {RosterAtlas::Sparrow, "characters/Pico_ZGT_assetss", pico, closing::playIdleFlipped}},
        {"senpai", {RosterAtlas::Sparrow, "characters/senpai", senpaiAnims("Senpai Idle", "SENPAI"), closeSenpai}},
        {"senpai-angry", {RosterAtlas::Sparrow, "characters/senpai", senpaiAnims("Angry Senpai Idle", "Angry Senpai"), closeSenpai}},
        {"spirit", {RosterAtlas::Packer, "characters/spirit", spirit, closeSpirit}},
        {"spooky", {RosterAtlas::Sparrow, "characters/spooky_kids_assets", spooky, closing::playDanceRight}},
        {"drell-content", {RosterAtlas::TexturePackerJson, "qrvunit/drell", drellAnims("drellv1"), closing::playIdle}},
        {"drell-serious", {RosterAtlas::TexturePackerJson, "qrvunit/drell", drellAnims("drellv2"), closing::playIdle}},
    };
}

}  // namespace game
