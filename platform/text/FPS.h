#pragma once
#include <cstdint>
#include <deque>

#include "platform/display/EventDispatcher.h"
#include "platform/text/TextField.h"

namespace platform {

// Frame-rate counter: a non-selectable "_sans" 12 text field that shows "FPS: N".
// On every "enterFrame" it keeps the frame times of the last second (process clock);
// N is the mean of this frame's and the previous frame's count, rounded half up.
class FPS : public TextField {
public:
    explicit FPS(double x = 10, double y = 10, uint32_t color = 0x000000);
    std::string className() const override { return "FPS"; }

    // Frames per second measured at the last frame event (0 before the first).
    int currentFPS() const { return currentFPS_; }
    // 0xRRGGBB of the text.
    uint32_t textColor() const { return defaultTextFormat().color.value_or(0); }
    void setTextColor(uint32_t rgb);

    // Counts one frame at `nowMs` (what each "enterFrame" does with the clock's time).
    void countFrame(double nowMs);

private:
    std::deque<double> times_;
    std::size_t previousCount_ = 0;
    int currentFPS_ = 0;
    ListenerToken enterFrame_;
};

}  // namespace platform
