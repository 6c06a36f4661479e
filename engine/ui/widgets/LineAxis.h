#pragma once

namespace vx {

// The direction of a line widget.
enum class LineAxis { HORIZONTAL, VERTICAL };

}  // namespace vx
