#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The player's controls; the order is the binding order of every control map.
enum class Control { UP, LEFT, RIGHT, DOWN, RESET, ACCEPT, BACK, PAUSE, CHEAT };

// The control of exactly that (upper-case) name; none otherwise.
std::optional<Control> controlFromName(std::string_view name);

// Where an input comes from: the keyboard, or the gamepad with the engine's id `id`.
struct Device {
    enum class Kind { Keys, Gamepad };

    static Device Keys() { return {Kind::Keys, 0}; }
    static Device Gamepad(int32_t id) { return {Kind::Gamepad, id}; }

    Kind kind = Kind::Keys;
    int32_t id = 0;
};

}  // namespace game
