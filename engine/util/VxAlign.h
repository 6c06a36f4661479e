/*
 * Scoped enums naming alignments on each axis and axis choices.
 */
#pragma once

namespace vx {

enum class VxHorizontalAlign { LEFT, CENTER, RIGHT };
enum class VxVerticalAlign { TOP, CENTER, BOTTOM };
enum class VxAxes { X, Y, XY };

}  // namespace vx
