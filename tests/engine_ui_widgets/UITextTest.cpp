
/*
 * Checks how the text widget fits its font to a box and what a clone takes along. Resizing raises
 * or lowers the font size to suit the height, stops growing before the line would wrap, and does
 * not go below minimumHeight.
 */
#include "engine/graphics/VxGraphic.h"
#include "engine/ui/widgets/VxUIText.h"
#include "platform/text/TextField.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUIText;

TEST_F(WidgetTest, UITextResizeGrowsTheFontToTheBoxHeight) {
    auto t = vx::VxSprite::create<VxUIText>(0, 0, 200, std::string("Fit"), 8);
    t->resize(200, 40);
    EXPECT_GT(t->get_size(), 8);
    EXPECT_DOUBLE_EQ(t->get_width(), 200);
    EXPECT_DOUBLE_EQ(t->get_height(), 40);
    EXPECT_LE(t->graphic->height, 40);

    t->resize(200, 12);  // shrinks back
    EXPECT_LT(t->get_size(), 12);
    EXPECT_DOUBLE_EQ(t->get_height(), 12);

    t->set_minimumHeight(0);
    EXPECT_DOUBLE_EQ(t->minimumHeight, 1);
    // A fraction above the floor of 1 is kept as it is.
    t->set_minimumHeight(1.5);
    EXPECT_DOUBLE_EQ(t->minimumHeight, 1.5);
    t->set_minimumHeight(30);
    // The minimum wins over the request: 5 is asked for, 30 results.
    t->resize(200, 5);
    EXPECT_DOUBLE_EQ(t->get_height(), 30);
}

TEST_F(WidgetTest, UITextGrowingStopsBeforeTheTextWraps) {
    auto t = vx::VxSprite::create<VxUIText>(0, 0, 60, std::string("two words"), 8);
    // The height alone would allow a far larger font; the width of 60 is what ends the growth.
    t->resize(60, 200);
    EXPECT_EQ(t->textField->numLines(), 1);
}

TEST_F(WidgetTest, UITextCloneKeepsTheLookNotTheWidgetFields) {
    auto t = vx::VxSprite::create<VxUIText>(0, 0, 100, std::string("Copy me"), 12);
    t->name = "caption";
    t->params = platform::Dynamic::array({platform::Dynamic(1)});
    t->set_color(0xFF00FF);
    t->set_minimumHeight(9);
    auto c = t->cloneText();
    EXPECT_EQ(c->text, "Copy me");
    EXPECT_EQ(c->get_size(), 12);
    EXPECT_EQ(c->color, 0xFF00FFu);
    EXPECT_TRUE(c->name.empty());
    EXPECT_TRUE(c->params.isNull());
    EXPECT_DOUBLE_EQ(c->minimumHeight, 1);
}
