#pragma once
#include "platform/display/Sprite.h"

namespace vx::debug {

// The debugger overlay's root sprite: pointer presses on anything below it belong to the
// debugger, not the game.
class VxDebugger : public platform::Sprite {
public:
    std::string className() const override { return "VxDebugger"; }
};

}  // namespace vx::debug
