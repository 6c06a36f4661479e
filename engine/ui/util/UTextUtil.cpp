/*
 * Turns UI texts into colours, numbers, lists and key names, and some of them back again. The
 * colour helpers build on each other: hex2dec sums the digits hexChar2dec reads, and interpolate
 * takes colours apart with hex2rgb and packs the blend with rgb2hex. List texts are cut by
 * ustr::split and expanded piece by piece, and both directions of the key names share one table
 * scan. No call changes state that a later call reads. Much unusable input gives a fallback value,
 * but parseHex and hexChar2dec throw, and hex2dec lets the latter's exception through.
 */
#include "engine/ui/util/UTextUtil.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/math/VxColor.h"
#include "engine/ui/util/UStrings.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberParse.h"

namespace vx::U {
namespace {

using KeyPair = std::pair<std::string_view, std::string_view>;

// Key name -> short code.
constexpr KeyPair kShortOfKey[] = {
    {"ACCENT", "`"},    {"ALT", "AT"},      {"BACKSLASH", "\\"}, {"BACKSPACE", "BK"},  {"CAPSLOCK", "CP"},
    {"COMMA", ","},     {"CONTROL", "CT"},  {"DELETE", "DE"},    {"DOWN", "DN"},       {"EIGHT", "8"},
    {"END", "ED"},      {"ENTER", "EN"},    {"EQUALS", "="},     {"ESC", "EC"},        {"ESCAPE", "EC"},
    {"FIVE", "5"},      {"FOUR", "4"},      {"HOME", "HM"},      {"INSERT", "IN"},     {"LBRACKET", "["},
    {"LEFT", "LT"},     {"MINUS", "-"},     {"NINE", "9"},       {"NULL", " "},        {"NUM0", "N0"},
    {"NUM1", "N1"},     {"NUM2", "N2"},     {"NUM3", "N3"},      {"NUM4", "N4"},       {"NUM5", "N5"},
    {"NUM6", "N6"},     {"NUM7", "N7"},     {"NUM8", "N8"},      {"NUM9", "N9"},       {"NUMDEC", "N."},
    {"NUMDIV", "N/"},   {"NUMLOCK", "NM"},  {"NUMMINUS", "N-"},  {"NUMMULT", "N*"},    {"NUMPLUS", "N+"},
    {"ONE", "1"},       {"PAGEDOWN", "PD"}, {"PAGEUP", "PU"},    {"PAUSEBREAK", "PB"}, {"PERIOD", "."},
    {"PLUS", "+"},      {"QUOTE", "\""},    {"RBRACKET", "]"},   {"RIGHT", "RT"},      {"SCROLLLOCK", "SC"},
    {"SEMICOLON", ";"}, {"SEVEN", "7"},     {"SHIFT", "SH"},     {"SIX", "6"},         {"SLASH", "/"},
    {"SPACE", "SP"},    {"TAB", "TB"},      {"TEN", "10"},       {"THREE", "3"},       {"TWO", "2"},
    {"UP", "UP"},       {"ZERO", "0"},
};

// Short code -> key name (not the exact inverse of the table above).
constexpr KeyPair kKeyOfShort[] = {
    {"\"", "QUOTE"},  {"*", "NUMMULT"},     {"+", "PLUS"},        {",", "COMMA"},     {"-", "MINUS"},
    {".", "PERIOD"},  {"/", "SLASH"},       {"0", "ZERO"},        {"1", "ONE"},       {"10", "TEN"},
    {"2", "TWO"},     {"3", "THREE"},       {"4", "FOUR"},        {"5", "FIVE"},      {"6", "SIX"},
    {"7", "SEVEN"},   {"8", "EIGHT"},       {"9", "NINE"},        {";", "SEMICOLON"}, {"=", "EQUALS"},
    {"AT", "ALT"},    {"BK", "BACKSPACE"},  {"CP", "CAPSLOCK"},   {"CT", "CONTROL"},  {"DE", "DELETE"},
    {"DN", "DOWN"},   {"EC", "ESCAPE"},     {"ED", "END"},        {"EN", "ENTER"},    {"HM", "HOME"},
    {"IN", "INSERT"}, {"LT", "LEFT"},       {"N+", "NUMPLUS"},    {"N-", "NUMMINUS"}, {"N.", "NUMDEC"},
    {"N/", "NUMDIV"}, {"N0", "NUM0"},       {"N1", "NUM1"},       {"N2", "NUM2"},     {"N3", "NUM3"},
    {"N4", "NUM4"},   {"N5", "NUM5"},       {"N6", "NUM6"},       {"N7", "NUM7"},     {"N8", "NUM8"},
    {"N9", "NUM9"},   {"NM", "NUMLOCK"},    {"PB", "PAUSEBREAK"}, {"PD", "PAGEDOWN"}, {"PU", "PAGEUP"},
    {"RT", "RIGHT"},  {"SC", "SCROLLLOCK"}, {"SH", "SHIFT"},      {"SP", "SPACE"},    {"TB", "TAB"},
    {"UP", "UP"},     {"[", "LBRACKET"},    {"\\", "BACKSLASH"},  {"]", "RBRACKET"},  {"`", "ACCENT"},
};

// Scans the table from the top and returns the first match. The text is upper-cased first, so
// table keys must be upper case to be found. A text without an entry comes back upper-cased, not
// empty, so callers can't tell a miss from a hit by the result alone.
template <std::size_t N>
std::string lookUp(const KeyPair (&table)[N], std::string_view text) {
    std::string key = toUpperAscii(text);
    for (const auto& [from, to] : table)
        if (key == from) return std::string(to);
    return key;
}

// Appends the numbers of one piece of a number-range list.
void appendRange(std::string_view piece, std::vector<int32_t>& out) {
    if (!ustr::contains(piece, "-")) {
        // A piece without a readable number still adds an entry, 0, so the list keeps one element
        // per single piece.
        out.push_back(platform::parseInt(piece).value_or(0));
        return;
    }
    auto parts = ustr::split(piece, "-");
    // A piece with more than one dash, such as "1-2-3", adds nothing, and neither does a range
    // whose end can't be read.
    if (parts.size() != 2) return;
    auto last = platform::parseInt(parts[1]);
    if (!last) return;
    int64_t start = platform::parseInt(parts[0]).value_or(0);
    // The end is made exclusive in 64 bits, because adding 1 to the largest int32_t would
    // overflow. For "3-5" it is 6, and the loop adds 3, 4 and 5; a descending range such as "5-3"
    // adds nothing.
    int64_t end = int64_t(*last) + 1;
    for (int64_t i = start; i >= 0 && i < end; ++i) out.push_back(static_cast<int32_t>(i));
}

}  // namespace

uint32_t parseHex(std::string_view text, bool /*flag*/, bool safe, uint32_t def) {
    if (auto color = VxColor::fromString(text)) return color->argb();
    if (safe) return def;
    throw std::runtime_error("U.parseHex() unable to parse hex String " + std::string(text));
}

int32_t hexChar2dec(std::string_view c) {
    if ((c.size() == 1 && c[0] >= '0' && c[0] <= '9') || c == "10") return platform::parseInt(c).value_or(0);
    if (c.size() == 1) {
        // The cast to unsigned char is required: std::tolower has undefined behaviour for a
        // negative char value other than EOF.
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])));
        if (lower >= 'a' && lower <= 'f') return 10 + (lower - 'a');
    }
    throw std::runtime_error("U.hexChar2dec() illegal char(" + std::string(c) + ")");
}

