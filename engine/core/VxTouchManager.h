#pragma once
#include "engine/core/InputManagerStub.h"

namespace vx {

// Touch input manager (placeholder until the input services fill it in).
class VxTouchManager : public InputManagerStub {
public:
    std::string className() const override { return "VxTouchManager"; }
};

}  // namespace vx
