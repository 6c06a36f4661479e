/*
 * Text helpers for markup, searching, editing, sorting and parsing comma-separated numbers.
 * toIntArray and toFloatArray share splitAtCommas and return nullopt for null or empty input.
 * Apart from sortAlphabetically, which reorders the caller's vector, the methods leave their input
 * alone and return new values.
 */
#include <algorithm>

#include "engine/util/AsciiCase.h"
#include "engine/util/VxStringUtil.h"
#include "platform/runtime/NumberParse.h"

namespace vx {

namespace {
// Empty fields are kept, so "1,,2" gives three. The views point into the given text, which must
// outlive them.
std::vector<std::string_view> splitAtCommas(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        fields.push_back(text.substr(start, comma - start));
    fields.push_back(text.substr(start));
    return fields;
}
}  // namespace

std::string VxStringUtil::htmlFormat(std::string_view text, int size, std::optional<std::string_view> color,
                                     bool bold, bool italic, bool underlined) {
    // The color is given without its leading hash sign and defaults to white.
    std::string prefix = "<font size='" + std::to_string(size) + "' color='#" +
                         std::string(color.value_or("FFFFFF")) + "'>";
    std::string suffix = "</font>";
    // Each style wraps what is already there, adding to the front of the prefix and the end of the
    // suffix, so the tags stay properly nested with the font innermost and underline outermost.
    if (bold) {
        prefix = "<b>" + prefix;
        suffix += "</b>";
    }
    if (italic) {
        prefix = "<i>" + prefix;
        suffix += "</i>";
    }
    if (underlined) {
        prefix = "<u>" + prefix;
        suffix += "</u>";
    }
    return prefix + std::string(text) + suffix;
}

std::string VxStringUtil::filterDigits(std::string_view input) {
    std::string out;
    for (char c : input)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::optional<std::vector<int>> VxStringUtil::toIntArray(std::optional<std::string_view> data) {
    if (isNullOrEmpty(data)) return std::nullopt;
    std::vector<int> out;
    // A field without a readable integer becomes 0 instead of being skipped, so later values keep
    // their positions.
    for (auto field : splitAtCommas(*data)) out.push_back(platform::parseInt(field).value_or(0));
    return out;
}

std::optional<std::vector<double>> VxStringUtil::toFloatArray(std::optional<std::string_view> data) {
    if (isNullOrEmpty(data)) return std::nullopt;
    std::vector<double> out;
    for (auto field : splitAtCommas(*data)) out.push_back(platform::parseFloat(field));
    return out;
}

bool VxStringUtil::contains(std::optional<std::string_view> s, std::string_view str) {
    // Null contains nothing, while an empty search text is found in any string that is not null.
    return s && s->find(str) != std::string_view::npos;
}

std::string VxStringUtil::remove(std::string_view s, std::string_view part) {
    // An empty part would match at every position without moving start forward, and the loop would
    // never end.
    if (part.empty()) return std::string(s);
    std::string out;
    std::size_t start = 0;
    // One pass over the original text, so matches formed by a removal stay: taking "ab" out of
    // "aabb" leaves "ab".
    for (std::size_t at; (at = s.find(part, start)) != std::string_view::npos; start = at + part.size())
        out += s.substr(start, at - start);
    out += s.substr(start);
    return out;
}

std::string VxStringUtil::insert(std::string_view s, int pos, std::string_view insertion) {
    // Positions outside the text are pulled to the nearest end: -3 inserts at the front, 99 in a
    // short string at the back.
    std::size_t at = static_cast<std::size_t>(std::clamp(pos, 0, static_cast<int>(s.size())));
    return std::string(s.substr(0, at)) + std::string(insertion) + std::string(s.substr(at));
}

std::vector<std::string>& VxStringUtil::sortAlphabetically(std::vector<std::string>& list) {
    // The sort is stable, so strings differing only in case keep their relative order.
    std::stable_sort(list.begin(), list.end(),
                     [](const std::string& a, const std::string& b) { return toLowerAscii(a) < toLowerAscii(b); });
    return list;
}

}  // namespace vx
