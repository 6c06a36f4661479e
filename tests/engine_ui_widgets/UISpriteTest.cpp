

#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"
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

TEST_F(WidgetTest, WidgetsAreMadeByClassName) {
    vx::registerWidgetClasses();
    vx::registerWidgetClasses();
    using platform::Dynamic;
    auto button = std::dynamic_pointer_cast<vx::VxUIButton>(
        platform::Factory::create("vx.addons.ui.VxUIButton", {Dynamic(5), Dynamic(6), Dynamic("Named")}));
    ASSERT_TRUE(button);
    EXPECT_DOUBLE_EQ(button->x, 5);
    EXPECT_EQ(button->getLabel()->text, "Named");
    auto stepper = std::dynamic_pointer_cast<vx::VxUINumericStepper>(
        platform::Factory::create("VxUINumericStepper", {Dynamic(0), Dynamic(0), Dynamic(0.5), Dynamic(NAN)}));
    ASSERT_TRUE(stepper);
    EXPECT_DOUBLE_EQ(stepper->value, 0);
    for (const char* name : {"VxUISprite", "VxUI9SliceSprite", "VxUISpriteButton", "VxUITypedButton", "VxUIText",
                             "VxInputText", "VxUIInputText", "VxUICheckBox", "VxUIRadioGroup", "VxUIDropDownMenu",
                             "VxUIDropDownHeader", "VxUITabMenu", "VxUIBar", "VxUILine", "VxUIRegion",
                             "VxUITileTest", "VxUIList"})
        EXPECT_TRUE(platform::Factory::create(name, {})) << name;
}

TEST_F(WidgetTest, MadeGraphicsAreAtLeastOnePixel) {
    auto s = vx::VxSprite::create<VxUISprite>();
    s->makeGraphic(-1, -1);
    EXPECT_EQ(s->frameWidth, 1);
    EXPECT_EQ(s->frameHeight, 1);
}

TEST_F(WidgetTest, EveryWidgetSurvivesASecondDestroy) {
    vx::registerWidgetClasses();
    for (const char* name : {"VxUISprite", "VxUI9SliceSprite", "VxUIButton", "VxUISpriteButton", "VxUITypedButton",
                             "VxUIText", "VxInputText", "VxUIInputText", "VxUINumericStepper", "VxUICheckBox",
                             "VxUIRadioGroup", "VxUIDropDownMenu", "VxUIDropDownHeader", "VxUITabMenu", "VxUIBar",
                             "VxUILine", "VxUIRegion", "VxUITileTest", "VxUIList"}) {
        auto widget = std::dynamic_pointer_cast<vx::VxSprite>(platform::Factory::create(name, {}));
        ASSERT_TRUE(widget) << name;
        widget->destroy();
        widget->destroy();
        widget->update(1.0 / 60);  // still safe to touch
        widget->draw();
    }
}

TEST_F(WidgetTest, WidgetFieldsAreReachableByName) {
    using platform::Dynamic;
    using platform::Properties;
    auto stepper = vx::VxSprite::create<vx::VxUINumericStepper>(0, 0, 1, 0, 0, 10);
    auto set = [](platform::Object& o, const char* name, const Dynamic& v) {
        const auto* p = Properties::find(o.className(), name);
        ASSERT_TRUE(p && p->set) << o.className() << "." << name;
        p->set(o, v);
    };
    auto get = [](platform::Object& o, const char* name) {
        const auto* p = Properties::find(o.className(), name);
        return p ? p->get(o) : Dynamic();
    };
    set(*stepper, "value", Dynamic(42));  // through the setter: clamped
    EXPECT_DOUBLE_EQ(stepper->value, 10);
    set(*stepper, "name", Dynamic("tempo"));  // inherited from the group's table
    EXPECT_EQ(stepper->name, "tempo");

    auto text = vx::VxSprite::create<vx::VxUIText>();
    set(*text, "minimumHeight", Dynamic(0));
    EXPECT_DOUBLE_EQ(text->minimumHeight, 1);
    EXPECT_TRUE(get(*text, "broadcastToVxUI").asBool());
}
