#pragma once

namespace vx {

// The order in which the UI cursor walks widgets.
enum class SortMethod { XY, ID };

}  // namespace vx
