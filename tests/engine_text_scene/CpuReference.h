#pragma once
#include <memory>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"

namespace scene {

// Replays the fills and quad batches that a camera recorded in its canvas onto a
// bitmap of the stage's size, with the CPU rasteriser, clipped as the display list
// clips the canvas.
std::shared_ptr<platform::BitmapData> cpuReference(const platform::Sprite& canvas, int width, int height,
                                                   uint32_t background);

}  // namespace scene
