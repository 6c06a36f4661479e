#pragma once

namespace vx {

// An axis.
enum class XY { X, Y };

}  // namespace vx
