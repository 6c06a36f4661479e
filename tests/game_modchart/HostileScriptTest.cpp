/*
 * Plays songs whose modchart scripts misbehave and checks how each ends: the error is traced and
 * the song plays on, or the script is stopped, one alert shows and the song leaves for the main
 * menu. A case usually detaches the game before it, sets the budgets, starts a song with a fixture
 * or inline script and steps frames until the outcome shows. ScriptBudget, the message sink and
 * ModchartState are shared by the whole process, so limits set for one song hold for the next
 * until they are reset. Further tests check which fields of the song screen a script can reach by
 * name.
 */
#include <sys/resource.h>
#include <lua.hpp>

#include <chrono>
#include <filesystem>

#include "engine/addons/TransitionData.h"
#include "engine/addons/VxTransitionableState.h"
#include "engine/camera/VxCamera.h"
#include "engine/timer/VxTimer.h"
#include "platform/app/MessageBox.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/runtime/Properties.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/ScriptGuard.h"
#include "sourceQRV/modchart/ScriptOwned.h"
#include "tests/game_modchart/ModchartFixture.h"

namespace game::test {
namespace {

// Scripts that break, loop, allocate or feed the host odd values, against the real song
// screen: the game never goes down with them.
class HostileScriptTest : public ModchartTest {
protected:
    void SetUp() override {
        ModchartTest::SetUp();
        // From here on alerts are collected instead of shown, so a test can count and read them.
        platform::setMessageSink(alerts);
    }
    void TearDown() override {
        // Tests change these limits freely. Resetting them here also covers a test that a failed
        // assertion ended early.
        ScriptBudget::reset();
        platform::setMessageSink(nullptr);
        ModchartTest::TearDown();
    }
    // The song leaves for the main menu after one alert whose text holds `part` and names the
    // script's file.
    void expectAlertAndMenu(const std::string& part) {
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(runUntil([&] { return current() == "MainMenuState"; }, 3000));
        // Exactly one alert is expected, so a test that plays several songs has to clear the list
        // before each.
        ASSERT_EQ(alerts->shown.size(), 1u);
        EXPECT_EQ(alerts->shown[0].title, "Vexo Engine Modcharts");
        EXPECT_NE(alerts->shown[0].text.find(part), std::string::npos) << alerts->shown[0].text;
        // The line break before the path and the colon after it pin the file's name to the start
        // of the line below the headline.
        EXPECT_NE(alerts->shown[0].text.find("\nmods/script/data/bopeebo/modchart.lua:"), std::string::npos)
            << alerts->shown[0].text;
        // By the time the menu is up the script's state has been closed and the pointer cleared.
        EXPECT_EQ(ModchartState::lua, nullptr);
    }
    // A song of its own game: the game of an earlier song in the test leaves the stage.
    void restartWith(const std::string& script) {
        if (driver.game) driver.game->detach();
        startWith(script);
    }
    std::size_t tracedCount(const std::string& part) const {
        std::size_t count = 0;
        // Counts lines rather than occurrences: the comparison adds 1 for a line that holds
        // `part`, however often.
        for (const auto& line : traces) count += line.find(part) != std::string::npos;
        return count;
    }
    // The process's peak resident memory, in bytes.
    static std::size_t peakBytes() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Linux gives ru_maxrss in kilobytes. It is a high-water mark that never falls, so one
        // reading says little and tests compare two.
        return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    }
    std::shared_ptr<platform::RecordingMessageSink> alerts = std::make_shared<platform::RecordingMessageSink>();
};

// The error comes up while the host itself writes or reads a global, outside any hook the script
// defined. It has to be traced like other script errors, with the song, the state and the screen
// left as they are.
TEST_F(HostileScriptTest, GlobalsWhoseMetamethodsRaiseAreTheScriptsErrorsAndTheSongGoesOn) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {{"globals_newindex.lua", "boom difficulty"}, {"globals_index.lua", "reading cameraAngle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Lines from the song before would otherwise count for this one.
        traces.clear();
        restartWith(c.script);
        runIntoSong(1000);
        EXPECT_EQ(current(), "PlayState");
        EXPECT_NE(ModchartState::lua, nullptr) << "an error is not a spent budget";
        EXPECT_TRUE(traced(c.message));
        EXPECT_TRUE(alerts->shown.empty());
    }
}

TEST_F(HostileScriptTest, TablesThatContainThemselvesAreRefusedWithAScriptError) {
    startWith("cycles.lua");
    runIntoSong(1000);
    EXPECT_EQ(current(), "PlayState");
    // The hook kept being called, so the refused conversions did not stop the script.
    EXPECT_GT(var("updates").asFloat(), 10);
    EXPECT_EQ(var("cycleCaught", "bool").asBool(), true);
    EXPECT_TRUE(traced("Lua error reading cameraAngle: a table that contains itself cannot be converted"));
    // The global read as the camera's angle was refused, so the angle keeps its starting value.
    EXPECT_EQ(vx::VxG::camera->angle, 0);
}

TEST_F(HostileScriptTest, AHookPastItsTimeOrMemoryBudgetFailsTheScriptAndTheNextSongPlays) {
    // Each case lifts the time budgets it does not test.
    const struct {
        const char* script;
        const char* message;
        // The first limit is for a single call, the second for the script's calls together over
        // 120 frames. hang.lua gets 1 and 600, so that the limit on a call must be the one that
        // trips; frames.lua gets them the other way round; memory.lua and nested.lua lift both.
        // The 1 s in the messages is the value set here.
        double seconds;
        double frameSeconds;
    } cases[] = {{"hang.lua", "\"update\" ran for more than 1 s", 1, 600},
                 {"hang_pcall.lua", "\"update\" ran for more than 1 s", 1, 600},
                 {"memory.lua", "more than 256 MB of memory", 600, 600},
                 {"frames.lua", "took more than 1 s in 120 frames (its frame budget)", 600, 1},
                 {"nested.lua", "nested too deeply (more than 200 calls through C", 600, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        alerts->shown.clear();
        // The limits go in before the song starts, since loading the script already counts against
        // them.
        ScriptBudget::seconds = c.seconds;
        ScriptBudget::frameSeconds = c.frameSeconds;
        restartWith(c.script);
        const auto begun = std::chrono::steady_clock::now();
        expectAlertAndMenu(c.message);
        // Searching backwards from position 0 can match only at the very start, so this asks for
        // the headline of a running error, not of a compile error.
        EXPECT_NE(alerts->shown[0].text.rfind("LUA ERROR:\n", 0), std::string::npos);
        // Kept in the test report for information; nothing is asserted on the time.
        RecordProperty(std::string("seconds_") + c.script,
                       std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count()));
        // The menu has to hold for a while after the script was dropped, not just appear.
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(current(), "MainMenuState");

        // The next song must run under the normal limits, not those of the case.
        ScriptBudget::reset();
        restartWith("hooks.lua");
        runIntoSong(500);
        EXPECT_GT(var("updates").asFloat(), 10) << "the next song's script runs";
        // Still the one alert of the stopped script: the second song added none.
        EXPECT_EQ(alerts->shown.size(), 1u);
    }
}

TEST_F(HostileScriptTest, AScriptThatFailsToLoadShowsTheAlertAndLeavesThroughTheTransition) {
    // With a fade set both ways, leaving for the menu has to pass through a transition while the
    // song screen has no working script.
    vx::VxTransitionableState::defaultTransIn = std::make_shared<vx::TransitionData>("fade", 0xFF000000, 0.5);
    vx::VxTransitionableState::defaultTransOut = std::make_shared<vx::TransitionData>("fade", 0xFF000000, 0.5);
    useScript(fixture("syntax.lua"));
    // SONG is static, so it is set before the state that plays it is started.
    PlayState::SONG = std::make_shared<ChartSong>(chartOf(kSong, 2));
    driver.start(stage, std::make_shared<PlayState>());
    frame();
    expectAlertAndMenu("LUA COMPILE ERROR:\n");
    // The file read is the mod's, and the message says so.
    EXPECT_NE(alerts->shown[0].text.find("mods/script/data/bopeebo/modchart.lua:"), std::string::npos)
        << alerts->shown[0].text;
    // The script was found and announced before compiling it failed.
    EXPECT_TRUE(traced("Mod chart: true - mods/script/data/bopeebo/modchart.lua"));
}

TEST_F(HostileScriptTest, ARepeatedErrorIsLoggedOnceASecondWithACount) {
    startWith("failing.lua");
    runIntoSong(3000);
    // Enough failing calls for the count of logged lines below to mean something: more than 150
    // errors must give 2 to 5 lines.
    EXPECT_GT(var("calls").asFloat(), 150);
    EXPECT_GE(tracedCount("update always fails"), 2u);
    EXPECT_LE(tracedCount("update always fails"), 5u);
    // At 60 updates a second, one error is written out and the other 59 are summed up in the next
    // line.
    EXPECT_TRUE(traced("update always fails (59 more in the last second)"));
}

TEST_F(HostileScriptTest, CameraAnglesTurnWhatIsDrawnAndAOneOffTurnDoesNotStay) {
    startWith("angles.lua");
    runIntoSong(500);
    ASSERT_GT(var("frames").asFloat(), 1);
    EXPECT_EQ(screen->camHUD->flashSprite->rotation(), 0) << "setHudAngle(30) lasted one frame at most";
    // The test sets this global from outside; the angles are looked at one frame later.
    PlayState::luaModchart->setVar("hold", 1);
    frame();
    // The rotation of the sprite that is drawn is checked, not the camera's angle field, which
    // could change without anything turning on screen.
    EXPECT_EQ(vx::VxG::camera->flashSprite->rotation(), 15);
    EXPECT_EQ(screen->camHUD->flashSprite->rotation(), -20);
}

TEST_F(HostileScriptTest, EverySongScreenFieldIsReadAndWrittenByName) {
    startWith("properties.lua");
    runIntoSong(500);
    EXPECT_GT(var("songLength").asFloat(), 1000);
    // The script's copy is compared with the live field, so no frame may pass between the two.
    EXPECT_EQ(var("curSection").asFloat(), screen->curSection);
    EXPECT_EQ(var("totalNotesHit").asFloat(), screen->totalNotesHit);
    EXPECT_EQ(var("startedCountdown", "bool").asBool(), true);

    // These are the names a script may use for the song screen's fields. Dropping or renaming a
    // property breaks such scripts, and the check below then names the field.
    const char* fields[] = {"halloweenLevel",
                            "songLength",
                            "vexoEngineWatermark",
                            "storyDifficultyText",
                            "iconRPC",
                            "detailsText",
                            "detailsPausedText",
                            "vocals",
                            "notes",
                            "unspawnNotes",
                            "strumLine",
                            "curSection",
                            "camFollow",
                            "camZooming",
                            "curSong",
                            "gfSpeed",
                            "health",
                            "combo",
                            "accuracy",
                            "accuracyDefault",
                            "totalNotesHit",
                            "totalNotesHitDefault",
                            "totalPlayed",
                            "ss",
                            "healthBarBG",
                            "healthBar",
                            "songPositionBar",
                            "generatedMusic",
                            "startingSong",
                            "iconP1",
                            "iconP2",
                            "camHUD",
                            "camGame",
                            "notesHitArray",
                            "currentFrames",
                            "dialogue",
                            "halloweenBG",
                            "isHalloween",
                            "phillyCityLights",
                            "phillyTrain",
                            "trainSound",
                            "limo",
                            "grpLimoDancers",
                            "fastCar",
                            "songName",
                            "upperBoppers",
                            "bottomBoppers",
                            "santa",
                            "fc",
                            "bgGirls",
                            "wiggleShit",
                            "talking",
                            "songScore",
                            "songScoreDef",
                            "scoreTxt",
                            "replayTxt",
                            "defaultCamZoom",
                            "funneEffect",
                            "inCutscene",
                            "triggeredAlready",
                            "allowedToHeadbang",
                            "botPlayState",
                            "saveNotes",
                            "executeModchart",
                            "perfectMode",
                            "luaWiggles",
                            "previousFrameTime",
                            "lastReportedPlayheadPosition",
                            "songTime",
                            "songStarted",
                            "debugNum",
                            "paused",
                            "startedCountdown",
                            "canPause",
                            "nps",
                            "maxNPS",
                            "endingSong",
                            "hits",
                            "offsetTest",
                            "timeShown",
                            "currentTimingShown",
                            "upHold",
                            "downHold",
                            "rightHold",
                            "leftHold",
                            "mashing",
                            "mashViolations",
                            "etternaModeScore",
                            "fastCarCanDrive",
                            "trainMoving",
                            "trainFrameTiming",
                            "trainCars",
                            "trainFinishing",
                            "trainCooldown",
                            "startedMoving",
                            "lightningStrikeBeat",
                            "lightningOffset",
                            "curLight"};
    for (const char* field : fields) EXPECT_TRUE(platform::hasProperty(*screen, field)) << field;

    // A write by name must reach the C++ member itself, which the next line reads directly.
    EXPECT_TRUE(platform::setProperty(*screen, "trainCars", 3));
    EXPECT_EQ(screen->trainCars, 3);
    EXPECT_EQ(platform::getProperty(*screen, "dialogue").arrayRef()->size(), screen->dialogue.size());
    // A copy of the pointer from before the write, to show that the number 5 neither replaces nor
    // clears it.
    const auto hud = screen->camHUD;
    platform::setProperty(*screen, "camHUD", 5);
    EXPECT_EQ(screen->camHUD, hud) << "an object field keeps its object against a value of another kind";
}

TEST_F(HostileScriptTest, NumbersThatAreNotFiniteReachEveryCallbackAndReadBackGlobalAndATweenFromNaNEnds) {
    useScript(fixture("nonfinite.lua"));
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(kSong, 2), settings);
    ASSERT_NE(ModchartState::lua, nullptr);
    // Every registered callback, so that one added later is probed too.
    lua_State* L = ModchartState::lua;
    // Builds a Lua array of the callbacks' names and hands it over as the global `names`. rawseti
    // takes the text off the stack and setfield the table, so the stack ends as it began.
    lua_newtable(L);
    int count = 0;
    for (const auto& [name, callable] : Lua_helper::callbacks()) {
        lua_pushstring(L, name.c_str());
        lua_rawseti(L, -2, ++count);
    }
    lua_setfield(L, LUA_GLOBALSINDEX, "names");
    // An almost empty list would let the test pass without probing much.
    ASSERT_GT(count, 80);

