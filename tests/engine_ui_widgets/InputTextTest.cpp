// The editable text field on a running game, driven by scripted clicks and key-down events.

#include "engine/graphics/VxGraphic.h"
#include "engine/text/VxTextBorderStyle.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"
#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "platform/runtime/Factory.h"
#include "platform/text/TextField.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxInputText;
using vx::VxUIInputText;

namespace {

constexpr int LEFT = 37, RIGHT = 39, HOME = 36, END = 35, BACKSPACE = 8, DEL = 46, ENTER = 13, UP = 38;

}  // namespace

// Adds a keyboard and a record of callbacks to the widget fixture. Keys are sent to the stage and
// not to a field, so whether a field reacts depends on its focus, as in the running game.
class InputTextTest : public WidgetTest {
protected:
    // Sends the upper-case letter as the key code and the character itself as the character code:
    // 'a' goes out as 65 and 97.
    void type(const std::string& keys) {
        for (char c : keys) key(int(toupper(c)), c);
    }
    // A character code of 0 stands for a key that types nothing, such as an arrow. The release
    // follows at once, so no key stays down between calls.
    void key(int code, int charCode = 0) {
        stage->sendKey(true, code, charCode);
        stage->sendKey(false, code, charCode);
    }
    // The callback captures the fixture and appends "action:text" to actions, so a field must not
    // call back after the fixture is gone.
    std::shared_ptr<VxUIInputText> field(const std::string& text = "", double width = 150) {
        auto f = vx::VxSprite::create<VxUIInputText>(10, 10, width, text);
        f->callback = [this](const std::string& t, const std::string& action) { actions.push_back(action + ":" + t); };
        return f;
    }
    std::vector<std::string> actions;
};

TEST_F(InputTextTest, KeysOnlyReachAFocusedField) {
    auto f = field();
    type("a");
    key(ENTER);
    EXPECT_EQ(f->text, "");
    EXPECT_TRUE(actions.empty());

    click(*f, 20, 14);
    EXPECT_TRUE(f->hasFocus);
    EXPECT_TRUE(f->caret->visible);
    type("a");
    EXPECT_EQ(f->text, "a");
    EXPECT_EQ(f->caretIndex, 1);
    key(ENTER);
    // A typed character reaches the callback once but the screen twice, as input and then change.
    // Enter leaves the text alone and sends a single event.
    EXPECT_EQ(actions, (std::vector<std::string>{"input:a", "enter:a"}));
    EXPECT_EQ(screen->log, (std::vector<std::string>{"input_input_text:a", "change_input_text:a",
                                                     "enter_input_text:a"}));

    click(*f, 400, 300);  // elsewhere: focus leaves
    EXPECT_FALSE(f->hasFocus);
    EXPECT_FALSE(f->caret->visible);
}

TEST_F(InputTextTest, CaretMovesAndDeletes) {
    auto f = field("abc");
    // Focus given from code puts the caret after the last character.
    f->set_hasFocus(true);
    EXPECT_EQ(f->caretIndex, 3);
    key(LEFT);
    EXPECT_EQ(f->caretIndex, 2);
    // From "abc" with the caret at 2, backspace removes the b on its left and moves the caret to
    // 1; delete then removes the c on its right and leaves the caret where it is.
    key(BACKSPACE);
    EXPECT_EQ(f->text, "ac");
    EXPECT_EQ(f->caretIndex, 1);
    key(DEL);
    EXPECT_EQ(f->text, "a");
    key(DEL);  // at the end: nothing
    key(HOME);
    EXPECT_EQ(f->caretIndex, 0);
    key(BACKSPACE);  // at the start: nothing
    key(UP);         // no character: nothing
    // Keys that change nothing run no callback: the two caret moves, the delete at the end, the
    // backspace at the start and the arrow are all absent.
    EXPECT_EQ(actions, (std::vector<std::string>{"backspace:ac", "delete:a"}));
    key(END);
    EXPECT_EQ(f->caretIndex, 1);
    key(RIGHT);
    // The caret can't pass the end of the text.
    EXPECT_EQ(f->caretIndex, 1);
    type("z");
    EXPECT_EQ(f->text, "az");
    key(HOME);
    type("y");
    EXPECT_EQ(f->text, "yaz");
    // The caret moves past the inserted character, not to the end of the text.
    EXPECT_EQ(f->caretIndex, 1);
    // The callback tells backspace and delete apart, but the screen hears delete_input_text for a
    // backspace too, followed by the change event.
    EXPECT_EQ(screen->log[0], "delete_input_text:ac");
    EXPECT_EQ(screen->log[1], "change_input_text:ac");
}

