/*
 * Turns the input enums into their display names.
 */
#include "engine/input/actions/VxInputEnums.h"

#include <array>

namespace vx {

std::string toString(VxInputType type) { return type == VxInputType::DIGITAL ? "DIGITAL" : "ANALOG"; }

// The value itself is the index, so the table must keep the enum's order: GAMEPAD is 4 and reads
// names[4].
std::string toString(VxInputDevice device) {
    static constexpr std::array<const char*, 10> names = {
        "UNKNOWN",          "MOUSE",           "MOUSE_WHEEL", "KEYBOARD", "GAMEPAD",
        "STEAM_CONTROLLER", "IVXINPUT_OBJECT", "OTHER",       "ALL",      "NONE"};
    return names[static_cast<std::size_t>(device)];
}

}  // namespace vx
