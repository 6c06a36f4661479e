// Widgets made by class name, as a layout makes them, take the arguments after x and y too.

#include <functional>

#include "engine/sprite/VxSpriteProperties.h"
#include "engine/ui/widgets/VxUIBar.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIDropDownHeader.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "platform/runtime/Factory.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using platform::Dynamic;

// Each row gives a class name, its arguments by position and a check of the finished widget. The
// checks compare pointers, so a widget that built its own part instead of taking the one supplied
// is noticed.
TEST_F(WidgetTest, WidgetsMadeByNameTakeTheirTrailingArguments) {
    vx::registerWidgetClasses();
    auto sprite = vx::VxSprite::create(0, 0);
    sprite->makeGraphic(6, 6);
    auto field = vx::VxSprite::create<vx::VxUIText>(0, 0, 40, std::string("7"));
    auto plus = vx::VxSprite::create<vx::VxUISpriteButton>();
    auto owner = vx::VxSprite::create(0, 0);
    // Casts to the common base while sharing ownership, so the object that arrives in the widget
    // is the very one held here.
    auto object = [](const auto& p) { return Dynamic(std::static_pointer_cast<platform::Object>(p)); };
    auto list = [](std::initializer_list<const char*> items) {
        auto out = Dynamic::array();
        for (const char* item : items) out.push(item);
        return out;
    };
    auto previous = vx::VxSprite::create<vx::VxUISpriteButton>(0, 0, vx::VxSprite::create(0, 0));
    // The point travels inside a VxPointRef, since a Dynamic argument has to carry it as an
    // object.
    auto point = [&](double x, double y) { return object(std::make_shared<vx::VxPointRef>(vx::VxPoint::get(x, y))); };
    // Given as "song", then "notes", so that the sorted result differs from the order of input.
    auto pages = Dynamic::array();
    for (const char* name : {"song", "notes"}) {
        auto page = Dynamic::record();
        page.set("name", name);
        page.set("label", name);
        pages.push(page);
    }

    // The check functions hold references to the locals above, so the table must not outlive this
    // test body. Each casts to a reference, which throws std::bad_cast if the factory made another
    // class.
    struct Case {
        const char* name;
        std::vector<Dynamic> args;
        std::function<void(platform::Object&)> check;
    };
    // A null Dynamic leaves an argument at its default while the ones after it keep their
    // positions; the stepper, for example, then makes its own minus button.
    const Case cases[] = {
        {"VxUIButton",
         {0, 0, "Go", Dynamic(), true, true, double(0xFF00FF00)},
         [](platform::Object& o) {
             auto& b = dynamic_cast<vx::VxUIButton&>(o);
             EXPECT_TRUE(b._no_graphic) << "a blank skin";
             // The colour went in as a double, which holds all 32 bits exactly where an int could
             // not.
             EXPECT_EQ(b.color, 0xFF00FF00u);
         }},
        {"VxUISpriteButton",
         {0, 0, object(sprite)},
         [&](platform::Object& o) { EXPECT_TRUE(dynamic_cast<vx::VxUISpriteButton&>(o).label == sprite); }},
        {"VxUINumericStepper",
         {0, 0, 1, 0, -10, 10, 0, vx::VxUINumericStepper::STACK_VERTICAL, object(field), object(plus), Dynamic(), true},
         [&](platform::Object& o) {
             auto& s = dynamic_cast<vx::VxUINumericStepper&>(o);
             EXPECT_EQ(s.stack, vx::VxUINumericStepper::STACK_VERTICAL);
             EXPECT_TRUE(s.text_field == field);
             EXPECT_TRUE(s.button_plus == plus);
             EXPECT_TRUE(s.button_minus && s.button_minus != plus) << "a missing button is made";
             EXPECT_TRUE(s.isPercent);
         }},
        {"VxUIDropDownHeader",
         {90, object(sprite), object(field), object(plus)},
         [&](platform::Object& o) {
             auto& h = dynamic_cast<vx::VxUIDropDownHeader&>(o);
             EXPECT_TRUE(h.background == sprite);
             EXPECT_TRUE(h.text == field);
             EXPECT_TRUE(h.button == plus);
         }},
        {"VxUIBar",
         {0, 0, Dynamic(), 50, 8, object(owner), "alpha", -1, 1, true},
         [&](platform::Object& o) {
             auto& b = dynamic_cast<vx::VxUIBar&>(o);
             // The parent is held weakly, so owner has to be alive still for lock() to return it.
             EXPECT_TRUE(b.parent.lock() == owner);
             EXPECT_EQ(b.parentVariable, "alpha");
             EXPECT_DOUBLE_EQ(b.min, -1);
             EXPECT_DOUBLE_EQ(b.max, 1);
         }},
        {"VxUIRadioGroup",
         {0, 0, list({"a", "b", "c"}), list({"A", "B", "C"}), Dynamic(), 30, 90, 18, 70, "+<X>", point(2, 3), point(4, 5),
          object(previous)},
         [&](platform::Object& o) {
             auto& r = dynamic_cast<vx::VxUIRadioGroup&>(o);
             // Leaves just this lambda when the count is wrong, before getRadios() is indexed
             // below.
             ASSERT_EQ(r.get_numRadios(), 3);
             EXPECT_EQ(r.getRadios()[1]->get_text(), "B");
             EXPECT_DOUBLE_EQ(r.getRadios()[1]->y - r.getRadios()[0]->y, 30) << "the radios' spacing";
             EXPECT_EQ(r.list()->moreString, "+<X>");
             EXPECT_TRUE(r.list()->prevButton == previous) << "a sprite-label button too";
            // Both offsets must exist before they are followed. The 3 can come only from (2, 3)
            // and the 4 only from (4, 5), so swapped points would be noticed.
            ASSERT_TRUE(r.list()->prevButtonOffset && r.list()->nextButtonOffset);
            EXPECT_DOUBLE_EQ(r.list()->prevButtonOffset->y(), 3);
            EXPECT_DOUBLE_EQ(r.list()->nextButtonOffset->x(), 4);
         }},
        {"VxUITabMenu",
         {object(sprite), Dynamic(), pages, point(0, 6), false, 7},
         [&](platform::Object& o) {
             auto& t = dynamic_cast<vx::VxUITabMenu&>(o);
             EXPECT_TRUE(t.getBack() == sprite);
             ASSERT_EQ(t.get_numTabs(), 2);
             EXPECT_EQ(vx::VxUITabMenu::tabName(t.tabs()[1]), "song") << "sorted by name";
             // Stretching is off in this row, so the second tab starts one tab width plus 7 after
             // the first; stretched tabs would touch.
             EXPECT_DOUBLE_EQ(t.tabs()[1]->x - t.tabs()[0]->x, t.tabs()[0]->get_width() + 7) << "the given spacing";
            EXPECT_DOUBLE_EQ(t.tabs()[0]->y - t.y, 6) << "the tab offset";
         }},
    };
    for (const auto& c : cases) {
        // The checks run inside lambdas, so the trace is what tells which class a failure belongs
        // to.
        SCOPED_TRACE(c.name);
        auto made = platform::Factory::create(c.name, c.args);
        ASSERT_TRUE(made);
        c.check(*made);
    }
}
