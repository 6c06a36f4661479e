// VxG's members that read and write the game object's loop: the frame rates, the reset
// request and the current screen.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "platform/display/Stage.h"

namespace vx {

void VxG::resetGame() {
    if (auto* game = VxGame::current()) game->_resetGame = true;
}

namespace {
// A rate of 0 (from a damaged setting) would stop the steps or remove the catch-up cap.
double usableRate(int rate) {
    double r = std::fabs(static_cast<double>(rate));
    if (r >= 1) return r;
    trace("VxG: frame rate " + std::to_string(rate) + " taken as 1");
    return 1;
}
}  // namespace

int VxG::set_updateFramerate(int rate) {
    updateFramerate = rate;
    if (auto* game = VxGame::current()) {
        game->_stepMS = 1000.0 / usableRate(rate);
        game->_stepSeconds = game->_stepMS / 1000;
        if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    }
    return rate;
}

int VxG::set_drawFramerate(int rate) {
    drawFramerate = static_cast<int>(std::abs(static_cast<long long>(rate)));
    if (auto* game = VxGame::current()) {
        if (auto* stage = game->stage()) stage->setFrameRate(drawFramerate);
        game->_maxAccumulation = 2000.0 / usableRate(drawFramerate) - 1;
        if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    }
    return rate;
}

std::shared_ptr<VxState> VxG::get_state() {
    auto* game = VxGame::current();
    return game ? game->_state : nullptr;
}

}  // namespace vx
