/*
 * Defines the five shared log styles; the values are positional, so they must follow the field
 * order of LogStyle.
 */
#include "engine/debug/LogStyle.h"

namespace vx::debug {

// Keeps every member default: empty prefix, FFFFFF, size 12.
LogStyle LogStyle::NORMAL{};
LogStyle LogStyle::WARNING{"[WARNING] ", "D9F85C", 12, false, false, false, "vx/sounds/beep", true, {}};
LogStyle LogStyle::ERROR{"[ERROR] ", "FF8888", 12, false, false, false, "vx/sounds/beep", true, {}};
LogStyle LogStyle::NOTICE{"[NOTICE] ", "5CF878", 12, false, false, false, std::nullopt, false, {}};
LogStyle LogStyle::CONSOLE{"> ", "5A96FA", 12, false, false, false, std::nullopt, false, {}};

}  // namespace vx::debug
