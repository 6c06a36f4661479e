/*
 * Reads the frame names out of three atlas description formats and tests them against one item of
 * a requirement list. Each reader checks the entries as it walks them and returns either all names
 * in document order or no value with a message in `error`, so a caller never gets a partial list.
 * The names then go to checkAtlasItem, which splits the item into a prefix and an optional count
 * or index list and answers with what is lacking. Nothing is kept between calls, and `error` must
 * point to a string.
 */
#include "tests/assetgen/AtlasFrames.h"

#include <rapidjson/document.h>
#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <set>

namespace assetcheck {

namespace {

// The integer right after the prefix, up to the first "." (as animations number frames);
// no value when none.
std::optional<long> frameIndex(std::string_view name, std::string_view prefix) {
    // The name must start with the prefix, which checkAtlasItem tests first; substr throws when
    // the prefix is longer than the name.
    std::string_view rest = name.substr(prefix.size());
    rest = rest.substr(0, rest.find('.'));
    size_t digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
    // "dance0030" after "dance" gives 30, since leading zeros are plain decimal here. "BF NOTE UP
    // MISS0000" after "BF NOTE UP" goes on with a space and so has no index.
    if (digits == 0) return std::nullopt;
    long value = 0;
    std::from_chars(rest.data(), rest.data() + digits, value);
    return value;
}

// "a-b,c" into the list of indices; empty on a malformed list.
std::vector<long> parseIndices(std::string_view text) {
    std::vector<long> out;
    // Each round cuts one part and its comma: "2,14,30" becomes "14,30", then "30", then empty.
    // The min keeps the last part, which has no comma, inside the text.
    while (!text.empty()) {
        std::string_view part = text.substr(0, text.find(','));
        text.remove_prefix(std::min(text.size(), part.size() + 1));
        long a = 0, b = 0;
        const size_t dash = part.find('-');
        // Without a dash this is the whole part, and the range below runs from a to a. A part that
        // starts with a dash leaves this empty and makes the list malformed.
        std::string_view first = part.substr(0, dash);
        if (std::from_chars(first.data(), first.data() + first.size(), a).ec != std::errc()) return {};
        b = a;
        if (dash != std::string_view::npos) {
            std::string_view last = part.substr(dash + 1);
            // A backward range such as "5-3" is refused, so each accepted part adds at least one
            // index.
            if (std::from_chars(last.data(), last.data() + last.size(), b).ec != std::errc() || b < a) return {};
        }
        for (long i = a; i <= b; ++i) out.push_back(i);
    }
    // Empty text also ends here with an empty list, which checkAtlasItem reports as malformed.
    return out;
}

}  // namespace

std::optional<std::vector<std::string>> sparrowFrameNames(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        *error = std::string("XML: ") + result.description();
        return std::nullopt;
    }
    std::vector<std::string> names;
    // The root may have any name and its other children are passed over. A document without
    // SubTexture children gives an empty list, not an error.
    for (auto sub : doc.document_element().children("SubTexture")) {
        // Only the presence of the attributes is checked, not that the numbers can be read.
        for (const char* attr : {"name", "x", "y", "width", "height"})
            if (!sub.attribute(attr)) {
                *error = std::string("SubTexture without ") + attr;
                return std::nullopt;
            }
        names.push_back(sub.attribute("name").value());
    }
    return names;
}

std::optional<std::vector<std::string>> packerFrameNames(std::string_view text, std::string* error) {
    std::vector<std::string> names;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(text.size(), line.size() + 1));
        // Without this a blank line ending in CR LF would still hold the "\r", miss the skip below
        // and be refused.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const size_t eq = line.find(" = ");
        int fields = 0;
        if (eq != std::string_view::npos) {
            std::string_view nums = line.substr(eq + 3);
            while (!nums.empty()) {
                std::string_view n = nums.substr(0, nums.find(' '));
                nums.remove_prefix(std::min(nums.size(), n.size() + 1));
                int v = 0;
                // Two spaces in a row give an empty piece, which does not convert and is not
                // counted. "0 0 10" counts three, so its line is refused.
                if (std::from_chars(n.data(), n.data() + n.size(), v).ec == std::errc()) ++fields;
            }
        }
        if (fields != 4) {
            *error = "not a packer line: " + std::string(line);
            return std::nullopt;
        }
        // Four fields are only counted after " = " was found, so eq is a real position here.
        names.emplace_back(line.substr(0, eq));
    }
    return names;
}

