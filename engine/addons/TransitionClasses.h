#pragma once

namespace vx {

// Registers the transitionable screen, the transition record, sub-screen, effects, tile and the
// diagonal cover image for creation by their dotted names (once; later calls do nothing). The first record made does it.
void registerTransitionClasses();

}  // namespace vx
