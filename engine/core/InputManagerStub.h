#pragma once
#include "engine/core/IVxInputManager.h"

namespace vx {

// An input manager that reacts to nothing: base of the placeholder managers until
// the input services fill them in.
class InputManagerStub : public IVxInputManager {
public:
    void destroy() override {}
    void reset() override {}
    void update() override {}
    void onFocus() override {}
    void onFocusLost() override {}
};

}  // namespace vx
