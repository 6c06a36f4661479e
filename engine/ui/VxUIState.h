#pragma once
#include <string>

#include "engine/core/VxState.h"

namespace vx {

// Base of the game's screens. The UI root, layout, cursor and tooltips build on it
// later; today it is the plain screen.
class VxUIState : public VxState {
public:
    std::string className() const override { return "VxUIState"; }
};

}  // namespace vx
