#pragma once

namespace vx {

// Registers the by-name properties of VxBasic and VxObject (once; later calls do nothing).
void registerCoreProperties();

}  // namespace vx