    runIntoSong(500);
    // Waiting also ends when the song is left, so a failure shows at the next check instead of
    // using up the whole wait.
    ASSERT_TRUE(runUntil([&] { return current() != "PlayState" || var("tweenDone", "bool").asBool(); }, 600));
    EXPECT_EQ(current(), "PlayState");
    // The message is built only when the check fails, and then there is an alert to index.
    ASSERT_TRUE(alerts->shown.empty()) << alerts->shown[0].text;
    // Each callback is probed 30 times, so with 90 callbacks the script must report 2700. A lower
    // number means the probing stopped partway.
    EXPECT_EQ(var("probed").asFloat(), count * 30);
    EXPECT_GT(var("refused").asFloat(), 0);
    // Odd values a callback accepted may do harm only later, when the objects holding them are
    // updated and drawn.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(current(), "PlayState");
}

// What the address sanitizer holds besides: its quarantine of freed blocks (256 MB by default)
// and the shadow of the budgets' bytes. A flood without a budget grows by gigabytes.
std::size_t sanitizerBytes() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps one shadow byte for every eight bytes of the program. With 128 MB of
    // pixels and 256 MB of script memory that is 384 / 8 = 48 MB on top of the 256 MB quarantine.
    return (std::size_t(256) << 20) + (ScriptBudget::spriteBytes + ScriptBudget::bytes) / 8;
