/*
 * Turns the names a script uses into game objects, reads and writes their fields by name, and
 * swaps the two singers of a running song. Lookups go through getActorByName, which answers null
 * for a miss; requireActor turns that null into a ScriptError, and the sprite and field helpers
 * build on it. The characters, receptors and script sprites come from static members, so a lookup
 * needs no host object.
 */
#include <algorithm>

#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberParse.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/CharacterRoster.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/characters/NameOrigin.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/ModchartCallbacks.h"
#include "sourceQRV/modchart/ModchartState.h"
#include "sourceQRV/modchart/ScriptPlace.h"
#include "sourceQRV/modchart/ScriptProperties.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using platform::Dynamic;

// The first match wins: a script sprite named "dad" is hidden by the opponent, while one named "3"
// hides receptor 3.
Dynamic ModchartState::getActorByName(const std::string& id) {
    if (id == "boyfriend") return Dynamic(PlayState::boyfriend);
    if (id == "dad") return Dynamic(PlayState::dad);
    if (id == "girlfriend") return Dynamic(PlayState::gf);
    if (const auto found = luaSprites.find(id); found != luaSprites.end()) return Dynamic(found->second);
    // An id that parses as a number ends here. With 8 receptors "7" gives the last one, and "8" or
    // "-1" gives null without trying the song screen's fields.
    if (const auto index = platform::parseInt(id)) {
        if (!PlayState::strumLineNotes) return {};
        const auto& members = *PlayState::strumLineNotes->members;
        if (*index < 0 || *index >= static_cast<int>(members.size())) return {};
        return Dynamic(members[static_cast<std::size_t>(*index)]);
    }
    return getPropertyByName(id);
}

Dynamic ModchartState::getPropertyByName(const std::string& id) {
    auto screen = PlayState::instance.lock();
    if (!screen) return {};
    registerScriptProperties();
    return platform::getProperty(*screen, id);
}

std::shared_ptr<platform::Object> requireActor(const std::string& id) {
    auto actor = ModchartState::getActorByName(id).objectRef();
    if (!actor) throw ScriptError("no actor named \"" + id + "\"");
    return actor;
}

std::shared_ptr<vx::VxSprite> requireSprite(const std::string& id) {
    auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(requireActor(id));
    // A missing id has already thrown in requireActor, so null here means the object exists but is
    // not a sprite.
    if (!sprite) throw ScriptError("Null Function Pointer");
    return sprite;
}

void setActorField(const std::string& id, const char* field, const Dynamic& value) {
    registerScriptProperties();
    auto actor = requireActor(id);
    if (!platform::setProperty(*actor, field, value)) throw ScriptError("actor \"" + id + "\" has no field " + field);
}

Dynamic getActorField(const std::string& id, const char* field) {
    registerScriptProperties();
    auto actor = requireActor(id);
    // Asked first because getProperty alone could not tell a field that holds null from one the
    // actor lacks.
    if (!platform::hasProperty(*actor, field)) throw ScriptError("actor \"" + id + "\" has no field " + field);
    return platform::getProperty(*actor, field);
}

namespace {

// Puts `next` where `old` stood on the song screen and shows its icon.
template <class T>
void swapCharacter(std::shared_ptr<T>& slot, std::shared_ptr<T> next, const std::shared_ptr<HealthIcon>& icon,
                   const std::string& id) {
    // Checked before anything changes, so without a song screen the old character keeps its slot.
    auto screen = PlayState::instance.lock();
    if (!screen) throw ScriptError("no song is playing");
    // A name the game does not have draws nothing; a clear picture of the replaced singer's size
    // keeps its body, so the camera still turns to where that one stood.
    if (slot && !findRosterEntry(next->curCharacter))
        next->makeGraphic(std::max(1, platform::toInt32(slot->get_width())),
                          std::max(1, platform::toInt32(slot->get_height())), 0x00000000);
    // The old character has to leave the screen while the slot still points to it; the next line
    // overwrites that pointer.
    if (slot) screen->removeObject(slot);
    slot = std::move(next);
    screen->addObject(slot);
    // An icon without an animation of this name keeps the one it shows.
    if (icon && icon->animation && icon->animation->getByName(id)) icon->animation->play(id);
}

}  // namespace

void ModchartState::changeDadCharacter(const std::string& id) {
    const double x = PlayState::dad ? PlayState::dad->x : 0, y = PlayState::dad ? PlayState::dad->y : 0;
    // A missing screen only leaves the icon null here; swapCharacter then throws before it uses
    // the icon.
    auto screen = PlayState::instance.lock();
    const NameOrigin origin(scriptPlace(lua));
    auto next = vx::VxSprite::create<ScriptOwned<Character>>(x, y, id, false);
    own(*next, "the opponent \"" + id + "\"");
    swapCharacter<Character>(PlayState::dad, next, screen ? screen->iconP2 : nullptr, id);
}

void ModchartState::changeBoyfriendCharacter(const std::string& id) {
    const double x = PlayState::boyfriend ? PlayState::boyfriend->x : 0;
    const double y = PlayState::boyfriend ? PlayState::boyfriend->y : 0;
    auto screen = PlayState::instance.lock();
    const NameOrigin origin(scriptPlace(lua));
    auto next = vx::VxSprite::create<ScriptOwned<Boyfriend>>(x, y, id);
    // Ownership is set before the swap, so a failure in the new character's update or draw already
    // reaches this script once the screen holds it.
    own(*next, "the player \"" + id + "\"");
    swapCharacter<Boyfriend>(PlayState::boyfriend, next, screen ? screen->iconP1 : nullptr, id);
}

}  // namespace game
