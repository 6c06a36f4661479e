/*
 * Finds a control by its exact name.
 */
#include "sourceQRV/controls/Control.h"

#include <array>

namespace game {

namespace {

// The index is cast to Control, so the order must match the enum: "DOWN" is at 3, like
// Control::DOWN.
constexpr std::array<const char*, 9> names = {"UP",     "LEFT", "RIGHT", "DOWN", "RESET",
                                              "ACCEPT", "BACK", "PAUSE", "CHEAT"};

}  // namespace

std::optional<Control> controlFromName(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<Control>(i);
    return std::nullopt;
}

}  // namespace game
