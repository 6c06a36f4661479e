/*
 * Reads typed values from XML attributes and evaluates the text comparisons used for conditions.
 * Most readers fetch the attribute as text, fall back to the default when it is absent, and pass
 * the rest to a parser such as boolify, pointify or parseHex. The list readers all go through
 * xml_strArray, so they share its splitting and its treatment of empty values. The isStr tests and
 * perc_to_float rely on one whole-text regex check, and the comparisons on compareWith. Unreadable
 * values mostly become fallbacks, whereas colours throw.
 */
#include "engine/ui/util/UXmlReaders.h"

#include <cmath>
#include <limits>

#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/util/UStrings.h"
#include "engine/ui/util/UTextUtil.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/NumberParse.h"
#include "platform/runtime/Regex.h"

namespace vx::U {
namespace {

// The pattern's first match covers the whole text.
bool firstMatchIsWhole(const platform::Regex& pattern, std::string_view text) {
    // Only the first match is examined. With a pattern whose parts are all optional, "abc" matches
    // as zero characters at position 0, and the length test is what rejects it.
    auto m = pattern.search(text);
    return m && m->position == 0 && m->length == text.size();
}

// Gives none for an absent or empty attribute, otherwise one value per comma-separated piece, in
// order. Empty pieces reach the parser too, so "1,,3" still makes three elements and positions
// don't shift. The pieces arrive lower-cased.
template <typename T, typename Parse>
std::optional<std::vector<T>> parsePieces(const Xml& element, std::string_view att, Parse parse) {
    auto pieces = xml_strArray(element, att, true);
    if (!pieces) return std::nullopt;
    std::vector<T> out;
    out.reserve(pieces->size());
    for (const auto& piece : *pieces) out.push_back(parse(piece));
    return out;
}

// Knows just these six spellings; any other operator gives false. The aliases "=" and "!==" are
// handled by compareStringVars before it calls this, so test_int and test_float don't accept them.
template <typename T>
bool compareWith(const T& a, const T& b, std::string_view op) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    return false;
}

}  // namespace

std::string xml_str(const Xml& element, std::string_view att, bool lowerCase, std::optional<std::string> def) {
    auto value = element.get(att);
    // The default is returned as given, without lower-casing, so callers that ask for lower case
    // should pass it that way.
    if (!value) return def.value_or("");
    return lowerCase ? toLowerAscii(*value) : *value;
}

std::string xml_name(const Xml& element) {
    std::string name = xml_str(element, "name", true, "");
    // An empty "name" is treated like an absent one and falls through to "id".
    return name.empty() ? xml_str(element, "id", true, "") : name;
}

bool xml_bool(const Xml& element, std::string_view att, bool def) {
    auto value = element.get(att);
    return value ? boolify(*value) : def;
}

int32_t xml_i(const Xml& element, std::string_view att, int32_t def) {
    auto value = element.get(att);
    // The default covers absence alone: a value that can't be read as an integer gives 0, not def.
    return value ? platform::parseInt(*value).value_or(0) : def;
}

double xml_f(const Xml& element, std::string_view att, double def) {
    auto value = element.get(att);
    return value ? platform::parseFloat(*value) : def;
}

std::optional<uint32_t> xml_color(const Xml& element, std::string_view att, bool /*flag*/,
                                  std::optional<uint32_t> def) {
    // An empty attribute counts as absent here and yields def. Anything else goes to parseHex
    // without its safe option, which is why a bad colour throws.
    std::string text = xml_str(element, att, true, "");
    if (!text.empty()) return parseHex(text);
    return def;
}

std::optional<std::vector<std::string>> xml_strArray(const Xml& element, std::string_view att, bool lowerCase,
                                                     std::optional<std::vector<std::string>> def) {
    std::string text = xml_str(element, att, lowerCase, "");
    // An empty attribute gives the default, not a list with one empty piece, which is what split
    // would return.
    if (text.empty()) return def;
    return ustr::split(text, ",");
}

std::optional<std::vector<int32_t>> xml_iArray(const Xml& element, std::string_view att) {
    return parsePieces<int32_t>(element, att, [](const std::string& s) { return platform::parseInt(s).value_or(0); });
}

std::optional<std::vector<double>> xml_fArray(const Xml& element, std::string_view att) {
    return parsePieces<double>(element, att, [](const std::string& s) { return platform::parseFloat(s); });
}

std::optional<std::vector<uint32_t>> xml_colorArray(const Xml& element, std::string_view att, bool) {
    // One piece that is not a colour makes parseHex throw, so no partial list is returned.
    auto colors = parsePieces<uint32_t>(element, att, [](const std::string& s) { return parseHex(s); });
    if (colors && colors->empty()) return std::nullopt;
    return colors;
}

VxPoint::Ptr xml_pt(const Xml& element, std::string_view att, VxPoint::Ptr def) {
    auto value = element.get(att);
    // A value that is present but malformed gives null through pointify; def is not used for it.
    return value ? pointify(*value) : def;
}

std::string xml_gfx(const Xml& element, std::string_view att, bool /*flag*/) {
    std::string value = xml_str(element, att);
    return value.empty() ? std::string() : gfx(value);
}

platform::BlendMode xml_blend(const Xml& element, std::string_view att) {
    return blendModeFromString(xml_str(element, att, true, "normal"));
}

