#pragma once
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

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

enum class VxGamepadAttachment { WII_NUNCHUCK, WII_CLASSIC_CONTROLLER, NONE };

enum class VxAnalogToDigitalMode { BOTH, ONLY_DIGITAL, ONLY_ANALOG };

enum class VxGamepadDeadZoneMode { INDEPENDENT_AXES, CIRCULAR };

// Platform maker of a mapping; nothing sets it.
enum class Manufacturer { GooglePepper, AdobeWindows, Unknown };

// Names of the constants of each enumeration, in declaration order.
template <class E>
struct VxEnumNames;

template <>
struct VxEnumNames<VxGamepadModel> {
    static constexpr const char* type = "VxGamepadModel";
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

template <class E>
constexpr int enumIndex(E value) {
    return static_cast<int>(value);
}

// "VxGamepadModel.PS4" and the like.
template <class E>
std::string enumToString(E value) {
    return std::string(VxEnumNames<E>::type) + "." + VxEnumNames<E>::names[static_cast<std::size_t>(value)];
}

// The constant of that exact name; throws std::invalid_argument naming the enumeration otherwise.
template <class E>
E enumFromName(std::string_view name) {
    const auto& names = VxEnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<E>(i);
    throw std::invalid_argument("No such constructor " + std::string(name) + " in " + VxEnumNames<E>::type);
}

}  // namespace vx
