// The evil school: its animated background, and the trail behind the opponent.
#include <optional>

#include "engine/addons/VxTrail.h"
#include "engine/animation/VxAnimationController.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game {

namespace stages {
namespace {

void build(PlayState& state) {
    PlayState::curStage = "schoolEvil";
    auto background = sparrow("weeb/animatedEvilSchool", "week6", 400, 200);
    prefixAnim(*background, "idle", "background 2", 24);
    scroll(*background, 0.8, 0.9);
    // Scaled without a hitbox update: the hitbox stays the unscaled frame's.
    background->scale->set(6, 6);
    state.add(background);
}

void addTrail(PlayState& state) { state.addStageTrail(); }

}  // namespace

const Stage schoolEvil{.chartName = "schoolEvil",
                       .name = "schoolEvil",
                       .build = build,
                       .gfShift = {180, 300},
                       .boyfriendShift = {200, 220},
                       .afterPlacing = addTrail,
                       .playerCameraX = -200,
                       .playerCameraY = -200,
                       .pixel = true};

}  // namespace stages

void PlayState::addStageTrail() {
    if (curStage != "schoolEvil" || !stages::distractions() || !dad) return;
    add(vx::VxSprite::create<vx::VxTrail>(dad, std::nullopt, 4, 24, 0.3, 0.069));
}

}  // namespace game
