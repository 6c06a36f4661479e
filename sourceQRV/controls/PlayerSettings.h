#pragma once
#include <cstdint>
#include <memory>

#include "engine/signal/VxSignal.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/controls/KeyboardScheme.h"

namespace game {

// One player's id and controls, and the game's two players.
class PlayerSettings {
public:
    // The controls are named "player" + id.
    PlayerSettings(int32_t id, KeyboardScheme scheme);

    // Player one (Solo keys) exists afterwards; each player gets the default layout of
    // its gamepad (player one pad 0, player two pad 1, made when two pads are active).
    // A pad the manager counts but cannot find is skipped with a trace line.
    static void init();
    // Forgets both players (the class's statics for tests).
    static void reset();
    void setKeyboardScheme(KeyboardScheme scheme) { controls->setKeyboardScheme(scheme); }

    int32_t id;
    std::shared_ptr<Controls> controls;

    static int32_t numPlayers;
    static int32_t numAvatars;
    static std::shared_ptr<PlayerSettings> player1;
    static std::shared_ptr<PlayerSettings> player2;
    static vx::VxSignal1<std::shared_ptr<PlayerSettings>> onAvatarAdd;
    static vx::VxSignal1<std::shared_ptr<PlayerSettings>> onAvatarRemove;
};

}  // namespace game
