/*
 * Describes seven two-stick controllers as data: each has a table from input ids to raw ids, in
 * most cases a table of labels, and a layout that joins them with the stick definitions. A
 * constructor hands its layout to VxTableMapping, whose lookups scan the tables. An input with no
 * button row has a raw id only if it is a digital stick direction, and a mapped input with no
 * label row takes the common label.
 */
#include "engine/gamepad/mappings/StandardMappings.h"

#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/id/StandardIDs.h"

namespace vx {

namespace {
using ID = VxGamepadInputID;

// Used in both directions: getRawID(ID::A) gives XInputID::A and getID(XInputID::A) gives ID::A.
// There is no GUIDE row, so getRawID(ID::GUIDE) is -1.
constexpr VxRawEntry xinputButtons[] = {
    {ID::A, XInputID::A},
    {ID::B, XInputID::B},
    {ID::X, XInputID::X},
    {ID::Y, XInputID::Y},
    {ID::LEFT_SHOULDER, XInputID::LB},
    {ID::RIGHT_SHOULDER, XInputID::RB},
    {ID::BACK, XInputID::BACK},
    {ID::START, XInputID::START},
    {ID::LEFT_STICK_CLICK, XInputID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, XInputID::RIGHT_STICK_CLICK},
    {ID::DPAD_UP, XInputID::DPAD_UP},
    {ID::DPAD_DOWN, XInputID::DPAD_DOWN},
    {ID::DPAD_LEFT, XInputID::DPAD_LEFT},
    {ID::DPAD_RIGHT, XInputID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, XInputID::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, XInputID::RIGHT_TRIGGER},
};
// The empty label table leaves naming to commonLabel(), for example "lb" for LEFT_SHOULDER and
// "lt" for LEFT_TRIGGER.
const VxTableLayout xinput{xinputButtons, {}, &XInputID::LEFT_ANALOG_STICK, &XInputID::RIGHT_ANALOG_STICK};

// The triggers are not translated back from their raw ids.
constexpr VxRawEntry ps4Buttons[] = {
    {ID::A, PS4ID::X},
    {ID::B, PS4ID::CIRCLE},
    {ID::X, PS4ID::SQUARE},
    {ID::Y, PS4ID::TRIANGLE},
    {ID::LEFT_SHOULDER, PS4ID::L1},
    {ID::RIGHT_SHOULDER, PS4ID::R1},
    {ID::BACK, PS4ID::SHARE},
    {ID::START, PS4ID::OPTIONS},
    {ID::LEFT_STICK_CLICK, PS4ID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, PS4ID::RIGHT_STICK_CLICK},
    {ID::GUIDE, PS4ID::PS},
    {ID::DPAD_UP, PS4ID::DPAD_UP},
    {ID::DPAD_DOWN, PS4ID::DPAD_DOWN},
    {ID::DPAD_LEFT, PS4ID::DPAD_LEFT},
    {ID::DPAD_RIGHT, PS4ID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, PS4ID::L2, false},
    {ID::RIGHT_TRIGGER, PS4ID::R2, false},
};
// The label "x" belongs to ID::A, since the cross button has that id, while ID::X reads "square".
// The stick clicks and the D-pad fall back to the common labels.
constexpr VxLabelEntry ps4Labels[] = {
    {ID::A, "x"},
    {ID::B, "circle"},
    {ID::X, "square"},
    {ID::Y, "triangle"},
    {ID::LEFT_SHOULDER, "l1"},
    {ID::RIGHT_SHOULDER, "r1"},
    {ID::BACK, "share"},
    {ID::START, "options"},
    {ID::GUIDE, "ps"},
    {ID::LEFT_TRIGGER, "l2"},
    {ID::RIGHT_TRIGGER, "r2"},
};
// The last two values switch on both support flags, so pointer and motion lists pass their reads
// to the gamepad instead of answering 0. With reverse false, getRawID(ID::LEFT_TRIGGER) gives
// PS4ID::L2, but getID(PS4ID::L2) skips that row and goes on to the stick directions.
const VxTableLayout ps4{ps4Buttons, ps4Labels, &PS4ID::LEFT_ANALOG_STICK, &PS4ID::RIGHT_ANALOG_STICK, true, true};

// Stick clicks have no rows: getRawID() gives -1 and getInputLabel() gives nothing for them.
constexpr VxRawEntry psvitaButtons[] = {
    {ID::A, PSVitaID::X},
    {ID::B, PSVitaID::CIRCLE},
    {ID::X, PSVitaID::SQUARE},
    {ID::Y, PSVitaID::TRIANGLE},
    {ID::LEFT_SHOULDER, PSVitaID::L},
    {ID::RIGHT_SHOULDER, PSVitaID::R},
    {ID::BACK, PSVitaID::SELECT},
    {ID::START, PSVitaID::START},
    {ID::DPAD_UP, PSVitaID::DPAD_UP},
    {ID::DPAD_DOWN, PSVitaID::DPAD_DOWN},
    {ID::DPAD_LEFT, PSVitaID::DPAD_LEFT},
    {ID::DPAD_RIGHT, PSVitaID::DPAD_RIGHT},
};
constexpr VxLabelEntry psvitaLabels[] = {
    {ID::A, "x"},         {ID::B, "circle"},         {ID::X, "square"},
    {ID::Y, "triangle"},  {ID::LEFT_SHOULDER, "l1"}, {ID::RIGHT_SHOULDER, "r1"},
    {ID::BACK, "select"}, {ID::LEFT_TRIGGER, "l2"},  {ID::RIGHT_TRIGGER, "r2"},
};
// Only the y axes are listed, so isAxisFlipped() is true for the two sticks' y ids and false for
// other ids.
constexpr int psvitaFlipped[] = {PSVitaID::LEFT_ANALOG_STICK.y, PSVitaID::RIGHT_ANALOG_STICK.y};
// Both support flags are spelled out as false because the flipped axes come after them in
// positional initialization.
const VxTableLayout psvita{
    psvitaButtons, psvitaLabels, &PSVitaID::LEFT_ANALOG_STICK, &PSVitaID::RIGHT_ANALOG_STICK, false,
    false,         psvitaFlipped};

// The ids do not follow the button numbers: ONE is X, TWO is A, THREE is B and FOUR is Y. The
// triggers, SEVEN and EIGHT, can be translated back, unlike the PS4 ones.
constexpr VxRawEntry logitechButtons[] = {
    {ID::A, LogitechID::TWO},
    {ID::B, LogitechID::THREE},
    {ID::X, LogitechID::ONE},
    {ID::Y, LogitechID::FOUR},
    {ID::LEFT_SHOULDER, LogitechID::FIVE},
    {ID::RIGHT_SHOULDER, LogitechID::SIX},
    {ID::BACK, LogitechID::NINE},
    {ID::START, LogitechID::TEN},
    {ID::LEFT_STICK_CLICK, LogitechID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, LogitechID::RIGHT_STICK_CLICK},
    {ID::GUIDE, LogitechID::LOGITECH},
    {ID::DPAD_UP, LogitechID::DPAD_UP},
    {ID::DPAD_DOWN, LogitechID::DPAD_DOWN},
    {ID::DPAD_LEFT, LogitechID::DPAD_LEFT},
    {ID::DPAD_RIGHT, LogitechID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, LogitechID::SEVEN},
    {ID::RIGHT_TRIGGER, LogitechID::EIGHT},
};
// Each number has to agree with the raw constant in the button table, such as "2" with
// LogitechID::TWO for ID::A; nothing checks this.
constexpr VxLabelEntry logitechLabels[] = {
    {ID::A, "2"},
    {ID::B, "3"},
    {ID::X, "1"},
    {ID::Y, "4"},
    {ID::LEFT_SHOULDER, "5"},
    {ID::RIGHT_SHOULDER, "6"},
    {ID::BACK, "9"},
    {ID::START, "10"},
    {ID::GUIDE, "logitech"},
    {ID::LEFT_TRIGGER, "7"},
    {ID::RIGHT_TRIGGER, "8"},
};
const VxTableLayout logitech{logitechButtons, logitechLabels, &LogitechID::LEFT_ANALOG_STICK,
                             &LogitechID::RIGHT_ANALOG_STICK};

// The raw A button reports ID::B, and ID::A is the O button. BACK and START have no rows, so they
// have neither a raw id nor a label.
constexpr VxRawEntry ouyaButtons[] = {
    {ID::A, OUYAID::O},
    {ID::B, OUYAID::A},
    {ID::X, OUYAID::U},
    {ID::Y, OUYAID::Y},
    {ID::LEFT_SHOULDER, OUYAID::LB},
    {ID::RIGHT_SHOULDER, OUYAID::RB},
    {ID::LEFT_STICK_CLICK, OUYAID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, OUYAID::RIGHT_STICK_CLICK},
    {ID::GUIDE, OUYAID::HOME},
    {ID::DPAD_UP, OUYAID::DPAD_UP},
    {ID::DPAD_DOWN, OUYAID::DPAD_DOWN},
    {ID::DPAD_LEFT, OUYAID::DPAD_LEFT},
    {ID::DPAD_RIGHT, OUYAID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, OUYAID::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, OUYAID::RIGHT_TRIGGER},
};
// Mapped inputs left out here take the common label, so the shoulders read "lb" and "rb".
constexpr VxLabelEntry ouyaLabels[] = {
    {ID::A, "o"}, {ID::B, "a"}, {ID::X, "u"}, {ID::Y, "y"}, {ID::GUIDE, "home"},
};
const VxTableLayout ouya{ouyaButtons, ouyaLabels, &OUYAID::LEFT_ANALOG_STICK, &OUYAID::RIGHT_ANALOG_STICK};

// The triggers are not translated back from their raw ids.
constexpr VxRawEntry mfiButtons[] = {
    {ID::A, MFiID::A},
    {ID::B, MFiID::B},
    {ID::X, MFiID::X},
    {ID::Y, MFiID::Y},
    {ID::LEFT_SHOULDER, MFiID::LB},
    {ID::RIGHT_SHOULDER, MFiID::RB},
    {ID::BACK, MFiID::BACK},
    {ID::START, MFiID::START},
    {ID::LEFT_STICK_CLICK, MFiID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, MFiID::RIGHT_STICK_CLICK},
    {ID::GUIDE, MFiID::GUIDE},
    {ID::DPAD_UP, MFiID::DPAD_UP},
    {ID::DPAD_DOWN, MFiID::DPAD_DOWN},
    {ID::DPAD_LEFT, MFiID::DPAD_LEFT},
    {ID::DPAD_RIGHT, MFiID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, MFiID::LEFT_TRIGGER, false},
    {ID::RIGHT_TRIGGER, MFiID::RIGHT_TRIGGER, false},
};
// The trigger rows still serve getRawID(), so LEFT_TRIGGER keeps its common label "lt" even though
// getID() ignores the row.
const VxTableLayout mfi{mfiButtons, {}, &MFiID::LEFT_ANALOG_STICK, &MFiID::RIGHT_ANALOG_STICK};

// A and B, and X and Y, are crossed because this controller prints them in the opposite places to
// an Xbox pad: getID(SwitchProID::B) gives ID::A, the bottom button.
constexpr VxRawEntry switchProButtons[] = {
    {ID::A, SwitchProID::B},
    {ID::B, SwitchProID::A},
    {ID::X, SwitchProID::Y},
    {ID::Y, SwitchProID::X},
    {ID::LEFT_SHOULDER, SwitchProID::L},
    {ID::RIGHT_SHOULDER, SwitchProID::R},
    {ID::BACK, SwitchProID::MINUS},
    {ID::START, SwitchProID::PLUS},
    {ID::LEFT_STICK_CLICK, SwitchProID::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, SwitchProID::RIGHT_STICK_CLICK},
    {ID::GUIDE, SwitchProID::HOME},
    {ID::DPAD_UP, SwitchProID::DPAD_UP},
    {ID::DPAD_DOWN, SwitchProID::DPAD_DOWN},
    {ID::DPAD_LEFT, SwitchProID::DPAD_LEFT},
    {ID::DPAD_RIGHT, SwitchProID::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, SwitchProID::ZL},
    {ID::RIGHT_TRIGGER, SwitchProID::ZR},
    {ID::EXTRA_0, SwitchProID::CAPTURE},
};
// The labels follow the print, so ID::A shows "b". EXTRA_0 needs its row because commonLabel() has
// no entry for it.
constexpr VxLabelEntry switchProLabels[] = {
    {ID::A, "b"},
    {ID::B, "a"},
    {ID::X, "y"},
    {ID::Y, "x"},
    {ID::LEFT_SHOULDER, "l"},
    {ID::RIGHT_SHOULDER, "r"},
    {ID::BACK, "minus"},
    {ID::START, "plus"},
    {ID::GUIDE, "home"},
    {ID::LEFT_TRIGGER, "zl"},
    {ID::RIGHT_TRIGGER, "zr"},
    {ID::EXTRA_0, "capture"},
};
const VxTableLayout switchPro{switchProButtons, switchProLabels, &SwitchProID::LEFT_ANALOG_STICK,
                              &SwitchProID::RIGHT_ANALOG_STICK, true};
}  // namespace

// Construction only hands over the layout; sticks and support flags are filled in by initValues(),
// so build these through create() or call init() before use.
XInputMapping::XInputMapping() : VxTableMapping(xinput) {}
PS4Mapping::PS4Mapping() : VxTableMapping(ps4) {}
PSVitaMapping::PSVitaMapping() : VxTableMapping(psvita) {}
LogitechMapping::LogitechMapping() : VxTableMapping(logitech) {}
OUYAMapping::OUYAMapping() : VxTableMapping(ouya) {}
MFiMapping::MFiMapping() : VxTableMapping(mfi) {}
SwitchProMapping::SwitchProMapping() : VxTableMapping(switchPro) {}

}  // namespace vx
