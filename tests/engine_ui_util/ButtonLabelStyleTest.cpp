#include "engine/text/VxText.h"
#include "engine/ui/util/ButtonLabelStyle.h"
#include "engine/ui/widgets/CheckStyle.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "tests/engine_ui_util/UITestFixture.h"

using namespace vx;

using ButtonLabelStyleTest = UITest;

TEST_F(ButtonLabelStyleTest, AppliesEachSetPartInOrder) {
    auto text = VxSprite::create<VxText>(0, 0, 100, std::string("label"));
    text->set_color(0xFF123456);
    text->set_alignment("center");
    ButtonLabelStyle().apply(*text);  // nothing set: nothing changes
    // Only the low 24 bits are compared, so the alpha byte plays no part in the check.
    EXPECT_EQ(text->color & 0xFFFFFFu, 0x123456u);
    EXPECT_EQ(text->get_alignment(), "center");

    FontDef font("f");
    font.set_size(20);
    // The font gets a colour and border of its own that differ from the style's, so the checks
    // below can tell which of the two was applied last.
    font.format.color = 0xFF00FF00;
    font.border = BorderDef(VxTextBorderStyle::SHADOW, 0xFF111111);
    ButtonLabelStyle style(font, std::string("right"), 0xFFFF0000u, BorderDef(VxTextBorderStyle::OUTLINE, 0xFF222222));
    style.apply(*text);
    EXPECT_EQ(text->get_size(), 20);
    EXPECT_EQ(text->color & 0xFFFFFFu, 0xFF0000u);  // the style's colour, not the font's
    EXPECT_EQ(text->get_alignment(), "right");
    EXPECT_EQ(text->borderStyle, VxTextBorderStyle::OUTLINE);  // the style's border replaces the font's
    EXPECT_EQ(text->borderColor, 0xFF222222u);

    // With no colour or border in the style, the font's own now show: green and SHADOW replace the
    // red and OUTLINE left by the previous style.
    ButtonLabelStyle fontOnly(font);
    fontOnly.apply(*text);
    EXPECT_EQ(text->color & 0xFFFFFFu, 0x00FF00u);
    EXPECT_EQ(text->borderStyle, VxTextBorderStyle::SHADOW);

    CheckStyle check(0xFF0000FFu, std::nullopt, std::string("left"), 0xFF00FF00u);
    EXPECT_EQ(check.checkColor, 0xFF0000FFu);
    EXPECT_EQ(check.align, "left");
    EXPECT_EQ(check.color, 0xFF00FF00u);
    EXPECT_FALSE(check.font);
    check.apply(*text);
    EXPECT_EQ(text->get_alignment(), "left");
}

TEST_F(ButtonLabelStyleTest, CheckStylesColourTheBoxThenStyleItsLabel) {
    // The check box's default images.
    std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx",
                          std::filesystem::copy_options::recursive);
    const std::optional<uint32_t> none;
    // A check colour reaches both box and label, and a label colour then changes the label alone.
    // In the last case both turn 0xFF0000FF first, then the label ends as 0xFF00FF00. With neither
    // set, both keep the starting 0xFF111111.
    const struct {
        std::optional<uint32_t> checkColor, color;
        uint32_t box, label;
    } cases[] = {
        {none, none, 0xFF111111, 0xFF111111},
        {0xFF0000FF, none, 0xFF0000FF, 0xFF0000FF},
        {none, 0xFF00FF00, 0xFF111111, 0xFF00FF00},
        {0xFF0000FF, 0xFF00FF00, 0xFF0000FF, 0xFF00FF00},
    };
    for (const auto& c : cases) {
        auto check =
            VxSprite::create<VxUICheckBox>(0, 0, VxUICheckBox::Image{}, VxUICheckBox::Image{}, std::string("Loud"));
        check->set_color(0xFF111111);
        CheckStyle(c.checkColor, std::nullopt, std::string("right"), c.color).applyToCheck(*check);
        EXPECT_EQ(check->color, c.box);
        EXPECT_EQ(check->button->label->color, c.label) << "the label's own colour comes last";
        EXPECT_EQ(check->button->label->get_alignment(), "right");
    }
}
