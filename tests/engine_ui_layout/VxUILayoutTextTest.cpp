/*
 * Checks how layout text, fonts, colours and sizes are read from XML attributes, and what a
 * translation source changes about them. A tongue comes in by two routes: set_tongue on one object
 * serves the texts, while the static screenTongue hook serves fonts and sizes. Tests that use the
 * hook check the plain results first, because once it is set it affects every later font call.
 */
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/VxUILayoutText.h"
#include "tests/engine_ui_util/UITestFixture.h"

using namespace vx;

namespace {

// Swaps every font for "swapped", doubles sizes and answers texts as "<context>:<flag>".
class StubTongue : public IFireTongue {
public:
    // The answers differ visibly from the input, so a result shows whether the tongue was asked
    // and with which context.
    std::string get(const std::string& flag, const std::string& context, bool) override { return context + ":" + flag; }
    std::string getFont(const std::string&) override { return "swapped"; }
    int getFontSize(const std::string&, int size) override { return size * 2; }
    std::string locale() const override { return "en-US"; }
};

}  // namespace

using VxUILayoutTextTest = UITest;

TEST_F(VxUILayoutTextTest, TextsThroughTongueFallbackOrNeither) {
    VxUILayoutText layout;
    EXPECT_EQ(layout.getText("$FLAG", "data", true, "u"), "$FLAG");  // no code without a source
    layout.getTextFallback = [](const std::string&, const std::string&, bool) { return std::string("hello world"); };
    // The code shapes the fetched text: "fu_" raises the first letter of each word, "fu" only that
    // of the whole text, and "u" every letter.
    EXPECT_EQ(layout.getText("x", "data", true, "fu_"), "Hello World");
    EXPECT_EQ(layout.getText("x", "data", true, "fu"), "Hello world");
    EXPECT_EQ(layout.getText("x", "data", true, "u"), "HELLO WORLD");
    EXPECT_EQ(layout.getText("x"), "hello world");
    layout.set_tongue(std::make_shared<StubTongue>());
    EXPECT_EQ(layout.getText("t"), "data:t");  // the tongue comes first

    // A node without a context uses "ui", whereas getText defaults to "data". The code is applied
    // to the tongue's reply and may be in capitals.
    EXPECT_EQ(layout._loadString(node(R"(<text text="Hi"/>)"), "text"), "ui:Hi");
    EXPECT_EQ(layout._loadString(node(R"(<text text="Hi" context="MENU" code="U"/>)"), "text"), "MENU:HI");
    // With neither source the attribute comes back untouched: its spaces stay and "l" does not
    // lower it.
    VxUILayoutText plain;
    EXPECT_EQ(plain._loadString(node(R"(<text text=" As Written " code="l"/>)"), "text"), " As Written ");
}

TEST_F(VxUILayoutTextTest, FontsFollowTheScreensTongue) {
    // The style becomes one letter after the name: b for bold, i for italic, z for both. A name
    // that already has the folder does not get it twice.
    EXPECT_EQ(VxUILayoutText::fontStr("vcr", "Bold"), "assets/fonts/vcrb");
    EXPECT_EQ(VxUILayoutText::fontStr("vcr", "italic-bold"), "assets/fonts/vcrz");
    EXPECT_EQ(VxUILayoutText::fontStr("assets/fonts/vcr"), "assets/fonts/vcr");
    EXPECT_EQ(VxUILayoutText::fontSize(std::string("vcr"), 9), 9);
    EXPECT_EQ(VxUILayoutText::font("vcr"), "assets/fonts/vcr.ttf");
    EXPECT_EQ(VxUILayoutText::_loadFontFace(node(R"(<t font="vcr" style="i"/>)")), "assets/fonts/vcri.ttf");
    EXPECT_EQ(VxUILayoutText::_loadFontFace(node("<t/>")), std::nullopt);

    auto tongue = std::make_shared<StubTongue>();
    VxUILayoutText::screenTongue() = [tongue] { return tongue; };
    // The tongue swaps the name before the style letter is added, so the letter survives the swap.
    EXPECT_EQ(VxUILayoutText::fontStr("vcr", "b"), "assets/fonts/swappedb");
    EXPECT_EQ(VxUILayoutText::font("vcr"), "assets/fonts/swapped.ttf");
    EXPECT_EQ(VxUILayoutText::fontSize(std::nullopt, 9), 18);
}

TEST(VxUILayoutTextColors, ColourAttributesAndColourNodes) {
    struct Case {
        const char* xml;
        const char* att;
        uint32_t color;
    };
    // A missing or empty attribute gives the default, opaque white. Six digits get full alpha,
    // while eight keep their own. An attribute of the asked name beats "value", so blue wins over
    // red.
    const Case cases[] = {
        {R"(<t color="0xFF00FF00"/>)", "color", 0xFF00FF00},
        {"<t/>", "color", 0xFFFFFFFF},
        {R"(<t color=""/>)", "color", 0xFFFFFFFF},
        {R"(<color value="#80102030"/>)", "color", 0x80102030},
        {R"(<color value="red" color="blue"/>)", "color", 0xFF0000FF},
        {R"(<t value="red"/>)", "color", 0xFFFFFFFF},  // "value" only on a node named like the attribute
        {R"(<t over_color="0x0000FF"/>)", "over_color", 0xFF0000FF},
    };
    for (const auto& c : cases) EXPECT_EQ(VxUILayoutText::_loadColor(UITest::node(c.xml), c.att), c.color) << c.xml;
    EXPECT_EQ(VxUILayoutText::_loadColor(UITest::node("<t/>"), "color", 5), 5u);
    EXPECT_EQ(errorOf([] { VxUILayoutText::_loadColor(UITest::node(R"(<t color="Blurple"/>)")); }),
              "U.parseHex() unable to parse hex String Blurple");
    EXPECT_EQ(VxUILayoutText::formatFromCode("ab cd", "fu_"), "Ab Cd");
    EXPECT_EQ(VxUILayoutText::formatFromCode("ab", "x"), "ab");
}

TEST_F(VxUILayoutTextTest, FontAndBorderSizesFromTheirAttributes) {
    auto ui = VxSprite::create<VxUI>();
    const struct {
        const char* xml;
        int size;
        double border;
    } cases[] = {
        {"<t/>", 8, 1},
        {R"(<t size="12.9" border_size="2.7"/>)", 12, 2},  // size: no rounding, then the whole part; border: floor
        {R"(<t size="12.5" border_size="2.2" round="ceil"/>)", 13, 3},
        {R"(<t size="10%" border_size="50%"/>)", 48, 240},  // shares of the 480-pixel screen height
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui->_loadFontDef(node(c.xml)).get_size(), c.size) << c.xml;
        EXPECT_EQ(ui->_loadBorder(node(c.xml)).size, c.border) << c.xml;
    }
    auto tongue = std::make_shared<StubTongue>();
    VxUILayoutText::screenTongue() = [tongue] { return tongue; };
    // The tongue doubles the 12 read from the node.
    auto def = ui->_loadFontDef(node(R"(<t size="12"/>)"));
    EXPECT_EQ(def.format.size, 24) << "the tongue sizes the format";
}
