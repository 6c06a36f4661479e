#pragma once
#include <cstdint>
#include <string>

#include "engine/input/actions/VxInputEnums.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxAction;

// The base of every action input: one source of input watched for one trigger state.
// An action calls update(), then check(), once per evaluation.
class VxActionInput : public IVxDestroyable {
public:
    VxActionInput(VxInputType type, VxInputDevice device, int32_t inputID, int32_t trigger,
                  int32_t deviceID = VxInputDeviceID::FIRST_ACTIVE);
    ~VxActionInput() override = default;

    // Refreshes the input's own state from its source.
    virtual void update() {}
    // Marks the input; every action holding it drops it at its next evaluation.
    void destroy() override { destroyed = true; }
    // Whether the source is in the trigger state now.
    virtual bool check(VxAction& action);
    // Class name unless a subclass says more.
    virtual std::string toString() const { return "VxActionInput"; }

    // The trigger-matching rule: whether a source in `current` answers the trigger `state`.
    static bool compareState(int32_t state, int32_t current);

    VxInputType type;
    VxInputDevice device;
    int32_t deviceID;
    bool destroyed = false;
    int32_t inputID;
    int32_t trigger;
};

// Base of the on/off inputs.
class VxActionInputDigital : public VxActionInput {
public:
    VxActionInputDigital(VxInputDevice device, int32_t inputID, int32_t trigger,
                         int32_t deviceID = VxInputDeviceID::FIRST_ACTIVE)
        : VxActionInput(VxInputType::DIGITAL, device, inputID, trigger, deviceID) {}
    std::string toString() const override { return "VxActionInputDigital"; }
};

}  // namespace vx
