/*
 * Reads two kinds of texture descriptions, JSON and XML, into atlas frames. JSON may come as text
 * or as a parsed value; both paths meet in one function that walks the frame list and hands each
 * entry to texturePackerHelper. The XML path is separate and reads short attribute names. All of
 * them begin with the shared start step, so a registered atlas ends the work before anything is
 * parsed.
 */
#include <stdexcept>

#include "engine/graphics/frames/AtlasText.h"
#include "engine/graphics/frames/AtlasXml.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "platform/runtime/Json.h"

namespace vx {

namespace {

// A missing member and one that is not a number both read as 0.
double number(const platform::Dynamic& object, const char* key) {
    platform::Dynamic value = object.get(key);
    return value.isNumber() ? value.asFloat() : 0;
}

// Accepts a boolean or a number, where nonzero means rotated; other kinds count as not rotated.
bool rotatedFlag(const platform::Dynamic& value) {
    if (value.isBool()) return value.asBool();
    return value.isNumber() && value.asFloat() != 0;
}

}  // namespace

void VxAtlasFrames::texturePackerHelper(const std::optional<std::string>& name, const platform::Dynamic& entry,
                                        VxAtlasFrames& collection) {
    // An entry lacking one of its three objects cannot be placed: it is skipped.
    platform::Dynamic frame = entry.get("frame"), size = entry.get("sourceSize"), inner = entry.get("spriteSourceSize");
    if (!frame.hasMembers() || !size.hasMembers() || !inner.hasMembers()) return;
    bool rotated = rotatedFlag(entry.get("rotated"));
    auto sourceSize = VxPoint::get(number(size, "w"), number(size, "h"));
    auto offset = VxPoint::get(number(inner, "x"), number(inner, "y"));
    double w = number(frame, "w"), h = number(frame, "h");
    // The entry gives the upright size, but the region must cover the pixels as they lie on the
    // sheet: a rotated entry with w 50 and h 20 takes a region 20 wide and 50 high.
    auto region = rotated ? VxRect::get(number(frame, "x"), number(frame, "y"), h, w)
                          : VxRect::get(number(frame, "x"), number(frame, "y"), w, h);
    collection.addAtlasFrame(region, sourceSize, offset, name, rotated ? -90 : 0);
}

static void readTexturePackerJson(const platform::Dynamic& data, VxAtlasFrames& collection) {
    platform::Dynamic frames = data.get("frames");
    // A list keeps the name in each entry's "filename", and without one the frame stays nameless.
    // A record uses its keys as names. A null "frames" adds nothing, and other kinds throw.
    if (frames.isArray()) {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            platform::Dynamic entry = frames.at(i);
            platform::Dynamic filename = entry.get("filename");
            std::optional<std::string> name;
            if (!filename.isNull()) name = filename.asString();
            VxAtlasFrames::texturePackerHelper(name, entry, collection);
        }
    } else if (auto members = frames.membersRef()) {
        for (const auto& key : members->keys()) VxAtlasFrames::texturePackerHelper(key, frames.get(key), collection);
    } else if (!frames.isNull()) {
        throw std::runtime_error("its \"frames\" is neither a list nor a record");
    }
}

VxAtlasFrames::Ptr VxAtlasFrames::fromTexturePackerJson(const VxGraphicAsset& source,
                                                        const std::optional<std::string>& description) {
    Start start = begin(source, description);
    if (!start.collection) return start.cached;
    readTexturePackerJson(platform::parseJson(start.text), *start.collection);
    return start.collection;
}

VxAtlasFrames::Ptr VxAtlasFrames::fromTexturePackerJsonValue(const VxGraphicAsset& source,
                                                             const platform::Dynamic& data) {
    // A string is not parsed data but an asset id or JSON text, so it takes the text route.
    if (data.isString()) return fromTexturePackerJson(source, std::optional<std::string>(data.str()));
    // A description that is present makes begin create a collection; the text it returns is not
    // used here. Null data can give only an atlas that is already registered.
    Start start = begin(source, data.isNull() ? std::nullopt : std::optional<std::string>(""));
    if (!start.collection) return start.cached;
    readTexturePackerJson(data, *start.collection);
    return start.collection;
}

VxAtlasFrames::Ptr VxAtlasFrames::fromTexturePackerXml(const VxGraphicAsset& source,
                                                       const std::optional<std::string>& description) {
    Start start = begin(source, description);
    if (!start.collection) return start.cached;
    platform::XmlNode root = atlasRoot(start.text);
    if (!root) return start.collection;
    // Child elements are taken whatever their tag name.
    for (const auto& element : root.elements()) {
        // A missing attribute reads as 0 instead of throwing, unlike in the Sparrow reader.
        auto attribute = [&](const char* key) { return atlasInt(element.get(key).value_or("")); };
        // Either offset attribute marks the frame as trimmed, and the source size then comes from
        // oW and oH instead of the region.
        bool trimmed = element.exists("oX") || element.exists("oY");
        bool turned = element.get("r") == std::optional<std::string>("y");
        auto region = VxRect::get(attribute("x"), attribute("y"), attribute("w"), attribute("h"));
        auto offset = trimmed ? VxPoint::get(attribute("oX"), attribute("oY")) : VxPoint::get(0, 0);
        auto sourceSize =
            trimmed ? VxPoint::get(attribute("oW"), attribute("oH")) : VxPoint::get(region->width, region->height);
        start.collection->addAtlasFrame(region, sourceSize, offset, element.get("n"), turned ? -90 : 0);
    }
    return start.collection;
}

}  // namespace vx
