/*
 * Lets actions tell whether VxG::game has reached a new frame.
 */
#include "engine/input/actions/VxActionFrame.h"

#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"

namespace vx {

uint64_t currentActionFrame() { return VxG::game ? VxG::game->frameSerial : 0; }

}  // namespace vx
