/*
 * Exercises the action manager: how it keeps an indexed list of action sets, which set a device
 * uses, and how it reacts to screen changes, devices coming and going, JSON import and its own
 * destruction. setRegister stores set indexes for the mouse, the keyboard, the gamepads and the
 * Steam controllers, with -1 for none; the last two have entries per device and one shared entry.
 * activateSet and deactivateSet change these entries, and a set is evaluated only while it is
 * active. frame() reaches the manager only once a test has added it to VxG::inputs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ActionFixture.h"
#include "engine/core/VxG.h"
#include "engine/core/VxInputState.h"
#include "engine/core/VxKey.h"
#include "engine/input/actions/VxActionManager.h"
#include "engine/input/actions/VxInputDeviceObject.h"
#include "platform/runtime/Json.h"

using namespace vx;
using S = VxInputState;
using Event = std::tuple<VxInputDevice, int32_t, std::string>;

namespace {

// Gives each test its own manager and a record of the device events it sends out. Members are
// destroyed in reverse order, so the listener tokens go before the vectors their lambdas write to.
class ActionManagerTest : public vxtest::ActionFixture {
protected:
    // Made after the engine, so it hooks this test's signals.
    void SetUp() override {
        ActionFixture::SetUp();
        manager = std::make_shared<VxActionManager>();
    }
    std::shared_ptr<VxActionSet> addNamedSet(const std::string& name) {
        auto set = std::make_shared<VxActionSet>(name);
        manager->addSet(set);
        return set;
    }
    std::vector<bool> activeFlags() const {
        std::vector<bool> out;
        for (auto& set : manager->sets) out.push_back(set->active);
        return out;
    }
    // Collects what the manager's two device signals carry into `connected` and `disconnected`.
    void recordDeviceSignals() {
        // The tokens are stored because a scoped listener lasts only as long as its token;
        // dropping one would end the recording.
        listeners.push_back(manager->deviceConnected.addScoped(
            [this](VxInputDevice d, int32_t id, std::string model) { connected.emplace_back(d, id, model); }));
        listeners.push_back(manager->deviceDisconnected.addScoped(
            [this](VxInputDevice d, int32_t id, std::string model) { disconnected.emplace_back(d, id, model); }));
    }
    std::shared_ptr<VxActionManager> manager;
    std::vector<Event> connected, disconnected;
    std::vector<VxSignalToken> listeners;
};

}  // namespace

TEST_F(ActionManagerTest, FirstActionMakesTheDefaultSetForEveryDevice) {
    auto up = std::make_shared<VxActionDigital>("up");
    EXPECT_FALSE(manager->addAction(up, 3));  // past the end, yet the default set exists
    ASSERT_EQ(manager->get_numSets(), 1);
    EXPECT_EQ(manager->defaultSet, manager->getSet(0));
    EXPECT_EQ(manager->getSetName(0), "default");
    EXPECT_TRUE(manager->addAction(up));
    EXPECT_EQ(manager->getSetActivatedForDevice(VxInputDevice::KEYBOARD), manager->defaultSet);
    EXPECT_EQ(manager->getSetActivatedForDevice(VxInputDevice::MOUSE), manager->defaultSet);
    // No pad has been connected: an assignment does not depend on the device being present.
    EXPECT_EQ(manager->getSetActivatedForDevice(VxInputDevice::GAMEPAD, 2), manager->defaultSet);
    EXPECT_TRUE(manager->defaultSet->active);

    addNamedSet("second");
    auto a = std::make_shared<VxActionDigital>("a");
    auto b = std::make_shared<VxActionDigital>("b");
    EXPECT_TRUE(manager->addActions({a, b}, 1));
    EXPECT_EQ(manager->getSet(1)->digitalActions.size(), 2u);
    EXPECT_TRUE(manager->removeAction(a, 1));
    // An index or name that fits no set gives false, null, an empty string or -1 and raises no
    // error. Adding a set that is already listed also gives -1.
    EXPECT_FALSE(manager->removeAction(a, 7));
    EXPECT_EQ(manager->getSet(5), nullptr);
    EXPECT_EQ(manager->getSetName(-1), "");
    EXPECT_EQ(manager->getSetIndex("second"), 1);
    EXPECT_EQ(manager->getSetIndex("third"), -1);
    EXPECT_EQ(manager->addSet(manager->getSet(1)), -1);
}

TEST_F(ActionManagerTest, ActivationPerDeviceAndGamepad) {
    addNamedSet("zero");
    addNamedSet("one");
    // Entry 3 needs four places, so the list grows and entries 0 to 2 are filled with -1. Set 1
    // turns active because a device now uses it.
    manager->activateSet(1, VxInputDevice::GAMEPAD, 3);
    EXPECT_EQ(manager->setRegister->gamepadSets, (std::vector<int32_t>{-1, -1, -1, 1}));
    EXPECT_EQ(activeFlags(), (std::vector<bool>{false, true}));

    // Assigning a set to all gamepads clears the single entries but keeps their number, and pad 3
    // now gets its set from gamepadAllSet.
    manager->activateSet(0, VxInputDevice::GAMEPAD, VxInputDeviceID::ALL);
    EXPECT_EQ(manager->setRegister->gamepadSets, (std::vector<int32_t>{-1, -1, -1, -1}));
    EXPECT_EQ(manager->setRegister->gamepadAllSet, 0);
    EXPECT_EQ(manager->getSetActivatedForDevice(VxInputDevice::GAMEPAD, 3), manager->getSet(0));

    manager->activateSet(0, VxInputDevice::KEYBOARD, 0);
    manager->deactivateSet(2);  // clears the keyboard whatever it held
    EXPECT_EQ(manager->setRegister->keyboardSet, -1);
    EXPECT_EQ(manager->setRegister->gamepadAllSet, -1);

    manager->activateSet(1, VxInputDevice::GAMEPAD, 0);
    manager->activateSet(0, VxInputDevice::GAMEPAD, 1);
    manager->activateSet(1, VxInputDevice::MOUSE, 0);
    manager->deactivateSet(1, VxInputDeviceID::NONE);  // only gamepad entries holding 1
    EXPECT_EQ(manager->setRegister->gamepadSets, (std::vector<int32_t>{-1, 0, -1, -1}));
    EXPECT_EQ(manager->setRegister->mouseSet, -1);

    // Indexes are not renumbered: the keyboard on 1 now names the set that moved there.
    manager->activateSet(1, VxInputDevice::KEYBOARD, 0);
    auto one = manager->getSet(1);
    // Set one moves from index 1 to 0 while the keyboard entry stays 1, which is now past the end.
    // The lookup therefore gives null until the keyboard is activated on 0.
    manager->removeSet(manager->getSet(0));
    EXPECT_EQ(manager->getSetActivatedForDevice(VxInputDevice::KEYBOARD), nullptr);
    manager->activateSet(0, VxInputDevice::KEYBOARD, 0);
    EXPECT_EQ(manager->getSetActivatedForDevice(VxInputDevice::KEYBOARD), one);
}

TEST_F(ActionManagerTest, LookupOfTheSetActiveForADevice) {
    using D = VxInputDevice;
    using ID = VxInputDeviceID;
    for (const char* name : {"s0", "s1", "s2", "s3"}) addNamedSet(name);
    setControl(connectPad(), vxtest::xpad::A, 1);  // gamepad 0, held, is the first active one
    frame();
    // Writing the register directly allows combinations that activateSet would not leave behind,
    // such as a shared gamepad set together with an entry for pad 0. The reference is good only
    // until the manager is destroyed, which resets setRegister.
    auto& r = *manager->setRegister;
    r.mouseSet = 0;
    r.keyboardSet = 1;
    r.gamepadSets = {3};
    r.steamControllerSets = {0, 3};
    struct Row {
        bool allSets;  // gamepadAllSet 1 and steamControllerAllSet 2, else both -1
        D device;
        int32_t deviceID;
        int expected;  // set index, -1 for none
    };
    // With a shared set present, a gamepad number gives that set, even for pad 0, whose own entry
    // is 3. FIRST_ACTIVE on a gamepad reads the pad's own entry instead, hence 3. Without a shared
    // set the own entry counts, and a number past the end of the list, such as 5, gives none. For
    // Steam controllers FIRST_ACTIVE gives the shared set 2, or none when that is absent.
    const Row rows[] = {
        {true, D::MOUSE, ID::NONE, 0},
        {true, D::KEYBOARD, 7, 1},
        {true, D::GAMEPAD, ID::NONE, -1},
        {true, D::GAMEPAD, ID::FIRST_ACTIVE, 3},
        {true, D::GAMEPAD, ID::ALL, 1},
        {true, D::GAMEPAD, 0, 1},
        {true, D::GAMEPAD, 5, 1},
        {false, D::GAMEPAD, 0, 3},
        {false, D::GAMEPAD, 5, -1},
        {false, D::GAMEPAD, ID::ALL, -1},
        {true, D::STEAM_CONTROLLER, ID::NONE, -1},
        {true, D::STEAM_CONTROLLER, ID::ALL, 2},
        {true, D::STEAM_CONTROLLER, 0, 2},
        {true, D::STEAM_CONTROLLER, ID::FIRST_ACTIVE, 2},
        {false, D::STEAM_CONTROLLER, 1, 3},
        {false, D::STEAM_CONTROLLER, 9, -1},
        {false, D::STEAM_CONTROLLER, ID::FIRST_ACTIVE, -1},
        {true, D::ALL, ID::ALL, 1},
        {true, D::ALL, 0, -1},
        {true, D::NONE, ID::ALL, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.device)) + " " + std::to_string(row.deviceID));
        r.gamepadAllSet = row.allSets ? 1 : -1;
        r.steamControllerAllSet = row.allSets ? 2 : -1;
        EXPECT_EQ(manager->getSetActivatedForDevice(row.device, row.deviceID),
                  row.expected < 0 ? nullptr : manager->getSet(row.expected));
    }
}

TEST_F(ActionManagerTest, SteamArrivalsReassignAndDeparturesReport) {
    recordDeviceSignals();
    addNamedSet("zero");
    addNamedSet("one");
    auto& r = *manager->setRegister;

    manager->onSteamConnected(4);  // nothing assigned: only the signal
    EXPECT_EQ(r.steamControllerSets, std::vector<int32_t>{});
    // Controller 4 needs five entries. Connecting it again leaves its assignment as it was.
    manager->activateSet(1, VxInputDevice::STEAM_CONTROLLER, 4);
    EXPECT_EQ(r.steamControllerSets, (std::vector<int32_t>{-1, -1, -1, -1, 1}));
    EXPECT_EQ(manager->getSet(1)->active, true);
    manager->onSteamConnected(4);
    EXPECT_EQ(r.steamControllerSets, (std::vector<int32_t>{-1, -1, -1, -1, 1}));

    manager->activateSet(0, VxInputDevice::STEAM_CONTROLLER, VxInputDeviceID::ALL);
    EXPECT_EQ(r.steamControllerAllSet, 0);
    EXPECT_EQ(r.steamControllerSets, (std::vector<int32_t>{-1, -1, -1, -1, -1}));
    manager->onSteamConnected(2);
    EXPECT_EQ(r.steamControllerAllSet, 0);
    const Event steam2{VxInputDevice::STEAM_CONTROLLER, 2, ""}, steam4{VxInputDevice::STEAM_CONTROLLER, 4, ""};
    EXPECT_EQ(connected, (std::vector<Event>{steam4, steam4, steam2}));

    // -1 names no controller and is not reported. Controller 4 is reported although its own entry
    // is -1, because the shared set 0 applies to it.
    manager->onSteamDisconnected(-1);
    manager->onSteamDisconnected(4);
    EXPECT_EQ(disconnected, (std::vector<Event>{steam4}));
    manager->deactivateSet(0, VxInputDeviceID::NONE);  // Steam controllers are left alone
    EXPECT_EQ(r.steamControllerAllSet, 0);
    // NONE clears the per-controller entries holding the set, not the shared one.
    manager->activateSet(0, VxInputDevice::STEAM_CONTROLLER, VxInputDeviceID::NONE);
    EXPECT_EQ(r.steamControllerAllSet, 0);
}

TEST_F(ActionManagerTest, ActiveSetsUpdateEachStepOnceRegistered) {
    int calls = 0;
    auto action = std::make_shared<VxActionDigital>("a", [&](VxActionDigital&) { ++calls; });
    // With no key held, ANY with RELEASED answers yes in every frame, so the number of calls
    // equals the number of updates the set received.
    action->addKey(VxKey::ANY, S::RELEASED);
    VxG::inputs->add(manager);
    manager->addAction(action);
    frame();
    frame();
    EXPECT_EQ(calls, 2);
    manager->deactivateSet(0);
    frame();
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionManagerTest, ScreenChangesApplyTheResetPolicy) {
    manager->addAction(std::make_shared<VxActionDigital>("a"));
    auto kept = addNamedSet("kept");
    // These two pointers keep the sets alive after the manager lets go of them, so destroyed() can
    // still be read.
    auto defaultSet = manager->defaultSet;
    manager->resetOnStateSwitch = ResetPolicy::NONE;
    VxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(manager->get_numSets(), 2);

    manager->resetOnStateSwitch = ResetPolicy::DEFAULT_SET_ONLY;
    VxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(manager->sets, (VxActionSetList{kept}));
    EXPECT_EQ(manager->defaultSet, nullptr);
    EXPECT_TRUE(defaultSet->destroyed());

    manager->resetOnStateSwitch = ResetPolicy::ALL_SETS;
    VxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(manager->get_numSets(), 0);
    EXPECT_TRUE(kept->destroyed());
    // A full reset leaves the manager usable: the next action makes a new default set.
    manager->addAction(std::make_shared<VxActionDigital>("b"));
    EXPECT_NE(manager->defaultSet, nullptr);
}

TEST_F(ActionManagerTest, JsonExportReadsBackIntoAFreshManager) {
    auto menu = addNamedSet("menu");
    menu->add(std::make_shared<VxActionDigital>("up"));
    menu->add(std::make_shared<VxActionDigital>("down"));
    auto text = manager->exportToJson();
    auto parsed = platform::parseJson(text);
    auto sets = parsed.get("actionSets");
    ASSERT_EQ(sets.size(), 1u);
    // The manager's export puts analog before digital actions and writes each action as its plain
    // name, the form that initFromJson reads below.
    EXPECT_EQ(sets.at(0).membersRef()->keys(), (std::vector<std::string>{"name", "analogActions", "digitalActions"}));
    EXPECT_EQ(sets.at(0).get("digitalActions").at(1).asString(), "down");
    EXPECT_NE(text.find("\n\t\"actionSets\""), std::string::npos);

    VxActionManager fresh;
    EXPECT_EQ(fresh.initFromJson(parsed), 1);
    ASSERT_EQ(fresh.get_numSets(), 1);
    EXPECT_EQ(fresh.getSet(0)->name, "menu");
    EXPECT_EQ(fresh.getSet(0)->digitalActions.size(), 2u);
    EXPECT_TRUE(fresh.getSet(0)->analogActions.empty());
    // An imported set is inactive on arrival; no device has been assigned to it.
    EXPECT_FALSE(fresh.getSet(0)->active);

    // Elements without a name are skipped and not counted; a value without sets imports nothing.
    auto mixed = platform::parseJson(R"({"actionSets": [{"digitalActions": ["x"]}, {"name": "b"}, 4]})");
    // The return value counts the sets added by this call, here only b, while get_numSets also
    // counts menu from the first import.
    EXPECT_EQ(fresh.initFromJson(mixed), 1);
    EXPECT_EQ(fresh.get_numSets(), 2);
    EXPECT_EQ(fresh.initFromJson(platform::parseJson(R"({"sets": []})")), 0);
    EXPECT_EQ(fresh.initFromJson(platform::Dynamic()), 0);
}

TEST_F(ActionManagerTest, GamepadSignalsPassOnAndDestroyUnhooksThem) {
    recordDeviceSignals();

    auto pad = connectPad();
    EXPECT_EQ(connected, (std::vector<Event>{{VxInputDevice::GAMEPAD, 0, "xinput"}}));
    unplug(pad);
    // The loss is noticed only when the input managers update, so a frame has to run before the
    // event can be expected.
    frame();
    EXPECT_TRUE(disconnected.empty());  // no set was active for it

    addNamedSet("pads");
    // This shared assignment gives the next pad an active set, which is what makes its loss worth
    // reporting.
    manager->activateSet(0, VxInputDevice::GAMEPAD, VxInputDeviceID::ALL);
    auto second = connectPad();
    unplug(second);
    frame();
    EXPECT_EQ(disconnected, (std::vector<Event>{{VxInputDevice::GAMEPAD, second->id, "xinput"}}));

    // Destroying removes the register and the signal hooks, so the calls below must cope without
    // them. The count of connected events stays 2, one for each earlier pad, because the third
    // connection no longer reaches the manager. The last two calls have no result to check and
    // only have to return.
    manager->destroy();
    manager->destroy();
    EXPECT_EQ(manager->setRegister, nullptr);
    EXPECT_TRUE(manager->sets.empty());
    connectPad();
    VxG::signals->preStateSwitch.dispatch();
    EXPECT_EQ(connected.size(), 2u);
    EXPECT_EQ(manager->addSet(std::make_shared<VxActionSet>("late")), -1);
    EXPECT_FALSE(manager->addAction(std::make_shared<VxActionDigital>("late")));
    EXPECT_EQ(manager->getSetActivatedForDevice(VxInputDevice::KEYBOARD), nullptr);
    manager->activateSet(0, VxInputDevice::ALL, 0);
    manager->update();
}

TEST(ActionSetRegisterChecksum, SmallSums) {
    std::vector<int32_t> entries{1, 2, 3};
    // The result packs two running sums. The first goes 1, 3, 6 and the second, which adds up the
    // first, goes 1, 4, 10, so 10 * 256 + 6 = 2566.
    EXPECT_EQ(ActionSetRegister::cheapChecksum(&entries), 2566);
    std::vector<int32_t> empty;
    EXPECT_EQ(ActionSetRegister::cheapChecksum(&empty), 0);
    EXPECT_EQ(ActionSetRegister::cheapChecksum(nullptr), 0);
}

TEST(ActionSetRegisterSteam, MovingAControllerNeverReachesAMissingSet) {
    auto a = std::make_shared<VxActionSet>("a");
    auto b = std::make_shared<VxActionSet>("b");
    auto fire = std::make_shared<VxActionDigital>("fire");
    // Steam inputs are attached only to actions with a Steam handle; with the default of -1,
    // inputs would stay empty.
    fire->steamHandle = 1;
    b->add(fire);
    VxActionSetList sets{a, b};
    ActionSetRegister::changeSteamControllerActionSet(7, 1, &sets);
    EXPECT_EQ(fire->inputs.size(), 1u);
    // Index 9 is past the end of the list and the next call has no list at all; both only have to
    // return.
    ActionSetRegister::changeSteamControllerActionSet(7, 9, &sets);
    ActionSetRegister::changeSteamControllerActionSet(7, 1, nullptr);
    EXPECT_EQ(VxInputDeviceObject(VxInputDevice::GAMEPAD, 0, "xinput").toString(),
              "{device:GAMEPAD,id:0,model:xinput}");
}
