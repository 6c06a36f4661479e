/*
 * Checks the tables that translate between raw button ids and the engine's input ids in both
 * directions, along with the labels, analog sticks and axis flags that go with them. Most tests
 * run rows of data through padOf, which builds a real pad so that its model and attachment decide
 * which mapping answers. On the raw side -1 means that the input has no raw id; on the input side
 * ID::NONE means that the raw id gives no input. The two directions are not exact inverses, so
 * each has rows of its own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/gamepad/VxGamepad.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/id/StandardIDs.h"
#include "engine/gamepad/id/WiiIDs.h"
#include "engine/gamepad/mappings/StandardMappings.h"
#include "engine/gamepad/mappings/WiiMappings.h"

using namespace vx;
using ID = VxGamepadInputID;
using Model = VxGamepadModel;
using Att = VxGamepadAttachment;

namespace {

// A gamepad of the model, with the attachment set when one is given.
std::shared_ptr<VxGamepad> padOf(Model model, std::optional<Att> attachment = std::nullopt) {
    // The weak manager pointer is empty, so these pads belong to no manager and are reached only
    // through the returned pointer.
    auto pad = std::make_shared<VxGamepad>(0, std::weak_ptr<VxGamepadManager>(), model);
    // No attachment and Att::NONE are different states. A WII_REMOTE pad that never got this call
    // has no left stick, while one set to Att::NONE uses REMOTE_DPAD.
    if (attachment) pad->set_attachment(*attachment);
    return pad;
}

// The parentheses matter: + binds tighter than ?:, so without them the model's name would become
// part of the condition.
std::string describe(Model m, std::optional<Att> a) { return enumToString(m) + (a ? " " + enumToString(*a) : ""); }

// One expectation for getID. Rows are filled by position and both numbers are plain ints, so a
// swapped pair still compiles.
struct Translation {
    Model model;
    std::optional<Att> attachment;
    int raw;
    int input;  // getID(raw)
};

// One expectation for getRawID, with the two numbers in the opposite order to Translation. It
// needs its own rows because the way back can differ: PS4 turns LEFT_TRIGGER into raw 4, yet raw 4
// gives ID::NONE.
struct Raw {
    Model model;
    std::optional<Att> attachment;
    int input;
    int raw;  // getRawID(input)
};

// One expectation for getInputLabel. An empty optional means that the input has no label at all,
// which differs from a label that is an empty string.
struct Label {
    Model model;
    std::optional<Att> attachment;
    int input;
    std::optional<std::string> label;
};

// Declared with auto, so it stays a nullopt_t and fits both the attachment column and the label
// column. As an attachment it makes padOf skip set_attachment.
constexpr auto N = std::nullopt;
// An optional that does hold a value, so padOf calls set_attachment(Att::NONE) instead of skipping
// it.
constexpr std::optional<Att> ALONE = Att::NONE;
constexpr std::optional<Att> NUNCHUK = Att::WII_NUNCHUCK;
constexpr std::optional<Att> CLASSIC = Att::WII_CLASSIC_CONTROLLER;

}  // namespace

TEST(GamepadMappings, RawToInputID) {
    // A raw id means nothing without its model and attachment: raw 9 is X on the remote alone, A
    // with a Nunchuk and B with a Classic Controller. Model::UNKNOWN reads raw 6 as A, just as
    // XINPUT does.
    const Translation rows[] = {
        {Model::XINPUT, N, 6, ID::A},
        {Model::XINPUT, N, 11, ID::NONE},
        {Model::XINPUT, N, 21, ID::LEFT_STICK_DIGITAL_UP},
        {Model::XINPUT, N, 24, ID::LEFT_STICK_DIGITAL_RIGHT},
        {Model::XINPUT, N, 28, ID::RIGHT_STICK_DIGITAL_RIGHT},
        {Model::XINPUT, N, -1, ID::NONE},
        {Model::UNKNOWN, N, 6, ID::A},
        {Model::PS4, N, 30, ID::NONE},
        {Model::PS4, N, 4, ID::NONE},
        {Model::PS4, N, 5, ID::NONE},
        {Model::PS4, N, 11, ID::GUIDE},
        {Model::PSVITA, N, 22, ID::LEFT_STICK_DIGITAL_DOWN},
        {Model::OUYA, N, 16777234, ID::GUIDE},
        {Model::MFI, N, 4, ID::NONE},
        {Model::MFI, N, 11, ID::GUIDE},
        {Model::SWITCH_PRO, N, 6, ID::A},
        {Model::SWITCH_PRO, N, 21, ID::EXTRA_0},
        {Model::SWITCH_PRO, N, 22, ID::LEFT_STICK_DIGITAL_UP},
        {Model::SWITCH_JOYCON_LEFT, N, 6, ID::A},
        {Model::SWITCH_JOYCON_LEFT, N, 21, ID::NONE},
        {Model::SWITCH_JOYCON_RIGHT, N, 11, ID::GUIDE},
        {Model::SWITCH_JOYCON_RIGHT, N, 7, ID::B},
        {Model::SWITCH_JOYCON_RIGHT, N, 22, ID::LEFT_STICK_DIGITAL_UP},
        {Model::SWITCH_JOYCON_LEFT, N, 26, ID::NONE},
        {Model::SWITCH_JOYCON_RIGHT, N, 26, ID::NONE},
        {Model::WII_REMOTE, ALONE, 22, ID::DPAD_UP},
        {Model::WII_REMOTE, ALONE, 9, ID::X},
        {Model::WII_REMOTE, ALONE, 2, ID::NONE},
        {Model::WII_REMOTE, NUNCHUK, 11, ID::LEFT_SHOULDER},
        {Model::WII_REMOTE, NUNCHUK, 28, ID::LEFT_STICK_DIGITAL_UP},
        {Model::WII_REMOTE, NUNCHUK, 9, ID::A},
        {Model::WII_REMOTE, NUNCHUK, 3, ID::NONE},
        {Model::WII_REMOTE, CLASSIC, 9, ID::B},
        {Model::WII_REMOTE, CLASSIC, 20, ID::EXTRA_0},
        {Model::WII_REMOTE, CLASSIC, 35, ID::RIGHT_STICK_DIGITAL_RIGHT},
        {Model::MAYFLASH_WII_REMOTE, ALONE, 19, ID::GUIDE},
        {Model::MAYFLASH_WII_REMOTE, NUNCHUK, 19, ID::GUIDE},
        {Model::MAYFLASH_WII_REMOTE, CLASSIC, 19, ID::GUIDE},
        {Model::MAYFLASH_WII_REMOTE, NUNCHUK, 2, ID::NONE},
        {Model::MAYFLASH_WII_REMOTE, CLASSIC, 26, ID::LEFT_STICK_DIGITAL_UP},
        {Model::MAYFLASH_WII_REMOTE, CLASSIC, 33, ID::RIGHT_STICK_DIGITAL_RIGHT},
    };
    // Each row gets a new pad, so no attachment carries over to the next. EXPECT rather than
    // ASSERT lets the remaining rows run after a mismatch.
    for (auto& r : rows)
        EXPECT_EQ(padOf(r.model, r.attachment)->mapping->getID(r.raw), r.input)
            << describe(r.model, r.attachment) << " raw " << r.raw;
}

TEST(GamepadMappings, InputIDToRaw) {
    // Tilt and pointer inputs have raw ids too, but these need not come back through getID:
    // TILT_PITCH is 2 on the remote alone, where getID(2) gives ID::NONE. With a Nunchuk pitch
    // moves to 3 and roll takes 2. OUYA's GUIDE, 16777234, shows that a raw id needs a full int
    // and would not fit in 16 bits.
    const Raw rows[] = {
        {Model::XINPUT, N, ID::GUIDE, -1},
        {Model::XINPUT, N, ID::LEFT_STICK_DIGITAL_LEFT, 23},
        {Model::PS4, N, ID::GUIDE, 11},
        {Model::PS4, N, ID::LEFT_TRIGGER, 4},
        {Model::PS4, N, ID::RIGHT_TRIGGER, 5},
        {Model::PSVITA, N, ID::LEFT_TRIGGER, -1},
        {Model::PSVITA, N, ID::LEFT_STICK_CLICK, -1},
        {Model::OUYA, N, ID::BACK, -1},
        {Model::OUYA, N, ID::START, -1},
        {Model::OUYA, N, ID::GUIDE, 16777234},
        {Model::MFI, N, ID::GUIDE, 11},
        {Model::SWITCH_PRO, N, ID::EXTRA_0, 21},
        {Model::SWITCH_JOYCON_LEFT, N, ID::RIGHT_STICK_DIGITAL_UP, -1},
        {Model::SWITCH_JOYCON_RIGHT, N, ID::RIGHT_STICK_DIGITAL_UP, -1},
        {Model::SWITCH_JOYCON_RIGHT, N, ID::LEFT_STICK_DIGITAL_RIGHT, 25},
        {Model::SWITCH_JOYCON_LEFT, N, ID::BACK, -1},
        {Model::WII_REMOTE, ALONE, ID::TILT_PITCH, 2},
        {Model::WII_REMOTE, ALONE, ID::LEFT_STICK_DIGITAL_UP, -1},
        {Model::WII_REMOTE, NUNCHUK, ID::TILT_PITCH, 3},
        {Model::WII_REMOTE, NUNCHUK, ID::TILT_ROLL, 2},
        {Model::WII_REMOTE, NUNCHUK, ID::LEFT_STICK_DIGITAL_RIGHT, 31},
        {Model::WII_REMOTE, NUNCHUK, ID::RIGHT_STICK_DIGITAL_UP, -1},
        {Model::WII_REMOTE, CLASSIC, ID::RIGHT_STICK_DIGITAL_LEFT, 34},
        {Model::MAYFLASH_WII_REMOTE, CLASSIC, ID::EXTRA_0, -1},
        {Model::MAYFLASH_WII_REMOTE, CLASSIC, ID::EXTRA_1, -1},
        {Model::MAYFLASH_WII_REMOTE, NUNCHUK, ID::POINTER_X, 2},
        {Model::MAYFLASH_WII_REMOTE, NUNCHUK, ID::POINTER_Y, 3},
        {Model::MAYFLASH_WII_REMOTE, CLASSIC, ID::RIGHT_STICK_DIGITAL_UP, 30},
    };
    for (auto& r : rows)
        EXPECT_EQ(padOf(r.model, r.attachment)->mapping->getRawID(r.input), r.raw)
            << describe(r.model, r.attachment) << " input " << r.input;
}

TEST(GamepadMappings, Labels) {
    // A label can't be derived from the id's name: ID::A reads "b" on SWITCH_PRO and "down" on the
    // left Joy-Con. Nor does it depend on a raw id: PSVITA's LEFT_TRIGGER is labelled "l2"
    // although its raw id is -1.
    const Label rows[] = {
        {Model::XINPUT, N, ID::GUIDE, N},
        {Model::XINPUT, N, ID::A, "a"},
        {Model::PS4, N, ID::GUIDE, "ps"},
        {Model::PS4, N, ID::DPAD_UP, "up"},
        {Model::PSVITA, N, ID::LEFT_TRIGGER, "l2"},
        {Model::PSVITA, N, ID::LEFT_STICK_CLICK, N},
        {Model::OUYA, N, ID::BACK, N},
        {Model::OUYA, N, ID::START, N},
        {Model::OUYA, N, ID::B, "a"},
        {Model::SWITCH_PRO, N, ID::A, "b"},
        {Model::SWITCH_PRO, N, ID::EXTRA_0, "capture"},
        {Model::MFI, N, ID::GUIDE, "guide"},
        {Model::MFI, N, ID::EXTRA_0, N},
        {Model::SWITCH_JOYCON_LEFT, N, ID::A, "down"},
        {Model::SWITCH_JOYCON_LEFT, N, ID::GUIDE, N},
        {Model::SWITCH_JOYCON_LEFT, N, ID::RIGHT_TRIGGER, N},
        {Model::SWITCH_JOYCON_LEFT, N, ID::LEFT_STICK_CLICK, "ls-click"},
        {Model::SWITCH_JOYCON_RIGHT, N, ID::B, "x"},
        {Model::SWITCH_JOYCON_RIGHT, N, ID::LEFT_STICK_DIGITAL_DOWN, "ls-down"},
        {Model::WII_REMOTE, ALONE, ID::A, "a"},
        {Model::WII_REMOTE, ALONE, ID::DPAD_UP, "up"},
        {Model::WII_REMOTE, ALONE, ID::GUIDE, "home"},
        {Model::WII_REMOTE, NUNCHUK, ID::LEFT_SHOULDER, "c"},
        {Model::WII_REMOTE, NUNCHUK, ID::LEFT_STICK_DIGITAL_UP, "ls-up"},
        {Model::WII_REMOTE, NUNCHUK, ID::BACK, "minus"},
        {Model::WII_REMOTE, CLASSIC, ID::B, "a"},
        {Model::WII_REMOTE, CLASSIC, ID::EXTRA_0, "1"},
        {Model::MAYFLASH_WII_REMOTE, CLASSIC, ID::EXTRA_0, "1"},
        {Model::MAYFLASH_WII_REMOTE, CLASSIC, ID::START, "plus"},
    };
    // Labels are asked of the pad itself, not of pad->mapping as in the two tests above.
    for (auto& r : rows)
        EXPECT_EQ(padOf(r.model, r.attachment)->getInputLabel(r.input), r.label)
            << describe(r.model, r.attachment) << " input " << r.input;
}

TEST(GamepadMappings, StandardModelsTranslateBothWays) {
    for (Model m : {Model::XINPUT, Model::PS4, Model::PSVITA, Model::LOGITECH, Model::OUYA, Model::MFI,
                    Model::SWITCH_PRO, Model::SWITCH_JOYCON_LEFT, Model::SWITCH_JOYCON_RIGHT}) {
        auto pad = padOf(m);
        // Sweeps the input ids 0 to 41, so an id added above that range is not covered until the
        // bound is raised here and in LogitechTableAsWritten.
        for (int input = 0; input <= 41; ++input) {
            int raw = pad->mapping->getRawID(input);
            // An input without a raw id has nothing to translate back. Which inputs should lack
            // one is settled by the rows of InputIDToRaw.
            if (raw == -1) continue;
            bool trigger = input == ID::LEFT_TRIGGER || input == ID::RIGHT_TRIGGER;
            // PS4 and MFI triggers are the exception to the round trip: LEFT_TRIGGER gives raw 4
            // on PS4, but getID(4) gives ID::NONE. On the other models in the list a trigger that
            // has a raw id must return to itself.
            int back = (trigger && (m == Model::PS4 || m == Model::MFI)) ? ID::NONE : input;
            EXPECT_EQ(pad->mapping->getID(raw), back) << enumToString(m) << " input " << input;
        }
    }
}

TEST(GamepadMappings, WiiButtonTableInEveryMode) {
    // Input id, then the raw id with the remote alone, a Nunchuk, a Classic Controller,
    // and the same three through the adapter.
    const int table[][7] = {
        {ID::A, 11, 9, 10, 10, 10, 10},
        {ID::B, 12, 10, 9, 11, 11, 11},
        {ID::X, 9, 13, 11, 8, 8, 8},
        {ID::Y, 10, 14, 12, 9, 9, 9},
        {ID::LEFT_SHOULDER, -1, 11, 15, -1, 15, 14},
        {ID::RIGHT_SHOULDER, -1, -1, 16, -1, -1, 15},
        {ID::BACK, 14, 16, 18, 12, 12, 16},
        {ID::START, 13, 15, 17, 13, 13, 17},
        {ID::GUIDE, 15, 17, 19, 19, 19, 19},
        {ID::DPAD_UP, 22, 5, 5, 22, 4, 4},
        {ID::DPAD_DOWN, 23, 6, 6, 23, 5, 5},
        {ID::DPAD_LEFT, 24, 7, 7, 24, 6, 6},
        {ID::DPAD_RIGHT, 25, 8, 8, 25, 7, 7},
        {ID::LEFT_TRIGGER, -1, 12, 13, -1, 14, 12},
        {ID::RIGHT_TRIGGER, -1, -1, 14, -1, -1, 13},
        {ID::EXTRA_0, -1, -1, 20, -1, -1, -1},
        {ID::EXTRA_1, -1, -1, 21, -1, -1, -1},
        {ID::LEFT_STICK_CLICK, -1, -1, -1, -1, -1, -1},
        {ID::DPAD, -1, -1, -1, -1, -1, -1},
        {ID::EXTRA_3, -1, -1, -1, -1, -1, -1},
    };
    // The order of these two arrays must match the table's columns. Column 4, for example, takes
    // models[4 / 3], the adapter, and modes[4 % 3], the Nunchuk; its value is row[5], which for
    // LEFT_SHOULDER is 15.
    const Model models[] = {Model::WII_REMOTE, Model::MAYFLASH_WII_REMOTE};
    const Att modes[] = {Att::NONE, Att::WII_NUNCHUCK, Att::WII_CLASSIC_CONTROLLER};
    for (auto& row : table) {
        for (int col = 0; col < 6; ++col) {
            auto pad = padOf(models[col / 3], modes[col % 3]);
            int raw = row[col + 1];
            EXPECT_EQ(pad->mapping->getRawID(row[0]), raw)
                << describe(models[col / 3], modes[col % 3]) << " " << row[0];
            // The way back is checked only for real raw ids. It also keeps the raw ids within a
            // column distinct: if two inputs shared one, getID could return only one of them and
            // the other row would fail.
            if (raw != -1) {
                EXPECT_EQ(pad->mapping->getID(raw), row[0]) << describe(models[col / 3], modes[col % 3]);
            }
        }
    }
}

// Takes a single pad through all its attachments, so the order of the steps counts: each block
// checks what the latest set_attachment changed.
TEST(GamepadMappings, WiiSticksFollowTheAttachment) {
    auto pad = padOf(Model::WII_REMOTE);
    EXPECT_EQ(pad->mapping->getAnalogStick(ID::LEFT_ANALOG_STICK), nullptr);  // no attachment set yet
    pad->set_attachment(Att::NONE);
    // Compares addresses, so the mapping must hand out the shared stick object itself and not a
    // copy of it.
    EXPECT_EQ(pad->mapping->getAnalogStick(ID::LEFT_ANALOG_STICK), &WiiRemoteID::REMOTE_DPAD);
    EXPECT_TRUE(pad->mapping->isAxisForMotion(2));
    EXPECT_TRUE(pad->mapping->isAxisForMotion(3));
    EXPECT_TRUE(pad->mapping->isAxisFlipped(4));
    pad->set_attachment(Att::WII_NUNCHUCK);
    EXPECT_EQ(pad->mapping->getAnalogStick(ID::LEFT_ANALOG_STICK), &WiiRemoteID::LEFT_ANALOG_STICK);
    EXPECT_EQ(pad->mapping->getAnalogStick(ID::RIGHT_ANALOG_STICK), nullptr);
    pad->set_attachment(Att::WII_CLASSIC_CONTROLLER);
    EXPECT_EQ(pad->mapping->getAnalogStick(ID::RIGHT_ANALOG_STICK), &WiiRemoteID::RIGHT_ANALOG_STICK);
    // Axis 2 carries motion on the remote alone but not with the Classic Controller, whereas axis
    // 4 is flipped in both cases.
    EXPECT_FALSE(pad->mapping->isAxisForMotion(2));
    EXPECT_TRUE(pad->mapping->isAxisFlipped(4));
    // Going back to no extension must drop the right stick that the Classic Controller brought and
    // make the D-pad the left stick again.
    pad->set_attachment(Att::NONE);
    EXPECT_EQ(pad->mapping->getAnalogStick(ID::RIGHT_ANALOG_STICK), nullptr);
    EXPECT_EQ(pad->mapping->getAnalogStick(ID::LEFT_ANALOG_STICK), &WiiRemoteID::REMOTE_DPAD);

    // The adapter with nothing attached answers differently from the remote in the same state:
    // axis 4 is not flipped, axis 2 is no motion axis, and it supports the pointer but not motion.
    auto adapter = padOf(Model::MAYFLASH_WII_REMOTE, Att::NONE);
    EXPECT_FALSE(adapter->mapping->isAxisFlipped(4));
    EXPECT_FALSE(adapter->mapping->isAxisForMotion(2));
    EXPECT_TRUE(adapter->mapping->supportsPointer);
    EXPECT_FALSE(adapter->mapping->supportsMotion);
}

TEST(GamepadMappings, FlagsAndFlipsOfStandardModels) {
    auto vita = padOf(Model::PSVITA);
    EXPECT_TRUE(vita->mapping->isAxisFlipped(1));
    EXPECT_TRUE(vita->mapping->isAxisFlipped(3));
    EXPECT_FALSE(vita->mapping->isAxisFlipped(0));
    auto ps4 = padOf(Model::PS4);
    EXPECT_TRUE(ps4->mapping->supportsMotion);
    EXPECT_TRUE(ps4->mapping->supportsPointer);
    EXPECT_EQ(ps4->mapping->getAnalogStick(ID::RIGHT_ANALOG_STICK), &PS4ID::RIGHT_ANALOG_STICK);
    // An id that names no stick gives null, so callers have to test the result before using it.
    EXPECT_EQ(ps4->mapping->getAnalogStick(ID::A), nullptr);
    auto joycon = padOf(Model::SWITCH_JOYCON_RIGHT);
    EXPECT_TRUE(joycon->mapping->supportsMotion);
    // Even the right Joy-Con reports its one stick as the left one: its raw 22 is
    // LEFT_STICK_DIGITAL_UP.
    EXPECT_EQ(joycon->mapping->getAnalogStick(ID::RIGHT_ANALOG_STICK), nullptr);
}

TEST(GamepadMappings, BaseMappingHasNothing) {
    auto base = VxGamepadMapping::create<VxGamepadMapping>();
    // The same number is passed as raw id, input id and axis in turn, since the base mapping must
    // answer "nothing" for each of them.
    for (int id : {ID::A, ID::GUIDE, ID::EXTRA_0, 41}) {
        EXPECT_EQ(base->getID(id), ID::NONE);
        EXPECT_EQ(base->getRawID(id), -1);
        EXPECT_FALSE(base->isAxisFlipped(id));
        EXPECT_FALSE(base->isAxisForMotion(id));
        EXPECT_FALSE(base->getInputLabel(id).has_value());
    }
    EXPECT_EQ(base->getAnalogStick(ID::LEFT_ANALOG_STICK), nullptr);
    EXPECT_EQ(base->getAnalogStick(ID::RIGHT_ANALOG_STICK), nullptr);
    // Creating a mapping without an argument leaves its attachment at Att::NONE.
    EXPECT_EQ(base->attachment, Att::NONE);
}

TEST(GamepadMappings, LogitechTableAsWritten) {
    // The table of its own raw ids; pads of the model are read through the platform's order instead.
    auto logitech = VxGamepadMapping::create<LogitechMapping>(Att::NONE);
    EXPECT_EQ(logitech->getID(0), ID::X);
    EXPECT_EQ(logitech->getID(1), ID::A);
    EXPECT_EQ(logitech->getID(-5), ID::GUIDE);
    EXPECT_EQ(logitech->getRawID(ID::GUIDE), -5);
    EXPECT_EQ(logitech->getInputLabel(ID::START), "10");
    for (int input = 0; input <= 41; ++input) {
        int raw = logitech->getRawID(input);
        // The test is for exactly -1, not for a negative number: GUIDE has the raw id -5 here and
        // must take part in the round trip.
        if (raw != -1) {
            EXPECT_EQ(logitech->getID(raw), input) << input;
        }
    }
}

TEST(GamepadMappings, LogitechPadsReadThePlatformOrder) {
    auto pad = padOf(Model::LOGITECH);
    // The pad keeps its model although its mapping reads other raw ids than the LogitechMapping
    // above: A is raw 6 here and raw 1 there.
    EXPECT_EQ(pad->model, Model::LOGITECH);
    const int rows[][2] = {{6, ID::A}, {7, ID::B}, {4, ID::LEFT_TRIGGER}, {12, ID::START}, {21, ID::LEFT_STICK_DIGITAL_UP}};
    for (const auto& [raw, input] : rows) EXPECT_EQ(pad->mapping->getID(raw), input) << raw;
}
