/*
 * Defines the gamepad enums and, for each, a VxEnumNames specialization holding its type name and
 * its value names as text. The two halves are tied by position alone: a names array lists its
 * strings in enumerator order, so PS4, with value 2, has its text at index 2. Adding, removing or
 * moving an enumerator means making the same change in the array and its size.
 */
#pragma once
#include <array>

#include "engine/core/VxEnumNames.h"

namespace vx {

enum class VxGamepadModel {
    LOGITECH,
    OUYA,
    PS4,
    PSVITA,
    XINPUT,
    MAYFLASH_WII_REMOTE,
    WII_REMOTE,
    MFI,
    SWITCH_PRO,
    SWITCH_JOYCON_LEFT,
    SWITCH_JOYCON_RIGHT,
    UNKNOWN
};

// NONE comes last, with value 2, so a zero-initialized attachment is WII_NUNCHUCK; set NONE
// explicitly.
enum class VxGamepadAttachment { WII_NUNCHUCK, WII_CLASSIC_CONTROLLER, NONE };

// BOTH is what a stick gets when its settings leave the mode empty.
enum class VxAnalogToDigitalMode { BOTH, ONLY_DIGITAL, ONLY_ANALOG };

enum class VxGamepadDeadZoneMode { INDEPENDENT_AXES, CIRCULAR };

// Platform maker of a mapping; nothing sets it.
enum class Manufacturer { GooglePepper, AdobeWindows, Unknown };


template <>
struct VxEnumNames<VxGamepadModel> {
    static constexpr const char* type = "VxGamepadModel";
    // The size is written by hand: an extra string fails to compile, but a missing one leaves a
    // null pointer at the end.
    static constexpr std::array<const char*, 12> names = {"LOGITECH",
                                                          "OUYA",
                                                          "PS4",
                                                          "PSVITA",
                                                          "XINPUT",
                                                          "MAYFLASH_WII_REMOTE",
                                                          "WII_REMOTE",
                                                          "MFI",
                                                          "SWITCH_PRO",
                                                          "SWITCH_JOYCON_LEFT",
                                                          "SWITCH_JOYCON_RIGHT",
                                                          "UNKNOWN"};
};
template <>
struct VxEnumNames<VxGamepadAttachment> {
    static constexpr const char* type = "VxGamepadAttachment";
    static constexpr std::array<const char*, 3> names = {"WII_NUNCHUCK", "WII_CLASSIC_CONTROLLER", "NONE"};
};
template <>
struct VxEnumNames<VxAnalogToDigitalMode> {
    static constexpr const char* type = "VxAnalogToDigitalMode";
    static constexpr std::array<const char*, 3> names = {"BOTH", "ONLY_DIGITAL", "ONLY_ANALOG"};
};
template <>
struct VxEnumNames<VxGamepadDeadZoneMode> {
    static constexpr const char* type = "VxGamepadDeadZoneMode";
    static constexpr std::array<const char*, 2> names = {"INDEPENDENT_AXES", "CIRCULAR"};
};
template <>
struct VxEnumNames<Manufacturer> {
    static constexpr const char* type = "Manufacturer";
    static constexpr std::array<const char*, 3> names = {"GooglePepper", "AdobeWindows", "Unknown"};
};

}  // namespace vx