TEST_F(InputTextTest, ClickPlacesTheCaretOnceFocused) {
    auto f = field("hello");
    click(*f, 12, 14);  // gives focus: caret to the end
    EXPECT_EQ(f->caretIndex, 5);
    click(*f, 12, 14);  // already focused: caret at the clicked character
    EXPECT_EQ(f->caretIndex, 0);
    EXPECT_TRUE(f->caret->visible);
    // The timer manager is advanced by hand, so the blink is tested without running the game.
    vx::VxTimer::globalManager->update(0.5);  // the caret blinks every half second
    EXPECT_FALSE(f->caret->visible);
    vx::VxTimer::globalManager->update(0.5);
    EXPECT_TRUE(f->caret->visible);
    click(*f, 140, 14);  // right of the text: the end
    EXPECT_EQ(f->caretIndex, 5);
}

TEST_F(InputTextTest, CaretIsShapedAndCachedByTheBorderStyle) {
    struct Case {
        vx::VxTextBorderStyle style;
        double size;
        int width, height;
        double offset;
        const char* key;
    };
    // Text size 8 in black with a black border: the bar is 1 x 10 before the style widens it.
    const Case cases[] = {
        {vx::VxTextBorderStyle::NONE, 1, 1, 10, 0, "caret1x10c:-16777216b:NONE,1,-16777216"},
        {vx::VxTextBorderStyle::SHADOW, 1.5, 2, 11, 0, "caret1x10c:-16777216b:SHADOW,1.5,-16777216"},
        {vx::VxTextBorderStyle::OUTLINE, 2, 5, 14, 2, "caret1x10c:-16777216b:OUTLINE,2,-16777216"},
    };
    // The style widens the bar and the result is cut to whole pixels. A shadow of 1.5 makes 1 +
    // 1.5 = 2.5 into 2 and 10 + 1.5 = 11.5 into 11. An outline of 2 adds to both sides, 1 + 4 = 5
    // by 10 + 4 = 14, and shifts the bar by 2. The key keeps the bare 1x10, so the style and size
    // in it are what keep these carets apart.
    for (const auto& c : cases) {
        auto f = field("ab");
        // A border colour of 0 shows up in the key as -16777216, which is opaque black,
        // 0xFF000000, read as a signed 32-bit number.
        f->borderColor = 0;
        f->borderStyle = c.style;
        f->borderSize = c.size;
        // The border fields were written directly, so the caret is rebuilt by an explicit call.
        f->calcFrame();
        ASSERT_TRUE(f->caret->graphic && f->caret->graphic->key) << c.key;
        EXPECT_EQ(*f->caret->graphic->key, c.key);
        EXPECT_DOUBLE_EQ(f->caret->get_width(), c.width) << c.key;
        EXPECT_DOUBLE_EQ(f->caret->get_height(), c.height) << c.key;
        EXPECT_DOUBLE_EQ(f->caret->offset->x(), c.offset) << c.key;
    }
    // A caret of no width under a border of no size has no width either.
    for (auto style : {vx::VxTextBorderStyle::NONE, vx::VxTextBorderStyle::SHADOW, vx::VxTextBorderStyle::OUTLINE}) {
        auto f = field("ab");
        f->borderStyle = style;
        f->borderSize = 0;
        f->set_caretWidth(0);
        f->calcFrame();
        EXPECT_EQ(f->caret->frameWidth, 0) << int(style);
    }
}

