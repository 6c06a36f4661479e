#include "engine/ui/VxUISprite.h"

#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUISprite;

TEST_F(WidgetTest, UISpriteRescalesItsSourceKeepingTheRatio) {
    writePng("assets/gfx/test/pic.png", *platform::BitmapData::create(16, 16, true, 0xFF00FF00));
    auto s = vx::VxSprite::create<VxUISprite>();
    s->loadGraphic(std::string("assets/gfx/test/pic.png"));
    s->resize_ratio = 2;
    s->resize(100, 80);
    EXPECT_EQ(s->frameWidth, 100);
    EXPECT_EQ(s->frameHeight, 50);
    s->resize(32, 16);  // rescaled from the source, not from the last copy
    EXPECT_EQ(s->frameWidth, 32);
    EXPECT_EQ(s->originalKey(), "assets/gfx/test/pic.png");

    auto made = vx::VxSprite::create<VxUISprite>(10, 10);
    made->makeGraphic(8, 8);
    auto anchor = vx::VxPoint::get(1, 1);
    made->set_resize_point(anchor);
    made->set_resize_point(nullptr);  // keeps the anchor
    ASSERT_TRUE(made->resize_point);
    made->resize(40, 40);  // a made graphic: nothing changes, nothing moves
    EXPECT_EQ(made->frameWidth, 8);
    EXPECT_DOUBLE_EQ(made->x, 10);
    made->destroy();
    made->destroy();
}
