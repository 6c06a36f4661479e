/*
 * Shows a character's icon from a shared grid image and keeps it beside another sprite.
 * postConstruct adds an animation for every name in the icon table and plays the one asked for, so
 * the table decides which names are known, which cells they use and what the message for an
 * unknown name lists. update then follows the tracked sprite for as long as it exists.
 */
#include "sourceQRV/characters/HealthIcon.h"

#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "sourceQRV/characters/NameOrigin.h"
#include "sourceQRV/data/Paths.h"

namespace game {

namespace {

struct IconCells {
    const char* name;
    std::vector<int> cells;
};

// "bf" must stay first and start at cell 0, because the message for an unknown name promises the
// first entry's icon.
const std::vector<IconCells>& iconTable() {
    static const std::vector<IconCells> table{
        {"bf", {0, 1}},
        {"bf-car", {0, 1}},
        {"bf-christmas", {0, 1}},
        {"bf-pixel", {21, 21}},
        {"spooky", {2, 3}},
        {"pico", {4, 5}},
        {"mom", {6, 7}},
        {"mom-car", {6, 7}},
        {"tankman", {8, 9}},
        {"face", {10, 11}},
        {"dad", {12, 13}},
        {"senpai", {22, 22}},
        {"senpai-angry", {22, 22}},
        {"spirit", {23, 23}},
        {"bf-old", {14, 15}},
        {"gf", {16}},
        {"gf-christmas", {16}},
        {"gf-pixel", {16}},
        {"parents-christmas", {17, 18}},
        {"monster", {19, 20}},
        {"monster-christmas", {19, 20}},
        {"drell-content", {24, 25}},
        {"drell-serious", {26, 27}},
    };
    return table;
}

bool isPixelIcon(const std::string& name) {
    return name == "bf-pixel" || name == "gf-pixel" || name == "senpai" || name == "senpai-angry" || name == "spirit";
}

bool isKnownIcon(const std::string& name) {
    for (const IconCells& icon : iconTable())
        if (name == icon.name) return true;
    return false;
}

std::string unknownIconMessage(const std::string& name) {
    std::string known;
    for (const IconCells& icon : iconTable()) known += (known.empty() ? "" : ", ") + std::string(icon.name);
    return "There is no icon \"" + name + "\"" + NameOrigin::said() + "; the icon of \"" + iconTable().front().name +
           "\" is shown. The icons are: " + known;
}

}  // namespace

HealthIcon::HealthIcon(std::string character, bool isPlayer)
    : vx::VxSprite(0, 0), character_(std::move(character)), isPlayer_(isPlayer) {}

void HealthIcon::postConstruct() {
    vx::VxSprite::postConstruct();
    loadGraphic(Paths::image("iconGrid"), true, kCellSize, kCellSize);
    set_antialiasing(true);
    // The rate is 0 because the cells are separate pictures of one icon, not steps of a movement.
    for (const IconCells& icon : iconTable()) animation->add(icon.name, icon.cells, 0, false, isPlayer_);
    // An unknown name has no animation to play, so the sprite stays on the grid's first cell,
    // which belongs to "bf". An empty name brings no message.
    if (!character_.empty() && !isKnownIcon(character_)) vx::tellPlayer(unknownIconMessage(character_));
    animation->play(character_);
    // Undoes the smoothing set above for the pixel-art icons, whose edges it would blur.
    if (isPixelIcon(character_)) set_antialiasing(false);
    scrollFactor->set(0, 0);
}

void HealthIcon::update(double elapsed) {
    vx::VxSprite::update(elapsed);
    // A tracker at x 100, y 200 and 50 wide puts the icon at (160, 170). Once the tracker is gone
    // the lock fails and the icon keeps its last position.
    if (auto tracker = sprTracker.lock()) setPosition(tracker->x + tracker->get_width() + 10, tracker->y - 30);
}

}  // namespace game
