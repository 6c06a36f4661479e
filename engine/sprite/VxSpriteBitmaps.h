#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/VxPoint.h"

namespace platform {
class BitmapData;
}

namespace vx {

// A grid of square cells, row by row, cell k holding the brush turned by k x 360 /
// rotations degrees about the cell centre. Null for no rotations or an empty brush.
std::shared_ptr<platform::BitmapData> generateRotations(const platform::BitmapData& brush, int rotations = 16,
                                                        bool antialiasing = false, bool autoBuffer = false);

// Every pixel of exactly `color` becomes `newColor`. The changed positions when asked
// for; an empty list when pixels changed without asking; no value when nothing changed
// and no positions were asked for.
std::optional<std::vector<VxPoint::Ptr>> replaceColor(platform::BitmapData& bitmap, uint32_t color,
                                                      uint32_t newColor, bool fetchPositions = false);

}  // namespace vx
