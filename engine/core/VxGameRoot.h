#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class Stage;
}

namespace vx {

class VxSoundTray;

// What the engine's libraries read of the game object (VxG::game): a sprite on the stage
// with the loop's clock, the frame serial, the input container and the sound tray. The
// game object (VxGame, engine/game) is the only kind.
class VxGameRoot : public platform::Sprite {
public:
    std::shared_ptr<VxSoundTray> soundTray;
    // Milliseconds since create(), read once per frame.
    int ticks = 0;
    // Display frames begun so far: advanced once at the start of every enterFrame, so two
    // frames within one millisecond still differ (the input actions cache by it).
    uint64_t frameSerial = 0;
    // Held as a child of the game, above the cameras: the mouse's cursor container.
    std::shared_ptr<platform::Sprite> _inputContainer = std::make_shared<platform::Sprite>();

    // The stage the game is on, or the one it was made for.
    platform::Stage* hostStage() const { return stage() ? stage() : madeFor_; }

protected:
    VxGameRoot() = default;

    platform::Stage* madeFor_ = nullptr;
};

}  // namespace vx