#else
    return 0;
#endif
}

TEST_F(HostileScriptTest, AFloodOfMadeObjectsOrHostCallsEndsAtItsBudgetWithItsMessage) {
    const struct {
        const char* mode;
        const char* message;
    } cases[] = {{"pixels", "held more than 128 MB of pixels"},
                 {"sprites", "kept more than 256 sprites alive"},
                 {"tweens", "ran more than 1024 tweens at once"},
                 {"caught", "ran more than 1024 tweens at once"},
                 {"calls", "\"update\" ran for more than 1 s"}};
    // Making sprites this fast also spends the time budgets; here each flood meets its own.
    ScriptBudget::frameSeconds = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The "calls" flood is the one meant to run out of time, so it alone keeps a short limit
        // for a call.
        ScriptBudget::seconds = std::string(c.mode) == "calls" ? 1 : 600;
        alerts->shown.clear();
        if (driver.game) driver.game->detach();
        // The mode is a global put ahead of the fixture's text, so it is set before the fixture's
        // own first line runs.
        useScript("mode = \"" + std::string(c.mode) + "\"\n" + fixture("floods.lua"));
        // The sizes are far apart so that different budgets are met. At four bytes a pixel the big
        // image takes 1 MB, and 128 of them would fill 128 MB before 256 sprites exist; the small
        // one hardly weighs at all.
        addImage("big", 512, 512);
        addImage("small", 1, 1);
        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf(kSong, 2), settings);
        // The script makes nothing before the song plays; what it made after stays within its
        // budgets together.
        const std::size_t peakBefore = peakBytes();
        // A weak pointer, since a shared one would itself keep the sprite alive and spoil the
        // check at the end.
        std::weak_ptr<vx::VxSprite> made;
        // Waits for the first sprite, or for the song to be left before one was seen. A flood
        // without sprites leaves `made` empty, and an empty weak pointer counts as expired.
        runUntil([&] { return current() != "PlayState" || !ModchartState::luaSprites.empty(); }, 600);
        if (!ModchartState::luaSprites.empty()) made = ModchartState::luaSprites.begin()->second;
        expectAlertAndMenu(c.message);
        // The peak cannot fall, so the difference is never negative and holds just what this case
        // added above all earlier ones.
        EXPECT_LT(peakBytes() - peakBefore, ScriptBudget::spriteBytes + ScriptBudget::bytes + sanitizerBytes());
        // Gives the menu some frames to take over before asking whether the song's sprites are
        // gone.
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(current(), "MainMenuState");
        EXPECT_TRUE(made.expired()) << "the sprites went with the song";
    }
}

