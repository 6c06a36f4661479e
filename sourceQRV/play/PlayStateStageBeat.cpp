// What the beat and the frame do for the built stage, and the evil school's trail.
#include <optional>

#include "engine/addons/VxTrail.h"
#include "engine/animation/VxAnimationController.h"
#include "engine/core/VxG.h"
#include "engine/math/VxRandom.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

namespace {

// Gives the current stage its movement, on each beat and each frame. stageBeatHit branches on
// curStage and starts the one-off events, such as the car, the train and the lightning, while
// stageUpdate moves a train that is already under way. Null checks let a stage lack some of its
// sprites, and the distractions setting holds the movement back.
bool distractions() { return GameSave::flag("distractions"); }

// Frames per second of the train's steps.
constexpr double kTrainFrame = 1.0 / 24;

}  // namespace

void PlayState::stageBeatHit() {
    if (curStage == "limo" && distractions()) {
        if (grpLimoDancers) grpLimoDancers->forEach([](const auto& dancer) { dancer->dance(); });
        // The draw comes before the flag, so it is made on each beat of this stage even while a
        // car is passing.
        if (VxG::random->bool_(10) && fastCarCanDrive) fastCarDrive();
    } else if (curStage == "mall" && distractions()) {
        for (const auto& crowd : {upperBoppers, bottomBoppers})
            if (crowd) crowd->animation->play("bop", true);
        if (santa) santa->animation->play("idle", true);
    } else if (curStage == "philly") {
        if (distractions()) {
            if (!trainMoving) trainCooldown += 1;
            // The length test matters: with no lights the range below would run from 0 to -1.
            if (curBeat % 4 == 0 && phillyCityLights && phillyCityLights->length > 0) {
                phillyCityLights->forEach([](const auto& light) { light->visible = false; });
                curLight = VxG::random->int_(0, phillyCityLights->length - 1);
                if (auto light = phillyCityLights->members->at(curLight)) light->visible = true;
            }
        }
        // The draw is made with distractions off too.
        if (curBeat % 8 == 4 && VxG::random->bool_(30) && !trainMoving && trainCooldown > 8 && distractions()) {
            // Starting at -4 to 0 and counting up once a beat while the train stands, the cooldown
            // needs 9 to 13 beats to pass 8 again.
            trainCooldown = VxG::random->int_(-4, 0);
            trainStart();
        }
    } else if (curStage == "school" && distractions()) {
        if (bgGirls) bgGirls->dance();
    }
    if (isHalloween && VxG::random->bool_(10) && curBeat > lightningStrikeBeat + lightningOffset && distractions())
        lightningStrikeShit();
}

void PlayState::stageUpdate(double elapsed) {
    if (curStage != "philly" || !trainMoving) return;
    trainFrameTiming += elapsed;
    // The train moves in steps, not every frame. At 60 frames a second the sum reaches 1/24 on the
    // third frame; the excess is dropped, which gives 20 steps a second.
    if (trainFrameTiming < kTrainFrame) return;
    updateTrainPos();
    trainFrameTiming = 0;
}

// Needs dad to exist already, since the trail is built from that sprite.
void PlayState::addStageTrail() {
    if (curStage != "schoolEvil" || !distractions() || !dad) return;
    add(vx::VxSprite::create<vx::VxTrail>(dad, std::nullopt, 4, 24, 0.3, 0.069));
}

}  // namespace game
