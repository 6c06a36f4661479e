/*
 * Fixes the exact text and numbers that the string helpers produce, from times, money and debug
 * strings to tile maps, host names and Unicode. Expected values are written out literally, so a
 * change in rounding, separators or defaults shows up here. Two tests touch state that outlives
 * them: the shared pool of label and value pairs, and the debug precision, which is put back after
 * use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/util/VxStringUtil.h"
#include "engine/util/VxUnicodeUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/Object.h"

using vx::LabelValuePair;
using vx::VxStringUtil;

namespace {

TEST(VxStringUtil, TimeMoneyAndBytes) {
    // Times and money are cut, not rounded: 59.999 seconds gives 59.99 and 999.999 gives 999.99.
    // Minutes do not roll over into hours, so 3600 seconds is 60:00. The last flag of
    // `formatMoney` swaps the roles of comma and point. Byte sizes stop at PB, so 1024 to the
    // sixth power stays 1024PB.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {VxStringUtil::formatTicks(1500, 250), "1.25s"},
        {VxStringUtil::formatTime(5), "0:05"},
        {VxStringUtil::formatTime(125.5), "2:05"},
        {VxStringUtil::formatTime(125.5, true), "2:05.50"},
        {VxStringUtil::formatTime(59.999, true), "0:59.99"},
        {VxStringUtil::formatTime(3600), "60:00"},
        {VxStringUtil::formatTime(NAN, true), "0:00.00"},
        {VxStringUtil::formatMoney(999.999), "999.99"},
        {VxStringUtil::formatMoney(1000000, false), "1,000,000"},
        {VxStringUtil::formatMoney(12.5, true, false), "12,50"},
        {VxStringUtil::formatMoney(1005), "1,005.00"},
        {VxStringUtil::formatMoney(0.5), "0.50"},
        {VxStringUtil::formatMoney(-3), "-3.00"},
        {VxStringUtil::formatMoney(1234567.891), "1,234,567.89"},
        {VxStringUtil::formatMoney(1234567.891, true, false), "1.234.567,89"},
        {VxStringUtil::formatBytes(1023), "1023Bytes"},
        {VxStringUtil::formatBytes(1024), "1kB"},
        {VxStringUtil::formatBytes(1536), "1.5kB"},
        {VxStringUtil::formatBytes(1024.0 * std::pow(1024.0, 5)), "1024PB"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(VxStringUtil, ArraysAndMaps) {
    auto list = platform::Dynamic::array({1, 2.5, nullptr, "a"});
    EXPECT_EQ(VxStringUtil::formatArray(list), "1, 2.5, null, a");
    EXPECT_EQ(VxStringUtil::formatArray(nullptr), "");
    auto map = platform::Dynamic::map();
    // The keys are listed without their values, in the order they were set and not sorted.
    map.set("b", 1);
    map.set("a", 2);
    EXPECT_EQ(VxStringUtil::formatStringMap(map), "b, a");
}

// Reports a fixed name with C++ separators, so the tests can see them turned into dots.
struct Named : platform::Object {
    std::string className() const override { return "vx::util::VxPath"; }
};

TEST(VxStringUtil, ClassNames) {
    EXPECT_EQ(VxStringUtil::formatPackage("vx::util::VxPath", true), "VxPath");
    EXPECT_EQ(VxStringUtil::formatPackage("vx::util::VxPath", false), "vx.util.VxPath");
    EXPECT_EQ(VxStringUtil::formatPackage("PlayState", true), "PlayState");
    EXPECT_FALSE(VxStringUtil::formatPackage(std::nullopt, true));
    Named a, b;
    EXPECT_EQ(VxStringUtil::getClassName(&a), "vx.util.VxPath");
    EXPECT_EQ(VxStringUtil::getClassName(&a, true), "VxPath");
    EXPECT_FALSE(VxStringUtil::getClassName(nullptr));
    // Two nulls count as the same class; a null and an object do not.
    EXPECT_TRUE(VxStringUtil::sameClassName(nullptr, nullptr));
    EXPECT_FALSE(VxStringUtil::sameClassName(nullptr, &a));
    EXPECT_TRUE(VxStringUtil::sameClassName(&a, &b));
}

TEST(VxStringUtil, DebugStringRoundsNumbersAndReturnsPairs) {
    // Cleared so that the count below is exact: the four pairs go back to the pool once their text
    // has been built.
    LabelValuePair::_pool().clear();
    EXPECT_EQ(VxStringUtil::getDebugString({LabelValuePair::weak("x", 1.23456), LabelValuePair::weak("y", "a"),
                                            LabelValuePair::weak("w", 2.0), LabelValuePair::weak("b", true)}),
              "(x: 1.235 | y: a | w: 2 | b: true)");
    EXPECT_EQ(LabelValuePair::_pool().get_length(), 4);
    VxStringUtil::debuggerPrecision = 1;
    EXPECT_EQ(VxStringUtil::getDebugString({LabelValuePair::weak("x", 1.26)}), "(x: 1.3)");
    // The precision is a global setting, so the value 3 that the first check relied on is restored
    // for later tests.
    VxStringUtil::debuggerPrecision = 3;
}

TEST(VxStringUtil, NumberListsAndText) {
    // Empty or absent text gives no array at all, whereas a lone comma separates two empty fields
    // and gives two zeros.
    EXPECT_FALSE(VxStringUtil::toIntArray(""));
    EXPECT_FALSE(VxStringUtil::toIntArray(std::nullopt));
    EXPECT_EQ(*VxStringUtil::toIntArray(","), (std::vector<int>{0, 0}));
    EXPECT_EQ(*VxStringUtil::toIntArray("0x1F"), (std::vector<int>{31}));
    // Spaces around a number are ignored and text that is no number becomes 0. The float version
    // below can mark such fields as NaN instead.
    EXPECT_EQ(*VxStringUtil::toIntArray("4, 4,12,x"), (std::vector<int>{4, 4, 12, 0}));
    auto floats = *VxStringUtil::toFloatArray("1.5,,x");
    // Stops the test here if the size is wrong, since the lines below index three elements.
    ASSERT_EQ(floats.size(), 3u);
    EXPECT_EQ(floats[0], 1.5);
    EXPECT_TRUE(std::isnan(floats[1]));
    EXPECT_TRUE(std::isnan(floats[2]));

    EXPECT_EQ(VxStringUtil::filterDigits("a1b2-3"), "123");
    EXPECT_TRUE(VxStringUtil::isNullOrEmpty(std::nullopt));
    EXPECT_TRUE(VxStringUtil::isNullOrEmpty(""));
    EXPECT_TRUE(VxStringUtil::contains("abc", "bc"));
    EXPECT_FALSE(VxStringUtil::contains(std::nullopt, "bc"));
    EXPECT_EQ(VxStringUtil::remove("a-b-c", "-"), "abc");
    EXPECT_EQ(VxStringUtil::insert("ac", 1, "b"), "abc");
    // A position past the end appends the text.
    EXPECT_EQ(VxStringUtil::insert("ac", 9, "b"), "acb");
    std::vector<std::string> names = {"b", "A", "c"};
    auto* same = &VxStringUtil::sortAlphabetically(names);
    EXPECT_EQ(same, &names);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "c"}));
    // With no colour given, white is written into the tag.
    EXPECT_EQ(VxStringUtil::htmlFormat("t", 12, std::nullopt, true, true, true),
              "<u><i><b><font size='12' color='#FFFFFF'>t</font></b></i></u>");
}

TEST(VxStringUtil, Csv) {
    // Five values at width 2 make two full rows; the left-over 4 is dropped.
    EXPECT_EQ(VxStringUtil::arrayToCSV({0, 1, 2, 3, 4}, 2), "0, 1\n2, 3");
    // Inverting swaps 0 and 1 and leaves larger values such as 2 and 3 alone.
    EXPECT_EQ(VxStringUtil::arrayToCSV({0, 1, 2, 3, 4}, 2, true), "1, 0\n2, 3");
    EXPECT_EQ(VxStringUtil::arrayToCSV({0, 1}, 0), "");

    auto bitmap = platform::BitmapData::fromPixels(2, 1, {0xFF000000u, 0xFFFFFFFFu});
    EXPECT_EQ(VxStringUtil::bitmapToCSV(bitmap), "1, 0");
    EXPECT_EQ(VxStringUtil::bitmapToCSV(bitmap, true), "0, 1");
    std::vector<uint32_t> map = {0xFF000000u, 0xFFFFFFFFu};
    // With a colour map each pixel becomes its colour's index in the map. The map is changed on
    // the way: its entries lose their alpha, as the next check shows.
    EXPECT_EQ(VxStringUtil::bitmapToCSV(bitmap, false, 1, &map), "0, 1");
    EXPECT_EQ(map, (std::vector<uint32_t>{0x000000u, 0xFFFFFFu}));
    // A scale of 2 repeats each pixel twice across and each row twice down, so 2 x 1 pixels give 4
    // x 2 cells.
    EXPECT_EQ(VxStringUtil::bitmapToCSV(bitmap, false, 2), "1, 1, 0, 0\n1, 1, 0, 0");
    EXPECT_EQ(VxStringUtil::bitmapToCSV(nullptr), "");
}

TEST(VxStringUtil, HostAndDomain) {
    // The host loses scheme, user, port and path, is put in lower case and has its percent codes
    // decoded. The domain is its last two parts, and stays empty for a single name, a numeric
    // address or a host containing a space.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"https://user@WWW.Example.COM:8080/path", "www.example.com", "example.com"},
        {"http://localhost:80/", "localhost", ""},
        {"http://127.0.0.1/x", "127.0.0.1", ""},
        {"ab", "", ""},
        {"my%20host.org", "my host.org", ""},
        {"[::1]:99", "[::1]", ""},
    };
    for (const auto& [url, host, domain] : cases) {
        EXPECT_EQ(VxStringUtil::getHost(url), host) << url;
        EXPECT_EQ(VxStringUtil::getDomain(url), domain) << url;
    }
}

TEST(VxUnicodeUtil, CharactersAreCodePoints) {
    // Four bytes in UTF-8 but one code point, so index 1 is already past the end.
    const std::string pair = "\xF0\x9F\x98\x80";  // U+1F600
    EXPECT_EQ(vx::VxUnicodeUtil::uLength(pair), 1);
    EXPECT_EQ(vx::VxUnicodeUtil::uCharCodeAt(pair, 0), 0x1F600u);
    EXPECT_FALSE(vx::VxUnicodeUtil::uCharCodeAt(pair, 1));
    EXPECT_FALSE(vx::VxUnicodeUtil::uCharCodeAt(pair, -1));
    // Position and length count characters: the two taken here fill three bytes, since the
    // accented letter needs two.
    EXPECT_EQ(vx::VxUnicodeUtil::uSub("h\xC3\xA9llo", 1, 2), "\xC3\xA9l");
    // A negative start counts from the end, and a length that reaches too far is cut to what is
    // left.
    EXPECT_EQ(vx::VxUnicodeUtil::uSub("hello", -2, 5), "lo");
    EXPECT_EQ(vx::VxUnicodeUtil::uSub("hello", 1, 0), "");
    // The literal is split because a hex escape would otherwise take the `b` as another digit.
    EXPECT_EQ(vx::VxUnicodeUtil::uLength("a\xFF" "b"), 3);  // a stray byte is one character
    EXPECT_TRUE(vx::VxUnicodeUtil::uEquals(std::nullopt, std::nullopt));
    EXPECT_FALSE(vx::VxUnicodeUtil::uEquals("a", std::nullopt));
    vx::UnicodeBuffer buffer("a");
    // `addChar` can be chained and takes code points, which come out as two and four bytes here.
    EXPECT_EQ(buffer.addChar(0xE9).addChar(0x1F600).toString(), "a\xC3\xA9" + pair);
}

}  // namespace
