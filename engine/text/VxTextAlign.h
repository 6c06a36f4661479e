#pragma once
#include <optional>
#include <string>

#include "platform/text/TextFormat.h"

namespace vx {

// Text alignment by its string value.
struct VxTextAlign {
    static inline const std::string LEFT = "left";
    static inline const std::string CENTER = "center";
    static inline const std::string RIGHT = "right";
    static inline const std::string JUSTIFY = "justify";

    // center, justify and right keep their meaning; everything else is "left".
    static std::string fromOpenFL(std::optional<platform::TextFormatAlign> align);
    // Unknown strings (and none) give left.
    static platform::TextFormatAlign toOpenFL(const std::optional<std::string>& align);
};

}  // namespace vx
