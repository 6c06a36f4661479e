/*
 * Switches the paused flag of a replay and matches the system cursor's visibility to it.
 */
#include "engine/input/VCRFrontEnd.h"

#include "engine/core/VxG.h"
#include "engine/input/mouse/VxMouse.h"
#include "platform/app/SystemCursor.h"

namespace vx {

namespace {
// False without a mouse object, so pausing and resuming then still show and hide the cursor.
bool mouseUsesSystemCursor() { return VxG::mouse && VxG::mouse->get_useSystemCursor(); }
}  // namespace

void VCRFrontEnd::pause() {
    if (paused) return;
    if (!mouseUsesSystemCursor()) platform::SystemCursor::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (!mouseUsesSystemCursor()) platform::SystemCursor::hide();
    paused = false;
}

}  // namespace vx
