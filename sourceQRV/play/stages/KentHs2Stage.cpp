// The second school hall: the hall, a sign and three figures.
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game::stages {

namespace {

// Unnamed-namespace linkage lets each stage file have its own build; this one is reached through
// the Stage object below.
void build(PlayState& state) {
    state.defaultCamZoom = 0.465;
    PlayState::curStage = "kent_hs2";
    addBackdrop(state, "qrvunit/kenths2", std::nullopt, -1200, -1700);
    // With a scroll factor of 0.4 it shifts 40 for every 100 the camera moves, so it drifts
    // against the hall.
    addBackdrop(state, "qrvunit/hot", std::nullopt, 200, -400, 0.4);
    addFigure(state, "qrvunit/freaks", -1200, 270, "creepin");
    addFigure(state, "qrvunit/tovin", -450, 360, "teamup");
    addFigure(state, "qrvunit/merlo", -75, 360, "teamup");
}

}  // namespace

// Designated initialisers must keep Stage's declaration order; members left out take their
// defaults.
const Stage kentHs2{.chartName = "kent_hs2",
                    .name = "kent_hs2",
                    .build = build,
                    .gfShift = {-150, 2000},
                    .boyfriendShift = {-700, -15},
                    .dadShift = {340, 170}};

}  // namespace game::stages
