/*
 * Checks the readers that turn XML attributes into typed values, along with the number,
 * percentage, comparison and build flag helpers beside them. Each reader test parses a one-element
 * text, asks for an attribute by name and compares the result, taking care to separate a missing
 * attribute from one that is empty or malformed. That difference decides whether the caller's
 * default, a parsed fallback such as 0 or NaN, or an exception comes back. The functions under
 * test are static and keep no state between the tests.
 */
#include <cmath>

#include "engine/ui/util/UXmlReaders.h"
#include "engine/util/AsciiCase.h"
#include "tests/engine_ui_util/UITestFixture.h"

using namespace vx;
using platform::BlendMode;

namespace {

platform::XmlNode el(const std::string& xml) { return UITest::node(xml); }

}  // namespace

TEST(UXmlReaders, TextAndNameReaders) {
    auto e = el(R"(<n a="" b="MiXed" name="" id="ID1"/>)");
    EXPECT_EQ(U::xml_str(e, "a", false, "def"), "");  // present but empty: not the default
    EXPECT_EQ(U::xml_str(e, "missing", false, "def"), "def");
    // With no default given, a missing attribute still yields an empty string, since this reader
    // has no way to report absence.
    EXPECT_EQ(U::xml_str(e, "missing", false, std::nullopt), "");
    EXPECT_EQ(U::xml_str(e, "b"), "MiXed");
    EXPECT_EQ(U::xml_str(e, "b", true), "mixed");
    EXPECT_EQ(U::xml_str(e, "B", false, "x"), "x");  // names are case-sensitive
    // An empty name counts as absent, so the id is used; both are lower-cased.
    EXPECT_EQ(U::xml_name(e), "id1");
    EXPECT_EQ(U::xml_name(el(R"(<n name="Btn" id="other"/>)")), "btn");
    EXPECT_EQ(U::xml_name(el("<n/>")), "");
    // A default-constructed node behaves like an element without the attribute.
    EXPECT_EQ(U::xml_str(platform::XmlNode(), "a", false, "d"), "d");
}

TEST(UXmlReaders, BoolIntAndFloatValues) {
    struct Case {
        const char* value;
        bool b;
        int32_t i;
        double f;  // NaN: not a number
    };
    const double nan = std::nan("");
    // The integer reader understands hex, so "0x1F" is 31, while the float reader stops at the x
    // and returns 0. Both skip leading blanks and ignore trailing text, as in "12abc". Only "true"
    // in any case and "1" are true.
    const Case cases[] = {
        {"TRUE", true, 0, nan}, {"True", true, 0, nan},  {"1", true, 1, 1},        {"yes", false, 0, nan},
        {"on", false, 0, nan},  {"12abc", false, 12, 12}, {"abc", false, 0, nan},  {"0x1F", false, 31, 0},
        {"", false, 0, nan},    {"1.5em", false, 1, 1.5}, {" -7", false, -7, -7},
    };
    for (const auto& c : cases) {
        auto e = el(std::string("<n v=\"") + c.value + "\"/>");
        SCOPED_TRACE(c.value);
        // The defaults true and 99 differ from what bad text yields, so a false, 0 or NaN shows
        // that the value was parsed and the default was not used.
        EXPECT_EQ(U::xml_bool(e, "v", true), c.b);
        EXPECT_EQ(U::xml_i(e, "v", 99), c.i);
        double f = U::xml_f(e, "v", 99);
        // NaN is unequal to itself, so it needs its own check.
        if (std::isnan(c.f))
            EXPECT_TRUE(std::isnan(f));
        else
            EXPECT_DOUBLE_EQ(f, c.f);
    }
    auto empty = el("<n/>");
    EXPECT_TRUE(U::xml_bool(empty, "v", true));
    EXPECT_EQ(U::xml_i(empty, "v", 99), 99);
    EXPECT_EQ(U::xml_f(empty, "v", 2.5), 2.5);
}

