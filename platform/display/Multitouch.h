#pragma once

namespace platform {

enum class MultitouchInputMode { NONE, GESTURE, TOUCH_POINT };

// Multitouch settings. Finger events always arrive as touch events whatever the mode,
// which is only stored; the touch point count is a constant, as SDL tells none.
struct Multitouch {
    static constexpr int maxTouchPoints = 10;

    static void setInputMode(MultitouchInputMode mode) { inputMode_ = mode; }

private:
    inline static MultitouchInputMode inputMode_ = MultitouchInputMode::TOUCH_POINT;
};

}  // namespace platform
