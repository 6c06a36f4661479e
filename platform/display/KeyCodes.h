/*
 * Names the numeric key codes that SdlKeyMap.cpp produces and key events carry. The letter, digit,
 * number-pad digit and function-key runs must stay contiguous, because the mapping adds an offset
 * to the first name of the run: the third letter is 65 + 2 = 67. Names without a range note stand
 * for a single key code.
 */
#pragma once
#include <cstdint>

// Key codes carried by "keyDown" / "keyUp" events. Letters and digits are their
// upper-case characters; the rest follow the classic desktop virtual-key numbering.
namespace platform::keycode {

inline constexpr int32_t BACKSPACE = 8;
inline constexpr int32_t TAB = 9;
inline constexpr int32_t ENTER = 13;
inline constexpr int32_t SHIFT = 16;
inline constexpr int32_t CONTROL = 17;
inline constexpr int32_t ALT = 18;
inline constexpr int32_t CAPSLOCK = 20;
inline constexpr int32_t ESCAPE = 27;
inline constexpr int32_t SPACE = 32;
inline constexpr int32_t PAGEUP = 33;
inline constexpr int32_t PAGEDOWN = 34;
inline constexpr int32_t END = 35;
inline constexpr int32_t HOME = 36;
inline constexpr int32_t LEFT = 37;
inline constexpr int32_t UP = 38;
inline constexpr int32_t RIGHT = 39;
inline constexpr int32_t DOWN = 40;
inline constexpr int32_t INSERT = 45;
inline constexpr int32_t DELETE = 46;
inline constexpr int32_t ZERO = 48;  // ZERO..NINE: 48..57
inline constexpr int32_t NINE = 57;
inline constexpr int32_t A = 65;  // A..Z: 65..90
inline constexpr int32_t Z = 90;
// Number-pad digits have codes of their own, so a listener can tell 7 on the pad (96 + 7 = 103)
// from 7 on the main row (48 + 7 = 55).
inline constexpr int32_t NUMPADZERO = 96;  // NUMPADZERO..NUMPADNINE: 96..105
inline constexpr int32_t NUMPADNINE = 105;
inline constexpr int32_t NUMPADMULTIPLY = 106;
inline constexpr int32_t NUMPADPLUS = 107;
inline constexpr int32_t NUMPADMINUS = 109;
inline constexpr int32_t NUMPADPERIOD = 110;
inline constexpr int32_t F1 = 112;  // F1..F12: 112..123
inline constexpr int32_t F12 = 123;
inline constexpr int32_t SEMICOLON = 186;
// Given for both '=' and '+', so the code alone does not tell which character was meant.
inline constexpr int32_t PLUS = 187;
inline constexpr int32_t COMMA = 188;
inline constexpr int32_t MINUS = 189;
inline constexpr int32_t PERIOD = 190;
inline constexpr int32_t SLASH = 191;
inline constexpr int32_t GRAVEACCENT = 192;
inline constexpr int32_t LBRACKET = 219;
inline constexpr int32_t BACKSLASH = 220;
inline constexpr int32_t RBRACKET = 221;
inline constexpr int32_t QUOTE = 222;
// Lies above 255, so a key-state table indexed by these codes needs more than 256 entries.
inline constexpr int32_t PRINTSCREEN = 301;

}  // namespace platform::keycode