TEST(UXmlReaders, ColoursInEveryForm) {
    struct Case {
        const char* value;
        uint32_t color;
    };
    const Case cases[] = {
        {"0xFF0000", 0xFFFF0000}, {"0x80ff0000", 0x80FF0000}, {"#00FF00", 0xFF00FF00},
        {"#8000FF00", 0x8000FF00}, {"red", 0xFFFF0000},       {"BLUE", 0xFF0000FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(U::xml_color(el(std::string("<n c=\"") + c.value + "\"/>"), "c"), c.color);
    }
    EXPECT_EQ(U::xml_color(el("<n/>"), "c", false, 0x12345678u), 0x12345678u);
    // An empty colour falls back to the default, unlike xml_str, which keeps an empty value.
    EXPECT_EQ(U::xml_color(el("<n c=\"\"/>"), "c", true, 5u), 5u);
    EXPECT_EQ(U::xml_color(el("<n/>"), "c"), std::nullopt);
    // Malformed colours throw even though a default is passed; wrong digit counts such as five or
    // ten are malformed too. The message quotes the value in lower case.
    for (const char* bad : {"nonsense", "0x12345", "#GG0000", "0xFF00FF00FF"}) {
        auto e = el(std::string("<n c=\"") + bad + "\"/>");
        EXPECT_EQ(errorOf([&] { U::xml_color(e, "c", false, 1u); }),
                  "U.parseHex() unable to parse hex String " + vx::toLowerAscii(bad));
    }
}

TEST(UXmlReaders, Lists) {
    auto e = el(R"(<n s="A,,b " i="1,x,0x10" f="1.5,,2" c="0xff0000,red" bad="red,nope"/>)");
    // Lists split at each comma, keeping empty entries and surrounding blanks, so "A,,b " has
    // three parts and the last keeps its space.
    EXPECT_EQ(U::xml_strArray(e, "s"), (std::vector<std::string>{"a", "", "b "}));
    EXPECT_EQ(U::xml_strArray(e, "s", false), (std::vector<std::string>{"A", "", "b "}));
    EXPECT_EQ(U::xml_strArray(e, "none"), std::nullopt);
    EXPECT_EQ(U::xml_strArray(e, "none", true, std::vector<std::string>{"d"}), (std::vector<std::string>{"d"}));
    // Entries are read like xml_i: "x" becomes 0 and "0x10" becomes 16.
    EXPECT_EQ(U::xml_iArray(e, "i"), (std::vector<int32_t>{1, 0, 16}));
    EXPECT_EQ(U::xml_iArray(e, "none"), std::nullopt);
    auto fs = *U::xml_fArray(e, "f");
    ASSERT_EQ(fs.size(), 3u);
    EXPECT_EQ(fs[0], 1.5);
    // The empty entry between the commas stays in the list as NaN, so later positions do not
    // shift.
    EXPECT_TRUE(std::isnan(fs[1]));
    EXPECT_EQ(U::xml_colorArray(e, "c"), (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000}));
    EXPECT_EQ(U::xml_colorArray(e, "c", true), U::xml_colorArray(e, "c")) << "the flag changes nothing";
    EXPECT_EQ(U::xml_colorArray(e, "none"), std::nullopt);
    // One bad entry fails the whole list; no partial result is returned.
    EXPECT_THROW(U::xml_colorArray(e, "bad"), std::runtime_error);
}

TEST(UXmlReaders, PointsImagesAndBlendModes) {
    // The x delimiter is needed because the value "(3, 4)" ends in a parenthesis and a quote,
    // which would close a plain raw string early.
    auto e = el(R"x(<n p="(3, 4)" q="3x4" r="3,4,5" s="3" img="UI/Big-Button" blend="MULTIPLY" odd="shader"/>)x");
    auto p = U::xml_pt(e, "p");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x(), 3);
    EXPECT_EQ(p->y(), 4);
    EXPECT_EQ(U::xml_pt(e, "q")->y(), 4);
    // Exactly two parts are required: three numbers, or one alone below, give a null point.
    EXPECT_EQ(U::xml_pt(e, "r"), nullptr);
    EXPECT_EQ(U::xml_pt(e, "s"), nullptr);
    auto def = std::make_shared<VxPoint>(1, 2);
    EXPECT_EQ(U::xml_pt(e, "none", def), def);
    // The path is lower-cased, dashes become underscores, and the graphics folder and ".png" are
    // added. A missing attribute gives an empty text, not a bare folder path.
    EXPECT_EQ(U::xml_gfx(e, "img"), "assets/gfx/ui/big_button.png");
    EXPECT_EQ(U::xml_gfx(e, "none"), "");
    EXPECT_EQ(U::xml_blend(e, "blend"), BlendMode::MULTIPLY);
    // A mode name with no match falls back to NORMAL, the same result as a missing attribute.
    EXPECT_EQ(U::xml_blend(e, "odd"), BlendMode::NORMAL);
    EXPECT_EQ(U::xml_blend(e, "none"), BlendMode::NORMAL);
    const std::pair<const char*, BlendMode> modes[] = {
        {"add", BlendMode::ADD},     {"alpha", BlendMode::ALPHA},         {"darken", BlendMode::DARKEN},
        {"difference", BlendMode::DIFFERENCE}, {"erase", BlendMode::ERASE}, {"hardlight", BlendMode::HARDLIGHT},
        {"invert", BlendMode::INVERT}, {"layer", BlendMode::LAYER},       {"lighten", BlendMode::LIGHTEN},
        {"normal", BlendMode::NORMAL}, {"overlay", BlendMode::OVERLAY},   {"Screen", BlendMode::SCREEN},
        {"subtract", BlendMode::SUBTRACT},
    };
    for (const auto& [name, mode] : modes) EXPECT_EQ(U::blendModeFromString(name), mode) << name;
}

