#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/VxBasic.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace vx {

// Minimal camera: what the loop, the camera list and positioned objects use of it.
// The drawing hooks do nothing here; the full camera fills them in.
class VxCamera : public VxBasic {
public:
    // Zoom of cameras made with zoom 0.
    static double defaultZoom;
    // Draw targets of objects without own cameras (the camera list's defaults).
    static VxCameraList _defaultCameras;

    VxCamera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);
    std::string className() const override { return "VxCamera"; }

    double x, y;
    int width, height;
    double zoom;
    // Zoom the camera was made with.
    double initialZoom;
    platform::Point scroll;
    // Visible area in the camera's world space.
    double viewOffsetX = 0, viewOffsetY = 0, viewOffsetWidth = 0, viewOffsetHeight = 0;
    bool pixelPerfectRender = false;
    uint32_t bgColor;
    bool useBgAlphaBlending = false;
    // Display root of the camera inside the game object.
    std::shared_ptr<platform::Sprite> flashSprite = std::make_shared<platform::Sprite>();

    // Frame hooks called by the camera list.
    virtual void clearDrawStack() {}
    virtual void clearCanvas() {}
    virtual void fill(uint32_t rgb, bool blendAlpha, double alpha) { (void)rgb, (void)blendAlpha, (void)alpha; }
    virtual void render() {}
    virtual void drawFX() {}
    virtual void onResize() {}
    // A rectangle in screen space to this camera's view.
    virtual platform::Rectangle transformRect(const platform::Rectangle& rect) const { return rect; }
};

}  // namespace vx
