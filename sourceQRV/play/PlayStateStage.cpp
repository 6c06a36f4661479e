// The stage of the song: built through the table of stages, then its beat and frame work.
#include <array>
#include <string>

#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game {

namespace {

// In the order charts' stage names are tried.
const std::array<const stages::Stage*, 10>& stageTable() {
    static const std::array<const stages::Stage*, 10> table = {
        &stages::spooky, &stages::kentHs,   &stages::kentHs2, &stages::limo,   &stages::mall,
        &stages::mallEvil, &stages::philly, &stages::school,  &stages::schoolEvil, &stages::defaultStage,
    };
    return table;
}

}  // namespace

const stages::Stage* stages::current() {
    for (const auto* stage : stageTable())
        if (stage->name == PlayState::curStage) return stage;
    return nullptr;
}

bool stages::pixelStage() {
    const auto* stage = current();
    return stage ? stage->pixel : PlayState::curStage.rfind("school", 0) == 0;
}

void PlayState::buildStage() {
    const std::string name = SONG ? SONG->stage() : std::string();
    for (const auto* stage : stageTable()) {
        if (stage->chartName != name) continue;
        stage->build(*this);
        return;
    }
    stages::defaultStage.build(*this);
}

void PlayState::stageBeatHit() {
    if (const auto* stage = stages::current(); stage && stage->beatHit) stage->beatHit(*this);
    stages::lightningOnBeat(*this);
}

void PlayState::stageUpdate(double elapsed) {
    if (const auto* stage = stages::current(); stage && stage->update) stage->update(*this, elapsed);
}

}  // namespace game