uint32_t hex2dec(std::string_view text) {
    uint32_t total = 0, place = 1;
    // Runs from the last digit to the first, multiplying the place value by 16 each time: "1F"
    // gives 15 * 1 + 1 * 16 = 31. After eight digits place has wrapped to 0, so further leading
    // digits add nothing, yet hexChar2dec still checks them.
    for (std::size_t i = text.size(); i-- > 0;) {
        total += static_cast<uint32_t>(hexChar2dec(text.substr(i, 1))) * place;
        place *= 16;
    }
    return total;
}

std::array<int32_t, 3> hex2rgb(uint32_t value) {
    // Bits above the low 24 are dropped, so an ARGB value loses its alpha here.
    return {int32_t((value >> 16) & 0xFF), int32_t((value >> 8) & 0xFF), int32_t(value & 0xFF)};
}

uint32_t rgb2hex(uint32_t red, uint32_t green, uint32_t blue) { return red << 16 | green << 8 | blue; }

uint32_t interpolate(uint32_t color1, uint32_t color2, double factor) {
    // A NaN factor counts as 0: its truncated channels would have no value.
    factor = std::isnan(factor) ? 0 : factor < 0 ? 0 : factor > 1 ? 1 : factor;
    auto a = hex2rgb(color1), b = hex2rgb(color2);
    uint32_t rgb[3];
    // Each channel is blended on its own and its fraction cut off: halfway from 0 to 255 is 127.5,
    // stored as 127. With the factor clamped, the result stays in 0..255 and can't spill into the
    // neighbouring channel in rgb2hex.
    for (int i = 0; i < 3; ++i) rgb[i] = static_cast<uint32_t>(platform::toInt32(a[i] * (1 - factor) + b[i] * factor));
    return rgb2hex(rgb[0], rgb[1], rgb[2]);
}

