#pragma once
#include <optional>
#include <string>

#include "engine/gamepad/VxGamepadEnums.h"

namespace vx {

// Optional settings of a stick; entries left empty keep their defaults.
struct VxGamepadAnalogStickSettings {
    std::optional<int> up = std::nullopt;
    std::optional<int> down = std::nullopt;
    std::optional<int> left = std::nullopt;
    std::optional<int> right = std::nullopt;
    std::optional<double> threshold = std::nullopt;
    std::optional<VxAnalogToDigitalMode> mode = std::nullopt;
};

// One analog stick of a controller layout: its two axis raw ids and the raw ids of
// the four digital direction buttons it produces (-1 for none).
class VxGamepadAnalogStick {
public:
    using Settings = VxGamepadAnalogStickSettings;

    constexpr VxGamepadAnalogStick(int x, int y, const Settings& settings = {})
        : x(x),
          y(y),
          rawUp(settings.up.value_or(-1)),
          rawDown(settings.down.value_or(-1)),
          rawLeft(settings.left.value_or(-1)),
          rawRight(settings.right.value_or(-1)),
          digitalThreshold(settings.threshold.value_or(0.5)),
          mode(settings.mode.value_or(VxAnalogToDigitalMode::BOTH)) {}

    std::string toString() const;

    int x;
    int y;
    int rawUp;
    int rawDown;
    int rawLeft;
    int rawRight;
    double digitalThreshold;
    VxAnalogToDigitalMode mode;
};

}  // namespace vx
