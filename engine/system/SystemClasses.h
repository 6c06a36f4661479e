#pragma once

namespace vx {

// Registers the preloaders and the preloader images for creation by class name
// (once; later calls do nothing). The first preloader made does it.
void registerSystemClasses();

}  // namespace vx
