#pragma once

namespace vx {

// Registers the transition record, sub-screen, effects and the diagonal cover image for
// creation by their dotted names (once; later calls do nothing). The first record made does it.
void registerTransitionClasses();

}  // namespace vx
