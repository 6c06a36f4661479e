// The numeric stepper by its buttons and by typing into its field.

#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUITypedButton.h"
#include "platform/runtime/IntMath.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUINumericStepper;

// Drives the stepper as a user would, with key events sent to the stage and clicks on its buttons,
// so the events it reports can be checked along with its value and text.
class StepperTest : public WidgetTest {
protected:
    void key(int code, int charCode = 0) {
        stage->sendKey(true, code, charCode);
        stage->sendKey(false, code, charCode);
    }
    void type(const std::string& keys) {
        // A digit has the same key code and character code ('2' is 50 for both), but dot and minus
        // do not and need their own key codes. The helper is good for digits, dot and minus; other
        // characters would need a mapping as well.
        for (char c : keys) key(c == '.' ? 190 : c == '-' ? 189 : int(c), c);
    }
    std::string shown(const VxUINumericStepper& s) const { return s.text_field->text; }
    void clickButton(VxUINumericStepper& s, const vx::VxUINumericStepper::Button& b) {
        click(s, b.x + b.get_width() / 2, b.y + b.get_height() / 2);
    }
};

TEST_F(StepperTest, ButtonsStepAndReport) {
    auto s = vx::VxSprite::create<VxUINumericStepper>(10, 10);
    EXPECT_EQ(shown(*s), "0");
    clickButton(*s, *s->button_plus);
    EXPECT_EQ(shown(*s), "1");
    // One click reports twice, the click first and then the change, both with the value after the
    // step.
    EXPECT_EQ(screen->log, (std::vector<std::string>{"click_numeric_stepper:1", "change_numeric_stepper:1"}));
    clickButton(*s, *s->button_minus);
    clickButton(*s, *s->button_minus);
    EXPECT_DOUBLE_EQ(s->value, -1);

    auto tenth = vx::VxSprite::create<VxUINumericStepper>(10, 60, 0.1, 0, -999, 999, 1);
    // Adding 0.1 three times gives a sum slightly off 0.3 in floating point. The value keeps that
    // sum, while the text is rounded to the one decimal asked for.
    for (int i = 0; i < 3; ++i) clickButton(*tenth, *tenth->button_plus);
    EXPECT_EQ(shown(*tenth), "0.3");
    EXPECT_DOUBLE_EQ(tenth->value, 0.1 + 0.1 + 0.1);

    auto top = vx::VxSprite::create<VxUINumericStepper>(10, 110, 1, 5, 0, 5);
    // The earlier clicks also wrote to the log, so it is emptied before comparing it as a whole.
    screen->log.clear();
    clickButton(*top, *top->button_plus);  // at the limit: both events, same value
    EXPECT_EQ(screen->log, (std::vector<std::string>{"click_numeric_stepper:5", "change_numeric_stepper:5"}));
}

TEST_F(StepperTest, ButtonsSitBesideTheField) {
    auto s = vx::VxSprite::create<VxUINumericStepper>(10, 10);
    const auto& f = *s->text_field;
    EXPECT_DOUBLE_EQ(s->button_plus->x, f.x + 1 + f.get_width());
    EXPECT_DOUBLE_EQ(s->button_minus->x, s->button_plus->x + s->button_plus->get_width());
    // The field's height loses its fraction before 2 is added: 14.6 would give a button 16 high.
    EXPECT_DOUBLE_EQ(s->button_plus->get_height(), platform::toInt32(f.get_height()) + 2);
    s->set_stack(VxUINumericStepper::STACK_VERTICAL);
    EXPECT_DOUBLE_EQ(s->button_plus->x, s->button_minus->x);
    EXPECT_LT(s->button_plus->y, s->button_minus->y);
}

TEST_F(StepperTest, DisplayDecimalsAndPercent) {
    auto s = vx::VxSprite::create<VxUINumericStepper>(0, 0, 1, 1.5, -999, 999, 2);
    EXPECT_EQ(shown(*s), "1.5");
    // With no decimals, 0.25 can only show as 25% if it is scaled by 100 before rounding; rounding
    // first would give 0%. The stored value stays the fraction.
    s->set_decimals(0);
    s->set_isPercent(true);
    s->set_value(0.25);
    EXPECT_EQ(shown(*s), "25%");
    EXPECT_DOUBLE_EQ(s->value, 0.25);
    s->set_isPercent(false);
    s->set_decimals(-3);
    EXPECT_EQ(s->decimals, 0);

    s->set_value(2);
    // A new limit pulls the current value along at once: 2 rises to 5. The maximum of 1 then lies
    // below the minimum of 5, and the maximum wins.
    s->set_min(5);
    EXPECT_DOUBLE_EQ(s->value, 5);
    s->set_max(1);
    EXPECT_DOUBLE_EQ(s->value, 1);

    struct Case {
        double f;
        int digits;
        const char* text;
    };
    // Halves round upward, so -2.5 becomes -2 rather than -3. A value of 1e12 is past the 32-bit
    // range and must still print in full, and what is not a finite number prints as 0.
    const Case cases[] = {{2.345, 2, "2.35"}, {-2.5, 0, "-2"},       {1e12, 0, "1000000000000"},
                          {1e300, 5, "1e+300"}, {NAN, 2, "0"},      {INFINITY, 0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(VxUINumericStepper::decimalize(c.f, c.digits), c.text) << c.f;
}

TEST_F(StepperTest, TypingSetsTheValue) {
    auto s = vx::VxSprite::create<VxUINumericStepper>(10, 10, 1, 1, -999, 999, 2);
    auto field = std::dynamic_pointer_cast<vx::VxUIInputText>(s->text_field);
    ASSERT_TRUE(field);
    // Keys reach the field only while it has focus. The 2 is typed after the existing 1, hence 12.
    field->set_hasFocus(true);
    type("2");
    EXPECT_DOUBLE_EQ(s->value, 12);
    EXPECT_EQ(screen->log, (std::vector<std::string>{"edit_numeric_stepper:12", "change_numeric_stepper:12"}));
    type(".");
    EXPECT_DOUBLE_EQ(s->value, 12);
    EXPECT_EQ(shown(*s), "12.");
    type("5");
    EXPECT_DOUBLE_EQ(s->value, 12.5);

    // The text is "12.5", so four backspaces empty it.
    for (int i = 0; i < 4; ++i) key(8);  // backspace to empty: min
    EXPECT_DOUBLE_EQ(s->value, -999);
    EXPECT_EQ(shown(*s), "-999");

    // Setting the text from code does not change the value. That is how the field can be empty
    // below while the value is still 7, which the lone minus must then preserve.
    field->set_text("");
    field->set_caretIndex(0);
    s->set_value(7);
    field->set_text("");
    field->set_caretIndex(0);
    screen->log.clear();
    type("-");  // a lone minus: the value stays, the text waits for digits; the keystroke still reports
    EXPECT_DOUBLE_EQ(s->value, 7);
    EXPECT_EQ(shown(*s), "-");
    EXPECT_EQ(screen->log, (std::vector<std::string>{"edit_numeric_stepper:7", "change_numeric_stepper:7"}));
    type("4");
    EXPECT_DOUBLE_EQ(s->value, -4);

    field->set_text("");
    field->set_caretIndex(0);
    // The value follows each key through 5, 50 and 500, and only the last zero takes it past the
    // limit of 999.
    type("5000");  // above max: max at once
    EXPECT_DOUBLE_EQ(s->value, 999);
    EXPECT_EQ(shown(*s), "999");
    s->destroy();
    s->destroy();
}
