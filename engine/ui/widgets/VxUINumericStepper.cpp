/*
 * Keeps one number inside a range and shows it in a text field with a plus and a minus button.
 * Button presses and typing both go through set_value, which clamps the number and rewrites the
 * text, and then send their own event followed by the change event. Decimals and the percent sign
 * affect the text alone; the value is not rounded when they change. postConstruct needs its order:
 * the text field comes first, since the buttons it makes take their size from the field's height.
 */
#include "engine/ui/widgets/VxUINumericStepper.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/interfaces/VxUIEventBus.h"
#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUITypedButton.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberParse.h"
#include "platform/runtime/NumberText.h"

namespace vx {

using platform::toInt32;

namespace {

// floor(x + 0.5), kept in floating point when it does not fit 32 bits.
double halfUp(double x) {
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
    const double r = std::floor(x + 0.5);
    if (r >= -2147483648.0 && r <= 2147483647.0) return toInt32(r);
    return r;
}

}  // namespace

VxUINumericStepper::VxUINumericStepper(double x, double y, double stepSize, double defaultValue, double min, double max,
                                       int decimals, int stack, std::shared_ptr<VxText> textField,
                                       std::shared_ptr<Button> buttonPlus, std::shared_ptr<Button> buttonMinus,
                                       bool isPercent)
    : VxUIGroup(x, y),
      button_plus(std::move(buttonPlus)),
      button_minus(std::move(buttonMinus)),
      text_field(std::move(textField)),
      initialStep_(stepSize),
      initialValue_(defaultValue),
      initialMin_(min),
      initialMax_(max),
      initialDecimals_(decimals),
      initialStack_(stack),
      initialPercent_(isPercent) {}

std::shared_ptr<VxUINumericStepper::Button> VxUINumericStepper::makeButton(const std::string& markImage) const {
    // Needs text_field to be set, as its height decides the side of the square button.
    const int side = toInt32(text_field->get_height()) + 1;
    auto button = VxSprite::create<Button>();
    auto slice = VxUI9SliceSprite::getRectIntsFromString(VxUIAssets::SLICE9_BUTTON_THIN);
    Button::SliceList slices{slice ? std::optional<Button::Slice>(Button::Slice(slice->begin(), slice->end()))
                                   : std::nullopt};
    button->loadGraphicSlice9(std::vector<std::string>{VxUIAssets::IMG_BUTTON_THIN}, side, side, slices, 0, -1, false,
                              18, 18);
    button->set_label(VxSprite::create<VxSprite>(0, 0, VxGraphicAsset(markImage)));
    button->autoCenterLabel();
    return button;
}

void VxUINumericStepper::postConstruct() {
    VxUIGroup::postConstruct();
    if (!text_field) text_field = VxSprite::create<VxUIInputText>(0, 0, 25);
    text_field->set_x(0);
    text_field->set_y(0);
    text_field->set_text(platform::numberText(initialValue_));
    if (auto input = std::dynamic_pointer_cast<VxUIInputText>(text_field)) {
        input->set_lines(1);
        // The stepper owns the field, so the field's callback holds the stepper weakly to avoid a
        // cycle.
        std::weak_ptr<VxUINumericStepper> weak = std::static_pointer_cast<VxUINumericStepper>(shared_from_this());
        input->callback = [weak](const std::string& text, const std::string& action) {
            if (auto self = weak.lock()) self->_onInputTextEvent(text, action);
        };
        // The stepper sends its own events for edits and clicks, so its parts stay silent on the
        // bus.
        input->broadcastToVxUI = false;
    }
    stepSize = initialStep_;
    set_decimals(initialDecimals_);
    // The limits come before the value: with the member defaults of 0 and 10 still in place, a
    // starting value of 50 would be cut to 10 even when the caller's maximum is 100.
    set_min(initialMin_);
    set_max(initialMax_);
    set_value(initialValue_);
    set_isPercent(initialPercent_);
    if (!button_plus) button_plus = makeButton(VxUIAssets::IMG_PLUS);
    if (!button_minus) button_minus = makeButton(VxUIAssets::IMG_MINUS);
    add(text_field);
    add(button_plus);
    add(button_minus);
    std::weak_ptr<VxUINumericStepper> weak = std::static_pointer_cast<VxUINumericStepper>(shared_from_this());
    // Buttons passed in by the caller have their release callback replaced as well.
    button_plus->onUp->callback = [weak] {
        if (auto self = weak.lock()) self->_onPlus();
    };
    button_minus->onUp->callback = [weak] {
        if (auto self = weak.lock()) self->_onMinus();
    };
    button_plus->broadcastToVxUI = false;
    button_minus->broadcastToVxUI = false;
    // This comes last, because set_stack places nothing until the field and both buttons exist.
    set_stack(initialStack_);
}

std::string VxUINumericStepper::decimalize(double f, int digits) {
    // No whole number to round to: the 32-bit conversion of NaN or infinity has no value.
    if (!std::isfinite(f)) return "0";
    // Scales up, rounds and scales back: 1.256 with 2 digits becomes 125.6, then 126, then 1.26.
    // Negative digits count as 0.
    const double p = std::pow(10.0, std::max(0, digits));
    return platform::numberText(halfUp(f * p) / p);
}

std::string VxUINumericStepper::formatted() const {
    if (!isPercent) return decimalize(value, decimals);
    // A value of 0.25 with no decimals shows as 25%.
    return decimalize(value * 100, decimals) + "%";
}

double VxUINumericStepper::set_value(double v) {
    if (std::isnan(v)) return value;  // a NaN would spread into what the stepper edits
    value = v;
    if (value < min) value = min;
    if (value > max) value = max;
    // Written even when the value did not change, so that typed text outside the range is
    // corrected: with a maximum of 999, a typed 1000 turns into 999.
    if (text_field) text_field->set_text(formatted());
    return value;
}

double VxUINumericStepper::set_min(double m) {
    min = m;
    // Raises a value that is below the new limit: with value 5, a minimum of 8 gives 8, or the
    // maximum if that is lower.
    if (min > value) set_value(min);
    return min;
}

double VxUINumericStepper::set_max(double m) {
    max = m;
    if (max < value) set_value(max);
    return max;
}

int VxUINumericStepper::set_decimals(int d) {
    decimals = std::max(0, d);
    // Setting the same value again rebuilds the text with the new number of decimals.
    set_value(value);
    return decimals;
}

bool VxUINumericStepper::set_isPercent(bool b) {
    isPercent = b;
    set_value(value);
    return b;
}

int VxUINumericStepper::set_stack(int s) {
    stack = s;
    // The choice is stored even while a part is still absent; the call at the end of postConstruct
    // then does the placing.
    if (!text_field || !button_plus || !button_minus) return stack;
    // An input field gets its buttons one pixel further out.
    const double o = std::dynamic_pointer_cast<VxUIInputText>(text_field) ? 1 : 0;
    const double tx = text_field->x, ty = text_field->y, tw = text_field->get_width(), th = text_field->get_height();
    auto fit = [](Button& button, int side) {
        if (button.get_height() != side) button.resize(side, side);
    };
    if (s == STACK_HORIZONTAL) {
        // For an input field at 0, 0 that is 25 wide and 20 high, both buttons become 22 square,
        // with plus at 26, -1 and minus beside it at 48, -1.
        const int side = toInt32(th) + 2;
        fit(*button_plus, side);
        fit(*button_minus, side);
        button_plus->set_x(tx + o + tw);
        button_plus->set_y(ty - o);
        button_minus->set_x(button_plus->x + button_plus->get_width());
        button_minus->set_y(button_plus->y);
    } else if (s == STACK_VERTICAL) {
        // Each button takes about half the height: a 20 high input field at y 0 gives a side of
        // 11, with plus from -1 to 10 and minus from 10 to 21, so the two meet.
        const int side = 1 + toInt32(th / 2);
        fit(*button_plus, side);
        fit(*button_minus, side);
        button_plus->set_x(o + tx + tw);
        button_plus->set_y(ty - o);
        button_minus->set_x(o + tx + tw);
        button_minus->set_y(o + ty + th - button_minus->get_height());
    }
    return stack;
}

bool VxUINumericStepper::set_skipButtonUpdate(bool b) {
    skipButtonUpdate = b;
    if (button_plus) button_plus->set_skipButtonUpdate(b);
    if (button_minus) button_minus->set_skipButtonUpdate(b);
    return b;
}

uint32_t VxUINumericStepper::set_color(uint32_t c) {
    VxUIGroup::set_color(c);
    if (button_plus) button_plus->set_color(c);
    if (button_minus) button_minus->set_color(c);
    // An input field takes the colour as its background; another text field takes it as its own
    // colour.
    if (auto input = std::dynamic_pointer_cast<VxInputText>(text_field))
        input->set_backgroundColor(c);
    else if (text_field)
        text_field->set_color(c);
    return c;
}

void VxUINumericStepper::sendChange(const std::string& first) {
    _doCallback(first);
    _doCallback(CHANGE_EVENT);
}

void VxUINumericStepper::_onPlus() {
    // The events follow even at a limit, where clamping leaves the value as it was.
    set_value(value + stepSize);
    sendChange(CLICK_EVENT);
}

void VxUINumericStepper::_onMinus() {
    set_value(value - stepSize);
    sendChange(CLICK_EVENT);
}

void VxUINumericStepper::_onInputTextEvent(const std::string& typed, const std::string&) {
    // A cleared field counts as the minimum.
    std::string text = typed.empty() ? platform::numberText(min) : typed;
    const auto points = std::count(text.begin(), text.end(), '.');
    // A single dot at the end means a fraction is being typed: setting the value for "12." would
    // rewrite the text as "12" and remove the dot. The value stays and no event goes out until the
    // next digit.
    if (points == 1 && text.back() == '.') return;
    const double parsed = platform::parseFloat(text);
    // No leading number yet (a lone "-" that starts a negative one): the value and the text
    // stay, so no NaN reaches what the stepper edits.
    if (!std::isnan(parsed)) set_value(parsed);
    sendChange(EDIT_EVENT);
}

void VxUINumericStepper::_doCallback(const std::string& eventName) {
    // The value is read at the time of sending, so listeners get it after clamping.
    if (broadcastToVxUI) VxUIEventBus::event(eventName, shared_from_this(), value, params);
}

}  // namespace vx
