/*
 * Holds the button and label tables for a single left or right Joy-Con and binds each pair into a
 * layout for VxTableMapping. The one physical stick is registered as the left stick on both, so
 * callers ask for LEFT_ANALOG_STICK whichever half is in use.
 */
#include "engine/gamepad/mappings/JoyconMappings.h"

#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/id/JoyconIDs.h"

namespace vx {

namespace {
using ID = VxGamepadInputID;
using L = SwitchJoyconLeftID;
using R = SwitchJoyconRightID;

// Held sideways, the four direction buttons act as face buttons: DOWN answers as A and UP as Y.
constexpr VxRawEntry leftButtons[] = {
    {ID::A, L::DOWN},           {ID::B, L::RIGHT},
    {ID::X, L::LEFT},           {ID::Y, L::UP},
    {ID::LEFT_SHOULDER, L::SL}, {ID::RIGHT_SHOULDER, L::SR},
    {ID::START, L::MINUS},      {ID::LEFT_STICK_CLICK, L::LEFT_STICK_CLICK},
    {ID::LEFT_TRIGGER, L::ZL},  {ID::EXTRA_0, L::L},
};
constexpr VxLabelEntry leftLabels[] = {
    {ID::A, "down"},      {ID::B, "right"},          {ID::X, "left"},
    {ID::Y, "up"},        {ID::LEFT_SHOULDER, "sl"}, {ID::RIGHT_SHOULDER, "sr"},
    {ID::START, "minus"}, {ID::LEFT_TRIGGER, "zl"},  {ID::EXTRA_0, "l"},
};
// The null right stick makes getAnalogStick() return null for RIGHT_ANALOG_STICK and right digital
// directions resolve to -1.
const VxTableLayout left{leftButtons, leftLabels, &L::LEFT_ANALOG_STICK, nullptr, true};

// B and X are crossed: the raw X button reports ID::B, whose label is "x".
constexpr VxRawEntry rightButtons[] = {
    {ID::A, R::A},
    {ID::B, R::X},
    {ID::X, R::B},
    {ID::Y, R::Y},
    {ID::LEFT_SHOULDER, R::SL},
    {ID::RIGHT_SHOULDER, R::SR},
    {ID::START, R::PLUS},
    {ID::LEFT_STICK_CLICK, R::LEFT_STICK_CLICK},
    {ID::GUIDE, R::HOME},
    {ID::RIGHT_TRIGGER, R::ZR},
    {ID::EXTRA_0, R::R},
};
constexpr VxLabelEntry rightLabels[] = {
    {ID::A, "a"},
    {ID::B, "x"},
    {ID::X, "b"},
    {ID::Y, "y"},
    {ID::LEFT_SHOULDER, "sl"},
    {ID::RIGHT_SHOULDER, "sr"},
    {ID::START, "plus"},
    {ID::GUIDE, "home"},
    {ID::RIGHT_TRIGGER, "zr"},
    {ID::EXTRA_0, "r"},
};
const VxTableLayout right{rightButtons, rightLabels, &R::LEFT_ANALOG_STICK, nullptr, true};
}  // namespace

SwitchJoyconLeftMapping::SwitchJoyconLeftMapping() : VxTableMapping(left) {}
SwitchJoyconRightMapping::SwitchJoyconRightMapping() : VxTableMapping(right) {}

}  // namespace vx
