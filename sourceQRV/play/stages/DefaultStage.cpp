// The default stage: back wall, floor and curtains.
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game::stages {

namespace {

void build(PlayState& state) {
    state.defaultCamZoom = 0.9;
    PlayState::curStage = "stage";
    addBackdrop(state, "stageback", std::nullopt, -600, -200, 0.9);
    // Sized before it is added, like the curtains below.
    auto floor = image("stagefront", std::nullopt, -650, 600);
    sizeBy(*floor, 1.1);
    scroll(*floor, 0.9, 0.9);
    smooth(*floor, true);
    state.add(floor);
    auto curtains = image("stagecurtains", std::nullopt, -500, -300);
    sizeBy(*curtains, 0.9);
    scroll(*curtains, 1.3, 1.3);
    smooth(*curtains, true);
    state.add(curtains);
}

}  // namespace

const Stage defaultStage{"stage", "stage", build};

}  // namespace game::stages
