/*
 * Turns each line of packer text into one untrimmed, unrotated frame whose source size equals its
 * region. The name is what stands before the equals sign, and the four numbers after it are read
 * by position.
 */
#include "engine/graphics/frames/AtlasText.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "platform/runtime/StringTrim.h"

namespace vx {

// Packer text: one "name = x y w h" line per frame.
VxAtlasFrames::Ptr VxAtlasFrames::fromSpriteSheetPacker(const VxGraphicAsset& source,
                                                        const std::optional<std::string>& description) {
    Start start = begin(source, description);
    if (!start.collection) return start.cached;
    for (const auto& line : splitText(platform::trim(start.text), "\n")) {
        auto parts = splitText(line, "=");
        std::string name = platform::trim(parts[0]);
        auto fields = splitText(platform::trim(parts.size() > 1 ? parts[1] : std::string()), " ");
        // Missing fields read as 0, so a line without "=" still adds a frame, with a zero region.
        // Numbers must be parted by exactly one space, as a second space makes an empty field that
        // shifts the rest.
        auto field = [&](std::size_t i) { return i < fields.size() ? atlasInt(fields[i]) : 0; };
        auto region = VxRect::get(field(0), field(1), field(2), field(3));
        auto sourceSize = VxPoint::get(region->width, region->height);
        start.collection->addAtlasFrame(region, sourceSize, VxPoint::get(0, 0), name);
    }
    return start.collection;
}

}  // namespace vx
