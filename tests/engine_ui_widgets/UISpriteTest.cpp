/*
 * Tests the scalable sprite on its own, then the widgets as a set made through platform::Factory
 * by class name. The factory gives back a general object that a test casts to the type it expects,
 * and a null cast fails the assertion. Tests that use the factory call registerWidgetClasses
 * first, because the fixture does not. The remaining cases reach fields through the Properties
 * tables, check positional argument lists and compare the interfaces of the widget classes with a
 * table.
 */
#include "engine/sprite/VxSpriteProperties.h"
#include "engine/ui/interfaces/ICursorPointable.h"
#include "engine/ui/interfaces/IEventGetter.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUISprite;

TEST_F(WidgetTest, UISpriteRescalesItsSourceKeepingTheRatio) {
    writePng("assets/gfx/test/pic.png", *platform::BitmapData::create(16, 16, true, 0xFF00FF00));
    auto s = vx::VxSprite::create<VxUISprite>();
    s->loadGraphic(std::string("assets/gfx/test/pic.png"));
    // The ratio is width over height: 100 wide gives 100 / 2 = 50 high, and the 80 asked for is
    // not used.
    s->resize_ratio = 2;
    s->resize(100, 80);
    EXPECT_EQ(s->frameWidth, 100);
    EXPECT_EQ(s->frameHeight, 50);
    s->resize(32, 16);  // rescaled from the source, not from the last copy
    EXPECT_EQ(s->frameWidth, 32);
    // The key still names the file that was loaded, though the sprite now shows a rescaled
    // picture.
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
    // Several tests register again within one process, so a repeated call must do no harm.
    vx::registerWidgetClasses();
    vx::registerWidgetClasses();
    using platform::Dynamic;
    // A name with its package in front and a bare class name must both find the class.
    auto button = std::dynamic_pointer_cast<vx::VxUIButton>(
        platform::Factory::create("vx.addons.ui.VxUIButton", {Dynamic(5), Dynamic(6), Dynamic("Named")}));
    ASSERT_TRUE(button);
    EXPECT_DOUBLE_EQ(button->x, 5);
    EXPECT_EQ(button->getLabel()->text, "Named");
    // The fourth argument is NaN; it must not reach value, which has to start at 0.
    auto stepper = std::dynamic_pointer_cast<vx::VxUINumericStepper>(
        platform::Factory::create("VxUINumericStepper", {Dynamic(0), Dynamic(0), Dynamic(0.5), Dynamic(NAN)}));
    ASSERT_TRUE(stepper);
    EXPECT_DOUBLE_EQ(stepper->value, 0);
    // An empty argument list means that these classes must be able to build themselves from
    // defaults alone. The button and the stepper are covered above.
    for (const char* name : {"VxUISprite", "VxUI9SliceSprite", "VxUISpriteButton", "VxUITypedButton", "VxUIText",
                             "VxInputText", "VxUIInputText", "VxUICheckBox", "VxUIRadioGroup", "VxUIDropDownMenu",
                             "VxUIDropDownHeader", "VxUITabMenu", "VxUIBar", "VxUILine", "VxUIRegion",
                             "VxUITileTest", "VxUIList"})
        EXPECT_TRUE(platform::Factory::create(name, {})) << name;
}

TEST_F(WidgetTest, MadeGraphicsAreAtLeastOnePixel) {
    auto s = vx::VxSprite::create<VxUISprite>();
    // Sizes below one are raised to one, so the sprite still has a graphic with a pixel in it.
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
        // The first call may already have let go of children and graphics, so the second call, and
        // the update and draw after it, must cope with their absence.
        widget->destroy();
        widget->destroy();
        widget->update(1.0 / 60);  // still safe to touch
        widget->draw();
    }
}

TEST_F(WidgetTest, WidgetFieldsAreReachableByName) {
    using platform::Dynamic;
    using platform::Properties;
    // The last two arguments are the bounds 0 and 10, which the write of 42 below runs into.
    auto stepper = vx::VxSprite::create<vx::VxUINumericStepper>(0, 0, 1, 0, 0, 10);
    // ASSERT_TRUE leaves just this lambda, not the test, so after an unknown or read-only field
    // the checks that follow still run.
    auto set = [](platform::Object& o, const char* name, const Dynamic& v) {
        const auto* p = Properties::find(o.className(), name);
        ASSERT_TRUE(p && p->set) << o.className() << "." << name;
        p->set(o, v);
    };
    // An unknown field reads as a null Dynamic instead of following a null pointer.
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
    // The setter lifts 0 to the lowest height it allows, 1.
    EXPECT_DOUBLE_EQ(text->minimumHeight, 1);
    EXPECT_TRUE(get(*text, "broadcastToVxUI").asBool());
}

