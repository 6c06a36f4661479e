#pragma once
#include <memory>

#include "engine/ui/cursor/VxBaseMultiInput.h"

namespace vx {

class VxGamepad;

// A gamepad button binding (an input id; ANY and NONE allowed). Without a gamepad, or with
// a disconnected one, every check answers false.
class VxMultiGamepad : public VxBaseMultiInput {
public:
    VxMultiGamepad(std::shared_ptr<VxGamepad> gamepad, int input, Codes combos = std::nullopt,
                   Codes forbiddens = std::nullopt);

    std::shared_ptr<VxGamepad> gamepad;

    void destroy() override;
    bool checkJustPressed() const override;
    bool checkJustReleased() const override;
    bool checkPressed() const override;
    bool checkCombos(bool value) const override;
    bool checkForbiddens(bool value) const override;

protected:
    // A gamepad that is still connected.
    bool live() const;

private:
    bool anyHeld(const Codes& codes, bool value) const;
};

}  // namespace vx