TEST_F(InputTextTest, FiltersCaseAndLength) {
    auto f = field("a1b2");
    f->set_hasFocus(true);
    f->set_filterMode(VxInputText::ONLY_NUMERIC);
    // Setting a filter also cleans the text already there.
    EXPECT_EQ(f->text, "12");
    type("-.");
    EXPECT_EQ(f->text, "12");
    // Refused characters run no callback, since the text did not change.
    EXPECT_TRUE(actions.empty());
    f->set_filterMode(VxInputText::NO_FILTER);
    f->set_forceCase(VxInputText::UPPER_CASE);
    type("q");
    EXPECT_EQ(f->text, "12Q");

    f->set_text("");
    // The caret is set back by hand after the text is replaced, so that typing starts from 0.
    f->set_caretIndex(0);
    f->set_forceCase(VxInputText::ALL_CASES);
    f->set_maxLength(3);
    type("abc");
    EXPECT_EQ(f->text, "ab");  // typing stops one below the limit
    f->set_text("abcd");
    f->set_maxLength(2);
    // Lowering the limit cuts the text that is already there.
    EXPECT_EQ(f->text, "ab");
    // A limit of 0 means no limit and does not cut the text to nothing.
    f->set_maxLength(0);
    EXPECT_EQ(f->text, "ab");

    // The pattern names the characters to remove, not those to keep: "hello" loses its vowels.
    f->set_customFilterPattern("[aeiou]");
    f->set_text("");
    f->set_caretIndex(0);
    type("hello");
    EXPECT_EQ(f->text, "hll");
    // Writing the field directly goes around the setter, which refuses unknown modes, so filter()
    // has to check the mode itself.
    f->filterMode = 9;
    EXPECT_THROW(f->filter("x"), std::runtime_error);
}

TEST_F(InputTextTest, RefusedFiltersKeepTheOldOneAndTypingGoesOn) {
    auto f = field("ab");
    f->set_hasFocus(true);
    f->set_customFilterPattern("[b]");
    EXPECT_EQ(f->text, "a");
    // An unclosed group is not a valid regular expression. The setter has to find that out before
    // it stores the pattern, or the old filter would be lost.
    EXPECT_THROW(f->set_customFilterPattern("("), std::runtime_error);
    EXPECT_THROW(f->set_filterMode(7), std::runtime_error);
    EXPECT_EQ(f->filterMode, VxInputText::CUSTOM_FILTER);
    EXPECT_EQ(f->customFilterPattern, "[b]");
    type("bc");  // would throw out of the stage's key dispatch with a broken filter
    // The old pattern is still at work: it drops the b and lets the c in.
    EXPECT_EQ(f->text, "ac");
}

TEST_F(InputTextTest, CodesOutsideUnicodeInsertNothing) {
    auto f = field("x");
    f->set_hasFocus(true);
    // The largest int, the first value past the last code point 0x10FFFF, and both ends of the
    // surrogate range, which encode no character of their own.
    for (int code : {0x7FFFFFFF, 0x110000, 0xD800, 0xDFFF}) key('A', code);
    EXPECT_EQ(f->text, "x");
    EXPECT_TRUE(actions.empty());
    key('A', 0x1F600);  // the last plane's characters still go in, one character each
    EXPECT_EQ(f->text, "x\xF0\x9F\x98\x80");
    // The character takes four bytes in UTF-8, and one backspace must remove them all; a byte-wise
    // delete would leave broken text.
    key(BACKSPACE);
    EXPECT_EQ(f->text, "x");
}

TEST_F(InputTextTest, LongTextScrollsToKeepTheCaretInView) {
    auto f = field("", 40);
    f->set_hasFocus(true);
    type("abcdefghijklmnopqrstuvwxyz");
    // 26 letters don't fit a width of 40, so the field has to scroll, and the caret must stay left
    // of its right edge.
    EXPECT_GT(f->textField->scrollH(), 0);
    EXPECT_LE(f->caret->x, f->x + f->get_width());
    key(HOME);
    EXPECT_EQ(f->textField->scrollH(), 0);
}

TEST_F(InputTextTest, ParamsAndBroadcastAndDestroy) {
    auto f = field("v");
    // The setter gives back what it was given: nothing for nothing, else the list it extended.
    EXPECT_TRUE(f->set_params(platform::Dynamic()).isNull());
    ASSERT_EQ(f->params.size(), 1);
    EXPECT_EQ(f->params.at(0).get("value").asString(), "v");
    const platform::Dynamic list = f->params;
    // The field adds its value to whatever list it is given, so handing its own list back makes it
    // grow from 1 to 2.
    EXPECT_EQ(f->set_params(list).size(), 2);
    EXPECT_EQ(f->params.size(), 2);

    f->broadcastToVxUI = false;
    f->set_hasFocus(true);
    type("w");
    // With the broadcast off the callback still runs; just the screen hears nothing.
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_TRUE(screen->log.empty());

    f->resize(100, 20);
    // Resizing the field leaves the font size as it was.
    EXPECT_EQ(f->get_size(), 8);

    // Destroyed while focused: the blink timer leaves the manager and keys no longer arrive.
    auto timers = [] {
        int n = 0;
        vx::VxTimer::globalManager->forEach([&](vx::VxTimer&) { ++n; });
        return n;
    };
    const int running = timers();
    // Other timers may be running as well, so the counts are compared with each other and not with
    // a fixed number.
    EXPECT_GE(running, 1);
    f->destroy();
    EXPECT_EQ(timers(), running - 1);
    f->destroy();
    // A whole second passes, long enough for two blinks: a timer left behind would now act on a
    // destroyed field.
    for (int i = 0; i < 60; ++i) vx::VxTimer::globalManager->update(1.0 / 60);
    type("x");
    EXPECT_EQ(actions.size(), 1u);
}

