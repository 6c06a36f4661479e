#pragma once

namespace platform {

// Decides when the next frame is due at a frame rate that may change between frames.
// Frames are scheduled one period after the previous frame's slot, so sleeping that
// overshoots a little does not lower the rate; after a stall of more than one period
// the schedule restarts from the present instead of bursting to catch up.
class FramePacer {
public:
    // Whether a frame is due at nowMs; when it is, its slot is taken.
    bool take(double nowMs, double fps);
    // Milliseconds until the next frame is due (0 when due now).
    double untilNext(double nowMs, double fps) const;

    static double periodMs(double fps);

private:
    bool started_ = false;
    double slot_ = 0;  // start of the current frame's slot
};

}  // namespace platform
