#pragma once

namespace platform {

class Stage;

// Resizes the window that shows `stage` (sizes below 1 become 1); the stage then
// dispatches "resize". A stage without an application's window is resized alone.
void resizeWindow(Stage& stage, int width, int height);

}  // namespace platform
