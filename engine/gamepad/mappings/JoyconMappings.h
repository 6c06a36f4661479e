#pragma once
#include "engine/gamepad/mappings/VxTableMapping.h"

namespace vx {

// A single Joy-Con held sideways.

class SwitchJoyconLeftMapping : public VxTableMapping {
public:
    SwitchJoyconLeftMapping();
};

class SwitchJoyconRightMapping : public VxTableMapping {
public:
    SwitchJoyconRightMapping();
};

}  // namespace vx
