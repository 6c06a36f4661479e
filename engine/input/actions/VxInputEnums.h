#pragma once
#include <cstdint>
#include <string>

namespace vx {

// Which kind of action or input an object is.
enum class VxInputType { DIGITAL, ANALOG };

// The device an input reads; the order is fixed (indexes are written to JSON).
enum class VxInputDevice {
    UNKNOWN,
    MOUSE,
    MOUSE_WHEEL,
    KEYBOARD,
    GAMEPAD,
    STEAM_CONTROLLER,
    IVXINPUT_OBJECT,
    OTHER,
    ALL,
    NONE
};

// Which device of a kind an input listens to, beside the id (0 and up) of one gamepad.
struct VxInputDeviceID {
    static constexpr int32_t ALL = -1;
    static constexpr int32_t FIRST_ACTIVE = -2;
    static constexpr int32_t NONE = -3;
};

// "DIGITAL", "GAMEPAD" and so on.
std::string toString(VxInputType type);
std::string toString(VxInputDevice device);

}  // namespace vx
