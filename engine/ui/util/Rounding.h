#pragma once

namespace vx {

// Rounding of layout values (Round is half up).
enum class Rounding { Floor, Ceil, Round, None };

}  // namespace vx
