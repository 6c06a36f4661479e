// The haunted house: its background, and the lightning that strikes on the beat.
#include "engine/animation/VxAnimationController.h"
#include "engine/core/VxG.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game {

using vx::VxG;

namespace stages {
namespace {

void build(PlayState& state) {
    PlayState::curStage = "spooky";
    state.halloweenLevel = true;
    auto background = sparrow("halloween_bg", "week2", -200, -100);
    prefixAnim(*background, "idle", "halloweem bg0", 30, true, false);
    prefixAnim(*background, "lightning", "halloweem bg lightning strike", 24, false, false);
    // Needed because both clips were registered with their last argument false, which leaves them
    // unstarted.
    background->animation->play("idle");
    smooth(*background);
    state.add(background);
    state.halloweenBG = background;
    state.isHalloween = true;
}

}  // namespace

// The two names differ: charts say "halloween", while build sets curStage to "spooky", so code
// that tests curStage must use the latter.
const Stage spooky{"halloween", "spooky", build};

// isHalloween, set by build, keeps other stages out. A strike on beat 40 with an offset of 8
// allows the next from beat 49, and then only when the draw succeeds.
void lightningOnBeat(PlayState& state) {
    if (state.isHalloween && VxG::random->bool_(10) &&
        state.curBeat > state.lightningStrikeBeat + state.lightningOffset && distractions())
        state.lightningStrikeShit();
}

}  // namespace stages

void PlayState::lightningStrikeShit() {
    if (VxG::sound) VxG::sound->play(Paths::soundRandom("thunder_", 1, 2), 1);
    if (halloweenBG) halloweenBG->animation->play("lightning");
    // Beat and offset are stored together, since lightningOnBeat adds them to find the end of the
    // pause. The new random gap keeps strikes from falling into a regular pattern.
    lightningStrikeBeat = curBeat;
    lightningOffset = VxG::random->int_(8, 24);
    if (boyfriend) boyfriend->playAnim("scared", true);
    if (gf) gf->playAnim("scared", true);
}

}  // namespace game
