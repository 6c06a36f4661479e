// The evil mall: background, tree and snow; no beat events.
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game::stages {

namespace {

// The camera's rest zoom is not set here, so the value PlayState already holds stays in force.
void build(PlayState& state) {
    PlayState::curStage = "mallEvil";
    const Library week = "week5";
    auto background = image("christmas/evilBG", week, -400, -500);
    // Background and tree share the factor 0.2, so they move together as one distant layer.
    scroll(*background, 0.2, 0.2);
    smooth(*background, true);
    sizeBy(*background, 0.8);
    state.add(background);
    auto tree = image("christmas/evilTree", week, 300, -300);
    scroll(*tree, 0.2, 0.2);
    smooth(*tree);
    state.add(tree);
    // Added last, so the snow is drawn over the foot of the scenery.
    auto snow = image("christmas/evilSnow", week, -200, 700);
    smooth(*snow);
    state.add(snow);
}

}  // namespace

const Stage mallEvil{
    .chartName = "mallEvil", .name = "mallEvil", .build = build, .boyfriendShift = {320, 0}, .dadShift = {0, -80}};

}  // namespace game::stages
