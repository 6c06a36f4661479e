/*
 * Runs the save object against real files in a temporary folder. Values live in the save's dynamic
 * data and reach the disk on flush or close; binding picks the store by name and optional folder.
 * Opened stores are also kept in a registry within the process, so a test that wants to see what
 * was written forgets that registry first and binds again. The tests follow this cycle through
 * success, failed writes, refused names, rebinding, erasing and destroying.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/save/VxSave.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "tests/support/TempFolder.h"

using platform::Dynamic;
using platform::SharedObject;
using vx::VxSave;

// Each test gets its own storage folder and a store registry with nothing opened.
class SaveTest : public ::testing::Test {
protected:
    // The folder has to be set before a bind, and a store remembered from an earlier test would
    // carry its values into this one.
    void SetUp() override {
        platform::setStorageRoot(root_.path());
        SharedObject::forgetAll();
    }
    // The root is process-wide and would otherwise go on pointing at a folder that ends with this
    // test.
    void TearDown() override {
        SharedObject::forgetAll();
        platform::setStorageRoot({});
    }
    // A save bound as the next run would bind it: the store read again from its file.
    static std::shared_ptr<VxSave> rebound(const std::string& name, const std::string& path = "") {
        // Without this the registry could answer from memory, and a test would pass even if the
        // file held nothing.
        SharedObject::forgetAll();
        auto save = std::make_shared<VxSave>();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(save->bind(name, path));
        return save;
    }
    // The bind path becomes a folder below the root, and the name gets the ending .sol.
    std::filesystem::path gameFile() const { return root_.path() / "bramblecat42" / "tamble.sol"; }

    vx::test::TempFolder root_{"vexo-save"};
};

TEST_F(SaveTest, EveryValueKindRoundTripsThroughANewBind) {
    VxSave save;
    ASSERT_TRUE(save.bind("tamble", "bramblecat42"));
    Dynamic scores = Dynamic::map();
    scores.set("bopeebo-hard", 48210);
    scores.set("$odd key", -1);
    Dynamic weeks = Dynamic::array({true, false, Dynamic(2.5)});
    Dynamic autosave = Dynamic::record();
    autosave.set("song", Dynamic::record());
    // get() gives access to the stored record and not a separate copy, so the notes set here end
    // up inside autosave.
    autosave.get("song").set("notes", Dynamic::array({Dynamic::array({0, 1.5, "x"})}));
    save.data.set("downscroll", true);
    save.data.set("offset", -37);
    save.data.set("scrollSpeed", 2.0);
    // Takes 17 significant digits to write; fewer would read back as 0.3.
    save.data.set("volume", 0.30000000000000004);
    save.data.set("inf", std::numeric_limits<double>::infinity());
    save.data.set("nan", std::nan(""));
    save.data.set("name", "Ünïcødé ✓");
    save.data.set("songScores", scores);
    save.data.set("weekUnlocked", weeks);
    save.data.set("autosave", autosave);
    save.data.set("nothing", nullptr);
    ASSERT_TRUE(save.flush());

    // Copied out of the save, because the temporary pointer is gone at the end of this statement.
    const Dynamic d = rebound("tamble", "bramblecat42")->data;
    EXPECT_TRUE(d.get("downscroll").isBool());
    EXPECT_TRUE(d.get("downscroll").asBool());
    EXPECT_TRUE(d.get("offset").isInt());
    EXPECT_EQ(d.get("offset").asInt(), -37);
    EXPECT_TRUE(d.get("scrollSpeed").isFloat());  // a whole float stays a float
    EXPECT_EQ(d.get("scrollSpeed").asFloat(), 2.0);
    EXPECT_EQ(d.get("volume").asFloat(), 0.30000000000000004);
    EXPECT_EQ(d.get("inf").asFloat(), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(d.get("nan").asFloat()));
    EXPECT_EQ(d.get("name").str(), "Ünïcødé ✓");
    ASSERT_TRUE(d.get("songScores").isMap());
    EXPECT_EQ(d.get("songScores").get("bopeebo-hard"), Dynamic(48210));
    EXPECT_EQ(d.get("songScores").get("$odd key"), Dynamic(-1));
    ASSERT_TRUE(d.get("weekUnlocked").isArray());
    EXPECT_EQ(d.get("weekUnlocked").size(), 3u);
    EXPECT_EQ(d.get("weekUnlocked").at(1), Dynamic(false));
    EXPECT_TRUE(d.get("weekUnlocked").at(2).isFloat());
    ASSERT_TRUE(d.get("autosave").isRecord());
    Dynamic row = d.get("autosave").get("song").get("notes").at(0);
    EXPECT_EQ(row.at(0), Dynamic(0));
    EXPECT_EQ(row.at(1), Dynamic(1.5));
    EXPECT_EQ(row.at(2).str(), "x");
    // A stored null differs from a missing key: the key must survive the trip with its null value.
    EXPECT_TRUE(d.has("nothing"));
    EXPECT_TRUE(d.get("nothing").isNull());
}

TEST_F(SaveTest, FlushReportsItsOutcomeToCallerAndListener) {
    VxSave save;
    std::vector<bool> heard;
    auto listener = [&](bool ok) { heard.push_back(ok); };

    // An unbound save returns false without telling the listener, so a listener hears only about
    // flushes of a bound save.
    EXPECT_FALSE(save.flush(0, listener));  // unbound: no write, no call
    EXPECT_TRUE(heard.empty());

    ASSERT_TRUE(save.bind("tamble", "bramblecat42"));
    EXPECT_TRUE(save.flush(0, listener));  // nothing stored: no file, still a success
    EXPECT_FALSE(std::filesystem::exists(gameFile()));

    save.data.set("score", 1);
    EXPECT_TRUE(save.flush(0, listener));
    EXPECT_TRUE(std::filesystem::exists(gameFile()));

    // A write that fails keeps the old file and every value in memory.
    Dynamic loop = Dynamic::array();
    loop.push(loop);
    save.data.set("score", 2);
    save.data.set("loop", loop);
    EXPECT_FALSE(save.flush(0, listener));
    // Memory keeps the new score of 2 while the file, read again below, still has 1.
    EXPECT_EQ(save.data.get("score"), Dynamic(2));
    // Three entries for four calls, as the unbound flush added none.
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
    // The array holds a reference to itself, so its count would not reach zero and its memory
    // would leak.
    loop.arrayRef()->clear();  // let the cycle go

    auto back = rebound("tamble", "bramblecat42");
    EXPECT_EQ(back->data.get("score"), Dynamic(1));
    EXPECT_FALSE(back->data.has("loop"));
}

TEST_F(SaveTest, CloseWritesTellsAndUnbinds) {
    VxSave save;
    ASSERT_TRUE(save.bind("vx"));
    save.data.set("mute", true);
    // Starts empty, so a listener that was not called can be told apart from one that heard false.
    std::optional<bool> heard;
    EXPECT_TRUE(save.close(0, [&](bool ok) { heard = ok; }));
    EXPECT_EQ(heard, true);
    // After closing, the data is null and the name empty, and a further flush is refused.
    EXPECT_TRUE(save.data.isNull());
    EXPECT_FALSE(save.checkBinding());
    EXPECT_TRUE(save.name.empty());
    EXPECT_FALSE(save.flush());
    // The value is in the file although flush() was not called: close() wrote it.
    EXPECT_EQ(rebound("vx")->data.get("mute"), Dynamic(true));
}

TEST_F(SaveTest, RefusedNamesLeaveTheSaveUnbound) {
    // An empty name, a parent folder and both kinds of slash are refused, so a name cannot lead to
    // another folder.
    for (const char* name : {"", "..", "a/b", "bad\\name"}) {
        VxSave save;
        // Bound first on purpose: a refused bind must also drop the earlier binding, or a later
        // flush would write to the old store.
        ASSERT_TRUE(save.bind("vx"));
        EXPECT_FALSE(save.bind(name)) << name;
        EXPECT_FALSE(save.checkBinding());
        EXPECT_TRUE(save.data.isNull());
        EXPECT_FALSE(save.flush());
        EXPECT_FALSE(save.erase());
    }
    VxSave outside;
    // The path is checked as well as the name and may not climb out of the root.
    EXPECT_FALSE(outside.bind("tamble", "../elsewhere"));
}

TEST_F(SaveTest, RebindingDropsThePreviousStoreWithoutCopying) {
    {
        // Prepares a game file with one value for the rebind below to load.
        auto game = rebound("tamble", "bramblecat42");
        game->data.set("ghost", false);
        ASSERT_TRUE(game->flush());
    }
    VxSave save;
    int binds = 0;
    // The token has to be held, since the listener is tied to its lifetime.
    auto token = save.onBind.addScoped(vx::VxListener<>([&] { ++binds; }));
    ASSERT_TRUE(save.bind("vx"));
    // Set on the first store without a flush. After the rebind the data has one entry, the loaded
    // one, so volume was not carried over.
    save.data.set("volume", 0.5);
    ASSERT_TRUE(save.bind("tamble", "bramblecat42"));
    EXPECT_EQ(save.name, "tamble");
    EXPECT_EQ(save.path, "bramblecat42");
    EXPECT_EQ(save.data.size(), 1u);
    EXPECT_EQ(save.data.get("ghost"), Dynamic(false));
    EXPECT_EQ(binds, 2);
    // A refused bind does not dispatch onBind, so the count stays at 2.
    save.bind("..");
    EXPECT_EQ(binds, 2);
}

TEST_F(SaveTest, EraseEmptiesTheStoreAndLaterValuesStillReachTheFile) {
    VxSave save;
    ASSERT_TRUE(save.bind("tamble", "bramblecat42"));
    save.data.set("fps", true);
    ASSERT_TRUE(save.flush());
    EXPECT_TRUE(save.erase());
    // The data is empty but not null: erasing keeps the binding, unlike close().
    EXPECT_EQ(save.data.size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(gameFile()));
    // The data must still be connected to the store after the erase, or this value would miss the
    // file.
    save.data.set("frames", 10);
    ASSERT_TRUE(save.flush());
    auto back = rebound("tamble", "bramblecat42");
    // The erased value must not return with the new file.
    EXPECT_FALSE(back->data.has("fps"));
    EXPECT_EQ(back->data.get("frames"), Dynamic(10));
}

TEST_F(SaveTest, DestroyIsSafeTwiceAndWritesNothing) {
    VxSave save;
    ASSERT_TRUE(save.bind("vx"));
    save.data.set("x", 1);
    // Unbinds without a flush, so the value set above is dropped. The second call finds nothing
    // bound and must do no harm.
    save.destroy();
    save.destroy();
    EXPECT_FALSE(save.checkBinding());
    // Bound without a path, so the file would lie directly in the root.
    EXPECT_FALSE(std::filesystem::exists(root_.path() / "vx.sol"));
}
