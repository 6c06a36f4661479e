#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameFixture.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/save/VxSave.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSoundTray.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "tests/support/TempFolder.h"

using namespace vx;
using namespace vxtest;

namespace {

// The name belongs to the object and not to the class, so one type can play both duplicates and
// distinct managers.
class NamedInput : public InputManagerStub {
public:
    explicit NamedInput(std::string name) : name(std::move(name)) {}
    std::string className() const override { return name; }
    std::string name;
};

TEST_F(VxGameTest, InputAddKeepsTheFirstOfAClassAndReturnsWhatWasGiven) {
    auto first = std::make_shared<NamedInput>("Pad");
    auto second = std::make_shared<NamedInput>("Pad");
    auto other = std::make_shared<NamedInput>("PadActions");
    EXPECT_EQ(VxG::inputs->add(first), first);
    EXPECT_EQ(VxG::inputs->add(second), second) << "the caller gets its own manager back";
    EXPECT_EQ(VxG::inputs->add(other), other);
    // Names are compared without their package.
    for (const char* packaged : {"vx.input.Pad", "game::PadActions"}) {
        auto manager = std::make_shared<NamedInput>(packaged);
        EXPECT_EQ(VxG::inputs->add(manager), manager) << packaged;
    }
    ASSERT_EQ(VxG::inputs->list.size(), 2u);
    EXPECT_EQ(VxG::inputs->list[0], first);
    EXPECT_EQ(VxG::inputs->list[1], other);

    start(makeState("A"));
    auto spare = std::make_shared<VxKeyboard>();
    EXPECT_EQ(VxG::inputs->add(spare), spare);
    EXPECT_EQ(std::count(VxG::inputs->list.begin(), VxG::inputs->list.end(), spare), 0);
}

TEST_F(VxGameTest, InputReplaceSwapsOnlyAListedManagerForAReal) {
    auto listed = std::make_shared<NamedInput>("Pad");
    auto stranger = std::make_shared<NamedInput>("Wheel");
    auto fresh = std::make_shared<NamedInput>("Pad");
    VxG::inputs->add(listed);
    // A copy, so a failed replacement can be checked against the full list and its order.
    const auto before = VxG::inputs->list;
    struct Case {
        const char* what;
        std::shared_ptr<IVxInputManager> oldManager, newManager;
    };
    for (const auto& c : {Case{"old not listed", stranger, fresh}, Case{"no new manager", listed, nullptr}}) {
        EXPECT_EQ(VxG::inputs->replace(c.oldManager, c.newManager), nullptr) << c.what;
        EXPECT_EQ(VxG::inputs->list, before) << c.what;
    }
    EXPECT_EQ(VxG::inputs->replace(listed, fresh), fresh);
    EXPECT_EQ(std::count(VxG::inputs->list.begin(), VxG::inputs->list.end(), fresh), 1);
    EXPECT_EQ(std::count(VxG::inputs->list.begin(), VxG::inputs->list.end(), listed), 0);
    // Runs the managers once more over the changed list.
    VxG::inputs->update();
}

// The engine store in a folder of the test's own.
class VolumeServicesTest : public VxGameTest {
protected:
    // The folder has to be set and the remembered stores dropped before the base SetUp() runs, so
    // that a store opened from then on comes from this test's folder.
    void SetUp() override {
        platform::setStorageRoot(root_.path());
        platform::SharedObject::forgetAll();
        VxGameTest::SetUp();
    }
    // Reverse order: the engine goes down while the folder is still set.
    void TearDown() override {
        VxGameTest::TearDown();
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
    }
    // A new process: the engine torn down and the store read from its file again.
    void restart() {
        vx::VxG::resetForTests();
        platform::SharedObject::forgetAll();
        stage = std::make_shared<platform::Stage>(1280, 720);
        start(makeState("B"));
    }
    // Press and release each get a frame of their own, so the game sees them as two separate
    // changes.
    void tapKey(int code) {
        stage->sendKey(true, code, 0);
        frame(17);
        stage->sendKey(false, code, 0);
        frame(17);
    }
    vx::test::TempFolder root_{"vexo-core-save"};
};

TEST_F(VolumeServicesTest, VolumeKeyOnTheKeyboardIsStoredByTheTrayAndBackAfterARestart) {
    start(makeState("A"));
    ASSERT_TRUE(VxG::sound);
    ASSERT_TRUE(game->soundTray);
    EXPECT_EQ(game->soundTray->parent(), game.get());
    EXPECT_EQ(VxG::save->name, "vx");

    tapKey(189);  // MINUS
    EXPECT_DOUBLE_EQ(VxG::sound->get_volume(), 0.9);
    EXPECT_TRUE(game->soundTray->active);
    // Muting is kept apart from the volume, which stays at 0.9 and is what gets stored.
    tapKey(48);  // ZERO
    EXPECT_TRUE(VxG::sound->muted);
    EXPECT_TRUE(VxG::save->data.get("volume").isNull()) << "nothing stored while the tray is up";

    // The limit of 200 frames, about 3.4 seconds, stops the loop if the tray never closes; the
    // assertion after it then fails.
    for (int i = 0; i < 200 && game->soundTray->active; ++i) frame(17);
    ASSERT_FALSE(game->soundTray->active);
    EXPECT_DOUBLE_EQ(VxG::save->data.get("volume").asFloat(), 0.9);

    restart();
    EXPECT_DOUBLE_EQ(VxG::sound->get_volume(), 0.9);
    EXPECT_TRUE(VxG::sound->muted);
}

TEST_F(VolumeServicesTest, HeldKeyActsOnceOnRelease) {
    start(makeState("A"));
    stage->sendKey(true, 187, 0);  // PLUS
    // Set while the key is already down, so an action on press or a repeat during the five frames
    // would move it away from 0.5.
    VxG::sound->set_volume(0.5);
    for (int i = 0; i < 5; ++i) frame(17);
    EXPECT_DOUBLE_EQ(VxG::sound->get_volume(), 0.5);
    stage->sendKey(false, 187, 0);
    frame(17);
    // The extra frame shows that the release counts once: a single step of 0.1, not two.
    frame(17);
    EXPECT_DOUBLE_EQ(VxG::sound->get_volume(), 0.6);
}

TEST_F(VolumeServicesTest, WithTheTrayTurnedOffTheKeysStillActButShowNothing) {
    start(makeState("A"));
    VxG::sound->soundTrayEnabled = false;
    tapKey(189);  // MINUS
    tapKey(48);   // ZERO
    EXPECT_DOUBLE_EQ(VxG::sound->get_volume(), 0.9);
    EXPECT_TRUE(VxG::sound->muted);
    // The tray object still exists and can be asked; it is just neither active nor visible.
    EXPECT_FALSE(game->soundTray->active);
    EXPECT_FALSE(game->soundTray->visible());
}

}  // namespace
