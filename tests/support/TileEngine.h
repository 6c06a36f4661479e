#pragma once
#include <optional>

#include "engine/core/BaseScaleMode.h"
#include "engine/core/VxG.h"

namespace vx::test {

// A fresh engine in tile mode: a width x height game at zoom 1, the window the game's size.
inline void resetTileEngine(int width, int height, std::optional<int> updateFramerate = std::nullopt) {
    VxG::resetForTests();
    VxG::renderTile = true;
    VxG::renderBlit = false;
    VxG::initialWidth = VxG::width = width;
    VxG::initialHeight = VxG::height = height;
    VxG::initialZoom = 1;
    if (updateFramerate) VxG::updateFramerate = *updateFramerate;
    VxG::scaleMode->onMeasure(width, height);
}

}  // namespace vx::test
