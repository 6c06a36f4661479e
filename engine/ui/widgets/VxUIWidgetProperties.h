#pragma once

namespace vx {

// The widgets' fields and properties by name (name, broadcastToVxUI, params and each
// class's own). Safe twice; registerWidgetClasses runs it.
void registerWidgetProperties();

}  // namespace vx
