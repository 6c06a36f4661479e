#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/bitmap/BitmapData.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/graphics/Graphics.h"

namespace platform {

// Replays the vector part of commands [begin, end) of a Graphics (solid and
// gradient fills, lines, paths and shapes) onto a bitmap in software, placed by
// `matrix` and tinted by `colorTransform`. Shader, bitmap and triangle draws are
// left to the GPU renderer; a bitmap fill draws nothing here.
void replayVector(const Graphics& graphics, BitmapData& target, const Matrix& matrix = {},
                  const ColorTransform& colorTransform = {}, size_t begin = 0, size_t end = SIZE_MAX);

// The vector drawing of a whole Graphics drawn onto a bitmap the way
// BitmapData::draw draws a bitmap: through a matrix and colour transform (null:
// none), blended, limited to `clip` (bitmap pixels). Always antialiased.
void drawGraphics(BitmapData& target, const Graphics& graphics, const Matrix* matrix = nullptr,
                  const ColorTransform* colorTransform = nullptr, BlendMode blend = BlendMode::NORMAL,
                  const Rectangle* clip = nullptr);

// Whether the command is part of the vector drawing replayVector handles.
bool isVectorCommand(const GraphicsCommand& command);

}  // namespace platform
