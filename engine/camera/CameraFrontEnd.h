#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/VxBasic.h"
#include "engine/signal/VxSignal.h"
#include "engine/util/VxAlign.h"

namespace vx {

// The cameras the game draws through, in drawing order, and the per-frame fan-out.
class CameraFrontEnd {
public:
    static constexpr uint32_t BLACK = 0xFF000000;

    CameraFrontEnd();

    std::vector<std::shared_ptr<VxCamera>> list;
    // Default draw targets; VxCamera::get_defaultCameras() refers to this list.
    VxCameraList defaults;
    VxSignal1<std::shared_ptr<VxCamera>> cameraAdded;
    VxSignal1<std::shared_ptr<VxCamera>> cameraRemoved;
    VxSignal1<std::shared_ptr<VxCamera>> cameraResized;

    std::shared_ptr<VxCamera> add(std::shared_ptr<VxCamera> camera, bool defaultDrawTarget = true);
    void remove(std::shared_ptr<VxCamera> camera, bool destroy = true);
    // Removes and destroys every camera, then makes `camera` (or a new one of the game
    // size) the only one and VxG::camera.
    void reset(std::shared_ptr<VxCamera> camera = nullptr);
    void setDefaultDrawTarget(const std::shared_ptr<VxCamera>& camera, bool value);

    void lock();
    void render();
    void unlock();
    void update(double elapsed);
    void resize();
    // The same effect on every camera, whatever its flags.
    void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, std::function<void()> onComplete = nullptr,
               bool force = false);
    void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
              std::function<void()> onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, std::function<void()> onComplete = nullptr,
               bool force = true, std::optional<VxAxes> axes = std::nullopt);

    uint32_t get_bgColor() const;
    uint32_t set_bgColor(uint32_t color);
};

}  // namespace vx