TEST_F(HostileScriptTest, FieldsTheSongScreenInheritsAreReadByName) {
    startWith("inherited.lua");
    runIntoSong(1500);
    // Called from here and not from a hook, so that no frame passes between the script's reads and
    // the values taken from the screen below.
    scriptHost()->callLua("readAll", {});
    const struct {
        const char* global;
        platform::Dynamic expected;
    } cases[] = {{"curBeatRead", screen->curBeat},
                 {"curStepRead", screen->curStep},
                 {"visibleRead", screen->visible},
                 {"existsRead", screen->exists},
                 {"IDRead", screen->ID},
                 {"persistentUpdateRead", screen->persistentUpdate},
                 {"lengthRead", screen->length},
                 {"startTimerLoops", screen->startTimer->loops},
                 {"startTimerTime", screen->startTimer->time}};
    // Without this, a step that never moved from 0 would make the comparison say little.
    ASSERT_GT(screen->curStep, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.global);
        const platform::Dynamic read = var(c.global, "");
        // Checked on its own, so that a name the script cannot reach shows as a missing value and
        // not just as a different one.
        EXPECT_FALSE(read.isNull());
        EXPECT_EQ(read, c.expected) << read.asString();
    }
}

TEST_F(HostileScriptTest, AScriptThatNoManifestListsRunsFromTheSongsFolderOrTheModOverlay) {
    const struct {
        const char* where;
        bool overlay;
    } cases[] = {{"the song's data folder", false}, {"the mod overlay", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        if (driver.game) driver.game->detach();
        traces.clear();
        // A tree of its own whose pack files are copies, with the pack's manifest.
        const fs::path root = scratch.root / (c.overlay ? "overlaid" : "copied");
        fs::create_directories(root);
        // The assets are copied because one case writes a script among them, which must not land
        // in the real tree. The manifest is only read, so a link is enough.
        fs::copy(fs::path(VEXO_ASSET_TREE) / "assets", root / "assets", fs::copy_options::recursive);
        fs::create_directory_symlink(fs::path(VEXO_ASSET_TREE) / "manifest", root / "manifest");
        platform::Assets::setBaseFolder(root);
        std::string error;
        auto library = platform::AssetLibrary::fromManifestFile("default", root / "manifest" / "default.json", &error);
        ASSERT_NE(library, nullptr) << error;
        platform::Assets::registerLibrary(library);
        const fs::path folder =
            c.overlay ? root / "mods" / "script" / "data" / "bopeebo" : root / "assets" / "data" / "bopeebo";
        fs::create_directories(folder);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the song looks for it.
        std::ofstream(folder / "modchart.lua") << fixture("hooks.lua");
        if (c.overlay) platform::Assets::setModOverlay("mods", {"script"});
        // Holds the case to its point: the library does not know the file, so a script that runs
        // was found in the folder itself.
        if (!c.overlay) {
            ASSERT_FALSE(platform::Assets::exists(ModchartState::scriptPath())) << "no manifest lists it";
        }

        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf(kSong, 2), settings);
        runIntoSong(500);
        // Just the start of the line is compared, as the path after it differs between the two
        // cases.
        EXPECT_TRUE(traced("Mod chart: true - "));
        EXPECT_GT(var("updates").asFloat(), 10);
        EXPECT_TRUE(alerts->shown.empty());
    }
}

