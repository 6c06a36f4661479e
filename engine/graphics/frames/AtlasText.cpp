/*
 * Splits description text and reads its integers for the atlas readers, turning unreadable numbers
 * into 0.
 */
#include "engine/graphics/frames/AtlasText.h"

#include "platform/runtime/NumberParse.h"

namespace vx {

// Neighbouring separators give empty parts: "a,,b" splits into "a", "" and "b". The separator must
// not be empty, since the search advances by its length.
std::vector<std::string> splitText(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
        parts.emplace_back(text.substr(start, at - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

int atlasInt(std::string_view text) { return platform::parseInt(text).value_or(0); }

}  // namespace vx
