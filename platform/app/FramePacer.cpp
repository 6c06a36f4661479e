/*
 * Keeps a schedule of frame slots that take() advances and untilNext() just reads.
 */
#include "platform/app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace platform {

double FramePacer::periodMs(double fps) {
    if (!std::isfinite(fps) || fps <= 0) fps = 60;
    return 1000.0 / std::clamp(fps, 0.01, 1000.0);
}

bool FramePacer::take(double nowMs, double fps) {
    const double period = periodMs(fps);
    if (!started_) {
        started_ = true;
        slot_ = nowMs;
        return true;
    }
    const double due = slot_ + period;
    if (nowMs < due) return false;
    // With a period of 20 and slot 100, a call at 125 takes slot 120, while one at 145 restarts at
    // 145.
    slot_ = nowMs - due >= period ? nowMs : due;
    return true;
}

double FramePacer::untilNext(double nowMs, double fps) const {
    if (!started_) return 0;
    return std::max(0.0, slot_ + periodMs(fps) - nowMs);
}

}  // namespace platform
