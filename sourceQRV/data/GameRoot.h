#pragma once
#include <cstdint>
#include <memory>

namespace game {

// What the game rules use of the game root: the frame-rate cap, the frame-rate
// counter's visibility and colour, the measured frame rate, the display's refresh rate
// and the watermark flag. The game root installs its own link; the default one only
// keeps the values (tests and code running without a root read them back).
class GameRoot {
public:
    virtual ~GameRoot() = default;

    virtual void setFPSCap(double cap) { fpsCap_ = cap; }
    virtual double getFPSCap() const { return fpsCap_; }
    // A 32-bit colour; only its red, green and blue show.
    virtual void changeFPSColor(uint32_t argb) { fpsColor_ = argb; }
    virtual uint32_t fpsColor() const { return fpsColor_; }
    virtual void toggleFPS(bool visible) { fpsVisible_ = visible; }
    virtual bool fpsVisible() const { return fpsVisible_; }
    // Hertz of the display showing the game window; 0 when unknown.
    virtual int displayRefreshRate() const { return 60; }
    // Frames per second the counter measured, a whole number; 0 until it measured one.
    virtual double getFPS() const { return 0; }

    // Whether the screens show their watermark texts (kept across links).
    static inline bool watermarks = true;

    static GameRoot& current();
    static void install(std::shared_ptr<GameRoot> root);
    // A fresh default link and watermarks on (tests).
    static void reset();

private:
    double fpsCap_ = 60;
    uint32_t fpsColor_ = 0xFFFFFFFF;
    bool fpsVisible_ = false;
};

}  // namespace game
