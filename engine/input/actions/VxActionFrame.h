#pragma once
#include <cstdint>

namespace vx {

// The serial of the display frame in progress (the game object's frameSerial), 0 before
// the first frame or without a game. Actions evaluate their inputs once per value.
uint64_t currentActionFrame();

}  // namespace vx