// A layout hands params to any params holder: the UI field is one, and its events carry them.
TEST_F(InputTextTest, ParamsGivenAsAHolderTravelWithTheEvents) {
    auto f = field("7");
    // Goes through the common base and then asks at run time for the interface, so it gives null
    // if the field doesn't implement it.
    auto holder = std::dynamic_pointer_cast<vx::IHasParams>(std::static_pointer_cast<platform::Object>(f));
    ASSERT_TRUE(holder);
    auto given = platform::Dynamic::array();
    given.push("song");
    holder->set_params(given);
    ASSERT_EQ(f->params.size(), 2);
    // The given entry stays first and the field's own text comes second.
    EXPECT_EQ(f->params.at(1).get("value").asString(), "7");
    EXPECT_EQ(holder->params.size(), 2);
    f->set_hasFocus(true);
    type("1");
    // Focus put the caret after the 7, so the typed 1 follows it.
    EXPECT_EQ(screen->joined(), "input_input_text:71 change_input_text:71");
    ASSERT_EQ(screen->lastParams.size(), 2);
    EXPECT_EQ(screen->lastParams.at(0).asString(), "song");
}

// A layout makes its fields by class name with the constructor's whole argument list.
TEST_F(InputTextTest, TextWidgetsMadeByNameTakeColoursAndTheFontFlag) {
    vx::registerWidgetClasses();
    using platform::Dynamic;
    // In order: x, y, width, text, size, text colour, background colour and the embedded-font
    // flag. The colours are passed as doubles because 0xFF102030 is too large for a signed 32-bit
    // integer, while a double holds it exactly.
    const std::vector<Dynamic> args{Dynamic(4), Dynamic(6), Dynamic(90), Dynamic("ab"), Dynamic(12),
                                    Dynamic(double(0xFF102030)), Dynamic(double(0xFF405060)), Dynamic(false)};
    for (const char* name : {"vx.addons.ui.VxInputText", "vx.addons.ui.VxUIInputText"}) {
        SCOPED_TRACE(name);
        auto f = std::dynamic_pointer_cast<VxInputText>(platform::Factory::create(name, args));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->text, "ab");
        EXPECT_EQ(f->get_size(), 12);
        EXPECT_EQ(f->color, 0xFF102030u);
        EXPECT_EQ(f->backgroundColor, 0xFF405060u);
        EXPECT_FALSE(f->get_embedded());
        // Without arguments the defaults apply: opaque black on opaque white, with the embedded
        // font.
        auto plain = std::dynamic_pointer_cast<VxInputText>(platform::Factory::create(name, {}));
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->color, 0xFF000000u);
        EXPECT_EQ(plain->backgroundColor, 0xFFFFFFFFu);
        EXPECT_TRUE(plain->get_embedded());
    }
    // The plain text widget takes no colours, so its font flag comes sixth and not eighth.
    auto label = std::dynamic_pointer_cast<vx::VxUIText>(platform::Factory::create(
        "vx.addons.ui.VxUIText", {Dynamic(0), Dynamic(0), Dynamic(50), Dynamic("c"), Dynamic(9), Dynamic(false)}));
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->get_embedded());
}

// The text may be given from the field itself: it is read before the field is emptied.
TEST_F(InputTextTest, TheFieldsOwnTextGivenBackStaysWhole) {
    auto f = field("hello");
    // If the field were emptied first, an argument that refers to its own text would be empty too
    // by the time it was read.
    f->set_text(f->textField->text());
    EXPECT_EQ(f->text, "hello");
    EXPECT_EQ(f->textField->text(), "hello");
}
