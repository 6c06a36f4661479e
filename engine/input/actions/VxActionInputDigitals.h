#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/IVxInput.h"
#include "engine/core/VxInput.h"
#include "engine/input/actions/VxActionInput.h"

namespace vx {

// A key of VxG::keys; the key manager owns the key's state.
class VxActionInputDigitalKeyboard : public VxActionInputDigital {
public:
    VxActionInputDigitalKeyboard(int32_t key, int32_t trigger)
        : VxActionInputDigital(VxInputDevice::KEYBOARD, key, trigger) {}
    bool check(VxAction& action) override;
    std::string toString() const override { return "VxActionInputDigitalKeyboard"; }
};

// A button of one gamepad (an id), of any (ALL) or of the first active one. Its private
// button moves only when the owning action evaluates it.
class VxActionInputDigitalGamepad : public VxActionInputDigital {
public:
    VxActionInputDigitalGamepad(int32_t inputID, int32_t trigger, int32_t gamepadID = VxInputDeviceID::FIRST_ACTIVE)
        : VxActionInputDigital(VxInputDevice::GAMEPAD, inputID, trigger, gamepadID), input(inputID) {}
    void update() override;
    bool check(VxAction& action) override;
    std::string toString() const override;

    VxInput input;
};

// A button of VxG::mouse: LEFT -1, MIDDLE -2, RIGHT -3.
class VxActionInputDigitalMouse : public VxActionInputDigital {
public:
    VxActionInputDigitalMouse(int32_t buttonID, int32_t trigger)
        : VxActionInputDigital(VxInputDevice::MOUSE, buttonID, trigger) {}
    bool check(VxAction& action) override;
    std::string toString() const override { return "VxActionInputDigitalMouse"; }
};

// One direction of the mouse wheel, pressed while the step's wheel value goes that way.
class VxActionInputDigitalMouseWheel : public VxActionInputDigital {
public:
    VxActionInputDigitalMouseWheel(bool positive, int32_t trigger)
        : VxActionInputDigital(VxInputDevice::MOUSE_WHEEL, 0, trigger), input(0), sign(positive ? 1 : -1) {}
    void update() override;
    bool check(VxAction& action) override;
    std::string toString() const override { return "VxActionInputDigitalMouseWheel"; }

    VxInput input;
    int32_t sign;
};

// Any object with the four button states; it advances its own state and is never destroyed here.
class VxActionInputDigitalIVxInput : public VxActionInputDigital {
public:
    VxActionInputDigitalIVxInput(std::shared_ptr<const IVxInput> input, int32_t trigger)
        : VxActionInputDigital(VxInputDevice::IVXINPUT_OBJECT, 0, trigger), input(std::move(input)) {}
    // False once destroyed (the object is dropped).
    bool check(VxAction& action) override;
    void destroy() override;
    std::string toString() const override { return "VxActionInputDigitalIVxInput"; }

    std::shared_ptr<const IVxInput> input;
};

}  // namespace vx
