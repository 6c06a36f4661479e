/*
 * Checks the small numeric and text helpers: printing numbers, reading them from the start of a
 * string, 32-bit integer arithmetic and trimming. Most tests are tables of input and expected
 * result. A recurring rule is that integers out of range wrap to their low 32 bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberParse.h"
#include "platform/runtime/NumberText.h"
#include "platform/runtime/StringTrim.h"

using namespace platform;

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double qnan = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(NumberText, FloatsPrintInShortestFifteenDigitForm) {
    // Fifteen significant digits, with trailing zeros dropped. Exponent form starts where the
    // digits no longer fit: 123456789012345 is written out, 1e15 is not. NaN prints without a sign
    // even when negated.
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {2.0, "2"},         {0.1, "0.1"},       {1e-7, "1e-07"},    {-3.0, "-3"},     {12.5, "12.5"},
        {1e20, "1e+20"},    {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},      {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"},    {97.43, "97.43"},   {inf, "inf"},       {-inf, "-inf"},   {qnan, "nan"},
        {-qnan, "nan"},      {0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v), c.text) << c.text;
    EXPECT_EQ(numberText(int32_t{-2147483647 - 1}), "-2147483648");
    EXPECT_EQ(numberText(int32_t{42}), "42");
}

TEST(NumberParse, IntReadsLeadingDecimalOrHex) {
    // Reading skips leading white space, takes an optional sign and stops at the first character
    // that does not belong, so 12.7 gives 12. No digits at all gives nullopt, which keeps failure
    // apart from a real 0. Hex wraps as well: 0xFFFFFFFF has all 32 bits set and gives -1.
    struct Case {
        const char* text;
        std::optional<int32_t> v;
    } cases[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+8", 8},
        {"12.7", 12},
        {"\t\n 5", 5},
        {"0x1F", 31},
        {"0XfF", 255},
        {"-0x10", -16},
        {"0xFFFFFFFF", -1},
        {"0x", 0},  // the zero is read, the x ends the number
        {"0xg", 0},
        {"2147483648", -2147483647 - 1},  // out of range keeps the low 32 bits
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"x12", std::nullopt},
        {"- 5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInt(c.text), c.v) << '"' << c.text << '"';
}

TEST(NumberParse, FloatReadsLongestLeadingDecimal) {
    // An exponent counts just when digits follow it, so "1e" and "1e+" both read as 1. Hex is not
    // understood here, unlike in parseInt: "0x10" stops after the zero.
    struct Case {
        const char* text;
        double v;
    } cases[] = {
        {"1.5", 1.5},     {"  -2.25xyz", -2.25}, {"5*2", 5},       {".5", 0.5},        {"5.", 5},
        {"1e3", 1000},    {"1e", 1},             {"1e+", 1},       {"2.5E-1px", 0.25}, {"+7", 7},
        {"0x10", 0},      {"1e400", inf},        {"-1e400", -inf}, {"1e-400", 0},      {"007.50", 7.5},
        {"12,5", 12},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseFloat(c.text), c.v) << '"' << c.text << '"';

    // NaN signals that no number was found. The words for infinity are not accepted either,
    // although an overflowing 1e400 does give infinity.
    for (const char* text : {"", "abc", "inf", "nan", "Infinity", ".", "-.", "+", " e5"})
        EXPECT_TRUE(std::isnan(parseFloat(text))) << '"' << text << '"';
}

TEST(IntMath, ToInt32TruncatesAndKeepsLowBits) {
    // The fraction goes first, then the low 32 bits are kept: 4294967301.5 becomes 4294967301, and
    // minus 2^32 that is 5. Values past the 64-bit range and infinities give 0, while NaN gives
    // the smallest int.
    struct Case {
        double v;
        int32_t expected;
    } cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {2147483647.0, 2147483647},
        {2147483648.0, -2147483647 - 1},
        {4294967296.0 + 5.5, 5},
        {-2147483649.0, 2147483647},
        {1e19, 0},  // beyond the 64-bit range
        {-1e300, 0},
        {qnan, -2147483647 - 1},
        {inf, 0},
        {-inf, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(toInt32(c.v), c.expected) << c.v;
}

TEST(IntMath, ModKeepsSignOfDividendAndRejectsZero) {
    EXPECT_EQ(intMod(7, 3), 1);
    EXPECT_EQ(intMod(-7, 3), -1);
    EXPECT_EQ(intMod(7, -3), 1);
    // The plain % operator is undefined for this pair, because the quotient 2147483648 does not
    // fit an int.
    EXPECT_EQ(intMod(-2147483647 - 1, -1), 0);
    try {
        intMod(5, 0);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Mod by 0 Error.");
    }
    EXPECT_EQ(wrapAdd(2147483647, 1), -2147483647 - 1);
    // The product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(wrapMul(65536, 65536), 0);
    EXPECT_EQ(wrapSub(-2147483647 - 1, 1), 2147483647);
}

TEST(StringTrim, TrimsCodesNineToThirteenAndSpace) {
    EXPECT_EQ(trim(" \t\n\v\f\rab c\r\n "), "ab c");
    EXPECT_EQ(ltrim("  x  "), "x  ");
    EXPECT_EQ(rtrim("  x  "), "  x");
    EXPECT_EQ(trim("\x08x\x0e"), "\x08x\x0e");  // codes 8 and 14 are not white space
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim("\xc2\xa0y"), "\xc2\xa0y");  // no-break space stays
}
