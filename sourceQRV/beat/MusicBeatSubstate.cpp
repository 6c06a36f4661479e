/*
 * Calls beatHit from update when the song position has moved to a different positive step
 * divisible by four, so going from step 7 to 8 starts beat 2, ahead of the engine's own update.
 */
#include "sourceQRV/beat/MusicBeatSubstate.h"

#include <cmath>

#include "platform/runtime/IntMath.h"
#include "sourceQRV/beat/Conductor.h"

namespace game {

void MusicBeatSubstate::update(double elapsed) {
    int32_t oldStep = curStep;
    updateCurStep();
    curBeat = static_cast<int32_t>(std::floor(curStep / 4.0));
    if (curStep != oldStep && curStep > 0 && platform::intMod(curStep, 4) == 0) beatHit();
    vx::VxSubState::update(elapsed);
}

void MusicBeatSubstate::stepHit() {
    if (platform::intMod(curStep, 4) == 0) beatHit();
}

void MusicBeatSubstate::updateCurStep() { curStep = Conductor::stepAt(Conductor::songPosition); }

}  // namespace game
