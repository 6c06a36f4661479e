#pragma once
#include <memory>

#include "engine/signal/VxSignal.h"

namespace vx {

class VxState;

// The engine signals the game object dispatches at fixed points of the loop.
class SignalFrontEnd {
public:
    VxSignal0 preStateSwitch;
    VxSignal0 postStateSwitch;
    VxSignal1<std::shared_ptr<VxState>> preStateCreate;
    // Width, height.
    VxSignal2<int, int> gameResized;
    VxSignal0 preGameReset;
    VxSignal0 postGameReset;
    VxSignal0 preGameStart;
    VxSignal0 postGameStart;
    VxSignal0 preUpdate;
    VxSignal0 postUpdate;
    VxSignal0 preDraw;
    VxSignal0 postDraw;
    VxSignal0 focusGained;
    VxSignal0 focusLost;

    VxSignal0& get_stateSwitched() { return preStateSwitch; }
    VxSignal0& get_gameStarted() { return postGameStart; }
};

}  // namespace vx
