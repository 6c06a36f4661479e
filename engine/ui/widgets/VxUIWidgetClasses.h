#pragma once

namespace vx {

// Registers a factory for every UI widget under its dotted class name
// ("vx.addons.ui.VxUIButton", ...), taking the constructor's arguments in order from the
// list; a missing or null one takes its default. Callbacks and points have no by-name form,
// the 9-slice sprite reads its rectangle's width and height as arguments 3 and 4, and the
// drop-down menu takes only x and y. Safe twice.
void registerWidgetClasses();

}  // namespace vx
