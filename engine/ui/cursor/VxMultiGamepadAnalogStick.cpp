/*
 * Treats one direction of an analog stick axis as if it were a button. The stick lookup checks the
 * gamepad, the direction and the mapping; the press checks then compare the raw axis value with
 * the gamepad's dead zone, while the release check relies on the gamepad's own record of the axis.
 */
#include "engine/ui/cursor/VxMultiGamepadAnalogStick.h"

#include "engine/gamepad/VxGamepad.h"
#include "engine/gamepad/VxGamepadInputID.h"

namespace vx {

// The stick's id also becomes the base class's input, with NONE standing in when no direction is
// given.
VxMultiGamepadAnalogStick::VxMultiGamepadAnalogStick(std::shared_ptr<VxGamepad> gamepad,
                                                     std::optional<StickInput> stick, Codes combos, Codes forbiddens)
    : VxMultiGamepad(std::move(gamepad), stick ? stick->id : VxGamepadInputID::NONE, std::move(combos),
                     std::move(forbiddens)),
      sInput(stick) {}

std::optional<StickInput> VxMultiGamepadAnalogStick::getStickInput(std::string_view name) {
    struct Entry {
        std::string_view name;
        StickInput input;
    };
    constexpr int L = VxGamepadInputID::LEFT_ANALOG_STICK, R = VxGamepadInputID::RIGHT_ANALOG_STICK;
    static const Entry entries[] = {
        {"left_analog_stick_x_minus", {L, XY::X, false}},  {"left_analog_stick_x_plus", {L, XY::X, true}},
        {"left_analog_stick_y_minus", {L, XY::Y, false}},  {"left_analog_stick_y_plus", {L, XY::Y, true}},
        {"right_analog_stick_x_minus", {R, XY::X, false}}, {"right_analog_stick_x_plus", {R, XY::X, true}},
        {"right_analog_stick_y_minus", {R, XY::Y, false}}, {"right_analog_stick_y_plus", {R, XY::Y, true}},
    };
    for (const auto& entry : entries)
        if (entry.name == name) return entry.input;
    return std::nullopt;
}

void VxMultiGamepadAnalogStick::destroy() {
    VxMultiGamepad::destroy();
    sInput.reset();
}

// A non-null result also proves that gamepad and sInput are set, and the callers rely on this when
// they use both without testing them again.
const VxGamepadAnalogStick* VxMultiGamepadAnalogStick::stick() const {
    if (!live() || !sInput || !gamepad->mapping) return nullptr;
    if (sInput->id != VxGamepadInputID::LEFT_ANALOG_STICK && sInput->id != VxGamepadInputID::RIGHT_ANALOG_STICK)
        return nullptr;
    return gamepad->mapping->getAnalogStick(sInput->id);
}

bool VxMultiGamepadAnalogStick::pastDeadZone() const {
    const auto* s = stick();
    if (!s) return false;
    const double value = sInput->axis == XY::X ? gamepad->getXAxisRaw(s) : gamepad->getYAxisRaw(s);
    const double deadZone = gamepad->get_deadZone();
    // The comparison is strict and signed: with a dead zone of 0.15, a value of -0.2 counts for
    // the negative direction only, and exactly 0.15 counts for neither.
    return sInput->positive ? value > deadZone : value < -deadZone;
}

bool VxMultiGamepadAnalogStick::checkJustPressed() const {
    if (!stick()) return false;
    const auto& moved = gamepad->analog.justMoved;
    const bool justMoved = sInput->axis == XY::X ? moved.checkX(sInput->id) : moved.checkY(sInput->id);
    // justMoved is asked per axis and not per direction, so the dead zone test is what tells left
    // from right or up from down.
    return justMoved && pastDeadZone();
}

bool VxMultiGamepadAnalogStick::checkPressed() const { return pastDeadZone(); }

bool VxMultiGamepadAnalogStick::checkJustReleased() const {
    if (!stick()) return false;
    const auto& released = gamepad->analog.justReleased;
    return sInput->axis == XY::X ? released.checkX(sInput->id) : released.checkY(sInput->id);
}

}  // namespace vx