TEST_F(WidgetTest, TileTestAndListByNameTakeTheirWholeArgumentList) {
    vx::registerWidgetClasses();
    using platform::Dynamic;
    // Opaque colours lie above the int range, so they are passed as negative ints and must come
    // back with the same 32 bits.
    const uint32_t c1 = 0xFF102030, c2 = 0xFF405060;
    auto tiles = std::dynamic_pointer_cast<vx::VxUITileTest>(platform::Factory::create(
        "VxUITileTest", {Dynamic(0), Dynamic(0), Dynamic(9), Dynamic(9), Dynamic(2), Dynamic(2), Dynamic(int(c1)),
                         Dynamic(int(c2)), Dynamic(true)}));
    ASSERT_TRUE(tiles);
    // The size of 9 is rounded down to 8. The graphic holds one pixel per tile and is scaled up by
    // that size, so the pixel coordinates below are tile coordinates, and neighbouring tiles have
    // different colours.
    EXPECT_DOUBLE_EQ(tiles->scale->x(), 8) << "floor to even";
    EXPECT_EQ(tiles->get_pixels()->getPixel32(0, 0), c2);
    EXPECT_EQ(tiles->get_pixels()->getPixel32(0, 1), c1);

    auto widgets = Dynamic::array();
    std::vector<std::shared_ptr<VxUISprite>> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(vx::VxSprite::create<VxUISprite>());
        items.back()->makeGraphic(30, 10);
        widgets.push(Dynamic(items.back()));
    }
    auto next = vx::VxSprite::create<vx::VxUIButton>(0, 0, std::string("next"));
    // Members are 30 wide with 5 between them, in a list 70 wide at x 4. The second runs from 39
    // to 69 and fits before 74; the third would end at 104, so it is hidden and the "<X>" in the
    // button text becomes 1.
    auto list = std::dynamic_pointer_cast<vx::VxUIList>(platform::Factory::create(
        "VxUIList", {Dynamic(4), Dynamic(6), widgets, Dynamic(70), Dynamic(0), Dynamic("<X> left"),
                     Dynamic(vx::VxUIList::STACK_HORIZONTAL), Dynamic(5), Dynamic(),
                     Dynamic(std::make_shared<vx::VxPointRef>(vx::VxPoint::get(3, 9))), Dynamic(), Dynamic(next)}));
    ASSERT_TRUE(list);
    EXPECT_DOUBLE_EQ(list->get_width(), 70);
    EXPECT_DOUBLE_EQ(items[1]->x, 4 + 35);
    EXPECT_DOUBLE_EQ(items[1]->y, 6);
    EXPECT_FALSE(items[2]->visible);
    EXPECT_EQ(list->nextButton, next);
    EXPECT_EQ(next->getLabel()->text, "1 left");
    // That is 79: the offset gives 3, and the last 2 is a gap the list adds itself.
    EXPECT_DOUBLE_EQ(next->x, 4 + 70 + 3 + 2) << "right of the list's width, by the given offset";
    EXPECT_DOUBLE_EQ(next->y, 6 + 9);
}

TEST_F(WidgetTest, EveryWidgetAnswersTheTypeTestsOfItsInterfaces) {
    vx::registerWidgetClasses();
    // W widget, R resizable, P params, L labelled, C clickable, B button, K cursor-pointable, E event getter.
    const std::pair<const char*, std::string> table[] = {
        {"VxUISprite", "WR"},          {"VxUI9SliceSprite", "WR"},  {"VxUILine", "WR"},
        {"VxUITileTest", "WR"},        {"VxUIRegion", "WR"},        {"VxUITypedButton", "WRPCBK"},
        {"VxUIButton", "WRPLCBK"},     {"VxUISpriteButton", "WRPCBK"}, {"VxUIText", "WRP"},
        {"VxInputText", ""},           {"VxUIInputText", "WRP"},    {"VxUIList", "W"},
        {"VxUIDropDownHeader", "W"},   {"VxUINumericStepper", "WPC"}, {"VxUICheckBox", "WPLCK"},
        {"VxUIRadioGroup", "WPC"},     {"VxUIDropDownMenu", "WPC"}, {"VxUITabMenu", "WRCE"},
        {"VxUIBar", "WRP"},
    };
    // The letters are collected in the fixed order of the tests below and compared as one string,
    // so the table must keep the order W R P L C B K E. An interface gained or lost by a class
    // fails here; VxInputText is expected to have none of them.
    for (const auto& [name, expected] : table) {
        auto widget = platform::Factory::create(name, {});
        ASSERT_TRUE(widget) << name;
        platform::Object* o = widget.get();
        std::string found;
        if (dynamic_cast<vx::IVxUIWidget*>(o)) found += 'W';
        if (dynamic_cast<vx::IResizable*>(o)) found += 'R';
        if (dynamic_cast<vx::IHasParams*>(o)) found += 'P';
        if (dynamic_cast<vx::ILabeled*>(o)) found += 'L';
        if (dynamic_cast<vx::IVxUIClickable*>(o)) found += 'C';
        if (dynamic_cast<vx::IVxUIButton*>(o)) found += 'B';
        if (dynamic_cast<vx::ICursorPointable*>(o)) found += 'K';
        if (dynamic_cast<vx::IEventGetter*>(o)) found += 'E';
        EXPECT_EQ(found, expected) << name;
    }
}
