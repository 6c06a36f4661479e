/*
 * Reads SubTexture elements of an XML description into atlas frames. Name, position and size are
 * mandatory and their absence throws, while the trim rectangle, rotation and flips are optional.
 * The helpers fetch and convert attributes, and the reader then works out the source size and
 * offset that addAtlasFrame needs.
 */
#include <stdexcept>

#include "engine/graphics/frames/AtlasXml.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "platform/runtime/NumberParse.h"

namespace vx {

namespace {

// The returned reference points into storage, which must therefore outlive its use.
const std::string& required(const platform::XmlNode& element, const char* attribute, std::string& storage) {
    auto value = element.get(attribute);
    if (!value) throw std::runtime_error(element.name() + " is missing attribute " + attribute);
    storage = std::move(*value);
    return storage;
}

double floatAttribute(const platform::XmlNode& element, const char* attribute) {
    std::string text;
    return platform::parseFloat(required(element, attribute, text));
}

int intAttribute(const platform::XmlNode& element, const char* attribute) {
    std::string text;
    return platform::parseInt(required(element, attribute, text)).value_or(0);
}

// Exactly "true" counts; an absent attribute or another spelling is false.
bool flag(const platform::XmlNode& element, const char* attribute) {
    return element.get(attribute) == std::optional<std::string>("true");
}

}  // namespace

VxAtlasFrames::Ptr VxAtlasFrames::fromSparrow(const VxGraphicAsset& source,
                                              const std::optional<std::string>& description) {
    Start start = begin(source, description);
    if (!start.collection) return start.cached;
    platform::XmlNode root = atlasRoot(start.text);
    if (!root) return start.collection;
    for (const auto& texture : root.elementsNamed("SubTexture")) {
        requireElement(texture);
        std::string name;
        required(texture, "name", name);
        // The presence of frameX alone marks a trimmed frame, and the other three frame attributes
        // are then required too.
        bool trimmed = texture.exists("frameX");
        bool rotated = flag(texture, "rotated");
        // One at a time, so a missing attribute is named in this order.
        double x = floatAttribute(texture, "x");
        double y = floatAttribute(texture, "y");
        double width = floatAttribute(texture, "width");
        double height = floatAttribute(texture, "height");
        auto region = VxRect::get(x, y, width, height);
        double x0 = 0, y0 = 0, w0 = region->width, h0 = region->height;
        if (trimmed) {
            x0 = intAttribute(texture, "frameX");
            y0 = intAttribute(texture, "frameY");
            w0 = intAttribute(texture, "frameWidth");
            h0 = intAttribute(texture, "frameHeight");
        }
        // The trim position is stored negated: a frameX of -5 means five empty pixels on the left,
        // so the offset is 5.
        auto offset = VxPoint::get(-x0, -y0);
        // Without trim data the size comes from the region as it lies turned on the sheet, so it
        // is swapped: a rotated 20 by 50 region has a source of 50 by 20. The trim attributes
        // already give the upright size.
        auto sourceSize = rotated && !trimmed ? VxPoint::get(h0, w0) : VxPoint::get(w0, h0);
        start.collection->addAtlasFrame(region, sourceSize, offset, name, rotated ? -90 : 0, flag(texture, "flipX"),
                                        flag(texture, "flipY"));
    }
    return start.collection;
}

}  // namespace vx