std::optional<std::vector<std::string>> texturePackerFrameNames(std::string_view json, std::string* error) {
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    // The order matters: HasMember may only be asked of an object, and a failed parse need not
    // leave one.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("frames")) {
        *error = "not a TexturePacker JSON document";
        return std::nullopt;
    }
    const auto& frames = doc["frames"];
    std::vector<std::string> names;
    auto checkFrame = [&](const rapidjson::Value& v) {
        return v.IsObject() && v.HasMember("frame") && v["frame"].IsObject() && v["frame"].HasMember("w");
    };
    // The array form carries the name in "filename", the object form in the member's key; both
    // give the same list.
    if (frames.IsArray()) {
        for (const auto& f : frames.GetArray()) {
            if (!checkFrame(f) || !f.HasMember("filename") || !f["filename"].IsString()) {
                *error = "frame without filename or frame rectangle";
                return std::nullopt;
            }
            names.emplace_back(f["filename"].GetString());
        }
    } else if (frames.IsObject()) {
        for (const auto& m : frames.GetObject()) {
            if (!checkFrame(m.value)) {
                *error = std::string("frame without rectangle: ") + m.name.GetString();
                return std::nullopt;
            }
            names.emplace_back(m.name.GetString());
        }
    } else {
        *error = "\"frames\" is neither an array nor an object";
        return std::nullopt;
    }
    return names;
}

std::string checkAtlasItem(const std::vector<std::string>& names, std::string_view item) {
    std::string_view prefix = item;
    long minCount = 1;
    std::vector<long> indices;
    // A trailing " *N" or " =list" qualifies the prefix; a bare "*N" counts every frame.
    const size_t star = item.rfind('*'), eq = item.rfind('=');
    // Testing star == 0 first avoids reading before the item's start. When no number follows the
    // star, minCount stays 1 and the star remains part of the prefix.
    if (star != std::string_view::npos && (star == 0 || item[star - 1] == ' ') &&
        std::from_chars(item.data() + star + 1, item.data() + item.size(), minCount).ec == std::errc()) {
        // The space before the star goes too: "BF NOTE UP0 *3" gives "BF NOTE UP0". A bare "*7"
        // leaves an empty prefix, which matches every name.
        prefix = item.substr(0, star == 0 ? 0 : star - 1);
    } else if (eq != std::string_view::npos && eq > 0 && item[eq - 1] == ' ') {
        indices = parseIndices(item.substr(eq + 1));
        if (indices.empty()) return "malformed index list in \"" + std::string(item) + "\"";
        prefix = item.substr(0, eq - 1);
    }
    long count = 0;
    std::set<long> present;
    for (const auto& n : names) {
        if (n.compare(0, prefix.size(), prefix) != 0) continue;
        ++count;
        // A name without an index still adds to the count; it only cannot satisfy an index list.
        if (auto i = frameIndex(n, prefix)) present.insert(*i);
    }
    std::string missing;
    // For "dance =0-2" with frames 2, 14 and 30 this collects "0,1".
    for (long i : indices)
        if (!present.count(i)) missing += (missing.empty() ? "" : ",") + std::to_string(i);
    if (!missing.empty()) return "prefix \"" + std::string(prefix) + "\" lacks indices " + missing;
    if (count < minCount)
        return "prefix \"" + std::string(prefix) + "\" has " + std::to_string(count) + " frames, needs " +
               std::to_string(minCount);
    return {};
}

}  // namespace assetcheck
