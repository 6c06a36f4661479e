/*
 * Gives each named input a method that asks one question: is this input in the state the list was
 * built with. The method hands its id to the inherited check(), which passes it with the stored
 * status to the gamepad, where the mapping supplies the raw id. Nothing is cached here, so two
 * lists over one gamepad differ only in the status given to the inherited constructor.
 */
#pragma once
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/lists/VxBaseGamepadList.h"

namespace vx {

// One property per named input id: whether that input is in the list's state.
class VxGamepadButtonList : public VxBaseGamepadList {
public:
    using VxBaseGamepadList::VxBaseGamepadList;

    // The id names a position, not the printed letter: the Switch Pro table maps A to the button
    // labelled "b", the PS4 table to the one labelled "x".
    bool A() const { return check(VxGamepadInputID::A); }
    bool B() const { return check(VxGamepadInputID::B); }
    bool X() const { return check(VxGamepadInputID::X); }
    bool Y() const { return check(VxGamepadInputID::Y); }
    bool LEFT_SHOULDER() const { return check(VxGamepadInputID::LEFT_SHOULDER); }
    bool RIGHT_SHOULDER() const { return check(VxGamepadInputID::RIGHT_SHOULDER); }
    // The OUYA and Joy-Con tables have no row for BACK, so their getRawID() gives -1.
    bool BACK() const { return check(VxGamepadInputID::BACK); }
    bool START() const { return check(VxGamepadInputID::START); }
    bool LEFT_STICK_CLICK() const { return check(VxGamepadInputID::LEFT_STICK_CLICK); }
    bool RIGHT_STICK_CLICK() const { return check(VxGamepadInputID::RIGHT_STICK_CLICK); }
    bool GUIDE() const { return check(VxGamepadInputID::GUIDE); }
    bool DPAD_UP() const { return check(VxGamepadInputID::DPAD_UP); }
    bool DPAD_DOWN() const { return check(VxGamepadInputID::DPAD_DOWN); }
    bool DPAD_LEFT() const { return check(VxGamepadInputID::DPAD_LEFT); }
    bool DPAD_RIGHT() const { return check(VxGamepadInputID::DPAD_RIGHT); }
    bool LEFT_TRIGGER_BUTTON() const { return check(VxGamepadInputID::LEFT_TRIGGER_BUTTON); }
    bool RIGHT_TRIGGER_BUTTON() const { return check(VxGamepadInputID::RIGHT_TRIGGER_BUTTON); }
    // Of the two single Joy-Cons, the left one maps only LEFT_TRIGGER and the right one only
    // RIGHT_TRIGGER.
    bool LEFT_TRIGGER() const { return check(VxGamepadInputID::LEFT_TRIGGER); }
    bool RIGHT_TRIGGER() const { return check(VxGamepadInputID::RIGHT_TRIGGER); }
    bool LEFT_ANALOG_STICK() const { return check(VxGamepadInputID::LEFT_ANALOG_STICK); }
    bool RIGHT_ANALOG_STICK() const { return check(VxGamepadInputID::RIGHT_ANALOG_STICK); }
    bool DPAD() const { return check(VxGamepadInputID::DPAD); }
    bool TILT_PITCH() const { return check(VxGamepadInputID::TILT_PITCH); }
    bool TILT_ROLL() const { return check(VxGamepadInputID::TILT_ROLL); }
    bool POINTER_X() const { return check(VxGamepadInputID::POINTER_X); }
    bool POINTER_Y() const { return check(VxGamepadInputID::POINTER_Y); }
    // EXTRA_0 is L on the left Joy-Con, R on the right one and CAPTURE on the Switch Pro.
    bool EXTRA_0() const { return check(VxGamepadInputID::EXTRA_0); }
    bool EXTRA_1() const { return check(VxGamepadInputID::EXTRA_1); }
    bool EXTRA_2() const { return check(VxGamepadInputID::EXTRA_2); }
    bool EXTRA_3() const { return check(VxGamepadInputID::EXTRA_3); }
    // Digital directions have no button row; a table mapping takes their raw ids from the stick's
    // rawUp, rawRight, rawDown and rawLeft.
    bool LEFT_STICK_DIGITAL_UP() const { return check(VxGamepadInputID::LEFT_STICK_DIGITAL_UP); }
    bool LEFT_STICK_DIGITAL_RIGHT() const { return check(VxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT); }
    bool LEFT_STICK_DIGITAL_DOWN() const { return check(VxGamepadInputID::LEFT_STICK_DIGITAL_DOWN); }
    bool LEFT_STICK_DIGITAL_LEFT() const { return check(VxGamepadInputID::LEFT_STICK_DIGITAL_LEFT); }
    bool RIGHT_STICK_DIGITAL_UP() const { return check(VxGamepadInputID::RIGHT_STICK_DIGITAL_UP); }
    bool RIGHT_STICK_DIGITAL_RIGHT() const { return check(VxGamepadInputID::RIGHT_STICK_DIGITAL_RIGHT); }
    bool RIGHT_STICK_DIGITAL_DOWN() const { return check(VxGamepadInputID::RIGHT_STICK_DIGITAL_DOWN); }
    bool RIGHT_STICK_DIGITAL_LEFT() const { return check(VxGamepadInputID::RIGHT_STICK_DIGITAL_LEFT); }
};

}  // namespace vx
