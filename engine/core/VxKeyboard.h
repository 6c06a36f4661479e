#pragma once
#include "engine/core/InputManagerStub.h"

namespace vx {

// Keyboard input manager (placeholder until the input services fill it in).
class VxKeyboard : public InputManagerStub {
public:
    std::string className() const override { return "VxKeyboard"; }
    bool enabled = true;
};

}  // namespace vx