TEST_F(HostileScriptTest, ObjectsTheScriptMadeOrChangedStayUpdatedAndDrawnWithHostileValues) {
    // These modes give objects extreme values, remove them or swap them. None counts as a script
    // failure, so the song must play on with the hook running and no alert.
    const char* modes[] = {"hugeSprite",      "nanSprite",         "removedSprite",  "unknownSingers",
                           "girlfriendSings", "missingAnimations", "swappedInALoop", "hugeNotes",
                           "screenObjects",   "zoomZero",          "zoomExtremes"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        alerts->shown.clear();
        if (driver.game) driver.game->detach();
        useScript("mode = \"" + std::string(mode) + "\"\n" + fixture("later.lua"));
        addImage("small", 4, 4);
        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf(kSong, 2), settings);
        runIntoSong(2000);
        // The hook must have run well past the point where the odd values were set, so that they
        // went through many updates and draws.
        EXPECT_GT(var("frames").asFloat(), 60) << "the script still runs";
        EXPECT_TRUE(alerts->shown.empty()) << alerts->shown[0].text;
    }
}

TEST_F(HostileScriptTest, CallsThroughCInsideEachOtherFailTheScriptWhateverTheWayIn) {
    for (const char* mode : {"gsub", "tostring", "callbacks"}) {
        SCOPED_TRACE(mode);
        alerts->shown.clear();
        if (driver.game) driver.game->detach();
        // The budget test runs the same fixture without a mode, so a change to the fixture has to
        // work with `mode` being nil too.
        useScript("mode = \"" + std::string(mode) + "\"\n" + fixture("nested.lua"));
        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf(kSong, 2), settings);
        expectAlertAndMenu("nested too deeply");
    }
}

