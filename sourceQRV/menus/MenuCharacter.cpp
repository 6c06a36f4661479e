/*
 * Shows one character at a time in a story menu slot. postConstruct() registers the animations of
 * every character from a shared atlas, so setCharacter() only has to play the one named by the id
 * and apply its placement. Ids therefore have to match the animation names, and also the keys of
 * settings where a placement of their own is wanted.
 */
#include "sourceQRV/menus/MenuCharacter.h"

#include <utility>
#include <vector>

#include "platform/runtime/IntMath.h"
#include "sourceQRV/data/Paths.h"

namespace game {

const std::map<std::string, CharacterSetting> MenuCharacter::settings = {
    {"bf", {0, -20, 1.0, true}},
    {"gf", {50, 80, 1.5, true}},
    {"dad", {-25, 160, 1.0, false}},
    {"spooky", {20, 30, 1.0, false}},
    {"pico", {0, 0, 1.0, true}},
    {"mom", {-30, 140, 0.85, false}},
    {"parents-christmas", {100, 130, 1.8, false}},
    {"senpai", {-40, -45, 1.4, false}},
    {"drell-content", {-25, 160, 1.0, false}},
};

MenuCharacter::MenuCharacter(double x, double y, double scale, bool flip) : vx::VxSprite(x, y), flipped(flip), scale_(scale) {
    antialiasing = true;
}

void MenuCharacter::postConstruct() {
    vx::VxSprite::postConstruct();
    set_frames(Paths::getSparrowAtlas("campaign_menu_UI_characters"));
    static const std::vector<std::pair<std::string, std::string>> animations = {
        {"bf", "BF idle dance white"},
        {"bfConfirm", "BF HEY!!"},
        {"gf", "GF Dancing Beat WHITE"},
        {"dad", "Dad idle dance BLACK LINE"},
        {"spooky", "spooky dance idle BLACK LINES"},
        {"pico", "Pico Idle Dance"},
        {"mom", "Mom Idle BLACK LINES"},
        {"parents-christmas", "Parent Christmas Idle"},
        {"senpai", "SENPAI idle Black Lines"},
        {"drell-content", "Brisket idle dance BLACK LINE"},
    };
    // All animations loop except "bfConfirm", which plays once and stops.
    for (const auto& [name, prefix] : animations) animation->addByPrefix(name, prefix, 24, name != "bfConfirm");
    setGraphicSize(platform::toInt32(get_width() * scale_));
    updateHitbox();
}

void MenuCharacter::setCharacter(const std::string& character) {
    if (character.empty()) {
        visible = false;
        return;
    }
    visible = true;
    animation->play(character);
    const auto found = settings.find(character);
    // An id without a setting keeps the slot's own placement.
    const CharacterSetting setting = found != settings.end() ? found->second : CharacterSetting{};
    // The offset is replaced and not added to, so nothing of the previous character's placement
    // carries over.
    offset->set(setting.x, setting.y);
    setGraphicSize(platform::toInt32(get_width() * setting.scale));
    // Mirrors the art only when slot and character disagree: "bf" (true) in a slot made with true
    // is drawn as is, while "dad" (false) there is mirrored.
    set_flipX(flipped != setting.flipped);
}

}  // namespace game
