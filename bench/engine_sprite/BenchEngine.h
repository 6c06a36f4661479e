#pragma once
#include "engine/camera/CameraFrontEnd.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"

namespace benchsupport {

constexpr int kWidth = 1280, kHeight = 720;

// A fresh engine in tile mode with its default camera, as a game at 1280 x 720 has.
inline void startTileEngine() {
    using vx::VxG;
    VxG::resetForTests();
    VxG::renderTile = true;
    VxG::renderBlit = false;
    VxG::initialWidth = VxG::width = kWidth;
    VxG::initialHeight = VxG::height = kHeight;
    VxG::initialZoom = 1;
    VxG::updateFramerate = 120;
    VxG::scaleMode->onMeasure(kWidth, kHeight);
    VxG::cameras->reset();
}

inline void stopEngine() {
    vx::VxG::resetForTests();
    vx::BitmapCache::instance().reset();
}

}  // namespace benchsupport
