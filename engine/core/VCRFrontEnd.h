#pragma once

namespace vx {

// Replay controller flags the frame loop obeys: while paused no step or draw runs
// unless a single step was requested or a screen switch is pending.
class VCRFrontEnd {
public:
    bool paused = false;
    bool stepRequested = false;

    void pause() { paused = true; }
    void resume() { paused = false; }
};

}  // namespace vx
