/*
 * Offers named reads of a gamepad's analog inputs, as states and as values. Each named method
 * supplies an input id; state checks resolve a stick to its two raw axes, while value reads hand
 * the id to the gamepad. The combined list builds one value reader and two state lists over the
 * same gamepad, and the pointer and motion lists put a support check in front of the read. The
 * lists hold a reference to the gamepad, so it must outlive them.
 */
#pragma once
#include "engine/gamepad/VxGamepadInputID.h"

namespace vx {

class VxGamepad;

// Whether stick axes left (just pressed) or returned to (just released) the dead zone.
class VxGamepadAnalogStateList {
public:
    VxGamepadAnalogStateList(int status, const VxGamepad& gamepad) : status(status), gamepad(gamepad) {}
    VxGamepadAnalogStateList(const VxGamepadAnalogStateList&) = delete;
    VxGamepadAnalogStateList& operator=(const VxGamepadAnalogStateList&) = delete;

    // Takes the state as an argument because checkXY() also asks for RELEASED, whatever the list's
    // own status is.
    bool checkRaw(int rawID, int state) const;
    // Expects a stick id, not an axis id: getAnalogStick() returns null for other ids and the
    // check is then false.
    bool checkX(int stickID) const;
    bool checkY(int stickID) const;
    // Both axes in the state, or one in it while the other is released.
    bool checkXY(int stickID) const;

    bool LEFT_STICK() const { return checkXY(VxGamepadInputID::LEFT_ANALOG_STICK); }
    bool LEFT_STICK_X() const { return checkX(VxGamepadInputID::LEFT_ANALOG_STICK); }
    bool LEFT_STICK_Y() const { return checkY(VxGamepadInputID::LEFT_ANALOG_STICK); }
    bool RIGHT_STICK() const { return checkXY(VxGamepadInputID::RIGHT_ANALOG_STICK); }
    bool RIGHT_STICK_X() const { return checkX(VxGamepadInputID::RIGHT_ANALOG_STICK); }
    bool RIGHT_STICK_Y() const { return checkY(VxGamepadInputID::RIGHT_ANALOG_STICK); }

    const int status;
    const VxGamepad& gamepad;
};

// Stick, trigger and pointer values with the dead zone applied.
class VxGamepadAnalogValueList {
public:
    explicit VxGamepadAnalogValueList(const VxGamepad& gamepad) : gamepad(gamepad) {}
    VxGamepadAnalogValueList(const VxGamepadAnalogValueList&) = delete;
    VxGamepadAnalogValueList& operator=(const VxGamepadAnalogValueList&) = delete;

    double getAxis(int inputID) const;
    double getXAxis(int stickID) const;
    double getYAxis(int stickID) const;

    double LEFT_STICK_X() const { return getXAxis(VxGamepadInputID::LEFT_ANALOG_STICK); }
    double LEFT_STICK_Y() const { return getYAxis(VxGamepadInputID::LEFT_ANALOG_STICK); }
    double RIGHT_STICK_X() const { return getXAxis(VxGamepadInputID::RIGHT_ANALOG_STICK); }
    double RIGHT_STICK_Y() const { return getYAxis(VxGamepadInputID::RIGHT_ANALOG_STICK); }
    double LEFT_TRIGGER() const { return getAxis(VxGamepadInputID::LEFT_TRIGGER); }
    double RIGHT_TRIGGER() const { return getAxis(VxGamepadInputID::RIGHT_TRIGGER); }
    // Read without a support check here; VxGamepadPointerValueList gives 0 when the mapping lacks
    // a pointer.
    double POINTER_X() const { return getAxis(VxGamepadInputID::POINTER_X); }
    double POINTER_Y() const { return getAxis(VxGamepadInputID::POINTER_Y); }

    const VxGamepad& gamepad;
};

// Groups the three analog lists over one gamepad; it cannot be copied because its members cannot.
class VxGamepadAnalogList {
public:
    explicit VxGamepadAnalogList(const VxGamepad& gamepad);

    VxGamepadAnalogValueList value;
    VxGamepadAnalogStateList justMoved;
    VxGamepadAnalogStateList justReleased;
};

// Values of an axis pair the model may lack; 0 when the model does not support it.
class VxGamepadSupportedValueList {
public:
    enum class Kind { Pointer, Motion };
    VxGamepadSupportedValueList(Kind kind, const VxGamepad& gamepad) : kind(kind), gamepad(gamepad) {}
    VxGamepadSupportedValueList(const VxGamepadSupportedValueList&) = delete;
    VxGamepadSupportedValueList& operator=(const VxGamepadSupportedValueList&) = delete;

    // Reads the mapping's flag at every call, so a replaced mapping or a changed flag takes effect
    // at once.
    bool isSupported() const;
    double getAxis(int inputID) const;

    const Kind kind;
    const VxGamepad& gamepad;
};

// X() and Y() get the support check by going through getAxis().
class VxGamepadPointerValueList : public VxGamepadSupportedValueList {
public:
    explicit VxGamepadPointerValueList(const VxGamepad& gamepad)
        : VxGamepadSupportedValueList(Kind::Pointer, gamepad) {}
    double X() const { return getAxis(VxGamepadInputID::POINTER_X); }
    double Y() const { return getAxis(VxGamepadInputID::POINTER_Y); }
};

class VxGamepadMotionValueList : public VxGamepadSupportedValueList {
public:
    explicit VxGamepadMotionValueList(const VxGamepad& gamepad) : VxGamepadSupportedValueList(Kind::Motion, gamepad) {}
    double TILT_PITCH() const { return getAxis(VxGamepadInputID::TILT_PITCH); }
    double TILT_ROLL() const { return getAxis(VxGamepadInputID::TILT_ROLL); }
};

}  // namespace vx
