// The widgets' fields by name, as scripts and the console reach them: a table of fields written
// and read back, then what their setters did.
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "platform/runtime/Properties.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using platform::Dynamic;

TEST_F(WidgetTest, EveryLabelTypeOfButtonAndTheWidgetsFieldsByName) {
    auto spriteButton = vx::VxSprite::create<vx::VxUISpriteButton>();
    auto plainButton = vx::VxSprite::create<vx::VxUITypedButton<vx::VxSprite>>();
    auto input = vx::VxSprite::create<vx::VxUIInputText>(0, 0, 100, std::string("x"));
    auto stepper = vx::VxSprite::create<vx::VxUINumericStepper>();
    auto check = vx::VxSprite::create<vx::VxUICheckBox>(0, 0, vx::VxUICheckBox::Image{}, vx::VxUICheckBox::Image{},
                                                        std::string("Box"));
    auto radios = vx::VxSprite::create<vx::VxUIRadioGroup>(0, 0, std::vector<std::string>{"a", "b"},
                                                           std::vector<std::string>{"A", "B"});
    struct Case {
        platform::Object& object;
        const char* name;
        Dynamic written;  // null: only read
        Dynamic expected;
    };
    const Case cases[] = {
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
        {*radios, "selectedLabel", Dynamic("B"), Dynamic("B")},
    };
    for (const auto& c : cases) {
        if (!c.written.isNull()) {
            EXPECT_TRUE(platform::setProperty(c.object, c.name, c.written)) << c.name;
        }
        EXPECT_EQ(platform::getProperty(c.object, c.name), c.expected) << c.name;
    }
    // Written by name, the setters ran.
    EXPECT_TRUE(plainButton->skipButtonUpdate);
    EXPECT_TRUE(stepper->button_minus->skipButtonUpdate);
    EXPECT_DOUBLE_EQ(stepper->button_plus->x, stepper->button_minus->x);  // stacked one above the other
    EXPECT_TRUE(input->textField->wordWrap());
    EXPECT_DOUBLE_EQ(check->button->label->offset->x(), -(check->box->get_width() + 2 + 5));
    EXPECT_EQ(radios->get_selectedIndex(), 1);
    EXPECT_EQ(platform::getProperty(*check, "button"), Dynamic(check->button));
}
