#pragma once

namespace vx {

class VxGamepad;

// Button queries of one gamepad for one input state.
class VxBaseGamepadList {
public:
    VxBaseGamepadList(int status, const VxGamepad& gamepad) : status(status), gamepad(gamepad) {}
    VxBaseGamepadList(const VxBaseGamepadList&) = delete;
    VxBaseGamepadList& operator=(const VxBaseGamepadList&) = delete;

    // ANY and NONE ask about every button; other ids go through the mapping.
    bool check(int inputID) const;
    bool checkRaw(int rawID) const;
    bool ANY() const;
    // True for a gamepad without buttons; a disconnected one answers false to all three.
    bool ALL() const;
    bool NONE() const;

    const int status;
    const VxGamepad& gamepad;
};

}  // namespace vx
