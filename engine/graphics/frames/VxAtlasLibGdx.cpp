/*
 * Reads a line-based atlas text with a short header followed by records of seven lines per frame.
 * Each record is taken by position, not by its labels: name, rotation, position, size, original
 * size, offset and index. The numbers pass through getDimensions and become one addAtlasFrame call
 * per record.
 */
#include "engine/graphics/frames/AtlasText.h"
#include "engine/graphics/frames/VxAtlasFrames.h"
#include "platform/runtime/NumberParse.h"
#include "platform/runtime/StringTrim.h"

namespace vx {

VxAtlasFrames::Dimensions VxAtlasFrames::getDimensions(const std::string& line) {
    // A line without its colon or comma reads the missing numbers as 0.
    std::size_t colon = line.find(':'), comma = line.find(',');
    // "xy:12,34" gives x 12 and y 34. With a comma but no colon, y is still read and x stays 0.
    Dimensions d;
    if (colon != std::string::npos && comma != std::string::npos && comma > colon)
        d.x = atlasInt(std::string_view(line).substr(colon + 1, comma - colon - 1));
    if (comma != std::string::npos) d.y = atlasInt(std::string_view(line).substr(comma + 1));
    return d;
}

// The number between the first and the second ":" of an index line; none when it holds no number.
static std::optional<int> indexOf(const std::string& line) {
    auto parts = splitText(line, ":");
    if (parts.size() < 2) return std::nullopt;
    return platform::parseInt(parts[1]);
}

VxAtlasFrames::Ptr VxAtlasFrames::fromLibGdx(const VxGraphicAsset& source,
                                             const std::optional<std::string>& description) {
    Start start = begin(source, description);
    if (!start.collection) return start.cached;
    auto lines = splitText(platform::trim(start.text), "\n");
    // The header is four lines long when its fourth line holds "repeat:", otherwise five.
    std::size_t header = lines.size() > 3 && lines[3].find("repeat:") != std::string::npos ? 4 : 5;
    if (lines.size() <= header) return start.collection;
    // Integer division drops an incomplete last record: 18 lines after a header of 5 leave 13,
    // which is one record.
    std::size_t count = (lines.size() - header) / 7;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string* record = &lines[header + 7 * i];
        std::string name = record[0];
        bool turned = record[1].find("true") != std::string::npos;
        Dimensions xy = getDimensions(record[2]), size = getDimensions(record[3]), orig = getDimensions(record[4]),
                   offset = getDimensions(record[5]);
        auto index = indexOf(record[6]);
        // An index of -1 leaves the name as it is, 3 appends "_3", and a line without a number
        // appends "_null".
        if (!index)
            name += "_null";
        else if (*index != -1) {
            name += "_" + std::to_string(*index);
        }
        auto region = VxRect::get(xy.x, xy.y, size.x, size.y);
        auto sourceSize = VxPoint::get(orig.x, orig.y);
        // The file's vertical offset counts from the bottom, the frame's from the top: original
        // height 64, offset 10 and height 40 give 14.
        auto inner = VxPoint::get(offset.x, double(orig.y) - offset.y - size.y);
        start.collection->addAtlasFrame(region, sourceSize, inner, name, turned ? 90 : 0);
    }
    return start.collection;
}

}  // namespace vx
