/*
 * Plays songs with a script attached and checks both directions of the link: hooks and globals
 * going to the script, and callbacks and globals changing the song. The usual path is startWith or
 * useScript with startSong, then frames until something has happened, then var() to read what the
 * script stored. The current script host, the Lua state, the script sprites and the window are
 * statics shared by the process, so a test that replaces one has to put it back. A fake window and
 * a recording host stand in where the test needs to see the calls themselves.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <lua.hpp>

#include "engine/camera/VxCamera.h"
#include "engine/text/VxText.h"
#include "engine/ui/bars/VxBar.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/modchart/ScriptWindow.h"
#include "sourceQRV/replay/Replay.h"
#include "tests/game_modchart/ModchartFixture.h"

namespace game::test {
namespace {

using platform::Dynamic;

class SongScriptTest : public ModchartTest {};

// The window as the callbacks see it, without a desktop.
class FakeWindow : public ScriptWindow {
public:
    int x() const override { return px; }
    int y() const override { return py; }
    void setPosition(int x, int y) override {
        px = x;
        py = y;
        ++moves;
    }
    void resize(int width, int height) override {
        w = width;
        h = height;
    }
    int screenWidth() const override { return 1920; }
    int screenHeight() const override { return 1080; }
    // `moves` counts the calls of setPosition, so a test can tell one move from two that end at
    // the same place.
    int px = 0, py = 0, w = 0, h = 0, moves = 0;
};

TEST_F(SongScriptTest, HooksArriveInOrderWithTheirGlobalsAndTheGlobalsReadBackDriveTheHud) {
    startWith("hooks.lua");
    // The player's turn and first note are what the test waits for, so that the hooks of both
    // sides can be in the log by then.
    ASSERT_TRUE(runUntil(
        [&] {
            const std::string log = var("log").asString();
            return log.find("playerOneSing") != std::string::npos && log.find("playerOneTurn") != std::string::npos;
        },
        6000));
    const std::string log = var("log").asString();
    // rfind at position 0 means the log must begin with start, ahead of the other hooks.
    EXPECT_EQ(log.rfind("start:Bopeebo;", 0), 0u) << log;
    for (const char* hook : {"update;", "beatHit;", "stepHit;", "playerTwoTurn;", "playerOneTurn;", "playerTwoSing;",
                             "playerOneSing;"})
        EXPECT_NE(log.find(hook), std::string::npos) << hook << " in " << log;
    EXPECT_GT(var("updates").asFloat(), 10);
    // A frame lasts a sixtieth of a second, and the elapsed time reaches the script in seconds.
    EXPECT_NEAR(var("lastElapsed").asFloat(), 1.0 / 60, 1e-3);
    EXPECT_GT(var("lastSongPos").asFloat(), 0);
    EXPECT_EQ(var("seenCurBeat").asFloat(), var("lastBeat").asFloat());
    EXPECT_EQ(var("seenCurStep").asFloat(), var("lastStep").asFloat());
    EXPECT_EQ(var("startCrochet").asFloat(), Conductor::stepCrochet);
    EXPECT_EQ(var("startScreenWidth").asFloat(), 1280);
    EXPECT_EQ(var("startDownscroll").asFloat(), 0) << "flags reach the script as numbers";
    EXPECT_EQ(var("seenMustHit").asFloat(), 0);
    EXPECT_GT(var("seenCameraZoom").asFloat(), 0.5);

    EXPECT_EQ(vx::VxG::camera->angle, 15);
    EXPECT_EQ(screen->camHUD->angle, -5);
    EXPECT_FALSE(screen->healthBar->visible);
    EXPECT_FALSE(screen->scoreTxt->visible);
    // The first four entries of strumLineNotes are the opponent's receptors. The player's are
    // asked for through their own group, to show that hiding one side leaves the other visible.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE((*PlayState::strumLineNotes->members)[i]->visible) << i;
        EXPECT_TRUE((*PlayState::playerStrums->members)[i]->visible) << i;
    }
}

TEST_F(SongScriptTest, ActorCameraHealthAndWindowCallbacksChangeTheSong) {
    auto window = std::make_shared<FakeWindow>();
    // Installed before the song starts, so that it is there when the script first asks for the
    // window.
    ScriptWindow::current() = window;
    startWith("actors.lua");
    const double gfWidth = PlayState::gf->get_width();
    const double gfScale = PlayState::gf->scale->x();
    // The script exchanges both characters later on. Holding the old ones keeps them alive, and
    // the checks of position, scale and animation below are made on them, not on their successors.
    const auto oldDad = PlayState::dad;
    const auto oldBoyfriend = PlayState::boyfriend;
    const double bfScale = oldBoyfriend->scale->x();
    const double dadScaleX = oldDad->scale->x(), dadScaleY = oldDad->scale->y();
    runIntoSong(200);
    // Taken away before the checks, since a failing ASSERT leaves the test at once and the fake
    // would stay for the tests after it.
    ScriptWindow::current() = nullptr;
    for (const auto& line : traces) EXPECT_EQ(line.find("Lua error"), std::string::npos) << line;

    EXPECT_EQ(var("bfX").asFloat(), 300);
    EXPECT_EQ(var("bfY").asFloat(), -10);
    EXPECT_EQ(var("dadAngle").asFloat(), 45);
    EXPECT_EQ(var("dadAlpha").asFloat(), 1) << "alpha is clamped by the sprite";
    EXPECT_EQ(PlayState::gf->alpha, 0.25);
    EXPECT_TRUE(oldBoyfriend->flipX);
    EXPECT_FALSE(oldBoyfriend->flipY);
    EXPECT_EQ(var("gfWidth").asFloat(), gfWidth);
    // The script's second call gives the same factor, so the result is twice the first size and
    // not four times.
    EXPECT_NEAR(PlayState::gf->scale->x(), gfScale * 2, 0.02) << "a second equal scale changes nothing";
    EXPECT_NEAR(oldDad->scale->x(), dadScaleX, 0.02);
    EXPECT_NEAR(oldDad->scale->y(), dadScaleY * 3, 0.02);
    EXPECT_EQ(oldBoyfriend->scale->x(), bfScale) << "a factor of 0 leaves the size";
    // The name, then force and reverse, each false when left out or below 1.
    EXPECT_EQ(oldDad->animation->get_name(), "singUP");
    EXPECT_FALSE(oldDad->animation->get_curAnim()->reversed);
    EXPECT_EQ(oldBoyfriend->animation->get_name(), "singLEFT");
    EXPECT_TRUE(oldBoyfriend->animation->get_curAnim()->reversed);
    EXPECT_EQ(var("receptorX").asFloat(), 500);
    EXPECT_EQ((*PlayState::strumLineNotes->members)[4]->x, 500);
    EXPECT_EQ(var("hudActorX").asFloat(), 5) << "a song screen field by name: the HUD camera";
    EXPECT_NE(var("hudScale").asString().find("Null Function Pointer"), std::string::npos)
        << "a camera has no size to set";

    EXPECT_NE(var("missingActor").asString().find("nobody"), std::string::npos) << var("missingActor").asString();
    EXPECT_NE(var("numberActor").asString().find("health"), std::string::npos) << var("numberActor").asString();
    EXPECT_NE(var("receptorAnim").asString().find("Null Function Pointer"), std::string::npos);
    EXPECT_NE(var("tooMany").asString().find("> 5 arguments is not supported"), std::string::npos);

    EXPECT_EQ(var("health0").asFloat(), 1);
    EXPECT_TRUE(var("hudProp").isNull());
    EXPECT_EQ(var("healthSet").asFloat(), 1.5);
    // Numbers that are not finite are refused with an error the script can catch, and the health
    // stays at the 1.5 set before.
    EXPECT_NE(var("nanHealth").asString().find("finite"), std::string::npos);
    EXPECT_NE(var("infHealth").asString().find("finite"), std::string::npos);
    EXPECT_EQ(screen->health, 1.5);

    EXPECT_EQ(var("camX").asFloat(), 10);
    EXPECT_EQ(var("camY").asFloat(), -5);
    EXPECT_EQ(screen->camHUD->x, 3);
    EXPECT_EQ(screen->camHUD->angle, 30) << "the global keeps the HUD turned";
    EXPECT_EQ(vx::VxG::camera->angle, 10);
    EXPECT_EQ(screen->strumLine->y, -100);

    EXPECT_EQ(var("winX").asFloat(), 100);
    EXPECT_EQ(var("winY").asFloat(), 50);
    EXPECT_EQ(window->moves, 2) << "horizontally first, then vertically";
    EXPECT_EQ(window->w, 1) << "window sizes are at least 1";
    EXPECT_EQ(window->h, 1);
    EXPECT_EQ(var("screenW").asFloat(), 1920);

    ASSERT_NE(PlayState::dad, oldDad);
    EXPECT_EQ(PlayState::dad->curCharacter, "pico");
    // The new opponent takes over the place where the old one stood, including any move the script
    // had made.
    EXPECT_EQ(PlayState::dad->x, oldDad->x);
    EXPECT_EQ(PlayState::boyfriend->curCharacter, "bf-christmas");
    EXPECT_EQ(current(), "PlayState");
}

TEST_F(SongScriptTest, TheHudMovesItsPictureZoomsRelaxAndHealthIsCappedThenEndsTheSong) {
    startWith("cameras.lua");
    runIntoSong(100);
    // While it is on, the screen eases the zooms back towards their rest values; switched off, the
    // values the script sets can be compared exactly.
    screen->camZooming = false;
    const double hudLeft = screen->camHUD->flashSprite->x(), hudTop = screen->camHUD->flashSprite->y();
    // The script waits for this global, so the HUD's place can be measured first and the changes
    // fall into the one frame that follows.
    PlayState::luaModchart->setVar("go", 1);
    frame();
    ASSERT_EQ(var("frames").asInt(), 1);
    EXPECT_EQ(screen->camHUD->flashSprite->x() - hudLeft, 7) << "the HUD's picture moves with it";
    EXPECT_EQ(screen->camHUD->flashSprite->y() - hudTop, -8);
    EXPECT_EQ(vx::VxG::camera->zoom, vx::VxCamera::defaultZoom) << "a zoom of 0 is the default";
    EXPECT_EQ(screen->camHUD->zoom, 0.5);
    EXPECT_EQ(screen->camHUD->x, 7);
    EXPECT_EQ(var("hudY").asFloat(), -8);
    EXPECT_EQ(var("healthSet").asFloat(), 5) << "stored as given";
    // The script reads back the 5 it stored, and the cap to 2 comes later in the same frame; the
    // next frame's script then sees 2.
    EXPECT_EQ(screen->health, 2) << "capped by the same update";

    screen->camZooming = true;
    frame();
    // One frame of easing keeps 95 percent of the distance to the rest value: the HUD goes from
    // 0.5 to 1 - 0.5 * 0.95 = 0.525.
    EXPECT_DOUBLE_EQ(screen->camHUD->zoom, 1 + (0.5 - 1) * 0.95);
    EXPECT_DOUBLE_EQ(vx::VxG::camera->zoom,
                     screen->defaultCamZoom + (vx::VxCamera::defaultZoom - screen->defaultCamZoom) * 0.95);
    EXPECT_EQ(var("healthNext").asFloat(), 2);
    EXPECT_TRUE(runUntil([&] { return screen->subState != nullptr; }, 3)) << "no health left: game over";
    EXPECT_EQ(screen->subState->className(), "GameOverSubstate");
}

TEST_F(SongScriptTest, WindowSizesPastTheLargestSideAreRefusedAndSmallOnesMadeOnePixel) {
    auto window = std::make_shared<FakeWindow>();
    ScriptWindow::current() = window;
    // A pcall that succeeds gives no second value, so `outcome` becomes 'taken'; when it fails,
    // the second value is the error message.
    useScript("function tryResize(w, h) outcome = select(2, pcall(resizeWindow, w, h)) or 'taken' end");
    PlaySettings settings;
    startSong(chartOf(kSong, 2), settings);
    const double nan = std::nan("");
    // 1e9 fits in a 32-bit int and is refused as too large. 2147483648, 1e300 and NaN do not fit
    // and come out as 1, as sizes below 1 do. Since a size that is taken is at least 1, 0 is free
    // to mark a refusal.
    const struct {
        double width, height;
        int takenWidth, takenHeight;  // 0: refused
    } cases[] = {{1280, 720, 1280, 720}, {16384, 16384, 16384, 16384}, {16385, 10, 0, 0},
                 {10, 1e9, 0, 0},        {-5, 0, 1, 1},                {nan, 1e300, 1, 1},
                 {2147483648.0, 10, 1, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Cleared for each case, so a size left by the case before cannot pass for a resize.
        window->w = window->h = 0;
        scriptHost()->callLua("tryResize", {c.width, c.height});
        if (c.takenWidth == 0) {
            EXPECT_NE(var("outcome").asString().find("larger than 16384"), std::string::npos) << var("outcome").asString();
            EXPECT_EQ(window->w, 0) << "nothing was resized";
        } else {
            EXPECT_EQ(var("outcome").asString(), "taken");
            EXPECT_EQ(window->w, c.takenWidth);
            EXPECT_EQ(window->h, c.takenHeight);
        }
    }
    ScriptWindow::current() = nullptr;
}

TEST_F(SongScriptTest, ReceptorsAndRenderedNotesAreRepositionedEveryFrame) {
    startWith("notes.lua");
    std::vector<double> restX;
    // Rounded down because the script is given the whole part of a receptor's place, and its
    // offsets start from there.
    for (const auto& receptor : *PlayState::strumLineNotes->members) restX.push_back(std::floor(receptor->x));
    ASSERT_TRUE(runUntil([&] { return var("movedNotes").asFloat() > 0; }, 2000));
    frame();
    // By now the script has moved the receptors in many frames. The distance is still exactly 10,
    // so the position is set from the resting place and does not add up.
    for (std::size_t i = 0; i < restX.size(); ++i)
        EXPECT_EQ((*PlayState::strumLineNotes->members)[i]->x, restX[i] + 10) << i;
    int moved = 0;
    for (const auto& note : *screen->notes->members) {
        if (!note || !note->modifiedByLua) continue;
        ++moved;
        // noteData is a lane from 0 to 3. The opponent's lanes are the first four of
        // strumLineNotes, so the same number serves as index in either group.
        const auto& lanes = note->mustPress ? PlayState::playerStrums : PlayState::strumLineNotes;
        EXPECT_EQ(note->x, (*lanes->members)[note->noteData]->x + 5);
        EXPECT_GE(note->y, 300);
    }
    EXPECT_GT(moved, 0);
    EXPECT_NE(var("badNote").asString().find("error! you cannot set a rendered notes position when it doesnt exist! ID: "),
              std::string::npos)
        << var("badNote").asString();
    EXPECT_NE(var("badRead").asString().find("-1"), std::string::npos) << var("badRead").asString();
}

TEST_F(SongScriptTest, ScriptSpritesAreMadeLayeredAndCheckedAndTheirRegistryStartsEmpty) {
    // None of the images added here is 1280 by 720, the size checked for "back" below, so that
    // picture is scaled when it is made. "huge" has just 10000 pixels, far fewer than "big", and
    // is refused all the same: its side of 5000 is what counts.
    addImage("big", 2560, 1440);
    addImage("small", 300, 600);
    addImage("huge", 5000, 2);
    fs::create_directories(songFolder() / "sub");
    addImage("sub/small", 30, 60);
    const auto png = platform::encodePng(platform::BitmapData(8, 8, true, 0xFF00FF00));
    // The first 40 bytes hold the PNG signature and header but no complete image data, so the file
    // looks like an image and fails when it is decoded.
    std::ofstream(songFolder() / "broken.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), 40);
    ModchartState::luaSprites["stale"] = vx::VxSprite::create<vx::VxSprite>(0.0, 0.0);
    startWith("sprites.lua");

    EXPECT_EQ(ModchartState::luaSprites.count("stale"), 0u) << "a new host starts with no sprites";
    // back, front, nested and inside. front is still counted, although the script has already
    // taken it off the screen.
    ASSERT_EQ(ModchartState::luaSprites.size(), 4u);
    auto back = ModchartState::luaSprites.at("back");
    auto front = ModchartState::luaSprites.at("front");
    EXPECT_EQ(var("back").asString(), "back");
    EXPECT_EQ(back->get_pixels()->width(), 1280);
    EXPECT_EQ(back->get_pixels()->height(), 720);
    EXPECT_EQ(front->get_pixels()->width(), 300);
    EXPECT_EQ(front->get_pixels()->height(), 600);

    const auto& members = *screen->members;
    // Gives the object's index in the screen's list, or the size of the list when it is not there,
    // which is how the check on front reads its removal.
    auto slot = [&](const std::shared_ptr<vx::VxBasic>& object) {
        return std::find(members.begin(), members.end(), object) - members.begin();
    };
    EXPECT_LT(slot(back), slot(PlayState::gf));
    EXPECT_LT(slot(PlayState::gf), slot(PlayState::boyfriend));
    EXPECT_LT(slot(PlayState::boyfriend), slot(PlayState::dad));
    EXPECT_EQ(slot(front), static_cast<long>(members.size())) << "destroySprite takes it off the screen";
    EXPECT_EQ(var("gone").asFloat(), 1);
    EXPECT_EQ(var("goneAgain").asFloat(), 1);
    EXPECT_EQ(var("never").asFloat(), 0);
    EXPECT_EQ(var("frontX").asFloat(), 100);

    EXPECT_EQ(var("nested").asString(), "nested") << "a subfolder of the song's folder";
    EXPECT_EQ(ModchartState::luaSprites.at("nested")->get_pixels()->width(), 30);
    EXPECT_EQ(var("inside").asString(), "inside");
    EXPECT_EQ(ModchartState::luaSprites.at("inside")->get_pixels()->width(), 300);
    for (const char* refused : {"dotdot", "through", "rooted", "backslash"})
        EXPECT_NE(var(refused).asString().find("refused sprite name"), std::string::npos) << var(refused).asString();
    EXPECT_NE(var("missing").asString().find("no sprite image"), std::string::npos) << var("missing").asString();
    EXPECT_EQ(var("placed").asString().rfind("mods/script/data/bopeebo/modchart.lua:20: refused sprite name", 0), 0u)
        << "a callback's error names the script's line: " << var("placed").asString();
    // Named by the file looked for, in the mod folder the script came from.
    for (const char* failed : {"missing", "huge", "broken"})
        EXPECT_NE(var(failed).asString().find("\"mods/script/data/bopeebo/"), std::string::npos)
            << var(failed).asString();
    EXPECT_NE(var("huge").asString().find("too large"), std::string::npos) << var("huge").asString();
    EXPECT_NE(var("broken").asString().find("unreadable"), std::string::npos) << var("broken").asString();
    frame();
    EXPECT_EQ(current(), "PlayState");
}

TEST_F(SongScriptTest, TweensOfEveryEasingCompleteIntoTheScript) {
    startWith("tweens.lua");
    runIntoSong(100);
    ASSERT_TRUE(runUntil([&] { return var("completed").asFloat() >= 32; }, 60));
    // Goes on for half a second after the 32nd completion, so that a tween reporting twice, or the
    // zero-length one reporting late, would raise the count.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(var("completed").asFloat(), 32) << "a zero-length tween never completes";
    EXPECT_EQ(PlayState::dad->x, 300);
    EXPECT_EQ(PlayState::dad->y, 200);
    EXPECT_EQ((*PlayState::strumLineNotes->members)[0]->angle, 45);
    EXPECT_EQ((*PlayState::strumLineNotes->members)[1]->alpha, 0.5);
    EXPECT_EQ((*PlayState::strumLineNotes->members)[2]->alpha, 0.25);
    EXPECT_EQ((*PlayState::strumLineNotes->members)[3]->angle, 90) << "a tween without a completion runs too";
    EXPECT_EQ(screen->camHUD->x, 1);
    EXPECT_NE(var("missingTween").asString().find("nobody"), std::string::npos) << "refused at the call";
    EXPECT_NE(var("fieldless").asString().find("health"), std::string::npos);
}

TEST_F(SongScriptTest, NewPressesCallTheKeyHookInLaneOrderFromTheCountdownOn) {
    useScript(fixture("keys.lua"));
    startSong(chartOf(kSong, 2), PlaySettings{});
    frame();
    // Right goes down before left, yet the script hears left first: presses that fall into one
    // frame are reported by lane and not by time.
    keyDown(vx::VxKey::RIGHT);
    keyDown(vx::VxKey::LEFT);
    frame();
    keyUp(vx::VxKey::RIGHT);
    keyUp(vx::VxKey::LEFT);
    // A frame with the keys released again must add nothing, so the log holds one entry per press.
    frame();
    EXPECT_EQ(var("keys").asString(), "left,right,");
    EXPECT_EQ(var("beforeSong").asFloat(), 1) << "the countdown calls the key hook but not update";
}

// What the song screen hands its script host, without a script behind it.
class RecordingHost : public ScriptHost {
public:
    // Answers as a host whose hooks return nothing and keeps the name and arguments for the test.
    // getVar below gives null, so the song finds no values to read back.
    std::string executeState(const std::string& name, const std::vector<Dynamic>& args) override {
        calls.emplace_back(name, args);
        return "";
    }
    Dynamic getVar(const std::string&, const std::string&) override { return {}; }
    void setVar(const std::string&, const Dynamic&) override {}
    void die() override {}
    void update(double) override {}
    std::vector<std::pair<std::string, std::vector<Dynamic>>> calls;
};

// The opponent's direction reaches the script as a float, the player's as an integer.
TEST_F(SongScriptTest, SingHooksCarryTheDirectionInTheirOwnNumberType) {
    auto recorder = std::make_shared<RecordingHost>();
    // The factory is shared by the process. It is put back before the first ASSERT, which would
    // leave the test at once and let later songs open this recorder.
    const auto opener = ScriptHost::openForSong;
    ScriptHost::openForSong = [recorder]() -> std::shared_ptr<ScriptHost> { return recorder; };
    startWith("empty.lua");
    // Finds the first call of a hook, or the end of the list while there has been none. The
    // iterator is used at once, because further calls may move the list.
    const auto sung = [&](const std::string& hook) {
        return std::find_if(recorder->calls.begin(), recorder->calls.end(),
                            [&](const auto& call) { return call.first == hook; });
    };
    const bool both = runUntil([&] { return sung("playerTwoSing") != recorder->calls.end() &&
                                            sung("playerOneSing") != recorder->calls.end(); },
                               6000);
    ScriptHost::openForSong = opener;
    ASSERT_TRUE(both);
    struct Case {
        const char* hook;
        bool isFloat;
    };
    for (const Case& c : {Case{"playerTwoSing", true}, Case{"playerOneSing", false}}) {
        SCOPED_TRACE(c.hook);
        const auto& args = sung(c.hook)->second;
        ASSERT_EQ(args.size(), 2u);
        EXPECT_EQ(args[0].isFloat(), c.isFloat);
        EXPECT_EQ(args[0].isInt(), !c.isFloat);
    }
}

// A hook is any callable global; other values are skipped as undefined hooks are, and
// the call's status says which ran.
TEST_F(SongScriptTest, HooksMayBeCallableTablesAndOtherValuesAreSkipped) {
    // Lua passes the table itself as the first argument of __call, so the elapsed time is the
    // second parameter.
    useScript("calls = 0\n"
              "update = setmetatable({}, {__call = function(self, elapsed) calls = calls + 1 end})\n"
              "beatHit = 5\n");
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(kSong, 2), settings);
    runIntoSong(1000);
    EXPECT_GT(var("calls").asFloat(), 10);
    EXPECT_FALSE(traced("Lua error"));
    struct Case {
        const char* hook;
        int status;
    };
    // Status 0 means the hook ran. A number and an undefined name both give LUA_ERRRUN, and the
    // song above has shown that skipping them leaves no error in the log.
    for (const Case& c : {Case{"update", 0}, Case{"beatHit", LUA_ERRRUN}, Case{"nothing", LUA_ERRRUN}}) {
        SCOPED_TRACE(c.hook);
        EXPECT_EQ(scriptHost()->callLua(c.hook, {0.5}).asInt(), c.status);
    }
}

// The camera offsets are read when the camera turns, not on every frame of a section.
TEST_F(SongScriptTest, CameraOffsetsAreReadOnlyWhenTheCameraTurns) {
    // A function cannot be turned into a number, so reading the offset leaves a line in the trace.
    // Counting those lines counts the reads.
    useScript("function start(song) followXOffset = function() end end\n");
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(kSong, 2), settings);
    runIntoSong(3000);
    const auto reads = std::count_if(traces.begin(), traces.end(), [](const std::string& line) {
        return line.find("return value not supported") != std::string::npos;
    });
    EXPECT_GE(reads, 1);
    // Reading in every frame would leave far more lines than this, as the song runs on for many
    // frames between turns.
    EXPECT_LE(reads, 4) << "one read per turn of the camera";
}

TEST_F(SongScriptTest, AnEmptyScriptRunsAndEveryHookIsSkipped) {
    startWith("empty.lua");
    runIntoSong(1000);
    EXPECT_NE(ModchartState::lua, nullptr);
    EXPECT_FALSE(traced("Lua error"));
    EXPECT_EQ(vx::VxG::camera->angle, 0);
    EXPECT_TRUE((*PlayState::playerStrums->members)[0]->visible) << "published flags read back as shown";
    EXPECT_TRUE(screen->healthBar->visible);

    const auto& receptors = *PlayState::strumLineNotes->members;
    struct Case {
        const char* id;
        std::shared_ptr<platform::Object> expected;
    };
    // Names are tried with number texts beside them: leading space and trailing letters are
    // ignored and hexadecimal is read, so " 4" and "4abc" give receptor 4 and "0x2" receptor 2.
    // Receptors are numbered 0 to 7, so -1 and 8 find nothing. camHUD is a field of the song
    // screen.
    for (const Case& c : {Case{"boyfriend", PlayState::boyfriend}, Case{"dad", PlayState::dad},
                          Case{"girlfriend", PlayState::gf}, Case{"4", receptors[4]}, Case{" 4", receptors[4]},
                          Case{"4abc", receptors[4]}, Case{"0x2", receptors[2]}, Case{"-1", nullptr},
                          Case{"8", nullptr}, Case{"nothing", nullptr}, Case{"camHUD", screen->camHUD}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ModchartState::getActorByName(c.id).objectRef(), c.expected);
    }
    EXPECT_EQ(ModchartState::getActorByName("health").asFloat(), screen->health);
}

// Opening traces the state and the library, then each receptor where it stands before its
// three default globals, which hold the whole part of its position and angle.
TEST_F(SongScriptTest, OpeningTracesTheStateAndEachReceptorWithItsDefaultGlobals) {
    startWith("empty.lua");
    ASSERT_TRUE(runUntil([&] { return PlayState::luaModchart != nullptr; }, 600));
    auto at = std::find(traces.begin(), traces.end(), "opening a lua state (because we are cool :))");
    ASSERT_NE(at, traces.end());
    // Three opening lines, then two for each of the eight receptors. The check also keeps the two
    // steps forward below inside the list.
    ASSERT_GE(traces.end() - at, 3 + 16);
    EXPECT_EQ(*++at, "Lua version: Lua 5.1");
    EXPECT_EQ((++at)->rfind("LuaJIT version: LuaJIT ", 0), 0u) << *at;
    for (int i = 0; i < 8; ++i) {
        const std::string index = std::to_string(i);
        // The search goes on from the last line found, so the receptors must come in order. " |
        // strum" has 8 characters, and the size test asks for something in front of it.
        at = std::find_if(at, traces.end(), [&](const std::string& line) {
            return line.size() > 8 + index.size() && line.ends_with(" | strum" + index);
        });
        ASSERT_NE(at, traces.end()) << "receptor " << i;
        double x = 0, y = 0, angle = 0;
        ASSERT_EQ(std::sscanf(at->c_str(), "%lf %lf %lf", &x, &y, &angle), 3) << *at;
        EXPECT_EQ(var("defaultStrum" + index + "X", "float").asFloat(), std::floor(x)) << *at;
        EXPECT_EQ(var("defaultStrum" + index + "Y", "float").asFloat(), std::floor(y)) << *at;
        EXPECT_EQ(var("defaultStrum" + index + "Angle", "float").asFloat(), std::floor(angle)) << *at;
        // Looks at the very next line, so nothing may be traced between a receptor's place and its
        // globals.
        EXPECT_EQ(*++at, "Adding strum" + index);
    }
}

TEST_F(SongScriptTest, AFailingHookIsLoggedAndTheSongGoesOn) {
    startWith("failing.lua");
    runIntoSong(1000);
    EXPECT_GT(var("calls").asFloat(), 10);
    EXPECT_TRUE(traced("update always fails"));
    EXPECT_FALSE(traced("beatHit")) << "undefined hooks are skipped quietly";
    EXPECT_EQ(current(), "PlayState");
}

TEST_F(SongScriptTest, AScriptThatFailsToLoadReturnsToTheMenuWithItsMessage) {
    // A script past the size limit: a comment of that many bytes.
    const std::string huge = "--" + std::string(ModchartState::kMaxScriptBytes, 'x');
    for (const std::string& script : {fixture("syntax.lua"), fixture("toplevel.lua"), huge}) {
        const bool tooLarge = script.size() > ModchartState::kMaxScriptBytes;
        SCOPED_TRACE(script.substr(0, 40));
        traces.clear();
        useScript(script);
        PlayState::SONG = std::make_shared<ChartSong>(chartOf(kSong, 2));
        PlayState::rep = std::make_shared<Replay>("na");
        // Set as if a replay were being played, to see that leaving the failed song clears it.
        PlayState::loadRep = true;
        driver.start(stage, std::make_shared<PlayState>());
        frame();
        EXPECT_EQ(ModchartState::lua, nullptr);
        EXPECT_TRUE(traced("LUA COMPILE ERROR:\n"));
        EXPECT_TRUE(traced(tooLarge ? "modchart.lua\": too large" : "modchart.lua:")) << "the message names the script";
        if (tooLarge) {
            EXPECT_TRUE(traced("the limit is 4 MiB"));
        }
        ASSERT_TRUE(runUntil([&] { return current() == "MainMenuState"; }, 600));
        // Stays in the menu for 30 more frames, to show that nothing left from the song switches
        // the state again.
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(current(), "MainMenuState");
        EXPECT_FALSE(PlayState::loadRep) << "a playback ends with its song";
        // The host is a static, so it is dropped before the next script starts a song of its own.
        PlayState::luaModchart = nullptr;
    }
}

TEST_F(SongScriptTest, ANewHostClosesTheOldStateAndStartsTheScriptAgain) {
    startWith("hooks.lua");
    runIntoSong(500);
    ASSERT_GT(var("updates").asFloat(), 0);
    // The new host is made before the assignment lets go of the old one, so the end of the old one
    // must leave the new Lua state open.
    PlayState::luaModchart = ModchartState::createModchartState();
    EXPECT_TRUE(var("updates").asFloat() == 0) << "the script starts again from its top level";
    PlayState::luaModchart->die();
    EXPECT_EQ(ModchartState::lua, nullptr);
    // A second die() on a closed host has to do nothing, and reading a global without a state
    // gives null.
    PlayState::luaModchart->die();
    EXPECT_TRUE(var("updates").isNull());
}

}  // namespace
}  // namespace game::test
