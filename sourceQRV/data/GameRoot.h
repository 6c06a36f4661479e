#pragma once
#include <cstdint>
#include <memory>

namespace game {

// What the game rules use of the game root: the frame-rate cap, the frame-rate
// counter's visibility and colour, the display's refresh rate and the watermark flag. The game root installs its own link;
// the default one only keeps the values (headless runs and tests read them back).
class GameRoot {
public:
    virtual ~GameRoot() = default;

    virtual void setFPSCap(double cap) { fpsCap_ = cap; }
    virtual double getFPSCap() const { return fpsCap_; }
    virtual void changeFPSColor(uint32_t argb) { fpsColor_ = argb; }
    uint32_t fpsColor() const { return fpsColor_; }
    virtual void toggleFPS(bool visible) { fpsVisible_ = visible; }
    bool fpsVisible() const { return fpsVisible_; }
    // Hertz of the display showing the game window; 0 when unknown.
    virtual int displayRefreshRate() const { return 60; }

    // The frame rate the frame counter measures; 0 until it has measured one.
    virtual double getFPS() const { return measuredFps; }

    bool watermarks = true;
    double measuredFps = 0;

    static GameRoot& current();
    static void install(std::shared_ptr<GameRoot> root);
    // A fresh default link (tests).
    static void reset();

private:
    double fpsCap_ = 60;
    uint32_t fpsColor_ = 0xFFFFFFFF;
    bool fpsVisible_ = false;
};

}  // namespace game
