#pragma once

namespace vx {

// Which gamepad the UI cursor's gamepad bindings listen to.
struct GamepadAutoConnectPreference {
    enum Kind { Never, FirstActive, LastActive, GamepadID };
    Kind kind = FirstActive;
    int id = 0;  // for GamepadID
};

}  // namespace vx
