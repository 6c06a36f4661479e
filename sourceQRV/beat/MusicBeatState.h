#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/state/VxUIState.h"
#include "sourceQRV/controls/PlayerSettings.h"

namespace game {

// Base of every game screen: turns the beat clock's song position into a current step
// and beat each frame and calls stepHit and beatHit when they change. It also applies
// the frame-rate cap setting and cycles the counter's rainbow colours.
class MusicBeatState : public vx::VxUIState {
public:
    // Without transitions of its own the screen takes the shared defaults.
    explicit MusicBeatState(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr)
        : VxUIState(std::move(transIn), std::move(transOut)) {}
    std::string className() const override { return "MusicBeatState"; }

    double lastBeat = 0;
    double lastStep = 0;
    int32_t curStep = 0;
    int32_t curBeat = 0;
    // Rainbow colours of the frame-rate counter, ARGB.
    std::vector<uint32_t> array = {0xFF9400D3, 0xFF4B0082, 0xFF0000FF, 0xFF00FF00,
                                   0xFFFFFF00, 0xFFFF7F00, 0xFFFF0000};
    int32_t skippedFrames = 0;
    // Player one's controls (PlayerSettings::init must have run).
    std::shared_ptr<Controls> controls() const { return PlayerSettings::player1 ? PlayerSettings::player1->controls : nullptr; }
    // Index of the next rainbow colour, shared by every screen.
    static int32_t currentColor;

    // The frame-rate cap, a trace of the in-transition's region, then the UI screen's create
    // (layout root, then the in-transition).
    void create() override;
    void update(double elapsed) override;
    // Calls beatHit on every fourth step; overrides call the base.
    virtual void stepHit();
    virtual void beatHit() {}

    void updateCurStep();
    void updateBeat();

    // The by-name fields of this class and of the engine screens it derives from (once).
    static void registerClass();

private:
    void updateRainbow();
    void updateFPSCap();
};

}  // namespace game
