/*
 * Checks the text helpers: colour and hex parsing, channel packing and blending, padding, letter
 * case, number ranges, compass names, key codes and bit strings. The functions under test are
 * called statically with literal inputs, mostly from tables, and need no engine. The fixture
 * header is included for errorOf, which turns a thrown runtime_error into its message so that
 * exact wording can be compared.
 */
#include <stdexcept>

#include "engine/ui/util/UTextUtil.h"
#include "tests/engine_ui_util/UITestFixture.h"

using namespace vx;

TEST(UTextUtil, ParseHex) {
    // Six digits get an opaque alpha of 0xFF, while eight digits, as in the next check, carry
    // their own alpha.
    EXPECT_EQ(U::parseHex("0xFF0000"), 0xFFFF0000u);
    EXPECT_EQ(U::parseHex("#80FF0000"), 0x80FF0000u);
    EXPECT_EQ(U::parseHex("red"), 0xFFFF0000u);
    EXPECT_EQ(U::parseHex(" 0x000000 "), 0xFF000000u);
    // The third argument makes bad text return the fourth instead of throwing.
    EXPECT_EQ(U::parseHex("zz", false, true, 5), 5u);
    EXPECT_EQ(U::parseHex("zz", true, true, 5), 5u) << "the flag changes nothing";
    EXPECT_EQ(U::parseHex("0xFF0000", true), 0xFFFF0000u);
    EXPECT_EQ(errorOf([] { U::parseHex("zz", true); }), "U.parseHex() unable to parse hex String zz");
    EXPECT_EQ(errorOf([] { U::parseHex("zz"); }), "U.parseHex() unable to parse hex String zz");
}

TEST(UTextUtil, HexDigitsWrapInUnsigned32Bits) {
    struct Case {
        const char* text;
        uint32_t value;
    };
    // Values keep only their low 32 bits: 100000000 is 2 to the power 32 and becomes 0, and
    // 1FFFFFFFF loses its leading 1. An empty text gives 0.
    const Case cases[] = {{"FF", 255}, {"1a", 26}, {"", 0}, {"FFFFFFFF", 0xFFFFFFFFu}, {"100000000", 0}, {"1FFFFFFFF", 0xFFFFFFFFu}};
    for (const auto& c : cases) EXPECT_EQ(U::hex2dec(c.text), c.value) << c.text;
    // Digits are read as a decimal number here, so "10" is 10 and not 16.
    EXPECT_EQ(U::hexChar2dec("10"), 10);
    EXPECT_EQ(U::hexChar2dec("f"), 15);
    // No prefix is stripped, so the x itself is reported as the illegal digit.
    EXPECT_EQ(errorOf([] { U::hex2dec("0x10"); }), "U.hexChar2dec() illegal char(x)");
    EXPECT_EQ(errorOf([] { U::hex2dec("g"); }), "U.hexChar2dec() illegal char(g)");
    EXPECT_EQ(errorOf([] { U::hex2dec("-1"); }), "U.hexChar2dec() illegal char(-)");
}

