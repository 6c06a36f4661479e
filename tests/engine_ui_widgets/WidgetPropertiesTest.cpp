// The widgets' fields by name, as scripts and the console reach them: tables of fields written
// and read back, then what their setters did.
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUILine.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "platform/runtime/Properties.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using platform::Dynamic;

namespace {

// The object is held by reference, so a widget must outlive its table. The name may be a dotted
// path such as "prevButtonOffset.x", and expected may differ from written where a setter changes
// the value.
struct FieldCase {
    platform::Object& object;
    const char* name;
    Dynamic written;  // null: only read
    Dynamic expected;
};

// Rows run in order, each written and then read back at once, so a later row sees the effects of
// the earlier ones. A failure is reported by field name and the remaining rows still run.
void writeAndReadBack(const std::vector<FieldCase>& cases) {
    for (const auto& c : cases) {
        if (!c.written.isNull()) {
            EXPECT_TRUE(platform::setProperty(c.object, c.name, c.written)) << c.name;
        }
        EXPECT_EQ(platform::getProperty(c.object, c.name), c.expected) << c.name;
    }
}

}  // namespace

TEST_F(WidgetTest, EveryLabelTypeOfButtonAndTheWidgetsFieldsByName) {
    auto spriteButton = vx::VxSprite::create<vx::VxUISpriteButton>();
    // A typed button whose label is a plain sprite, to show that its fields can be reached by name
    // as well.
    auto plainButton = vx::VxSprite::create<vx::VxUITypedButton<vx::VxSprite>>();
    auto input = vx::VxSprite::create<vx::VxUIInputText>(0, 0, 100, std::string("x"));
    auto stepper = vx::VxSprite::create<vx::VxUINumericStepper>();
    auto check = vx::VxSprite::create<vx::VxUICheckBox>(0, 0, vx::VxUICheckBox::Image{}, vx::VxUICheckBox::Image{},
                                                        std::string("Box"));
    // The ids are lower case and the labels upper case, so a lookup by id cannot pass for one by
    // label.
    auto radios = vx::VxSprite::create<vx::VxUIRadioGroup>(0, 0, std::vector<std::string>{"a", "b"},
                                                           std::vector<std::string>{"A", "B"});
    auto tabs = Dynamic::array();
    for (const char* n : {"one", "two", "three"}) {
        auto d = Dynamic::record();
        d.set("name", n);
        d.set("label", n);
        tabs.push(d);
    }
    auto menu = vx::VxSprite::create<vx::VxUITabMenu>(nullptr, std::vector<vx::VxUITabMenu::Tab>{}, tabs);
    const std::vector<FieldCase> cases = {
        {*spriteButton, "name", Dynamic("arrow"), Dynamic("arrow")},
        {*spriteButton, "broadcastToVxUI", Dynamic(false), Dynamic(false)},
        {*plainButton, "skipButtonUpdate", Dynamic(true), Dynamic(true)},
        {*input, "lines", Dynamic(3), Dynamic(3)},
        {*input, "caretColor", Dynamic(int(0xFFFF0000)), Dynamic(int(0xFFFF0000))},
        {*input, "fieldBorderThickness", Dynamic(2), Dynamic(2)},
        {*input, "background", Dynamic(), Dynamic(true)},
        {*stepper, "stack", Dynamic(vx::VxUINumericStepper::STACK_VERTICAL),
         Dynamic(vx::VxUINumericStepper::STACK_VERTICAL)},
        {*stepper, "skipButtonUpdate", Dynamic(true), Dynamic(true)},
        {*check, "textX", Dynamic(5.0), Dynamic(5.0)},
        {*check, "box_space", Dynamic(), Dynamic(2.0)},
        {*radios, "numRadios", Dynamic(), Dynamic(2)},
        {*radios, "selectedId", Dynamic("none of them"), Dynamic()},  // none selected: null, not ""
        {*radios, "selectedLabel", Dynamic("B"), Dynamic("B")},
        {*menu, "numTabs", Dynamic(), Dynamic(3)},
        {*menu, "selected_tab_id", Dynamic("two"), Dynamic("two")},
    };
    // The order of the radio rows counts: the unknown id clears the selection first, then the
    // label "B" sets it again, and that is the state checked below.
    writeAndReadBack(cases);
    // Written by name, the setters ran.
    EXPECT_TRUE(plainButton->skipButtonUpdate);
    // The flag was written on the stepper and must have been passed on to its button.
    EXPECT_TRUE(stepper->button_minus->skipButtonUpdate);
    EXPECT_DOUBLE_EQ(stepper->button_plus->x, stepper->button_minus->x);  // stacked one above the other
    // Writing more than one line to "lines" also switches word wrapping on.
    EXPECT_TRUE(input->textField->wordWrap());
    // The offset is minus the box width, the box_space of 2 and the textX of 5 just written; a box
    // 11 wide gives -18.
    EXPECT_DOUBLE_EQ(check->button->label->offset->x(), -(check->box->get_width() + 2 + 5));
    EXPECT_EQ(radios->get_selectedIndex(), 1);
    // Reading the field gives the check box's own button, not a copy.
    EXPECT_EQ(platform::getProperty(*check, "button"), Dynamic(check->button));
}

