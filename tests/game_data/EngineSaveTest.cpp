/*
 * Checks that the game's settings and the engine's save share one record, and that a flush without
 * a bound store reports failure. Each test gets its own storage folder, and stores and engine
 * globals are reset before and after it, so no record carries over.
 */
#include "engine/core/VxG.h"
#include "engine/save/VxSave.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "tests/game_data/GameTestSupport.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// The game's settings in VxG::save, bound in a storage folder of the test's own.
class EngineSaveTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform::setStorageRoot(storage_.path());
        platform::SharedObject::forgetAll();
        vx::VxG::resetForTests();
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
        GameTest::TearDown();
    }
    vx::test::TempFolder storage_{"vexo-gamesave"};
};

TEST_F(EngineSaveTest, SettingsGoToTheStoreVxGSaveIsBoundTo) {
    ASSERT_TRUE(vx::VxG::save->bind("tamble", "bramblecat42"));
    GameSave::bindEngineSave();
    GameSave::set("downscroll", true);
    EXPECT_TRUE(vx::VxG::save->data.get("downscroll").asBool()) << "one record, shared";
    EXPECT_TRUE(GameSave::flush());

    // Forgetting the stores first makes the second bind read what the flush wrote, not a record
    // still held in memory.
    platform::SharedObject::forgetAll();
    vx::VxSave reread;
    ASSERT_TRUE(reread.bind("tamble", "bramblecat42"));
    EXPECT_TRUE(reread.data.get("downscroll").asBool());
}

TEST_F(EngineSaveTest, UnboundOrDroppedStoreFlushesNothing) {
    vx::VxG::save->destroy();
    GameSave::bindEngineSave();
    GameSave::set("fps", true);
    EXPECT_FALSE(GameSave::flush());

    vx::VxG::save->bind("tamble", "bramblecat42");
    GameSave::bindEngineSave();
    // The reset drops the save that GameSave was just bound to, and GameSave is not bound again,
    // so flush itself has to notice the loss.
    vx::VxG::resetForTests();
    EXPECT_FALSE(GameSave::flush()) << "the old store is gone";
}

}  // namespace
}  // namespace game
