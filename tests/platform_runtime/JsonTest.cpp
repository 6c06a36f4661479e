/*
 * Checks the JSON reader and writer, mostly by parsing text into Dynamic values and writing them
 * back. Numbers get the closest attention: which become int or float, whether they read as the
 * nearest double, and whether their short text survives another trip. Errors must arrive as
 * JsonError, with a line and column for malformed text, and both deep nesting and self-containing
 * values must end in that error too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/runtime/Json.h"

using namespace platform;

TEST(Json, CompactTextRoundTrips) {
    // Each text is already in the writer's own form, so it must come back unchanged.
    const char* texts[] = {
        R"({"z":1,"a":2,"m":{"y":true,"b":null}})",
        R"([1,-2,0.5,1e-07,1e+20,2147483647,-2147483648,2147483648,"x"])",
        R"({"s":"quote \" slash \\ tab \t nl \n ctl \u0001"})",
        R"({"unicode":"é ★ 𝄞"})",
        R"([[],{},[[]]])",
        R"("just text")",
        "true",
        "12.25",
    };
    for (const char* text : texts) EXPECT_EQ(writeJson(parseJson(text)), text) << text;
}

TEST(Json, NumbersBecomeIntOrFloat) {
    // A number becomes an int when it is written without fraction or exponent and fits 32 bits.
    // The kind is not kept in the text: 1.0 is a float here but writes as 1, and 1e2 writes as
    // 100.
    Dynamic v = parseJson("[1, 2147483648, -2147483649, 1.0, 1e2, 3000000000000]");
    EXPECT_TRUE(v.at(0).isInt());
    EXPECT_TRUE(v.at(1).isFloat());
    EXPECT_TRUE(v.at(2).isFloat());
    EXPECT_TRUE(v.at(3).isFloat());
    EXPECT_TRUE(v.at(4).isFloat());
    EXPECT_EQ(v.at(5).asFloat(), 3e12);
    EXPECT_EQ(writeJson(v), "[1,2147483648,-2147483649,1,100,3000000000000]");
}

TEST(Json, WriterNumberText) {
    // Floats are written with up to 15 significant digits, so 0.1 + 0.2, whose double is slightly
    // above 0.3, comes out as 0.3. JSON has no notation for infinity or NaN, so both become null.
    struct Case {
        Dynamic v;
        const char* text;
    } cases[] = {
        {2.0, "2"},
        {0.1 + 0.2, "0.3"},
        {-0.5, "-0.5"},
        {1.0 / 3, "0.333333333333333"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
        {-7, "-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(writeJson(c.v), c.text) << c.text;
}

TEST(Json, UnicodeEscapesDecodeToUtf8) {
    // The last two escapes are a surrogate pair for one character: 0x10000 + (0x34 << 10) + 0x11E
    // = 0x1D11E, which takes four bytes in UTF-8. Decoding each half by itself would give invalid
    // text.
    Dynamic v = parseJson(R"({"k":"\u00e9\u2605\ud834\udd1e"})");
    EXPECT_EQ(v.get("k").str(), "é★𝄞");
}

TEST(Json, ObjectsAreRecordsInDocumentOrder) {
    Dynamic v = parseJson(R"({"b":1,"a":2,"b2":3})");
    ASSERT_TRUE(v.isRecord());
    EXPECT_EQ(v.membersRef()->keys(), (std::vector<std::string>{"b", "a", "b2"}));
    // Maps built in code write as objects in insertion order too.
    Dynamic m = Dynamic::map();
    m.set("second", 2);
    m.set("first", 1);
    EXPECT_EQ(writeJson(m), R"({"second":2,"first":1})");
}

TEST(Json, MalformedTextThrowsWithOffset) {
    const char* texts[] = {
        "",
        "   ",
        "{",
        R"({"a":1)",
        R"({"a":1,})",
        "[1,2",
        "[1,]",
        "junk",
        "{} junk",
        "{'a':1}",
        R"({"a":NaN})",
        R"({"a":Infinity})",
        "01",
        "1e999",
        R"("unterminated)",
        R"({"a" 1})",
    };
    for (const char* text : texts) {
        try {
            parseJson(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find("at line 1, column "), std::string::npos) << e.what();
        }
    }
    // Lines and columns count from 1, as an editor shows them; a byte order mark takes no column.
    const std::pair<std::string, std::string> placed[] = {
        {"{\n  \"a\": 1,\n  \"b\" 2\n}", "at line 3, column 7:"},
        {"\n\n[1,", "at line 3, column 4:"},
        {"\xEF\xBB\xBF{\n,}", "at line 2, column 1:"},
        {"\xEF\xBB\xBF{,}", "at line 1, column 2:"},
    };
    // The position is that of the first unexpected character. In the third line of the first text,
    // two spaces, "b" and a space fill columns 1 to 6, so the stray 2 is at 7. When the text just
    // stops, as after "[1,", it is the column past the end.
    for (const auto& [text, where] : placed) {
        try {
            parseJson(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
    // A zero byte ends nothing: what follows it is still text to account for.
    EXPECT_THROW(parseJson(std::string_view("{}\0{}", 5)), JsonError);
}

TEST(Json, DeepNestingIsRefusedNotOverflowed) {
    // A parser that recursed once per bracket without a limit could exhaust the stack here, which
    // would crash the test run instead of throwing. A hundred levels must still be accepted.
    std::string deep(100000, '[');
    EXPECT_THROW(parseJson(deep + std::string(100000, ']')), JsonError);
    std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_EQ(writeJson(parseJson(fine)), fine);
}

TEST(Json, ByteOrderMarkIsSkipped) { EXPECT_EQ(parseJson("\xEF\xBB\xBF{\"a\":1}").get("a").asInt(), 1); }

TEST(Json, PrettyWriterIndentsEachLevel) {
    Dynamic v = parseJson(R"({"name":"x","list":[1,[]],"empty":{},"obj":{"k":false}})");
    // Empty containers stay on one line at any level. Indentation is a tab per level unless the
    // second argument gives another unit.
    EXPECT_EQ(writeJsonPretty(v),
              "{\n\t\"name\": \"x\",\n\t\"list\": [\n\t\t1,\n\t\t[]\n\t],\n\t\"empty\": {},\n"
              "\t\"obj\": {\n\t\t\"k\": false\n\t}\n}");
    EXPECT_EQ(writeJsonPretty(Dynamic::array({1}), "  "), "[\n  1\n]");
}

TEST(Json, SelfContainingValueIsAnErrorNotARunaway) {
    Dynamic a = Dynamic::array();
    // From here the array is its own element, so a writer that simply followed elements would
    // never finish.
    a.push(a);
    EXPECT_THROW(writeJson(a), JsonError);
    a.arrayRef()->clear();
    // The same array twice (not inside itself) is fine.
    Dynamic inner = Dynamic::array({1});
    // The cycle check has to concern arrays still being written, not every array met before, or
    // the second inner would be refused.
    EXPECT_EQ(writeJson(Dynamic::array({inner, inner})), "[[1],[1]]");
}

// Every valid number reads as the double nearest its exact value (strtod is the oracle).
TEST(Json, NumbersReadExactly) {
    // The rows aim at the hard spots: zeros with huge exponents, the edge of the subnormal range,
    // the largest double, integers past 53 bits, and long digit runs that cancel their exponent.
    // The last three surround 1 + 2^-53, exactly halfway between two doubles: the tie and the
    // value below it round to 1, the one above rounds up.
    const std::string texts[] = {
        "0e+42",
        "0.0e400",
        "-0e999",
        "0.000e-99999",
        "2.2250738585072011e-308",
        "2.2250738585072012e-308",
        "4.9406564584124654e-324",
        "1.7976931348623157e308",
        "9007199254740993",
        "-9223372036854775809",
        "18446744073709551616",
        "0.1",
        "1" + std::string(400, '0') + "e-400",
        "0." + std::string(400, '0') + "1e401",
        "7.1e-10",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124",
        "1.00000000000000011102230246251565404236316680908203126",
    };
    for (const auto& text : texts) {
        Dynamic v = parseJson(text);
        double expected = std::strtod(text.c_str(), nullptr);
        ASSERT_TRUE(v.isFloat()) << text;
        EXPECT_EQ(v.asFloat(), expected) << text;
        // Needed besides the comparison above, since 0.0 == -0.0 would hide a lost minus sign.
        EXPECT_EQ(std::signbit(v.asFloat()), std::signbit(expected)) << text;
    }
    // Many 17-digit mantissas across the whole exponent range.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        char text[64];
        // Drawn one by one: the order of arguments is not sequenced.
        const auto whole = static_cast<unsigned long long>(random() % 10);
        // At most 16 digits, which with the one before the point makes up to 17.
        const auto fraction = static_cast<unsigned long long>(random() % 10000000000000000ull);
        // Gives -325 to 314, so the samples run from below the smallest subnormal to beyond the
        // largest double, and both branches below are reached.
        const auto exponent = static_cast<int>(random() % 640) - 325;
        std::snprintf(text, sizeof text, "%llu.%llue%d", whole, fraction, exponent);
        const double expected = std::strtod(text, nullptr);
        // Overflow is refused instead of read as infinity. Underflow is no error and must match
        // strtod in the other branch.
        if (std::isinf(expected)) {
            EXPECT_THROW(parseJson(text), JsonError) << "past the largest double: " << text;
        } else {
            EXPECT_EQ(parseJson(text).asFloat(), expected) << text;
        }
    }
    EXPECT_EQ(parseJson("[2147483647,-2147483648]").at(1), Dynamic(INT32_MIN));
}

// Large-exponent zeros are read again from a rewritten text; strings and error
// offsets must not notice.
TEST(Json, RereadingLargeExponentZerosKeepsStringsAndOffsets) {
    // The key and two of the strings contain text that looks like a large-exponent number, one of
    // them after an escaped quote, so finding where a string ends must respect escapes.
    Dynamic v = parseJson(R"({"0e400":["0e400",0e400,"a\"1e999",-0.0E+999]})");
    Dynamic list = v.get("0e400");
    EXPECT_EQ(list.at(0).str(), "0e400");
    EXPECT_EQ(list.at(1), Dynamic(0.0));
    EXPECT_EQ(list.at(2).str(), "a\"1e999");
    EXPECT_TRUE(std::signbit(list.at(3).asFloat()));
    try {
        // The bad number starts at column 9 of the text as given: bracket 1, 0e400 in 2 to 6,
        // comma 7, space 8. A change in length of the earlier zero must not shift this.
        parseJson("[0e400, 1e999]");
        ADD_FAILURE() << "1e999 parsed";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("at line 1, column 9:"), std::string::npos) << e.what();
    }
}

// What the writer prints reads back as a finite number within the 15 digits it keeps, and
// writing that again gives the same text: the doubles nearest the largest one too, which the
// short form rounds past it.
TEST(Json, WrittenNumbersReadBackWithinTheirDigitsAndStay) {
    const double max = std::numeric_limits<double>::max();
    const double values[] = {
        max,
        -max,
        std::nextafter(max, 0.0),
        1.797693134862315e308,
        1.79769313486231e308,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(),
        -1e-300,
        0.1,
        0.1 + 0.2,
        400.5,
        1e21,
    };
    for (double v : values) {
        const std::string text = writeJson(Dynamic::array({v}));
        const Dynamic back = parseJson(text);
        ASSERT_TRUE(back.at(0).isNumber()) << text;
        const double read = back.at(0).asFloat();
        // Rounding to 15 significant digits moves a value by at most about 5e-15 of its size, so
        // 1e-14 leaves some room. For denorm_min the product rounds to zero, which demands an
        // exact result.
        EXPECT_LE(std::fabs(read - v), std::fabs(v) * 1e-14) << text;
        EXPECT_EQ(std::signbit(read), std::signbit(v)) << text;
        EXPECT_EQ(writeJson(back), text) << "a second trip changes nothing";
    }
    // At 15 digits the largest double would be written as 1.79769313486232e+308, which lies above
    // it and would be refused on reading. More digits are needed here, and the value must come
    // back exactly.
    EXPECT_EQ(parseJson(writeJson(Dynamic(max))).asFloat(), max);
    EXPECT_EQ(parseJson(writeJson(Dynamic(-max))).asFloat(), -max);
    EXPECT_EQ(writeJson(Dynamic(0.1 + 0.2)), "0.3") << "the short form stays where it reads back";
}
