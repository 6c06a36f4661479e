#pragma once

namespace vx {

// Replay controller flags the frame loop obeys: while paused no step or draw runs
// unless a single step was requested or a screen switch is pending.
class VCRFrontEnd {
public:
    bool paused = false;
    bool stepRequested = false;

    // Pausing shows the system's cursor and resuming hides it again, unless the mouse
    // uses the system's cursor anyway. Each does nothing when already in that state.
    void pause();
    void resume();
};

}  // namespace vx
