#pragma once

namespace vx {

// One raw control of a gamepad: its input state machine and its last analog value.
// States: just released -1, released 0, pressed 1, just pressed 2.
class VxGamepadButton {
public:
    static constexpr int JUST_RELEASED = -1;
    static constexpr int RELEASED = 0;
    static constexpr int PRESSED = 1;
    static constexpr int JUST_PRESSED = 2;

    explicit VxGamepadButton(int id) : ID(id) {}

    void press();
    void release();
    // Once per step: a just-pressed or just-released state left alone for a step settles.
    void update();
    void reset() { current = last = RELEASED; }
    // RELEASED matches both released states, PRESSED both pressed states; the
    // just states match only themselves.
    bool hasState(int state) const;

    int ID;
    int current = RELEASED;
    int last = RELEASED;
    double value = 0;
};

}  // namespace vx
