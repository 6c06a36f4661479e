#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
}

namespace vx {

// The overlay that drops in at the top of the window when the volume or mute changes:
// a dark panel with "VOLUME" and ten bars. After a second it slides up out of view and
// then stores the volume and mute in VxG::save.
class VxSoundTray : public platform::Sprite {
public:
    static constexpr const char* BEEP_SOUND = "vx/sounds/beep.ogg";

    VxSoundTray();
    std::string className() const override { return "VxSoundTray"; }

    // The game object calls update only while set.
    bool active = false;

    // Shows the bars of the current volume for one second, with a beep unless silent.
    void show(bool silent = false);
    // Advances the tray by a frame's real milliseconds.
    void update(double ms);
    void screenCenter();

    double timer() const { return _timer; }
    const std::vector<std::shared_ptr<platform::Bitmap>>& bars() const { return _bars; }

private:
    void storeSettings();

    double _timer = 0;
    std::vector<std::shared_ptr<platform::Bitmap>> _bars;
    int _width = 80;
    double _defaultScale = 2.0;
};

}  // namespace vx
