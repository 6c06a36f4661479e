/*
 * Joins the two halves of the character table into one lookup and turns an entry into a working
 * singer. The table is built on first use and kept for the life of the program. applyRosterEntry
 * then works in a fixed order: atlas, animations, a message about frames that were not found,
 * offsets, and last the entry's closing step. The byPrefix and byIndices helpers build the
 * animation records that such entries hold.
 */
#include "sourceQRV/characters/CharacterRoster.h"

#include <map>

#include "engine/core/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/data/Paths.h"

namespace game {

namespace {

struct Roster {
    // Kept beside the map because the map sorts by name, while rosterNames must give table order.
    std::vector<std::string> order;
    std::map<std::string, RosterEntry> entries;
};

const Roster& roster() {
    static const Roster table = [] {
        Roster r;
        // Each half is taken by value because the elements of an initializer list are const; the
        // copy is what lets the entries be moved out below.
        for (auto half : {playerRoster(), opponentRoster()})
            for (auto& [name, entry] : half) {
                r.order.push_back(name);
                // emplace keeps the first entry of a repeated name, so the player half would win,
                // though order would list the name twice.
                r.entries.emplace(name, std::move(entry));
            }
        return r;
    }();
    return table;
}

// The id of the file that names the atlas's frames.
std::string atlasDescription(const RosterEntry& entry) {
    // Must agree with the reader loadAtlas picks for the same kind, or the message to the player
    // would name the wrong file.
    const char* extension = entry.atlas == RosterAtlas::Sparrow  ? ".xml"
                            : entry.atlas == RosterAtlas::Packer ? ".txt"
                                                                 : ".json";
    return Paths::file("images/" + entry.key + extension, Paths::Kind::TEXT);
}

vx::VxAtlasFrames::Ptr loadAtlas(const RosterEntry& entry) {
    switch (entry.atlas) {
        case RosterAtlas::Sparrow: return Paths::getSparrowAtlas(entry.key);
        case RosterAtlas::Packer: return Paths::getPackerAtlas(entry.key);
        case RosterAtlas::TexturePackerJson: return Paths::getPackerAtlasJson(entry.key);
    }
    return nullptr;
}

}  // namespace

const RosterEntry* findRosterEntry(const std::string& name) {
    auto it = roster().entries.find(name);
    // The pointer leads into the static map, which is not changed after it is built, so callers
    // may keep it.
    return it == roster().entries.end() ? nullptr : &it->second;
}

std::vector<std::string> rosterNames() { return roster().order; }

RosterAnim byPrefix(std::string name, std::string prefix, bool looped, std::optional<RosterOffset> offset) {
    RosterAnim anim;
    anim.name = std::move(name);
    anim.prefix = std::move(prefix);
    anim.looped = looped;
    anim.offset = offset;
    return anim;
}

RosterAnim byIndices(std::string name, std::string prefix, std::vector<int> indices, bool looped,
                     std::optional<RosterOffset> offset, int frameRate) {
    RosterAnim anim = byPrefix(std::move(name), std::move(prefix), looped, offset);
    anim.indices = std::move(indices);
    anim.frameRate = frameRate;
    return anim;
}

void applyRosterEntry(Character& c, const RosterEntry& entry) {
    auto frames = loadAtlas(entry);
    // The frames must be in place before the loop, since the animations are looked up in them by
    // frame name.
    c.set_frames(frames);
    std::string missing;
    for (const RosterAnim& anim : entry.anims) {
        // The player's prefix replaces the normal one when the entry gives it; an empty one means
        // both sides share the same frames.
        const std::string& prefix = c.isPlayer && !anim.playerPrefix.empty() ? anim.playerPrefix : anim.prefix;
        if (anim.indices)
            c.animation->addByIndices(anim.name, prefix, *anim.indices, "", anim.frameRate, anim.looped);
        else
            c.animation->addByPrefix(anim.name, prefix, anim.frameRate, anim.looped);
        // An animation that cannot be found by name straight after being added matched no frames.
        // Without an atlas each one would fail, so the list is not gathered then.
        if (frames && !c.animation->getByName(anim.name))
            missing += (missing.empty() ? "" : ", ") + anim.name + " (\"" + prefix + "\")";
    }
    // An atlas that could not be read is told by the asset reader; one read without the frames
    // the character plays leaves the singer still.
    if (!missing.empty())
        vx::tellPlayer("The atlas " + platform::Assets::sourceName(atlasDescription(entry)) + " of the character \"" +
                       c.curCharacter + "\" has no frames named for: " + missing);
    for (const RosterAnim& anim : entry.anims)
        if (anim.offset) c.addOffset(anim.name, anim.offset->x, anim.offset->y);
    // Closing steps may call playAnim, which needs both the animations and their offsets, so this
    // has to stay last. The pointer is called unchecked: each entry must supply a function.
    entry.close(c);
}

namespace closing {

void playIdle(Character& c) { c.playAnim("idle"); }

void playIdleFlipped(Character& c) {
    c.playAnim("idle");
    c.set_flipX(true);
}

void playDanceRight(Character& c) { c.playAnim("danceRight"); }

void scaleByPixelZoom(Character& c) {
    // A hitbox 50 wide gives a graphic size of 300. updateHitbox must follow so that the hitbox
    // takes on the scaled size.
    c.setGraphicSize(platform::toInt32(c.get_width() * kPixelZoom));
    c.updateHitbox();
}

}  // namespace closing

}  // namespace game
