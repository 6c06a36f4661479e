// The city: sky, city with its window lights that change every fourth beat, and the
// train that passes now and then.
#include <memory>

#include "engine/core/VxG.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game {

using vx::VxG;

namespace stages {
namespace {

// Frames per second of the train's steps.
constexpr double kTrainFrame = 1.0 / 24;

void build(PlayState& state) {
    PlayState::curStage = "philly";
    const Library week = "week3";
    addPicture(state, "philly/sky", week, -100, 0, 0.1, 0.1);
    auto city = image("philly/city", week, -10, 0);
    scroll(*city, 0.3, 0.3);
    sizeBy(*city, 0.85);
    state.add(city);
    // The group exists even with distractions off; only its place on the screen depends on the
    // flag.
    state.phillyCityLights = std::make_shared<vx::VxTypedGroup<vx::VxSprite>>();
    if (distractions()) state.add(state.phillyCityLights);
    for (int i = 0; i < 5; ++i) {
        // Position, scroll factor and scale repeat the city's, so the lit windows stay on the
        // buildings. All five start hidden until a beat picks one.
        auto light = image("philly/win" + std::to_string(i), week, city->x, 0);
        scroll(*light, 0.3, 0.3);
        light->visible = false;
        sizeBy(*light, 0.85);
        smooth(*light);
        state.phillyCityLights->add(light);
    }
    auto behindTrain = addPicture(state, "philly/behindTrain", week, -40, 50, 1, 1);
    state.phillyTrain = image("philly/train", week, 2000, 360);
    if (distractions()) state.add(state.phillyTrain);
    state.trainSound = std::make_shared<vx::VxSound>();
    state.trainSound->loadEmbedded(Paths::sound("train_passes", week));
    if (VxG::sound) VxG::sound->list->add(state.trainSound);
    // Added after the train, so the street is drawn in front of it.
    addPicture(state, "philly/street", week, -40, behindTrain->y, 1, 1);
}

void beatHit(PlayState& state) {
    if (distractions()) {
        // Counts the beats for which the train has stood still; a passing train does not add to
        // it.
        if (!state.trainMoving) state.trainCooldown += 1;
        // On beats 0, 4, 8 and so on, all lights go out and one random light comes on. The length
        // test keeps the upper bound of the draw from falling to -1.
        if (state.curBeat % 4 == 0 && state.phillyCityLights && state.phillyCityLights->length > 0) {
            state.phillyCityLights->forEach([](const auto& light) { light->visible = false; });
            state.curLight = VxG::random->int_(0, state.phillyCityLights->length - 1);
            if (auto light = state.phillyCityLights->members->at(state.curLight)) light->visible = true;
        }
    }
    // The draw is made with distractions off too.
    if (state.curBeat % 8 == 4 && VxG::random->bool_(30) && !state.trainMoving && state.trainCooldown > 8 &&
        distractions()) {
        // The next train needs a cooldown above 8, so a start at 0 takes 9 counted beats and a
        // start at -4 takes 13. Even then it can leave only on beats 4, 12, 20 and so on, and only
        // if the draw succeeds.
        state.trainCooldown = VxG::random->int_(-4, 0);
        state.trainStart();
    }
}

void update(PlayState& state, double elapsed) {
    if (!state.trainMoving) return;
    state.trainFrameTiming += elapsed;
    // kTrainFrame is a period of about 0.0417, not a rate. The remainder is dropped at each step,
    // so updates of 1/60 move the train on every third one.
    if (state.trainFrameTiming < kTrainFrame) return;
    state.updateTrainPos();
    state.trainFrameTiming = 0;
}

}  // namespace

// These values go by position, so a member inserted early in Stage would shift them.
const Stage philly{"philly", "philly", build, beatHit, update};

}  // namespace stages

// This only marks the train as moving and starts its sound; the picture stays put until
// updateTrainPos finds the sound far enough along.
void PlayState::trainStart() {
    if (!stages::distractions()) return;
    trainMoving = true;
    if (trainSound && !trainSound->get_playing()) trainSound->play(true);
}

void PlayState::updateTrainPos() {
    if (!stages::distractions() || !phillyTrain) return;
    // The sound leads the picture: the train sets off once the sound's position reaches 4700.
    if (trainSound && trainSound->get_time() >= 4700) {
        startedMoving = true;
        if (gf) gf->playAnim("hairBlow");
    }
    if (!startedMoving) return;
    phillyTrain->set_x(phillyTrain->x - 400);
    // Each step moves 400 left. Past -2000 the picture jumps back to -1150 and one car is counted
    // off, so a single picture passes as a long train: -1150, -1550, -1950, then -2350 wraps
    // again.
    if (phillyTrain->x < -2000 && !trainFinishing) {
        phillyTrain->set_x(-1150);
        trainCars -= 1;
        if (trainCars <= 0) trainFinishing = true;
    }
    // After the last car the picture no longer wraps. It runs on from -1150 and reaches -4350
    // eight steps later, which triggers the reset.
    if (phillyTrain->x < -4000 && trainFinishing) trainReset();
}

// Puts the train back beyond the right edge and restores the state for the next run. Clearing
// trainMoving lets the cooldown count again, and trainCars must be refilled or the next train
// would finish at its first wrap.
void PlayState::trainReset() {
    if (!stages::distractions()) return;
    if (gf) gf->playAnim("hairFall");
    if (phillyTrain) phillyTrain->set_x(VxG::width + 200);
    trainMoving = false;
    trainCars = 8;
    trainFinishing = false;
    startedMoving = false;
}

}  // namespace game