TEST_F(HostileScriptTest, AFrameBudgetStopsAScriptWhoseCallsTogetherHoldTheGameAndARealOneNeverMeetsIt) {
    const struct {
        double busy;
        bool stopped;
    } cases[] = {{0.06, true}, {0.0005, false}};
    // If the script is busy once a frame, 0.06 s passes this limit on the ninth frame (9 x 0.06 =
    // 0.54), while 0.0005 s adds up to only 0.06 s over 120 frames.
    ScriptBudget::frameSeconds = 0.5;
    // Lifted so that a single call cannot be what stops the script.
    ScriptBudget::seconds = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busy);
        alerts->shown.clear();
        if (driver.game) driver.game->detach();
        // to_string writes six decimals, so 0.0005 arrives as 0.000500; a value below a millionth
        // would arrive as 0. The budget test runs this fixture without `busy`.
        useScript("busy = " + std::to_string(c.busy) + "\n" + fixture("frames.lua"));
        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf(kSong, 2), settings);
        if (c.stopped) {
            expectAlertAndMenu("the script's calls took more than 0.5 s in 120 frames (its frame budget)");
        } else {
            runIntoSong(3000);
            EXPECT_TRUE(alerts->shown.empty());
            // The state is still open, so the script was neither stopped nor lost without an
            // alert.
            EXPECT_NE(ModchartState::lua, nullptr);
        }
    }
}