std::string padDigits(int32_t number, int32_t digits, std::string_view pad) {
    // Zero is counted up front because the loop below stops before counting it. padDigits(7, 3)
    // counts one digit and puts two pads in front, giving "007"; a number that already has enough
    // digits is not shortened.
    int32_t count = number == 0 ? 1 : 0;
    for (int64_t n = number; n >= 1; n /= 10) ++count;
    std::string out;
    for (int32_t i = count; i < digits; ++i) out += pad;
    return out + std::to_string(number);
}

std::string strCase(std::string_view text, std::string_view code) {
    if (code == "fu") return FU(text);
    if (code == "fu_") return FU_(text);
    if (code == "l") return toLowerAscii(text);
    if (code == "u") return toUpperAscii(text);
    return std::string(text);
}

// Changes the first character alone and keeps the rest as written, so "hELLO" becomes "HELLO"; FUL
// also lower-cases the rest and gives "Hello".
std::string FU(std::string_view text) {
    if (text.empty()) return {};
    return toUpperAscii(text.substr(0, 1)) + std::string(text.substr(1));
}

std::string FUL(std::string_view text) {
    if (text.empty()) return {};
    return toUpperAscii(text.substr(0, 1)) + toLowerAscii(text.substr(1));
}

std::string FU_(std::string_view text) {
    // Splitting on single spaces leaves an empty word between two adjacent spaces. FU returns it
    // empty and join puts the spaces back, so the spacing survives.
    auto words = ustr::split(text, " ");
    for (auto& word : words) word = FU(word);
    return ustr::join(words, " ");
}

std::vector<int32_t> intStr_to_arr(std::string_view text) {
    std::vector<int32_t> out;
    for (const auto& piece : ustr::split(text, ",")) appendRange(piece, out);
    return out;
}

std::vector<std::string> intStr_to_arrStr(std::string_view text) {
    std::vector<std::string> out;
    for (int32_t n : intStr_to_arr(text)) out.push_back(std::to_string(n));
    return out;
}

std::string dirStr(std::optional<int32_t> x, int32_t y) {
    // Indexed by x + 1, then y + 1, with negative y pointing north: x = 1, y = -1 reads
    // kCompass[2][0], "NE". The range checks below must stay ahead of the lookup to keep the
    // indexes in 0..2.
    static const char* const kCompass[3][3] = {{"NW", "W", "SW"}, {"N", "NONE", "S"}, {"NE", "E", "SE"}};
    int32_t col = x.value_or(0);
    // x is tested first, so an x out of range gives "NONE" whatever y is; the empty text is
    // returned only when x is in range and y is not.
    if (col < -1 || col > 1) return "NONE";
    if (y < -1 || y > 1) return "";
    return kCompass[col + 1][y + 1];
}

std::string getShortTextFromVxKeyText(std::string_view name) { return lookUp(kShortOfKey, name); }

// The empty code is answered before the lookup with the same single space that the other table
// gives for "NULL".
std::string getVxKeyTextFromShortText(std::string_view code) { return code.empty() ? " " : lookUp(kKeyOfShort, code); }

std::vector<int32_t> splitBitString(std::string_view text) {
    std::vector<int32_t> out;
    // The line feeds vanish and the rows are laid end to end: "101\n010" gives 1, 0, 1, 0, 1, 0.
    // The row length has to come from bitStringDimensions, which gives (3, 2) for that text.
    for (const auto& line : ustr::split(text, "\n"))
        for (char c : line) out.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
    return out;
}

platform::Point bitStringDimensions(std::string_view text) {
    platform::Point size;
    auto lines = ustr::split(text, "\n");
    if (lines.size() > 1) {
        // A line feed at the end counts as starting one more, empty line, so "101\n010\n" has a
        // height of 3.
        size.y = double(lines.size());
        if (lines[0].size() > 1) size.x = double(lines[0].size());
    }
    return size;
}

}  // namespace vx::U
