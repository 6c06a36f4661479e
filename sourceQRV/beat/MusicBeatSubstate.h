#pragma once
#include <cstdint>
#include <string>

#include "engine/game/VxSubState.h"
#include "sourceQRV/controls/PlayerSettings.h"

namespace game {

// Base of the sub-screens (pause, game over): follows the beat clock with its own
// counters and calls beatHit when a new beat begins.
class MusicBeatSubstate : public vx::VxSubState {
public:
    std::string className() const override { return "MusicBeatSubstate"; }

    double lastBeat = 0;
    double lastStep = 0;
    int32_t curStep = 0;
    int32_t curBeat = 0;
    // Player one's controls (PlayerSettings::init must have run).
    std::shared_ptr<Controls> controls() const {
        return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr;
    }

    void update(double elapsed) override;
    void stepHit();
    virtual void beatHit() {}
    void updateCurStep();
};

}  // namespace game
