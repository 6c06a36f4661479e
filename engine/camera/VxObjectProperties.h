#pragma once

namespace vx {

// Registers the by-name properties of VxObject and a basic's "camera" and "cameras", after
// the core's (once; later calls do nothing). Run by every object and camera made.
void registerObjectProperties();

}  // namespace vx
