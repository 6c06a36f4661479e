/*
 * Checks the packed ARGB colour type: parsing and printing, conversion from other colour models,
 * mixing, harmonies and the setters. Most tests are tables of a computed colour and the expected
 * 32-bit value, both turned into hex text before they are compared, so that a failure shows
 * readable channels. Rounding differs between operations, and the expected values depend on it:
 * conversions from fractions round to the nearest step, while interpolation drops the fraction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/VxColor.h"
#include "platform/runtime/Regex.h"

using vx::VxColor;

namespace {

// The text includes the alpha pair, so a wrong alpha fails a comparison just as a wrong colour
// channel does.
std::string hex(VxColor c) { return c.toHexString(); }
std::string hex(uint32_t v) { return VxColor(v).toHexString(); }

// Names are accepted in mixed case and with spaces around them. Hex needs a 0x or # prefix and
// either six or eight digits; six digits get full alpha. Three or seven digits, a missing prefix,
// an empty text and unknown names give no colour.
TEST(VxColor, FromString) {
    const std::vector<std::pair<const char*, std::optional<uint32_t>>> cases = {
        {"  Red ", 0xFFFF0000u},     {"0xff0000", 0xFFFF0000u}, {"0X00FF00", 0xFF00FF00u},
        {"#80FF0000", 0x80FF0000u},  {"0x80ff0000", 0x80FF0000u}, {"transparent", 0u},
        {"#F00", std::nullopt},      {"FF0000", std::nullopt},  {"0xFF00FF0", std::nullopt},
        {"", std::nullopt},          {"mauve", std::nullopt},   {"#GG0000", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        auto got = VxColor::fromString(text);
        // Stops the test on a mismatch, since reading an empty optional below would be undefined.
        ASSERT_EQ(got.has_value(), expected.has_value()) << text;
        if (expected) {
            EXPECT_EQ(hex(*got), hex(*expected)) << text;
        }
    }
}

TEST(VxColor, NameLookupIsAMapOfTheFifteenUpperCaseNames) {
    const auto& lookup = VxColor::colorLookup();
    EXPECT_EQ(lookup.size(), 15u);
    for (const auto& [name, color] : {std::pair{"TRANSPARENT", VxColor::TRANSPARENT}, {"BROWN", VxColor::BROWN},
                                      {"CYAN", VxColor::CYAN}, {"GRAY", VxColor::GRAY}}) {
        ASSERT_EQ(lookup.count(name), 1u) << name;
        EXPECT_EQ(lookup.at(name), color) << name;
    }
    // The map itself is case-sensitive; the mixed-case names that fromString accepts are not keys
    // here.
    EXPECT_EQ(lookup.count("Red"), 0u);
}

// Hue 330 lies halfway through its 60 degree sector, so blue is 127.5 and rounds to 0x80. Negative
// hues are not wrapped: -30 gives plain red, while -90, NaN and infinity give 0, which has no
// alpha either. RGB channels outside 0 to 255 are clamped, so 300 becomes 255 and -4 becomes 0.
TEST(VxColor, HsbAndHslConversions) {
    struct Case {
        VxColor got;
        uint32_t expected;
    };
    const std::vector<Case> cases = {
        {VxColor::fromHSB(0, 1, 1), 0xFFFF0000u},    {VxColor::fromHSB(360, 1, 1), 0xFFFF0000u},
        {VxColor::fromHSB(330, 1, 1), 0xFFFF0080u},  {VxColor::fromHSB(-30, 1, 1), 0xFFFF0000u},
        {VxColor::fromHSB(-90, 1, 1), 0u},           {VxColor::fromHSB(NAN, 1, 1), 0u},
        {VxColor::fromHSB(INFINITY, 1, 1), 0u},      {VxColor::fromHSL(120, 1, 0.25), 0xFF008000u},
        {VxColor::fromCMYK(0, 1, 1, 0), 0xFFFF0000u}, {VxColor::fromRGBFloat(0.5, 0, 1, 0.5), 0x808000FFu},
        {VxColor::fromRGB(300, -4, 16), 0xFFFF0010u},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(hex(cases[i].got), hex(cases[i].expected)) << i;

    // One entry per degree, so the index is the hue. The optional argument sets the alpha of the
    // entries.
    auto wheel = VxColor::getHSBColorWheel();
    ASSERT_EQ(wheel.size(), 360u);
    EXPECT_EQ(wheel[0], VxColor::RED);
    EXPECT_EQ(wheel[120], VxColor::LIME);
    EXPECT_EQ(wheel[240], VxColor::BLUE);
    EXPECT_EQ(VxColor::getHSBColorWheel(0)[77].get_alpha(), 0);
}

// The default is the midpoint, where 127.5 becomes 0x7F. Alpha is mixed like the other channels.
TEST(VxColor, InterpolationAndGradients) {
    EXPECT_EQ(hex(VxColor::interpolate(VxColor::RED, VxColor::BLUE)), "0xFF7F007F");
    EXPECT_EQ(hex(VxColor::interpolate(VxColor::TRANSPARENT, VxColor::WHITE)), "0x7F7F7F7F");

    auto toHex = [](const std::vector<VxColor>& colors) {
        std::vector<std::string> out;
        for (auto c : colors) out.push_back(hex(c));
        return out;
    };
    EXPECT_EQ(toHex(VxColor::gradient(VxColor::BLACK, VxColor::WHITE, 3)),
              (std::vector<std::string>{"0xFF000000", "0xFF7F7F7F", "0xFFFFFFFF"}));
    // Five colours mean steps of a quarter: at the second, red is 191.25, cut to 0xBF, and blue is
    // 63.75, cut to 0x3F. Both end colours are included, except that a count of 1 gives just the
    // first and 0 gives none.
    EXPECT_EQ(toHex(VxColor::gradient(VxColor::RED, VxColor::BLUE, 5)),
              (std::vector<std::string>{"0xFFFF0000", "0xFFBF003F", "0xFF7F007F", "0xFF3F00BF", "0xFF0000FF"}));
    EXPECT_TRUE(VxColor::gradient(VxColor::RED, VxColor::BLUE, 0).empty());
    EXPECT_EQ(toHex(VxColor::gradient(VxColor::RED, VxColor::BLUE, 1)), (std::vector<std::string>{"0xFFFF0000"}));
    // The easing function changes the position before mixing: 0.5 becomes 0.25, and a quarter of
    // 255 is cut to 0x3F.
    auto eased = VxColor::gradient(VxColor::BLACK, VxColor::WHITE, 3, [](double t) { return t * t; });
    EXPECT_EQ(hex(eased[1]), "0xFF3F3F3F");
}

// Sums above 255 and differences below 0 are clamped for each channel. Subtracting gives full
// alpha here whatever the inputs' alpha, while inverting keeps the alpha of 0x80. The 24-bit form
// clears the alpha byte.
TEST(VxColor, BlendsAndDerivedColours) {
    const std::vector<std::pair<VxColor, uint32_t>> cases = {
        {VxColor::multiply(VxColor::ORANGE, VxColor::GRAY), 0xFF805300u},
        {VxColor::add(VxColor(0x80808080u), VxColor(0x80909090u)), 0xFFFFFFFFu},
        {VxColor::subtract(VxColor(0x80808080u), VxColor(0x00909000u)), 0xFF000080u},
        {VxColor(0x80FF8000u).getInverted(), 0x80007FFFu},
        {VxColor::RED.getDarkened(), 0xFFCC0000u},
        {VxColor::RED.getLightened(), 0xFFFF3333u},
        {VxColor::BLACK.getLightened(0.5), 0xFF000000u},
        {VxColor::RED.getComplementHarmony(), 0xFF00FFFFu},
        {VxColor::RED.getAnalogousHarmony().warmer, 0xFFFF00A6u},
        {VxColor::RED.getAnalogousHarmony().colder, 0xFFFF8000u},
        {VxColor::RED.getSplitComplementHarmony().warmer, 0xFF00FF80u},
        {VxColor::RED.getSplitComplementHarmony().colder, 0xFF0080FFu},
        {VxColor::RED.getTriadicHarmony().color2, 0xFF00FF00u},
        {VxColor::RED.getTriadicHarmony().color3, 0xFF0000FFu},
        {VxColor::MAGENTA.getComplementHarmony(), 0xFF00FF26u},
        {VxColor::BROWN.getComplementHarmony(), 0xFF135B8Bu},
        {VxColor::ORANGE.to24Bit(), 0x00FFA500u},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(hex(cases[i].first), hex(cases[i].second)) << i;
}

TEST(VxColor, ChannelSettersClampAndRound) {
    VxColor c = VxColor::BLACK;
    // The setter returns the value it was given, 300, while the stored channel is clamped to 255.
    EXPECT_EQ(c.set_red(300), 300);
    EXPECT_EQ(c.get_red(), 255);
    c.set_alphaFloat(0.5);
    EXPECT_EQ(c.get_alpha(), 128);
    // NaN is stored as 0, which keeps the channel within its range.
    c.set_blueFloat(NAN);
    EXPECT_EQ(c.get_blue(), 0);
    EXPECT_EQ(hex(c), "0x80FF0000");
}

TEST(VxColor, ModelSettersReadTheOtherQuantitiesBeforeTheChange) {
    struct Case {
        const char* what;
        VxColor start;
        // A pointer to a member function lets one loop run each setter on its own starting colour.
        double (VxColor::*setter)(double);
        double value;
        uint32_t expected;
    };
    // Saturation 0.5 on red keeps hue and brightness, so green and blue rise to half, 127.5,
    // rounded to 0x80. Lowering magenta to 0.5 raises only green, since yellow and black stay as
    // they were.
    const std::vector<Case> cases = {
        {"hue", VxColor::RED, &VxColor::set_hue, 120, 0xFF00FF00u},
        {"hue keeps alpha", VxColor(0x80FF0000u), &VxColor::set_hue, 240, 0x800000FFu},
        {"saturation", VxColor::RED, &VxColor::set_saturation, 0.5, 0xFFFF8080u},
        {"brightness", VxColor::RED, &VxColor::set_brightness, 0.5, 0xFF800000u},
        {"lightness", VxColor::RED, &VxColor::set_lightness, 0.25, 0xFF800000u},
        {"cyan", VxColor::RED, &VxColor::set_cyan, 0.5, 0xFF800000u},
        {"magenta", VxColor::RED, &VxColor::set_magenta, 0.5, 0xFFFF8000u},
        {"yellow", VxColor::RED, &VxColor::set_yellow, 0, 0xFFFF00FFu},
        {"black", VxColor::WHITE, &VxColor::set_black, 0.5, 0xFF808080u},
    };
    for (const auto& c : cases) {
        VxColor color = c.start;
        EXPECT_EQ((color.*c.setter)(c.value), c.value) << c.what;
        EXPECT_EQ(hex(color), hex(c.expected)) << c.what;
    }
    auto match = VxColor::COLOR_REGEX().search("#a0B1c2");
    ASSERT_TRUE(match);
    // Group 2 holds the digits without the prefix, in the case in which they were written.
    EXPECT_EQ(match->group(2), "a0B1c2");
}

TEST(VxColor, TextForms) {
    EXPECT_EQ(VxColor::ORANGE.toHexString(), "0xFFFFA500");
    // The first flag drops the alpha pair and the second drops the 0x prefix.
    EXPECT_EQ(VxColor::ORANGE.toHexString(false), "0xFFA500");
    EXPECT_EQ(VxColor::ORANGE.toHexString(true, false), "FFFFA500");
    EXPECT_EQ(VxColor::ORANGE.toWebString(), "#FFA500");
    EXPECT_EQ(VxColor::RED.getColorInfo(),
              "0xFFFF0000\nAlpha: 255 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Brightness: 1 Lightness: 0.5");
    auto endsWith = [](const std::string& s, const std::string& tail) {
        // The size test must come first, because the unsigned subtraction would wrap around for a
        // text shorter than the tail.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(VxColor::GRAY.getColorInfo(), "Hue: 0 Saturation: 0 Brightness: 0.5 Lightness: 0.5"));
    EXPECT_TRUE(
        endsWith(VxColor::BROWN.getColorInfo(), "Hue: 24.5 Saturation: 0.86 Brightness: 0.55 Lightness: 0.31"));
}

}  // namespace
