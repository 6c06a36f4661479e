#pragma once

namespace vx {

// Registers a factory for every UI widget under its dotted class name
// ("vx.addons.ui.VxUIButton", ...), taking the constructor's leading arguments
// (x, y, then the text, size or values each class takes) from the list. Safe twice.
void registerWidgetClasses();

}  // namespace vx
