/*
 * Creates the game's players on demand and gives them their controls and default gamepad layouts.
 * init works from the number of active pads: makePlayer builds a player and counts it, and bindPad
 * attaches a pad to that player's controls. The players live in shared statics, so a repeated init
 * keeps those already there and binds their pads again.
 */
#include "sourceQRV/controls/PlayerSettings.h"

#include <string>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/gamepad/VxGamepadManager.h"

namespace game {

int32_t PlayerSettings::numPlayers = 0;
int32_t PlayerSettings::numAvatars = 0;
std::shared_ptr<PlayerSettings> PlayerSettings::player1;
std::shared_ptr<PlayerSettings> PlayerSettings::player2;
vx::VxSignal1<std::shared_ptr<PlayerSettings>> PlayerSettings::onAvatarAdd;
vx::VxSignal1<std::shared_ptr<PlayerSettings>> PlayerSettings::onAvatarRemove;

namespace {

std::shared_ptr<PlayerSettings> makePlayer(int32_t id, KeyboardScheme scheme) {
    ++PlayerSettings::numPlayers;
    return std::make_shared<PlayerSettings>(id, scheme);
}

// Binds the default layout of gamepad `id` when the manager has that pad.
void bindPad(PlayerSettings& player, int32_t id) {
    // The count that init reads does not prove that this id exists, so the pad is looked up before
    // binding.
    if (vx::VxG::gamepads && vx::VxG::gamepads->getByID(id)) {
        player.controls->addDefaultGamepad(id);
        return;
    }
    vx::trace("PlayerSettings.init: no gamepad with id " + std::to_string(id) + "; its bindings are skipped");
}

}  // namespace

PlayerSettings::PlayerSettings(int32_t id, KeyboardScheme scheme)
    : id(id), controls(std::make_shared<Controls>("player" + std::to_string(id), scheme)) {}

void PlayerSettings::init() {
    if (!player1) player1 = makePlayer(0, KeyboardScheme::Solo());
    const int32_t pads = vx::VxG::gamepads ? vx::VxG::gamepads->get_numActiveGamepads() : 0;
    if (pads >= 1) bindPad(*player1, 0);
    if (pads >= 2) {
        if (!player2) player2 = makePlayer(1, KeyboardScheme::None());
        bindPad(*player2, 1);
    }
}

void PlayerSettings::reset() {
    player1 = nullptr;
    player2 = nullptr;
    // The count goes back together with the players, so the next makePlayer brings it to 1.
    numPlayers = 0;
}

}  // namespace game
