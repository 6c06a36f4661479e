#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/game/VxGame.h"
#include "engine/game/VxState.h"

namespace platform {
class Graphics;
class Sprite;
class TextField;
}  // namespace platform

namespace vx {

class VxTimer;
class VxTween;

// The engine's start-up splash: five logo parts appear one after another, the engine's
// name below them takes each part's colour, then both fade out over three seconds and
// the game switches to `nextState`. Drawn straight onto the stage, above the cameras.
class VxSplash : public VxState {
public:
    // The screen the splash hands over to; set by the game object. Keeps its value after
    // the splash has run, so a later game reset goes straight to the first screen.
    static VxStateFactory nextState;
    // No jingle when set.
    static bool muted;

    static inline const std::string ENGINE_NAME = "Tarvolin";
    static inline const std::string SOUND_ID = "vx/sounds/vx";
    static inline const std::string SOUND_EXTENSION = ".ogg";

    explicit VxSplash(int32_t maxSize = 0);
    std::string className() const override { return "VxSplash"; }

    void create() override;
    void destroy() override;
    void onResize(int width, int height) override;

    // Shows the next logo part and recolours the name.
    void timerCallback(VxTimer& timer);
    void drawGreen();
    void drawYellow();
    void drawRed();
    void drawBlue();
    void drawLightBlue();
    // Ends the splash: settings back, drawing off the stage, the switch requested.
    void onComplete(VxTween& tween);

    std::shared_ptr<platform::Sprite> _sprite;
    platform::Graphics* _gfx = nullptr;
    std::shared_ptr<platform::TextField> _text;
    std::vector<double> _times;
    std::vector<uint32_t> _colors;
    std::vector<void (VxSplash::*)()> _functions;
    int _curPart = 0;
    uint32_t _cachedBgColor = 0;
    bool _cachedTimestep = false;
    bool _cachedAutoPause = false;

private:
    void drawPart(int index);
    void restoreSettings();
    void removeFromStage();

    // Between create() and the end of the fade: the settings above are changed.
    bool _running = false;
};

}  // namespace vx
