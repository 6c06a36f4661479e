#pragma once
#include "engine/ui/cursor/VxBaseMultiInput.h"

namespace vx {

// A keyboard binding, answered by the key manager of the current step.
class VxMultiKey : public VxBaseMultiInput {
public:
    using VxBaseMultiInput::VxBaseMultiInput;

    bool checkJustPressed() const override;
    bool checkJustReleased() const override;
    bool checkPressed() const override;
    // Any combo key held, compared with `value`.
    bool checkCombos(bool value) const override;
    bool checkForbiddens(bool value) const override;
};

}  // namespace vx
