#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/util/VxRange.h"
#include "platform/text/TextFormat.h"

namespace vx {

// An extra format for a character range: colour, bold, italic and a border colour
// (low 24 bits used) for the border passes. Ranges find their format by identity.
class VxTextFormat {
public:
    using Ptr = std::shared_ptr<VxTextFormat>;

    explicit VxTextFormat(std::optional<uint32_t> fontColor = {}, std::optional<bool> bold = {},
                          std::optional<bool> italic = {}, std::optional<uint32_t> borderColor = {});
    static Ptr create(std::optional<uint32_t> fontColor = {}, std::optional<bool> bold = {},
                      std::optional<bool> italic = {}, std::optional<uint32_t> borderColor = {}) {
        return std::make_shared<VxTextFormat>(fontColor, bold, italic, borderColor);
    }

    uint32_t borderColor = 0;
    platform::TextFormat format;
};

// A format over characters [start, end); -1 follows the text field's range rules.
struct VxTextFormatRange {
    VxTextFormatRange(VxTextFormat::Ptr format, int start, int end) : range(start, end), format(std::move(format)) {}

    VxRange<int> range;
    VxTextFormat::Ptr format;
};

// A markup rule: text between two `marker`s takes `format`.
struct VxTextFormatMarkerPair {
    VxTextFormatMarkerPair(VxTextFormat::Ptr format, std::string marker)
        : format(std::move(format)), marker(std::move(marker)) {}

    VxTextFormat::Ptr format;
    std::string marker;
};

}  // namespace vx
