/*
 * Decides by plain text search whether a vertex source suits the larger viewport, and by size how
 * much larger that may be.
 */
#include "platform/gl/GuardBand.h"

#include <cstddef>

namespace platform {
namespace {

size_t occurrences(std::string_view text, std::string_view word) {
    size_t count = 0;
    // Matches do not overlap; `word` must not be empty, or the search would never advance.
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + word.size())) ++count;
    return count;
}

}  // namespace

bool placesThroughMatrix(std::string_view vertexSource) {
    constexpr std::string_view placing = "gl_Position = openfl_Matrix * openfl_Position;";
    constexpr std::string_view declaration = "uniform mat4 openfl_Matrix;";
    // The two mentions of openfl_Matrix are the placing line and the declaration.
    return occurrences(vertexSource, "gl_Position") == 1 && occurrences(vertexSource, placing) == 1 &&
           occurrences(vertexSource, "openfl_Matrix") == 2 && occurrences(vertexSource, declaration) == 1;
}

int guardFactor(int width, int height, int maxWidth, int maxHeight) {
    // An odd side would put the larger viewport's centre half a pixel off the frame's.
    if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0) return 1;
    // With limits of 4096, a 1920 x 1080 frame fails 4 (1024) and gets 2 (2048).
    for (int factor : {4, 2})
        if (width <= maxWidth / factor && height <= maxHeight / factor) return factor;
    return 1;
}

}  // namespace platform
