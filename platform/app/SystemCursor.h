#pragma once
#include <vector>

namespace platform {

// The operating system's cursor over the window. show() and hide() reach the window of
// the current application; without a window (headless, or no application) the calls
// are recorded instead, in order, for the harness and tests to read. Main thread only.
class SystemCursor {
public:
    static void show();
    static void hide();
    // What the last call asked for; true before any call.
    static bool visible();
    // The recorded calls since the last reset: true for show, false for hide.
    static const std::vector<bool>& recorded();
    // Forgets the recorded calls; the cursor counts as shown again.
    static void reset();
};

}  // namespace platform
