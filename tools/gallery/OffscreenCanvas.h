#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"

namespace vx {
class VxBasic;
}

namespace gallery {

// A hidden window with a GL 3.3 core context (the offscreen video driver unless one is
// chosen) where engine sprites are drawn through a camera and read back.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the objects, first farthest back, through one camera of width x height at the
    // top left (unscrolled, zoomed about its centre) and returns that area; null on failure.
    std::shared_ptr<platform::BitmapData> shoot(const std::vector<std::shared_ptr<vx::VxBasic>>& objects, int width,
                                                int height, double zoom, uint32_t background);

private:
    int width_, height_;
    std::string error_;
    platform::OffscreenContext gl_;
    std::unique_ptr<platform::GlRenderer> renderer_;
    std::shared_ptr<platform::Stage> stage_;
};

}  // namespace gallery
