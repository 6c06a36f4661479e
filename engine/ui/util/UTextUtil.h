#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geom/Point.h"

// Conversions between texts, numbers and colours for the UI.
namespace vx::U {

// A colour text ("0x"/"#" with 6 or 8 hex digits, or a colour name) as ARGB. Otherwise throws
// "U.parseHex() unable to parse hex String <text>", or gives `def` when `safe`. `flag` changes nothing.
uint32_t parseHex(std::string_view text, bool flag = false, bool safe = false, uint32_t def = 0);
// "0".."9" (and "10"), "A".."F" in either case; throws "U.hexChar2dec() illegal char(<c>)" otherwise.
int32_t hexChar2dec(std::string_view c);
// Hex digits without prefix, wrapping in 32 bits; "" gives 0.
uint32_t hex2dec(std::string_view text);
std::array<int32_t, 3> hex2rgb(uint32_t value);
// red << 16 | green << 8 | blue in 32-bit unsigned arithmetic; the parts are not masked.
uint32_t rgb2hex(uint32_t red, uint32_t green, uint32_t blue);
// RGB blend of two colours by a factor clamped to 0..1 (NaN counts as 0); the alpha byte is 0.
uint32_t interpolate(uint32_t color1, uint32_t color2, double factor = 0);
std::string padDigits(int32_t number, int32_t digits, std::string_view pad = "0");
// "fu", "fu_", "l", "u"; any other code leaves the text alone.
std::string strCase(std::string_view text, std::string_view code);
std::string FU(std::string_view text);
std::string FUL(std::string_view text);
std::string FU_(std::string_view text);
// "1,3-5,8" -> 1, 3, 4, 5, 8.
std::vector<int32_t> intStr_to_arr(std::string_view text);
std::vector<std::string> intStr_to_arrStr(std::string_view text);
// Compass text of a direction: "N", "SE", "NONE"...; a missing x counts as 0.
std::string dirStr(std::optional<int32_t> x, int32_t y);
std::string getShortTextFromVxKeyText(std::string_view name);
std::string getVxKeyTextFromShortText(std::string_view code);
// Every character of every line as a digit (0 when it is not one).
std::vector<int32_t> splitBitString(std::string_view text);
// (length of the first line, number of lines) of a text of several lines; (0, 0) for one line.
platform::Point bitStringDimensions(std::string_view text);

}  // namespace vx::U
