// The first school hall: the hall and two standing figures.
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageSprites.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game::stages {

namespace {

void build(PlayState& state) {
    state.defaultCamZoom = 0.49;
    PlayState::curStage = "kent_hs";
    // The kent_hs2 stage uses this same picture at the same position, so a change to the image
    // shows in both halls.
    addBackdrop(state, "qrvunit/kenths2", std::nullopt, -1200, -1700);
    addFigure(state, "qrvunit/copstand", -450, 350, "dance");
    addFigure(state, "qrvunit/gfstand", -250, 350, "dance");
}

}  // namespace

// No beat handler is named, so that member keeps its default; any initialiser added must follow
// Stage's declaration order.
const Stage kentHs{.chartName = "kent_hs",
                   .name = "kent_hs",
                   .build = build,
                   .gfShift = {-150, 2000},
                   .boyfriendShift = {220, 120},
                   .dadShift = {-190, 300}};

}  // namespace game::stages