TEST_F(HostileScriptTest, AScriptCompilingPastACallsBudgetFailsNamingItsFileAndTheNextSongPlays) {
    // A file of one long chain, and a start hook compiling one: whole, each takes minutes.
    std::string chain = "x = a";
    for (int i = 0; i < 300000; ++i) chain += " or a";
    // The same limit is met in two places. The first script is stopped while its file is compiled
    // and gives a compile error; the second compiles quickly, then spends its time in loadstring
    // inside start, which makes it a running error named after the hook.
    const struct {
        std::string script;
        const char* message;
    } cases[] = {
        {chain,
         "LUA COMPILE ERROR:\nmods/script/data/bopeebo/modchart.lua: \"compiling the script\" ran for more than "
         "0.3 s and was stopped"},
        {"function start() loadstring('if a then' .. string.rep(' elseif a then', 2.5e5) .. ' end') end",
         "LUA ERROR:\nmods/script/data/bopeebo/modchart.lua: \"start\" ran for more than 0.3 s and was stopped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        alerts->shown.clear();
        // This value appears in both expected messages as 0.3 s, so the three have to change
        // together.
        ScriptBudget::seconds = 0.3;
        ScriptBudget::frameSeconds = 600;
        if (driver.game) driver.game->detach();
        useScript(c.script);
        PlayState::SONG = std::make_shared<ChartSong>(chartOf(kSong, 2));
        driver.start(stage, std::make_shared<PlayState>());
        expectAlertAndMenu(c.message);
        // Back to the normal limits first, or hooks.lua would have to load and run under 0.3 s.
        ScriptBudget::reset();
        restartWith("hooks.lua");
        runIntoSong(500);
        EXPECT_GT(var("updates").asFloat(), 10) << "the next song's script runs";
    }
}

TEST_F(HostileScriptTest, AHostCallThatDecodesCountsItsWorkAgainstTheCallsBudget) {
    ScriptBudget::seconds = 0.3;
    ScriptBudget::frameSeconds = 600;
    // Each sprite is destroyed before the next is made, so sprites do not pile up towards their
    // own budgets and time is what must run out. That time goes mostly into the host's work on the
    // large image, which has to count although the script itself does little.
    useScript("function update() while true do makeSprite('huge', 's', false) destroySprite('s') end end");
    addImage("huge", 2048, 2048);
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(kSong, 2), settings);
    expectAlertAndMenu("\"update\" ran for more than 0.3 s");
}

