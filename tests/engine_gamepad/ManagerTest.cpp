/*
 * Checks how the manager turns connecting and disconnecting devices into gamepads and answers
 * questions across all of them. It keeps two lists: _gamepads is indexed by the gamepad's id,
 * while _activeGamepads gives a newcomer its first free slot, so getByID() may return a gamepad
 * with another id. Connects and disconnects reach the manager through the device list's signals,
 * without waiting for update(). Control values, by contrast, are picked up only by update().
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakePad.h"
#include "engine/gamepad/VxGamepadInputID.h"
#include "engine/gamepad/id/StandardIDs.h"

using namespace vx;
using ID = VxGamepadInputID;
using Button = VxGamepadButton;
using Model = VxGamepadModel;

TEST(GamepadManager, NoDeviceAnswersNothing) {
    FakePads pads;
    pads.manager->update();
    EXPECT_EQ(pads.manager->get_numActiveGamepads(), 0);
    EXPECT_EQ(pads.manager->getFirstActiveGamepad(), nullptr);
    EXPECT_EQ(pads.manager->getFirstActiveGamepadID(), -1);
    EXPECT_FALSE(pads.manager->anyHasState(ID::ANY, Button::PRESSED));
    // NONE asks whether some gamepad has nothing pressed, so without gamepads it is false as well.
    EXPECT_FALSE(pads.manager->anyHasState(ID::NONE, Button::PRESSED));
    EXPECT_EQ(pads.manager->anyMovedXAxis(&XInputID::LEFT_ANALOG_STICK), 0.0);
    EXPECT_EQ(pads.manager->getByID(0), nullptr);
    EXPECT_EQ(pads.manager->getByID(-1), nullptr);
}

TEST(GamepadManager, SlotsAndShortcutsAcrossConnectAndDisconnect) {
    FakePads pads;
    std::vector<int> connected, disconnected;
    // The listeners record ids, so the test can check both how often and in what order the signals
    // go out.
    pads.manager->deviceConnected.add([&](const std::shared_ptr<VxGamepad>& g) { connected.push_back(g->id); });
    pads.manager->deviceDisconnected.add([&](const std::shared_ptr<VxGamepad>& g) { disconnected.push_back(g->id); });

    auto d0 = pads.input->connect("Xbox 360 Controller");
    auto d1 = pads.input->connect("PS4 Controller");
    auto& m = *pads.manager;
    auto pad0 = m._gamepads.at(0);
    auto pad1 = m._gamepads.at(1);
    EXPECT_EQ(pad1->model, Model::PS4);
    EXPECT_EQ(m.firstActive, pad0);
    EXPECT_EQ(m.lastActive, pad1);

    pads.input->disconnect(d0);
    EXPECT_FALSE(pad0->connected);
    // The slot is emptied, not erased, so the remaining gamepad keeps its index and id in both
    // lists.
    EXPECT_EQ(m._gamepads, (std::vector<std::shared_ptr<VxGamepad>>{nullptr, pad1}));
    EXPECT_EQ(m._activeGamepads, (std::vector<std::shared_ptr<VxGamepad>>{nullptr, pad1}));
    EXPECT_EQ(m.get_numActiveGamepads(), 1);
    EXPECT_EQ(m.getByID(0), nullptr);
    EXPECT_EQ(m.getByID(1), pad1);
    // The shortcut is cleared and does not move on to pad1; the next gamepad to connect fills it.
    EXPECT_EQ(m.firstActive, nullptr);
    EXPECT_EQ(m.lastActive, pad1);

    pads.input->connect("Pro Controller");
    auto pad2 = m._gamepads.at(2);
    // The hole at index 0 of _gamepads is not reused: the third device gets id 2, although it
    // takes slot 0 of the active list.
    EXPECT_EQ(pad2->id, 2);
    EXPECT_EQ(pad2->model, Model::SWITCH_PRO);
    EXPECT_EQ(m._gamepads.size(), 3u);
    EXPECT_EQ(m.getByID(0), pad2);  // fills the hole of the active list
    EXPECT_EQ(m.firstActive, pad2);
    // lastActive always follows the newest gamepad, whereas firstActive changed only because it
    // was empty.
    EXPECT_EQ(m.lastActive, pad2);

    EXPECT_EQ(connected, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(disconnected, (std::vector<int>{0}));

    pads.input->disconnect(d1);
    EXPECT_EQ(disconnected, (std::vector<int>{0, 1}));
    EXPECT_EQ(m.lastActive, pad2);  // only the removed gamepad is cleared
    EXPECT_EQ(m.firstActive, pad2);
}

TEST(GamepadManager, DevicesListedBeforeTheManagerJoinAtCreation) {
    auto input = platform::GameInput::create();
    input->connect("Wireless Controller");
    input->connect("Pro Controller");
    auto manager = VxGamepadManager::create(input);
    ASSERT_EQ(manager->get_numActiveGamepads(), 2);
    EXPECT_EQ(manager->getByID(0)->model, Model::PS4);
    EXPECT_EQ(manager->getByID(1)->model, Model::SWITCH_PRO);
    EXPECT_EQ(manager->getByID(0)->device(), input->getDeviceAt(0));
    // The manager switches on the devices it takes over.
    EXPECT_TRUE(input->getDeviceAt(0)->enabled);
    EXPECT_EQ(manager->firstActive, manager->getByID(0));
    EXPECT_EQ(manager->lastActive, manager->getByID(1));
    int signals = 0;
    manager->deviceConnected.add([&](const std::shared_ptr<VxGamepad>&) { ++signals; });
    // An update must not add devices that already have a gamepad.
    manager->update();
    EXPECT_EQ(manager->get_numActiveGamepads(), 2);
    EXPECT_EQ(signals, 0);  // their signals went out at creation
}

TEST(GamepadManager, QueriesAcrossGamepads) {
    FakePads pads;
    auto pad0 = pads.connect();
    auto pad1 = pads.connect();
    EXPECT_TRUE(pads.manager->anyHasState(ID::NONE, Button::PRESSED));
    pads.step(pad1, 6, 1);                                              // A on the second pad
    EXPECT_TRUE(pads.manager->anyHasState(ID::NONE, Button::PRESSED));  // pad0 still holds nothing
    EXPECT_TRUE(pads.manager->anyJustPressed(ID::A));
    EXPECT_TRUE(pads.manager->anyPressed(ID::ANY));
    EXPECT_FALSE(pads.manager->anyPressed(ID::B));
    // "Active" here means having input: pad0 is connected but idle, so it is passed over.
    EXPECT_EQ(pads.manager->getFirstActiveGamepad(), pad1);
    EXPECT_EQ(pads.manager->getActiveGamepadIDs(), (std::vector<int>{1}));

    // Set without a step; the step on pad1 below runs the whole manager and picks up both axes.
    pad0->device()->setControlValue(0, -0.5);
    pads.step(pad1, 0, 0.7);
    // The first gamepad whose stick has moved decides, not the one pushed furthest, so -0.5 wins
    // over 0.7.
    EXPECT_DOUBLE_EQ(pads.manager->anyMovedXAxis(&XInputID::LEFT_ANALOG_STICK), -0.5);
    EXPECT_EQ(pads.manager->getFirstActiveGamepadID(), 0);
    std::vector<std::shared_ptr<VxGamepad>> out;
    pads.manager->getActiveGamepads(out);
    EXPECT_EQ(out.size(), 2u);

    pads.manager->onFocusLost();
    EXPECT_FALSE(pads.manager->anyInput() && pads.manager->anyPressed(ID::A));
}

TEST(GamepadManager, ModelFromDeviceName) {
    // Close names can differ in result: a Joy-Con pair counts as a Pro Controller while a single
    // half has its own model, "Joy_Con" matches like "Joy-Con", and the Xbox One name stays
    // UNKNOWN although the Xbox 360 one does not.
    const std::pair<const char*, Model> rows[] = {
        {"PS4 Controller", Model::PS4},
        {"Wireless Controller", Model::PS4},
        {"Xbox One Controller", Model::UNKNOWN},
        {"Xbox 360 Controller", Model::XINPUT},
        {"XInput Controller", Model::XINPUT},
        {"Nintendo RVL-CNT-01-TR", Model::WII_REMOTE},
        {"Nintendo RVL-CNT-01", Model::WII_REMOTE},
        {"Mayflash Wiimote PC Adapter", Model::MAYFLASH_WII_REMOTE},
        {"Joy-Con L+R", Model::SWITCH_PRO},
        {"Pro Controller", Model::SWITCH_PRO},
        {"Nintendo Switch Pro Controller", Model::SWITCH_PRO},
        {"Nintendo Switch Joy-Con (L)", Model::SWITCH_JOYCON_LEFT},
        {"Joy_Con (R)", Model::SWITCH_JOYCON_RIGHT},
        {"OUYA Game Controller", Model::OUYA},
        {"Logitech Dual Action", Model::LOGITECH},
        {"MFi Gamepad", Model::MFI},
        {"", Model::UNKNOWN},
    };
    for (auto& [name, model] : rows) EXPECT_EQ(VxGamepadManager::getModelFromDeviceName(name), model) << name;
    // A device without a name is treated like one whose name is empty.
    EXPECT_EQ(VxGamepadManager::getModelFromDeviceName(std::nullopt), Model::UNKNOWN);
}

TEST(GamepadManager, EdgesOfAddAndRemove) {
    FakePads pads;
    auto& m = *pads.manager;
    m.addGamepad(nullptr);
    auto stranger = std::make_shared<platform::GameInputDevice>("Xbox 360 Controller");
    m.addGamepad(stranger);  // not listed: switched on, but no gamepad
    EXPECT_TRUE(stranger->enabled);
    EXPECT_EQ(m.get_numActiveGamepads(), 0);
    // Ids without a gamepad, negative ones included, and a null device are ignored.
    m.removeByID(5);
    m.removeByID(-1);
    m.removeGamepad(nullptr);

    auto device = pads.input->connect("PS4 Controller");
    auto pad = m._gamepads.at(0);
    // Differs from the model the name gives, so a gamepad made afresh would show up as PS4 again.
    pad->set_model(Model::XINPUT);
    int signals = 0;
    m.deviceConnected.add([&](const std::shared_ptr<VxGamepad>&) { ++signals; });
    m.addGamepad(device);  // announced again: same gamepad, its model kept
    EXPECT_EQ(m._gamepads.at(0), pad);
    EXPECT_EQ(pad->model, Model::XINPUT);
    // The signal still goes out, although no new gamepad was made.
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(m.createByID(-3, Model::PS4), nullptr);
}

TEST(GamepadManager, DestroyIsSafeTwiceAndStopsListening) {
    FakePads pads;
    auto pad = pads.connect();
    pads.manager->destroy();
    pads.manager->destroy();
    EXPECT_FALSE(pad->connected);
    EXPECT_EQ(pads.manager->get_numActiveGamepads(), 0);
    // The manager object still exists here, but after destroy() it must no longer react to the
    // device list.
    pads.input->connect("PS4 Controller");
    pads.manager->update();
    EXPECT_EQ(pads.manager->get_numActiveGamepads(), 0);
    // Drops the fixture's reference while the device list lives on; a listener left behind would
    // now be called for a manager that is gone.
    pads.manager.reset();
    pads.input->connect("PS4 Controller");  // no listener of the gone manager is left
}

TEST(GamepadManager, UnpluggingWhileADirectionIsHeldLeavesNothingPressed) {
    FakePads pads;
    auto pad = pads.connect();
    pads.step(pad, 0, -1.0);
    ASSERT_TRUE(pads.manager->anyPressed(ID::LEFT_STICK_DIGITAL_LEFT));
    // Unplugged in mid-hold, the stick never reports its return to centre, so the direction has to
    // be cleared by the disconnect itself.
    pads.input->disconnect(pad->device());
    pads.manager->update();
    EXPECT_FALSE(pads.manager->anyPressed(ID::LEFT_STICK_DIGITAL_LEFT));
    // A kept reference answers false too, to every query.
    EXPECT_FALSE(pad->pressed.LEFT_STICK_DIGITAL_LEFT());
    // A disconnected gamepad answers false even to NONE and ALL, although nothing is held. A
    // gamepad that has not yet been given a device answers true to both for PRESSED.
    EXPECT_FALSE(pad->checkStatus(ID::NONE, Button::PRESSED));
    EXPECT_FALSE(pad->released.check(ID::NONE));
    EXPECT_FALSE(pad->released.NONE());
    EXPECT_FALSE(pad->released.ALL());
}
