/*
 * Checks how a text border is read from a layout node's attributes and how it is then put on a
 * text. A table feeds attribute strings to BorderDef::fromXML and compares the style and colour
 * that come back; single nodes cover size, quality and an unreadable colour. The fixture test
 * builds a definition by hand and looks at the border fields it leaves on a VxText.
 */
#include "engine/text/VxText.h"
#include "engine/ui/util/BorderDef.h"
#include "tests/engine_ui_util/UITestFixture.h"

using namespace vx;
using S = VxTextBorderStyle;

TEST(BorderDef, FromLayoutNodes) {
    struct Case {
        const char* attributes;
        S style;
        uint32_t color;
    };
    // A colour with no alpha digits comes back opaque, so 0x00ff00 gives 0xFF00FF00. A shorthand
    // such as shadow sets the style and brings its own colour, which beats border_color even when
    // it can't be read and gives 0. An empty shorthand counts as absent, so border_color survives
    // with style NONE.
    const Case cases[] = {
        {"", S::NONE, 0},
        {R"(border="outline" border_color="0x00ff00")", S::OUTLINE, 0xFF00FF00},
        {R"(border="outline_fast")", S::OUTLINE_FAST, 0},
        {R"(border="shadow" shadow="0xFF0000")", S::SHADOW, 0},  // "border" wins over the shorthands
        {R"(border="SHADOW")", S::NONE, 0},                       // case-sensitive words
        {R"(border="none" outline="red")", S::NONE, 0},
        {R"(border="false")", S::NONE, 0},
        {R"(border="glow")", S::NONE, 0},
        {R"(shadow="0xFF000000" border_color="0xFFFF0000")", S::SHADOW, 0xFF000000},
        {R"(shadow="FALSE" outline="0xFF112233")", S::OUTLINE, 0xFF112233},
        {R"(shadow="none" outline="false" outline_fast="blue")", S::OUTLINE_FAST, 0xFF0000FF},
        {R"(outline_fast="FALSE")", S::OUTLINE_FAST, 0},  // read as written: not a "false"
        {R"(shadow="weird" border_color="0xFF00FF00")", S::SHADOW, 0},
        {R"(shadow="" border_color="0xFF00FF00")", S::NONE, 0xFF00FF00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto def = BorderDef::fromXML(UITest::node(std::string("<text ") + c.attributes + "/>"));
        EXPECT_EQ(def.style, c.style);
        EXPECT_EQ(def.color, c.color);
    }
    auto sized = BorderDef::fromXML(UITest::node(R"(<t border_size="2.5" border_quality="0.5"/>)"));
    EXPECT_EQ(sized.size, 2.5);
    EXPECT_EQ(sized.quality, 0.5);
    auto plain = BorderDef::fromXML(UITest::node("<t/>"));
    EXPECT_EQ(plain.size, 1);
    EXPECT_EQ(plain.quality, 0);
    // An unreadable border_color throws, unlike an unreadable shorthand colour, which gives 0.
    EXPECT_THROW(BorderDef::fromXML(UITest::node(R"(<t border_color="nope"/>)")), std::runtime_error);
}

using BorderDefText = UITest;

TEST_F(BorderDefText, AppliesAndClones) {
    BorderDef def(S::OUTLINE, 0xFF102030, 3, 0.5);
    EXPECT_EQ(def.clone().color, def.color);
    auto text = VxSprite::create<VxText>(0, 0, 100, std::string("hi"));
    EXPECT_EQ(&def.apply(*text), text.get());
    EXPECT_EQ(text->borderStyle, S::OUTLINE);
    EXPECT_EQ(text->borderColor, 0xFF102030u);
    EXPECT_EQ(text->borderSize, 3);
    EXPECT_EQ(text->borderQuality, 0.5);
    BorderDef defaults;
    EXPECT_EQ(defaults.style, S::NONE);
    EXPECT_EQ(defaults.size, 1);
    EXPECT_EQ(defaults.quality, 1);
}
