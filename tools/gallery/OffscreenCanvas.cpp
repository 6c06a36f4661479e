/*
 * Opens an offscreen GL context, sets the engine's global state to the canvas size and turns lists
 * of sprites into bitmaps. The constructor must succeed before shoot can draw; on failure the
 * renderer stays null, which ok() reports and shoot answers with null. The engine settings are
 * process-wide, so a second canvas would overwrite those of the first.
 */
#include "tools/gallery/OffscreenCanvas.h"

#include <algorithm>

#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/BaseScaleMode.h"
#include "engine/core/VxBasic.h"
#include "engine/core/VxG.h"

namespace gallery {

OffscreenCanvas::OffscreenCanvas(int width, int height) : width_(width), height_(height) {
    gl_ = platform::openOffscreenContext("vexo-gallery", width, height);
    if (!gl_.ok()) {
        error_ = gl_.error;
        return;
    }
    // The engine as the game runs it (tile rendering), its game the canvas's size.
    vx::VxG::renderTile = true;
    vx::VxG::renderBlit = false;
    vx::VxG::initialWidth = vx::VxG::width = width;
    vx::VxG::initialHeight = vx::VxG::height = height;
    vx::VxG::initialZoom = 1;
    vx::VxG::scaleMode->onMeasure(width, height);
    renderer_ = std::make_unique<platform::GlRenderer>();
    stage_ = std::make_shared<platform::Stage>(width, height);
}

OffscreenCanvas::~OffscreenCanvas() {
    // The renderer goes first, while the context that holds its GL objects is still open.
    if (renderer_) renderer_->destroy();
    renderer_.reset();
    platform::closeOffscreenContext(gl_);
}

std::shared_ptr<platform::BitmapData> OffscreenCanvas::shoot(const std::vector<std::shared_ptr<vx::VxBasic>>& objects,
                                                             int width, int height, double zoom, uint32_t background) {
    if (!renderer_) return nullptr;
    // A request larger than the canvas is cut to it, so the bitmap may be smaller than asked.
    width = std::clamp(width, 1, width_);
    height = std::clamp(height, 1, height_);
    auto camera = vx::VxCamera::create(0, 0, width, height, 1);
    camera->set_zoom(zoom);
    camera->bgColor = background;
    // A new camera and an emptied stage keep the previous shot out of this one.
    vx::VxG::cameras->reset(camera);
    stage_->removeChildren();
    stage_->addChild(camera->flashSprite);

    // Objects draw into the cameras between lock and unlock; the GL renderer then draws the stage
    // that holds the camera's sprite.
    vx::VxG::cameras->lock();
    for (const auto& object : objects)
        if (object) object->draw();
    vx::VxG::cameras->render();
    vx::VxG::cameras->unlock();
    renderer_->render(*stage_);
    auto frame = renderer_->capture();
    if (!frame) return nullptr;
    auto shot = platform::BitmapData::create(width, height, false, 0xFF000000);
    shot->copyPixels(*frame, platform::Rectangle{0, 0, double(width), double(height)}, platform::Point{0, 0});
    return shot;
}

}  // namespace gallery