TEST_F(WidgetTest, ShapeAndListFieldsByNameGoThroughTheirSetters) {
    // Made lying down, 40 long and 2 thick, so that writing the axis has to swap width and height.
    auto line = vx::VxSprite::create<vx::VxUILine>(0, 0, vx::LineAxis::HORIZONTAL, 40, 2, 0xFFFFFFFF);
    auto tiles = vx::VxSprite::create<vx::VxUITileTest>(0, 0, 10, 10, 3, 2);
    auto sprite = vx::VxSprite::create<vx::VxUISprite>();
    std::vector<vx::VxUIList::Member> items;
    for (int i = 0; i < 3; ++i) {
        auto s = vx::VxSprite::create<vx::VxUISprite>();
        s->makeGraphic(30, 10);
        items.push_back(s);
    }
    // The height of 25 holds two members of 10; a third would end at 30, so one is left over. The
    // width of 0 sets no limit, which is why all three fit once the list becomes a row.
    auto list = vx::VxSprite::create<vx::VxUIList>(0, 0, items, 0, 25);
    // The row for amountNext must stay before the one for stacking: it reads 1 while the list is
    // still a column, and the change to a row brings it down to 0.
    const std::vector<FieldCase> cases = {
        {*sprite, "resize_ratio", Dynamic(2.0), Dynamic(2.0)},
        {*sprite, "resize_ratio_axis", Dynamic(0), Dynamic(0)},
        {*sprite, "recycled", Dynamic(), Dynamic(false)},
        {*sprite, "ptr_owner", Dynamic(list), Dynamic(list)},
        {*line, "axis", Dynamic(1), Dynamic(1)},
        {*line, "name", Dynamic("rule"), Dynamic("rule")},
        {*tiles, "widthInTiles", Dynamic(), Dynamic(3)},
        {*tiles, "heightInTiles", Dynamic(), Dynamic(2)},
        {*tiles, "baseTileSize", Dynamic(4), Dynamic(4)},
        {*tiles, "floorToEven", Dynamic(true), Dynamic(true)},
        {*list, "amountNext", Dynamic(), Dynamic(1)},
        {*list, "stacking", Dynamic(vx::VxUIList::STACK_HORIZONTAL), Dynamic(vx::VxUIList::STACK_HORIZONTAL)},
        {*list, "spacing", Dynamic(5.0), Dynamic(5.0)},
        {*list, "nextButton", Dynamic(), Dynamic(list->nextButton)},
        {*list, "prevButtonOffset.x", Dynamic(-4.0), Dynamic(-4.0)},
    };
    writeAndReadBack(cases);
    // A field that can only be read refuses the write and reports it by returning false.
    EXPECT_FALSE(platform::setProperty(*tiles, "widthInTiles", Dynamic(9)));
    // The setters ran: the line turned upright, the list laid itself out again as a row.
    EXPECT_DOUBLE_EQ(line->get_width(), 2);
    EXPECT_DOUBLE_EQ(line->get_height(), 40);
    EXPECT_DOUBLE_EQ(sprite->resize_ratio, 2);
    EXPECT_TRUE(items[2]->visible);
    // Member width 30 plus the new spacing 5 gives steps of 35, so the third stands at 70.
    EXPECT_DOUBLE_EQ(items[1]->x, 35);
    EXPECT_DOUBLE_EQ(items[2]->x, 70);
    EXPECT_EQ(list->amountNext, 0);
    // The dotted name wrote into the list's own offset point, not into a temporary copy.
    EXPECT_DOUBLE_EQ(list->prevButtonOffset->x(), -4);

    // The resize anchor written by name is a copy of the point given; null keeps it.
    auto other = vx::VxSprite::create<vx::VxUISprite>();
    EXPECT_TRUE(platform::getProperty(*other, "resize_point").isNull());
    sprite->set_resize_point(vx::VxPoint::get(0.5, 0.5));
    EXPECT_TRUE(platform::setProperty(*other, "resize_point", platform::getProperty(*sprite, "resize_point")));
    // Moves the first sprite's anchor after the copy was taken; the other must still read 0.5, or
    // the two would be sharing one point.
    EXPECT_TRUE(platform::setProperty(*sprite, "resize_point.x", Dynamic(1.0)));
    EXPECT_EQ(platform::getProperty(*other, "resize_point.x"), Dynamic(0.5));
    EXPECT_DOUBLE_EQ(sprite->resize_point->x(), 1);
    // Writing null counts as a successful write although the anchor stays as it was.
    EXPECT_TRUE(platform::setProperty(*other, "resize_point", Dynamic()));
    ASSERT_TRUE(other->resize_point);
    EXPECT_DOUBLE_EQ(other->resize_point->y(), 0.5);
}
