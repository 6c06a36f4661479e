#pragma once
#include "engine/core/InputManagerStub.h"

namespace vx {

// Gamepad input manager (placeholder until the gamepad services fill it in).
class VxGamepadManager : public InputManagerStub {
public:
    std::string className() const override { return "VxGamepadManager"; }
};

}  // namespace vx