TEST(UXmlReaders, PercentAndNumberShapes) {
    EXPECT_EQ(U::perc_to_float("50%"), 0.5);
    EXPECT_EQ(U::perc_to_float("12.5%"), 0.125);
    // The text must be an unsigned number followed by exactly one closing percent sign; a missing
    // sign, a minus or a trailing blank gives NaN.
    for (const char* nan : {"50", "-5%", "%", "", "5%%", "a%", "50% "}) EXPECT_TRUE(std::isnan(U::perc_to_float(nan))) << nan;

    struct Case {
        const char* text;
        bool num, integer, flt;
    };
    // isStrNum only asks for digits, dots and minus signs, so "-" passes while "1e5" fails. The
    // other two are stricter: isStrInt takes digits alone, which rules out "-1", and isStrFloat
    // needs digits on both sides of the dot and no sign.
    const Case cases[] = {
        {"-1.5", true, false, false}, {"-", true, false, false},  {".", true, false, false},
        {"-.", true, false, false},   {"1e5", false, false, false}, {"", false, false, false},
        {"-1", true, false, false},   {"12", true, true, false},  {"1.", true, false, false},
        {"1.25", true, false, true},  {" 1", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(U::isStrNum(c.text), c.num);
        EXPECT_EQ(U::isStrInt(c.text), c.integer);
        EXPECT_EQ(U::isStrFloat(c.text), c.flt);
    }
    EXPECT_FALSE(U::isStrNum(std::nullopt));
    EXPECT_FALSE(U::isStrInt(std::nullopt));
}

TEST(UXmlReaders, TypedComparisons) {
    struct Case {
        std::optional<std::string_view> a, b;
        const char* type;
        const char* op;
        bool result;
    };
    // Text that is no float becomes NaN, so "x" is unequal even to itself. Strings support only
    // equality, and a missing one equals another missing one but not an empty text. For bool,
    // "yes" reads as false and so matches "0". For int, "abc" reads as 0. An unknown operator or
    // type gives false.
    const Case cases[] = {
        {"1.0", "1", "float", "==", true},   {"1.5", "2", "float", "<", true},   {"x", "1", "float", "==", false},
        {"x", "1", "float", "!=", true},     {"x", "x", "float", "!==", true},   {"2", "1", "float", ">=", true},
        {"a", "b", "string", "<", false},    {"a", "a", "string", "=", true},    {std::nullopt, std::nullopt, "string", "==", true},
        {std::nullopt, "", "string", "==", false}, {"TRUE", "1", "bool", "=", true}, {"yes", "0", "bool", "!=", false},
        {"true", "1", "bool", ">", false},   {"0x10", "16", "int", "==", true},  {"abc", "0", "int", "==", true},
        {"3", "4", "int", "<=", true},       {"3", "4", "int", "<>", false},     {"3", "3", "number", "==", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a.value_or("null")) + " " + c.op + " " + std::string(c.b.value_or("null")));
        EXPECT_EQ(U::compareStringVars(c.a, c.b, c.type, c.op), c.result);
    }
    EXPECT_TRUE(U::compareStringVars("1", "1", "int"));  // "==" by default

    EXPECT_TRUE(U::test_int(1, "<", 2));
    EXPECT_TRUE(U::test_int(2, ">=", 2));
    // A single "=" is not an operator here, although compareStringVars accepts it for strings and
    // bools.
    EXPECT_FALSE(U::test_int(2, "=", 2));
    EXPECT_TRUE(U::test_float(1.5, ">", 1));
    EXPECT_FALSE(U::test_float(std::nan(""), "==", 0));
    // NaN compares unequal to everything, so "!=" is the one operator that can hold for it.
    EXPECT_TRUE(U::test_float(std::nan(""), "!=", 0));
}

TEST(UXmlReaders, BuildFlags) {
    // The expected answers are those of a desktop Linux C++ target. Names match in any case, and
    // an unknown, empty or missing name is off.
    for (const char* on : {"cpp", "Desktop", "lime_next", "next", "SYS", "linux"}) EXPECT_TRUE(U::checkBrindledef(on)) << on;
    for (const char* off : {"windows", "html5", "mac", ""}) EXPECT_FALSE(U::checkBrindledef(off)) << off;
    EXPECT_FALSE(U::checkBrindledef(std::nullopt));
}
