#pragma once
#include <optional>
#include <string_view>

#include "engine/ui/cursor/VxMultiGamepad.h"
#include "engine/ui/util/XY.h"

namespace vx {

class VxGamepadAnalogStick;

// One direction of one stick axis.
struct StickInput {
    int id = 0;  // LEFT_ANALOG_STICK or RIGHT_ANALOG_STICK
    XY axis = XY::X;
    bool positive = true;  // right or down
};

// A stick-direction binding: pressed while the axis is past the dead zone that way.
class VxMultiGamepadAnalogStick : public VxMultiGamepad {
public:
    VxMultiGamepadAnalogStick(std::shared_ptr<VxGamepad> gamepad, std::optional<StickInput> stick,
                              Codes combos = std::nullopt, Codes forbiddens = std::nullopt);

    std::optional<StickInput> sInput;

    // "left_analog_stick_x_minus" and its seven kin, exactly; none for any other name.
    static std::optional<StickInput> getStickInput(std::string_view name);

    void destroy() override;
    bool checkJustPressed() const override;
    // Either direction of the axis coming back releases both.
    bool checkJustReleased() const override;
    bool checkPressed() const override;

private:
    const VxGamepadAnalogStick* stick() const;
    bool pastDeadZone() const;
};

}  // namespace vx
