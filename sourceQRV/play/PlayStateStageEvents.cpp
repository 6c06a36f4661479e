// The stages' moving parts: the limousine's passing car, the city's train, the haunted
// house's lightning. Each routine but the lightning does nothing with distractions off.
#include <memory>

#include "engine/animation/VxAnimationController.h"
#include "engine/core/VxG.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/timer/VxTimer.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

namespace {

// Runs the one-off events that the stage's beat and frame work set off. The car and the train are
// small state machines: fastCarCanDrive closes while a car passes and opens again in resetFastCar,
// and trainMoving stays set from trainStart to trainReset. The lightning keeps no such flag, but
// records its beat and a random gap for the caller to compare.
bool distractions() { return GameSave::flag("distractions"); }

void playSound(const std::string& id, double volume) {
    if (VxG::sound) VxG::sound->play(id, volume);
}

// The step the car's speed is measured against: a zero step counts as one frame at the
// frame-rate cap, so the speed stays finite.
double carStep() {
    if (VxG::elapsed > 0) return VxG::elapsed;
    const double cap = GameRoot::current().getFPSCap();
    return cap > 0 ? 1 / cap : 1.0 / 60;
}

}  // namespace

void PlayState::fastCarDrive() {
    if (!distractions() || !fastCar) return;
    playSound(Paths::soundRandom("carPass", 0, 1), 0.7);
    // Dividing by the step makes the speed a distance per frame: a draw of 170 moves the car 510
    // pixels a frame, whether at 60 or 120 frames a second.
    fastCar->velocity->set_x(VxG::random->int_(170, 220) / carStep() * 3);
    fastCarCanDrive = false;
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    // The timer holds the screen weakly, so a song left within the 2 seconds is not kept alive for
    // the reset.
    std::make_shared<vx::VxTimer>()->start(2, [weakSelf](vx::VxTimer&) {
        if (auto self = weakSelf.lock()) self->resetFastCar();
    });
}

void PlayState::resetFastCar() {
    if (!distractions() || !fastCar) return;
    fastCar->set_x(-12600);
    fastCar->set_y(VxG::random->int_(140, 250));
    fastCar->velocity->set_x(0);
    fastCarCanDrive = true;
}

void PlayState::trainStart() {
    if (!distractions()) return;
    trainMoving = true;
    if (trainSound && !trainSound->get_playing()) trainSound->play(true);
}

void PlayState::updateTrainPos() {
    if (!distractions() || !phillyTrain) return;
    // The train's sound is the clock: nothing moves until it has played for 4.7 seconds.
    // startedMoving then stays set, so the train runs on even after the sound ends.
    if (trainSound && trainSound->get_time() >= 4700) {
        startedMoving = true;
        if (gf) gf->playAnim("hairBlow");
    }
    if (!startedMoving) return;
    phillyTrain->set_x(phillyTrain->x - 400);
    // Jumping back from below -2000 to -1150 makes one sprite pass as a long train. Each jump uses
    // up a car; after the last the sprite runs on to below -4000 and is reset.
    if (phillyTrain->x < -2000 && !trainFinishing) {
        phillyTrain->set_x(-1150);
        trainCars -= 1;
        if (trainCars <= 0) trainFinishing = true;
    }
    if (phillyTrain->x < -4000 && trainFinishing) trainReset();
}

void PlayState::trainReset() {
    if (!distractions()) return;
    if (gf) gf->playAnim("hairFall");
    // Waits just beyond the right edge for the next start. Clearing trainMoving lets the cooldown
    // count again.
    if (phillyTrain) phillyTrain->set_x(VxG::width + 200);
    trainMoving = false;
    trainCars = 8;
    trainFinishing = false;
    startedMoving = false;
}

void PlayState::lightningStrikeShit() {
    playSound(Paths::soundRandom("thunder_", 1, 2), 1);
    if (halloweenBG) halloweenBG->animation->play("lightning");
    lightningStrikeBeat = curBeat;
    // The caller waits until the beat is past the sum: a strike on beat 40 with a gap of 8 allows
    // the next from beat 49.
    lightningOffset = VxG::random->int_(8, 24);
    if (boyfriend) boyfriend->playAnim("scared", true);
    if (gf) gf->playAnim("scared", true);
}

}  // namespace game
