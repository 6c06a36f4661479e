#pragma once
#include "platform/display/Sprite.h"

namespace vx {

// Volume overlay (placeholder: the calls the loop makes; the sound services fill them in).
class VxSoundTray : public platform::Sprite {
public:
    std::string className() const override { return "VxSoundTray"; }
    // The loop calls update only while set.
    bool active = false;
    // Advances the tray by a frame's real milliseconds.
    virtual void update(double ms) { (void)ms; }
    virtual void screenCenter() {}
};

}  // namespace vx