// A sprite (or singer) whose own update or draw breaks after it was handed to the script.
template <class Base>
class Breaking : public Base {
public:
    using Base::Base;
    // Static members exist once for each Base, so the sprite and the singer version have their own
    // switch and counters. They outlive a test and must be set before use.
    static inline bool inDraw = false;
    static inline int updates = 0;
    static inline int draws = 0;
    void update(double elapsed) override {
        // Counted before the throw, so a failing call counts too.
        ++updates;
        // With inDraw false the object fails here and should never reach draw; with inDraw true
        // the update passes and draw fails.
        if (!inDraw) throw std::runtime_error("broken frames");
        Base::update(elapsed);
    }
    void draw() override {
        ++draws;
        if (inDraw) throw std::length_error("vector too long");
        Base::draw();
    }
};

TEST_F(HostileScriptTest, AFailureInTheUpdateOrDrawOfWhatTheScriptOwnsFailsTheScriptAndTheGameGoesOn) {
    const struct {
        bool character;
        bool inDraw;
        const char* message;
    } cases[] = {{false, false, "the sprite \"bad\" failed while updating: broken frames"},
                 {false, true, "the sprite \"bad\" failed while drawing: vector too long"},
                 {true, false, "the opponent \"bad\" failed while updating: broken frames"},
                 {true, true, "the opponent \"bad\" failed while drawing: vector too long"}};
    using Sprite = Breaking<vx::VxSprite>;
    using Singer = Breaking<Character>;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        alerts->shown.clear();
        restartWith("hooks.lua");
        runIntoSong(200);
        // Both versions are set because the case decides only later which one is made.
        Sprite::inDraw = Singer::inDraw = c.inDraw;
        // The counters still hold the calls of the case before.
        Sprite::updates = Singer::updates = Sprite::draws = Singer::draws = 0;
        std::shared_ptr<vx::VxSprite> bad;
        if (c.character) {
            // ScriptOwned wraps the class that breaks, so its failures surface through the wrapper
            // and are put down to the script.
            auto singer = vx::VxSprite::create<ScriptOwned<Singer>>(0.0, 0.0, "dad", false);
            // The text given here is how the alert names the object. It is set before the object
            // joins the screen, since the next frame already updates it.
            scriptHost()->own(*singer, "the opponent \"bad\"");
            bad = singer;
        } else {
            auto sprite = vx::VxSprite::create<ScriptOwned<Sprite>>(0.0, 0.0);
            scriptHost()->own(*sprite, "the sprite \"bad\"");
            bad = sprite;
        }
        screen->addObject(bad);
        expectAlertAndMenu(c.message);
        // One update in total: the object fails in its first frame, whether in update or in draw,
        // and is not called again while the song leaves.
        EXPECT_EQ(Sprite::updates + Singer::updates, 1);
        EXPECT_EQ(Sprite::draws + Singer::draws, c.inDraw ? 1 : 0) << "a broken object is not drawn";
        for (int i = 0; i < 10; ++i) frame();
        EXPECT_EQ(current(), "MainMenuState");
    }
}

TEST_F(HostileScriptTest, AFailureOfWhatAClosedScriptOwnedIsTracedAndTheSongGoesOn) {
    startWith("hooks.lua");
    runIntoSong(200);
    Breaking<vx::VxSprite>::inDraw = true;
    auto bad = vx::VxSprite::create<ScriptOwned<Breaking<vx::VxSprite>>>(0.0, 0.0);
    // Ownership is given while the script is alive; the script is closed right after, and the
    // object joins the screen only then.
    scriptHost()->own(*bad, "the sprite \"bad\"");
    PlayState::luaModchart->die();
    screen->addObject(bad);
    // Ten frames give the broken draw many chances to fail again, yet one traced line is expected
    // at the end.
    for (int i = 0; i < 10; ++i) frame();
    // With the script closed there is nothing left to stop, so the failure costs neither an alert
    // nor the song.
    EXPECT_EQ(current(), "PlayState");
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_EQ(tracedCount("the sprite \"bad\" failed while drawing: vector too long"), 1u);
}

}  // namespace
}  // namespace game::test
