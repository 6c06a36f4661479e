#pragma once
#include <cstdint>
#include <string>

#include "engine/core/VxInput.h"
#include "engine/input/actions/VxActionInput.h"

namespace vx {

// An input of an analog action: x and y values from one source, each axis with a moved
// state (pressed while the axis moves) that the trigger is tested on. `axis`: 0 x only,
// 1 y only, 2 both, 3 either.
class VxActionInputAnalog : public VxActionInput {
public:
    VxActionInputAnalog(VxInputDevice device, int32_t inputID, int32_t trigger, int32_t axis = 3,
                        int32_t deviceID = VxInputDeviceID::FIRST_ACTIVE);

    // Decides by axis and trigger; a yes fills the action's values that are still unset.
    bool check(VxAction& action) override;
    // Sets the moved states (an axis moves while its value is non-zero) and stores the values.
    virtual void updateValues(double x, double y);
    // The trigger test on xMoved (true) or yMoved (false).
    bool checkAxis(bool isX, int32_t state) const;
    std::string toString() const override { return "VxActionInputAnalog"; }

    int32_t axis;
    double x = 0;
    double y = 0;
    VxInput xMoved{0};
    VxInput yMoved{1};
};

// A stick, a trigger, the directional pad or the pointer axes of a gamepad.
class VxActionInputAnalogGamepad : public VxActionInputAnalog {
public:
    VxActionInputAnalogGamepad(int32_t inputID, int32_t trigger, int32_t axis = 3,
                               int32_t gamepadID = VxInputDeviceID::FIRST_ACTIVE)
        : VxActionInputAnalog(VxInputDevice::GAMEPAD, inputID, trigger, axis, gamepadID) {}
    void update() override;
    std::string toString() const override { return "VxActionInputAnalogGamepad"; }
};

// The mouse position; an axis moves when its coordinate changed since the previous update.
class VxActionInputAnalogMousePosition : public VxActionInputAnalog {
public:
    explicit VxActionInputAnalogMousePosition(int32_t trigger, int32_t axis = 3)
        : VxActionInputAnalog(VxInputDevice::MOUSE, -1, trigger, axis) {}
    void update() override;
    void updateValues(double x, double y) override;
    std::string toString() const override { return "VxActionInputAnalogMousePosition"; }
};

// The mouse's movement since the previous update, in units of pixelsPerUnit pixels.
class VxActionInputAnalogMouseMotion : public VxActionInputAnalog {
public:
    explicit VxActionInputAnalogMouseMotion(int32_t trigger, int32_t axis = 3, int32_t pixelsPerUnit = 10,
                                            double deadZone = 0.1, bool invertY = false, bool invertX = false);
    void update() override;
    // Turns a position into a motion and hands it to updateValues.
    void updateXYPosition(double x, double y);
    std::string toString() const override { return "VxActionInputAnalogMouseMotion"; }

    double lastX = 0;
    double lastY = 0;
    int32_t pixelsPerUnit;
    double deadZone;
    bool invertX;
    bool invertY;
};

// Mouse motion reported only while a mouse button (LEFT -1, MIDDLE -2, RIGHT -3) is held.
class VxActionInputAnalogClickAndDragMouseMotion : public VxActionInputAnalogMouseMotion {
public:
    VxActionInputAnalogClickAndDragMouseMotion(int32_t buttonID, int32_t trigger, int32_t axis = 3,
                                               int32_t pixelsPerUnit = 10, double deadZone = 0.1, bool invertY = false,
                                               bool invertX = false)
        : VxActionInputAnalogMouseMotion(trigger, axis, pixelsPerUnit, deadZone, invertY, invertX), button(buttonID) {}
    void updateValues(double x, double y) override;
    std::string toString() const override { return "VxActionInputAnalogClickAndDragMouseMotion"; }

    int32_t button;
};

}  // namespace vx
