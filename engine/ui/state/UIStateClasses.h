#pragma once

namespace vx {

// Registers the UI screen and the UI sub-screen for creation by their dotted names (once;
// later calls do nothing). The first of either made does it.
void registerUIStateClasses();

}  // namespace vx
