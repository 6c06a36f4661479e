#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/StageBuilders.h"

namespace game {

namespace {

using Builder = std::function<void(PlayState&)>;

// Stage names as charts give them (case matters), in the order they are tried.
const std::vector<std::pair<std::string, Builder>>& builders() {
    static const std::vector<std::pair<std::string, Builder>> table = {
        {"halloween", stages::buildSpooky},    {"kent_hs", stages::buildKentHs},
        {"kent_hs2", stages::buildKentHs2},    {"limo", stages::buildLimo},
        {"mall", stages::buildMall},           {"mallEvil", stages::buildMallEvil},
        {"philly", stages::buildPhilly},       {"school", stages::buildSchool},
        {"schoolEvil", stages::buildSchoolEvil}, {"stage", stages::buildDefault},
    };
    return table;
}

}  // namespace

void PlayState::buildStage() {
    const std::string name = SONG ? SONG->stage() : std::string();
    for (const auto& [stageName, build] : builders()) {
        if (stageName != name) continue;
        build(*this);
        return;
    }
    stages::buildDefault(*this);
}

}  // namespace game