bool boolify(std::string_view text) {
    std::string lower = toLowerAscii(text);
    return lower == "true" || lower == "1";
}

platform::BlendMode blendModeFromString(std::string_view text) {
    using platform::BlendMode;
    static const std::pair<std::string_view, BlendMode> kModes[] = {
        {"add", BlendMode::ADD},         {"alpha", BlendMode::ALPHA},       {"darken", BlendMode::DARKEN},
        {"difference", BlendMode::DIFFERENCE}, {"erase", BlendMode::ERASE}, {"hardlight", BlendMode::HARDLIGHT},
        {"invert", BlendMode::INVERT},   {"layer", BlendMode::LAYER},       {"lighten", BlendMode::LIGHTEN},
        {"multiply", BlendMode::MULTIPLY}, {"normal", BlendMode::NORMAL},   {"overlay", BlendMode::OVERLAY},
        {"screen", BlendMode::SCREEN},   {"subtract", BlendMode::SUBTRACT},
    };
    std::string lower = toLowerAscii(text);
    for (const auto& [name, mode] : kModes)
        if (lower == name) return mode;
    return BlendMode::NORMAL;
}

VxPoint::Ptr pointify(OptText text) {
    if (!text) return nullptr;
    std::string s(*text);
    for (std::string_view c : {"(", ")", " ", "=", ":"}) s = ustr::replaceAll(s, c, "");
    // "x" serves as the separator only when there is no comma. "10x20" becomes "10,20" and then
    // the point (10, 20), while "10x20x30" ends as three pieces and gives null.
    if (!ustr::contains(s, ",") && ustr::contains(s, "x")) s = ustr::replaceAll(s, "x", ",");
    auto pieces = ustr::split(s, ",");
    if (pieces.size() != 2) return nullptr;
    return std::make_shared<VxPoint>(platform::parseFloat(pieces[0]), platform::parseFloat(pieces[1]));
}

double perc_to_float(std::string_view text) {
    // Being static, the pattern is built once, on the first call, and then reused.
    static const platform::Regex kPercent(R"(([0-9]+)?(\.)?([0-9]*)?)");
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    if (text.empty() || text.back() != '%') return kNaN;
    // The pattern has no percent sign, so it must come off before the match: "50%" is tested as
    // "50", then 50 / 100 gives 0.5.
    text.remove_suffix(1);
    return firstMatchIsWhole(kPercent, text) ? platform::parseFloat(text) / 100 : kNaN;
}

bool isStrNum(OptText text) {
    static const platform::Regex kNumber(R"(-?([0-9]+)?(\.)?([0-9]*)?)");
    // The explicit empty test is needed because every part of the pattern is optional and would
    // accept an empty text. "-5", ".5" and "5." all pass.
    return text && !text->empty() && firstMatchIsWhole(kNumber, *text);
}

bool isStrInt(OptText text) {
    static const platform::Regex kInt("[0-9]+");
    // Digits only: in "-5" the first match starts at position 1, and in "12a" it is too short, so
    // both fail.
    return text && firstMatchIsWhole(kInt, *text);
}

bool isStrFloat(OptText text) {
    // Digits are required on both sides of the dot, so "1.5" passes, but "5", ".5" and "-1.5" do
    // not.
    static const platform::Regex kFloat(R"([0-9]+\.[0-9]+)");
    return text && firstMatchIsWhole(kFloat, *text);
}

bool compareStringVars(OptText a, OptText b, std::string_view type, std::string_view op) {
    bool equality = op == "==" || op == "=";
    bool inequality = op == "!=" || op == "!==";
    auto sameOrNot = [&](bool same) { return equality ? same : inequality ? !same : false; };
    if (type == "bool") return sameOrNot(boolify(a.value_or("")) == boolify(b.value_or("")));
    // Compares the optionals themselves, so a missing text equals another missing one but differs
    // from an empty one. The other types read a missing text as empty.
    if (type == "string") return sameOrNot(a == b);
    if (type == "float") {
        // If either side parses to NaN, equality is false, inequality true and every ordering
        // false.
        double fa = platform::parseFloat(a.value_or("")), fb = platform::parseFloat(b.value_or(""));
        if (equality) return fa == fb;
        if (inequality) return fa != fb;
        return compareWith(fa, fb, op);
    }
    if (type == "int") {
        int32_t ia = platform::parseInt(a.value_or("")).value_or(0), ib = platform::parseInt(b.value_or("")).value_or(0);
        if (equality) return ia == ib;
        if (inequality) return ia != ib;
        // Ordering works for the two numeric types alone: "10" > "9" is true as "int", but as
        // "string" or "bool" sameOrNot answers false to any ordering operator.
        return compareWith(ia, ib, op);
    }
    return false;
}

bool test_int(int32_t a, std::string_view op, int32_t b) { return compareWith(a, b, op); }

// Every int32_t fits exactly in a double, so the conversion of b loses nothing.
bool test_float(double a, std::string_view op, int32_t b) { return compareWith(a, static_cast<double>(b), op); }

bool checkBrindledef(OptText flag) {
    if (!flag) return false;
    std::string name = toLowerAscii(*flag);
    // The names must be written in lower case, since the flag is lower-cased before the
    // comparison.
    for (std::string_view set : {"cpp", "desktop", "lime_next", "next", "sys", "linux"})
        if (name == set) return true;
    return false;
}

}  // namespace vx::U
