/*
 * Builds a singer from the roster entry of its name and moves it between singing and dancing.
 * postConstruct loads the entry, starts the first dance and mirrors a player's sprite; after that,
 * animation changes made here go through playAnim so that the draw offset changes with them.
 * danced remembers the side last danced, and update counts singing time in holdTimer until it
 * sends the singer back to its dance.
 */
#include "sourceQRV/characters/Character.h"

#include <utility>

#include "engine/core/Trace.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/CharacterRoster.h"
#include "sourceQRV/characters/NameOrigin.h"

namespace game {

namespace {

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

std::string unknownCharacterMessage(const std::string& name) {
    std::string known;
    for (const std::string& each : rosterNames()) known += (known.empty() ? "" : ", ") + each;
    return "There is no character \"" + name + "\"" + NameOrigin::said() +
           "; it is not drawn. The characters are: " + known;
}

bool isGirlfriend(const std::string& name) {
    return name == "gf" || name == "gf-car" || name == "gf-christmas" || name == "gf-pixel";
}

}  // namespace

Character::Character(double x, double y, std::string name, bool isPlayer)
    : vx::VxSprite(x, y), isPlayer(isPlayer), curCharacter(std::move(name)) {
    antialiasing = true;
}

void Character::postConstruct() {
    vx::VxSprite::postConstruct();
    if (const RosterEntry* entry = findRosterEntry(curCharacter))
        applyRosterEntry(*this, *entry);
    else
        vx::tellPlayer(unknownCharacterMessage(curCharacter));
    dance();
    if (isPlayer) {
        // This inverts whatever flip the roster entry left. Mirroring turns a left pose into a
        // right one, so the side animations must trade frames to match their names again; names
        // starting with "bf" keep theirs.
        set_flipX(!flipX);
        if (!startsWith(curCharacter, "bf")) exchangeSides();
    }
}

void Character::exchangeSides() {
    exchangeFrames("singLEFT", "singRIGHT");
    exchangeFrames("singRIGHTmiss", "singLEFTmiss");
}

// Only the frame lists move; names, rates, loops and offsets stay. A name without both
// animations (a girlfriend built as the player) exchanges nothing.
void Character::exchangeFrames(const std::string& a, const std::string& b) {
    auto first = animation->getByName(a);
    auto second = animation->getByName(b);
    if (first && second) std::swap(first->frames, second->frames);
}

void Character::addOffset(const std::string& name, double x, double y) {
    // The table can be replaced by name with something that is not one.
    if (!animOffsets.hasMembers()) animOffsets = platform::Dynamic::map();
    animOffsets.set(name, platform::Dynamic::array({x, y}));
}

void Character::playAnim(const std::string& name, bool force, bool reversed, int frame) {
    animation->play(name, force, reversed, frame);
    // A name without an offset yields no pair, and its elements read as 0, which clears the offset
    // left by the previous animation.
    platform::Dynamic pair = animOffsets.get(name);
    offset->set(pair.at(0).asFloat(), pair.at(1).asFloat());
    // Singing sets the side the next dance starts from: after singLEFT danced is true, so dance
    // flips it to false and plays danceLeft; after singRIGHT it plays danceRight.
    if (curCharacter == "gf") {
        if (name == "singLEFT")
            danced = true;
        else if (name == "singRIGHT")
            danced = false;
        if (name == "singUP" || name == "singDOWN") danced = !danced;
    }
}

void Character::dance() {
    if (debugMode) return;
    bool alternates = isGirlfriend(curCharacter) || curCharacter == "spooky";
    if (!alternates) {
        playAnim("idle");
        return;
    }
    // A hair animation is never cut by the beat.
    if (curCharacter != "spooky" && startsWith(currentAnimName(), "hair")) return;
    danced = !danced;
    playAnim(danced ? "danceRight" : "danceLeft");
}

void Character::update(double elapsed) {
    // Names starting with "bf" have no timed return to the dance here; Boyfriend's update handles
    // their timer.
    if (!startsWith(curCharacter, "bf")) {
        if (startsWith(currentAnimName(), "sing")) holdTimer += elapsed;
        double holdSteps = curCharacter == "dad" ? 6.1 : 4;
        // stepCrochet is scaled from milliseconds to seconds to match elapsed. With a step of 150
        // ms, "dad" holds for 6.1 * 150 * 0.001 = 0.915 s and the others for 0.6 s.
        if (holdTimer >= holdSteps * Conductor::stepCrochet * 0.001) {
            dance();
            holdTimer = 0;
        }
    }
    const auto& current = animation->get_curAnim();
    // dance refuses to leave a hair animation, so the finished fall has to be ended here by
    // playing danceRight directly.
    if (curCharacter == "gf" && current && currentAnimName() == "hairFall" && current->finished) playAnim("danceRight");
    vx::VxSprite::update(elapsed);
}

std::string Character::currentAnimName() const {
    const auto& current = animation ? animation->get_curAnim() : nullptr;
    return current && current->name ? *current->name : std::string();
}

}  // namespace game
