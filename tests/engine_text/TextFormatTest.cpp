/*
 * Covers the parts of text formatting that need no engine, so these are plain tests without a
 * fixture. Markup parsing turns a marked string into stripped text plus format ranges, and the
 * range list keeps such ranges ordered and trims them on removal. Ranges include their start and
 * exclude their end, and an end of -1 means the range was left open. The remaining tests pin down
 * alignment conversion and border style names.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/text/VxTextAlign.h"
#include "engine/text/VxTextBorderStyle.h"
#include "engine/text/VxTextFormatRanges.h"
#include "engine/text/VxTextMarkup.h"

namespace vx {
namespace {

using Spans = std::vector<std::pair<int, int>>;

Spans spansOf(const std::vector<VxTextFormatRange>& ranges) {
    Spans out;
    for (const auto& r : ranges) out.emplace_back(r.range.start, r.range.end);
    return out;
}

// One input with its stripped text and the spans expected for each of the two formats; positions
// count characters of the stripped text.
struct MarkupCase {
    const char* input;
    const char* text;
    Spans bold;
    Spans italic;
};

TEST(TextMarkup, RangesCoverTheCharactersBetweenMarkers) {
    // In "*a_b*c_" the markers vanish to leave "abc": bold opens at 0 and closes at 2, italic
    // opens at 1 and closes at 3. Blocks may therefore overlap without being nested.
    const MarkupCase cases[] = {
        {"*bold* text", "bold text", {{0, 4}}, {}},
        {"*a* *b*", "a b", {{0, 1}, {2, 3}}, {}},
        {"*a_b*c_", "abc", {{0, 2}}, {{1, 3}}},
        {"ab*cd", "abcd", {{2, -1}}, {}},
        {"plain", "plain", {}, {}},
        {"_é*ü*_x", "éüx", {{1, 2}}, {{0, 2}}},  // code points, not bytes
    };
    auto bold = VxTextFormat::create(0xFF0000, true);
    auto italic = VxTextFormat::create(0x00FF00, {}, true);
    const std::vector<VxTextFormatMarkerPair> rules = {{bold, "*"}, {italic, "_"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto result = parseMarkup(c.input, rules);
        EXPECT_EQ(result.text, c.text);
        Spans gotBold, gotItalic;
        // Ranges are told apart by format object, and whatever is not bold counts as italic, which
        // works because there are just two rules.
        for (const auto& r : result.ranges)
            (r.format == bold ? gotBold : gotItalic).emplace_back(r.range.start, r.range.end);
        EXPECT_EQ(gotBold, c.bold);
        EXPECT_EQ(gotItalic, c.italic);
    }
}

TEST(TextMarkup, MultiCharacterAndFormatlessMarkers) {
    auto bold = VxTextFormat::create(0xFF0000, true);
    // The rule with a null format still strips its "#" markers but yields no range.
    auto result = parseMarkup("<b>one</b> #two#", {{bold, "<b>"}, {bold, "</b>"}, {nullptr, "#"}});
    EXPECT_EQ(result.text, "one two");
    // "<b>" and "</b>" are separate rules: each opens an unclosed block.
    EXPECT_EQ(spansOf(result.ranges), (Spans{{0, -1}, {3, -1}}));

    // The same marker opens and closes a block. The second "[[" closes the first after "x]]y",
    // four characters, while "]]" belongs to no rule and stays in the text.
    auto pair = parseMarkup("[[x]]y[[z]]", {{bold, "[["}});
    EXPECT_EQ(pair.text, "x]]yz]]");
    EXPECT_EQ(spansOf(pair.ranges), (Spans{{0, 4}}));
}

TEST(TextFormatRanges, AddKeepsStableOrderByStart) {
    VxTextFormatRanges list;
    auto a = VxTextFormat::create(1), b = VxTextFormat::create(2), c = VxTextFormat::create(3);
    list.add(a, 5, 8);
    list.add(b, 0, 3);
    // Starts at 5 like the first range and ends earlier, yet must come after it: ties keep the
    // order of adding, and the end plays no part.
    list.add(c, 5, 6);
    ASSERT_EQ(list.ranges().size(), 3u);
    EXPECT_EQ(list.ranges()[0].format, b);
    EXPECT_EQ(list.ranges()[1].format, a);
    EXPECT_EQ(list.ranges()[2].format, c);
}

TEST(TextFormatRanges, RemoveTrimsSplitsOrDrops) {
    struct Case {
        int a, b;
        Spans left;
    };
    // Each case removes a..b from 0..10. Removing 2..5 splits it into 0..2 and 5..10, while 10..12
    // and -5..0 merely touch an edge and change nothing.
    const Case cases[] = {
        {2, 5, {{0, 2}, {5, 10}}}, {0, 3, {{3, 10}}}, {7, 12, {{0, 7}}},
        {0, 10, {}},               {10, 12, {{0, 10}}}, {-5, 0, {{0, 10}}},
    };
    auto f = VxTextFormat::create(1);
    auto other = VxTextFormat::create(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b);
        VxTextFormatRanges list;
        list.add(f, 0, 10);
        list.add(other, 0, 10);  // an equal format that is another object stays
        list.remove(f, c.a, c.b);
        Spans got;
        for (const auto& r : list.ranges())
            if (r.format == f) got.emplace_back(r.range.start, r.range.end);
        EXPECT_EQ(got, c.left);
        // The extra one is the range of the other format, which must survive each removal.
        EXPECT_EQ(list.ranges().size(), c.left.size() + 1);
    }
}

TEST(TextFormatRanges, RemoveWithoutBoundsDropsEveryRangeOfTheFormat) {
    VxTextFormatRanges list;
    auto f = VxTextFormat::create(1), g = VxTextFormat::create(2);
    list.add(f, 0, 2);
    list.add(g, 1, 3);
    list.add(f, 4, 6);
    // With the end left out, the start is no trimming point: 0..2 is dropped whole rather than cut
    // to 0..1, and 4..6 goes too.
    list.remove(f, 1);
    ASSERT_EQ(list.ranges().size(), 1u);
    EXPECT_EQ(list.ranges()[0].format, g);
}

TEST(TextAlign, ConvertsToAndFromTheFieldAlignment) {
    using platform::TextFormatAlign;
    EXPECT_EQ(VxTextAlign::toOpenFL("center"), TextFormatAlign::CENTER);
    EXPECT_EQ(VxTextAlign::toOpenFL("justify"), TextFormatAlign::JUSTIFY);
    EXPECT_EQ(VxTextAlign::toOpenFL("right"), TextFormatAlign::RIGHT);
    // Names are matched by case, and an unknown or absent name falls back to left.
    EXPECT_EQ(VxTextAlign::toOpenFL("Right"), TextFormatAlign::LEFT);
    EXPECT_EQ(VxTextAlign::toOpenFL(std::nullopt), TextFormatAlign::LEFT);
    EXPECT_EQ(VxTextAlign::fromOpenFL(TextFormatAlign::START), "left");
    // END comes back as "left" just like START, so converting to a name and back does not preserve
    // every field alignment.
    EXPECT_EQ(VxTextAlign::fromOpenFL(TextFormatAlign::END), "left");
    EXPECT_EQ(VxTextAlign::fromOpenFL(TextFormatAlign::CENTER), "center");
    EXPECT_EQ(VxTextAlign::fromOpenFL(std::nullopt), "left");
}

TEST(TextBorderStyle, LooksUpExactNamesOnly) {
    EXPECT_EQ(borderStyleByName("OUTLINE_FAST"), VxTextBorderStyle::OUTLINE_FAST);
    EXPECT_EQ(borderStyleByName("SHADOW"), VxTextBorderStyle::SHADOW);
    EXPECT_THROW(borderStyleByName("shadow"), std::invalid_argument);
    EXPECT_EQ(borderStyleName(VxTextBorderStyle::OUTLINE), "OUTLINE");
}

}  // namespace
}  // namespace vx