TEST(UTextUtil, RgbPackingAndBlending) {
    EXPECT_EQ(U::rgb2hex(1, 2, 3), 0x010203u);
    EXPECT_EQ(U::rgb2hex(0, 0, 256), 0x100u);  // parts are not masked
    EXPECT_EQ(U::rgb2hex(0, 0, 256), U::rgb2hex(0, 1, 0));
    EXPECT_EQ(U::rgb2hex(255, 255, 255), 0xFFFFFFu);
    // Red is shifted by 16 bits, so 256 overflows into bit 24, where alpha would sit.
    EXPECT_EQ(U::rgb2hex(256, 0, 0), 0x1000000u);
    EXPECT_EQ(U::rgb2hex(0x1FF, 0, 0), 0x1FF0000u);
    EXPECT_EQ(U::hex2rgb(0x80102030), (std::array<int32_t, 3>{0x10, 0x20, 0x30}));
    struct Case {
        double factor;
        uint32_t result;
    };
    // The factor is held to 0..1 and NaN counts as 0. Halfway gives 255 * 0.5 = 127.5, cut to
    // 0x7F, and the result carries no alpha although both colours are opaque.
    const Case cases[] = {{0.5, 0x7F}, {2, 0xFF}, {-1, 0}, {0, 0}, {1, 0xFF}, {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(U::interpolate(0xFF000000, 0xFF0000FF, c.factor), c.result) << c.factor;
    EXPECT_EQ(U::interpolate(0xFFFF8000, 0x00000000, 0.5), 0x7F4000u);
}

TEST(UTextUtil, PaddingAndCase) {
    EXPECT_EQ(U::padDigits(7, 3), "007");
    EXPECT_EQ(U::padDigits(1234, 3), "1234");
    EXPECT_EQ(U::padDigits(0, 3), "000");
    // The padding is not counted from the text length: "-5" has two characters and still gets
    // three zeros.
    EXPECT_EQ(U::padDigits(-5, 3), "000-5");
    EXPECT_EQ(U::padDigits(10, 3), "010");
    // The whole fill string is repeated once per missing digit, so the result can be longer than
    // the requested width.
    EXPECT_EQ(U::padDigits(5, 3, "ab"), "abab5");
    EXPECT_EQ(U::FU("hello world"), "Hello world");
    EXPECT_EQ(U::FUL("hELLO"), "Hello");
    EXPECT_EQ(U::FU_("hello  world"), "Hello  World");
    EXPECT_EQ(U::FU(""), "");
    EXPECT_EQ(U::strCase("abc", "fu"), "Abc");
    EXPECT_EQ(U::strCase("abc def", "fu_"), "Abc Def");
    EXPECT_EQ(U::strCase("AbC", "l"), "abc");
    EXPECT_EQ(U::strCase("abc", "u"), "ABC");
    // The codes are case-sensitive, and an unknown one returns the text unchanged.
    EXPECT_EQ(U::strCase("abc", "FU"), "abc");
}

TEST(UTextUtil, NumberRangeLists) {
    EXPECT_EQ(U::intStr_to_arr("1,3-5,8"), (std::vector<int32_t>{1, 3, 4, 5, 8}));
    EXPECT_EQ(U::intStr_to_arr("5-3"), std::vector<int32_t>{});
    // The empty text before the dash reads as 0, so this is the range 0 to 4, not a negative
    // number.
    EXPECT_EQ(U::intStr_to_arr("-4"), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // An entry with two dashes adds nothing; the 0 comes from "x", which reads as 0.
    EXPECT_EQ(U::intStr_to_arr("1-2-3,x"), std::vector<int32_t>{0});
    EXPECT_EQ(U::intStr_to_arr("2-x"), std::vector<int32_t>{});
    // The range ends at the largest int32, where a 32-bit counter stepped past the end would
    // overflow.
    EXPECT_EQ(U::intStr_to_arr("2147483647-2147483647"), std::vector<int32_t>{2147483647});
    // Entries pass through numbers and back to text, which drops the leading zeros of "007".
    EXPECT_EQ(U::intStr_to_arrStr("007,2-3"), (std::vector<std::string>{"7", "2", "3"}));
}

TEST(UTextUtil, CompassDirections) {
    struct Case {
        std::optional<int32_t> x;
        int32_t y;
        const char* text;
    };
    // A missing x counts as 0. An x of 2 gives "NONE" whatever y is listed with it, while a y out
    // of range beside a valid x gives an empty text.
    const Case cases[] = {
        {-1, -1, "NW"}, {-1, 0, "W"}, {-1, 1, "SW"}, {0, -1, "N"}, {0, 0, "NONE"}, {0, 1, "S"},
        {1, -1, "NE"},  {1, 0, "E"},  {1, 1, "SE"},  {-1, 2, ""},  {0, 5, ""},     {2, 0, "NONE"},
        {2, 7, "NONE"}, {std::nullopt, 1, "S"},
    };
    for (const auto& c : cases) EXPECT_EQ(U::dirStr(c.x, c.y), c.text) << c.x.value_or(99) << "," << c.y;
}

TEST(UTextUtil, KeyShortCodes) {
    const std::pair<const char*, const char*> toShort[] = {
        {"accent", "`"}, {"ALT", "AT"},  {"escape", "EC"}, {"ESC", "EC"},   {"NULL", " "},     {"num7", "N7"},
        {"QUOTE", "\""}, {"TEN", "10"},  {"NUMMULT", "N*"}, {"a", "A"},     {"F1", "F1"},      {"BACKSLASH", "\\"},
    };
    for (const auto& [name, code] : toShort) EXPECT_EQ(U::getShortTextFromVxKeyText(name), code) << name;
    // Not a full inverse of the table above: "*" leads to NUMMULT, but "N*", the short form of
    // NUMMULT, comes back unchanged.
    const std::pair<const char*, const char*> toKey[] = {
        {"ec", "ESCAPE"}, {"*", "NUMMULT"}, {"N*", "N*"}, {" ", " "}, {"", " "}, {"`", "ACCENT"},
        {"n0", "NUM0"},   {"10", "TEN"},    {"q", "Q"},   {"\"", "QUOTE"},
    };
    for (const auto& [code, name] : toKey) EXPECT_EQ(U::getVxKeyTextFromShortText(code), name) << code;
}

TEST(UTextUtil, BitStrings) {
    // Line breaks are dropped, so the rows run together in one list and the width has to come from
    // bitStringDimensions.
    EXPECT_EQ(U::splitBitString("101\n010"), (std::vector<int32_t>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(U::splitBitString("1\r\n2"), (std::vector<int32_t>{1, 0, 2}));  // a carriage return reads as 0
    EXPECT_EQ(U::bitStringDimensions("101\n010"), (platform::Point{3, 2}));
    EXPECT_EQ(U::bitStringDimensions("1011"), (platform::Point{0, 0}));  // one line: no size at all
    EXPECT_EQ(U::bitStringDimensions("1\n0\n1"), (platform::Point{0, 3}));
    EXPECT_EQ(U::bitStringDimensions(""), (platform::Point{0, 0}));
}
