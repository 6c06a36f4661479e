/*
 * Ends the sounds on destruction, unless VxG::init never made the sound front end.
 */
#include "engine/game/GameTeardown.h"

#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"

namespace vx {

GameTeardown::~GameTeardown() {
    if (VxG::sound) VxG::sound->destroy(true);
}

}  // namespace vx
