/*
 * Drives the engine's static hub VxG through a small running game and checks what its services do:
 * plugins, timers, state switches, input managers, window and URL calls, and statics reached by
 * name. Tests that need a game call start() with a named state first, then advance it with
 * frame(). Probes, states and timer callbacks append to one shared log, so the order of calls
 * within a frame can be compared as a plain list of strings. The last test stands apart from the
 * game and compares the built-in commit hash with the source checkout.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "GameFixture.h"
#include "engine/camera/CameraFrontEnd.h"
#include "engine/core/RatioScaleMode.h"
#include "engine/core/VxProperties.h"
#include "engine/effects/PostProcess.h"
#include "engine/game/PluginFrontEnd.h"
#include "engine/game/VxGProperties.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/input/touch/VxTouchManager.h"
#include "engine/save/VxSave.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"
#include "engine/tween/VxTween.h"
#include "engine/tween/VxTweenManager.h"
#include "platform/app/UrlOpener.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/Properties.h"

using namespace vx;
using namespace vxtest;

namespace {

std::size_t timerCount(VxTimerManager& manager) {
    std::size_t n = 0;
    manager.forEach([&](VxTimer&) { ++n; });
    return n;
}

// Plugin that records its calls instead of doing work. Log is a handle to shared entries, so a
// probe built from the fixture's log writes into the same list as the states, and the order
// between them becomes visible.
class Probe : public VxBasic {
public:
    explicit Probe(Log log) : log(std::move(log)) {}
    std::string className() const override { return "game.Probe"; }
    void update(double) override { log->push_back("update"); }
    void draw() override { log->push_back("draw"); }
    Log log;
};

// Differs from Probe in the package part of the name alone, which is what the duplicate check has
// to ignore.
class OtherProbe : public Probe {
public:
    using Probe::Probe;
    std::string className() const override { return "other.Probe"; }
};

TEST_F(VxGameTest, PluginListStartsWithTimersThenTweens) {
    start(makeState("A"));
    auto& list = VxG::plugins->list;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], VxTimer::globalManager);
    EXPECT_EQ(list[1], VxTween::globalManager);
    EXPECT_FALSE(list[0]->visible);
    EXPECT_FALSE(list[1]->visible);

    // A second manager of a listed class is handed back to the caller but stays out of the list,
    // so the return value of add() does not tell whether the plugin was accepted. Lookup by type
    // still finds the global manager.
    auto second = std::make_shared<VxTimerManager>();
    EXPECT_EQ(VxG::plugins->add(second), second);
    EXPECT_EQ(list.size(), 2u) << "same class name: not listed";
    EXPECT_EQ(VxG::plugins->get<VxTimerManager>(), VxTimer::globalManager);

    // The first call finds a tween manager and reports true; the second finds none and reports
    // false, leaving the timer manager at index 0.
    EXPECT_TRUE(VxG::plugins->removeType<VxTweenManager>());
    EXPECT_FALSE(VxG::plugins->removeType<VxTweenManager>());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], VxTimer::globalManager);
}

TEST_F(VxGameTest, PluginsDedupeBySimpleNameAndObeyFlags) {
    start(makeState("A"));
    auto probe = std::make_shared<Probe>(log);
    VxG::plugins->add(probe);
    VxG::plugins->add(std::make_shared<OtherProbe>(log));
    EXPECT_EQ(VxG::plugins->list.size(), 3u) << "other.Probe counts as a duplicate of game.Probe";

    // An inactive plugin loses its update but keeps its draw, which runs after the state's update
    // and before the state's draw. The log is cleared first so that it holds this one frame.
    probe->set_active(false);
    log->clear();
    frame(17);
    EXPECT_EQ(*log, (std::vector<std::string>{"A.update", "draw", "A.draw"}));
    log->clear();
    // Clearing exists stops the draw as well, although the probe is still in the list.
    probe->set_exists(false);
    frame(17);
    EXPECT_EQ(*log, (std::vector<std::string>{"A.update", "A.draw"}));

    VxG::plugins->remove(probe);
    EXPECT_EQ(VxG::plugins->list.size(), 2u);
    EXPECT_EQ(VxG::plugins->remove(probe), probe) << "removing an unlisted plugin returns it";
}

// A plugin added during the pass is updated in that same pass.
TEST_F(VxGameTest, PluginAddedDuringTheUpdatePassIsUpdatedInIt) {
    // Grows the plugin list from inside its own update. The class name differs from game.Probe, so
    // the plugin it adds is not taken for a duplicate.
    struct Adding : Probe {
        using Probe::Probe;
        std::string className() const override { return "game.Adding"; }
        std::shared_ptr<VxBasic> next;
        void update(double elapsed) override {
            Probe::update(elapsed);
            // Emptying next before add() makes this a one-time step: a later update finds null and
            // adds nothing.
            if (next) VxG::plugins->add(std::exchange(next, nullptr));
        }
    };
    start(makeState("A"));
    auto adding = std::make_shared<Adding>(log);
    adding->next = std::make_shared<Probe>(log);
    VxG::plugins->add(adding);
    log->clear();
    // Updating the plugin list directly keeps the state's entries out of the log. The second
    // "update" appears only if the pass looks at the list's current length rather than one taken
    // at its start. Two built-in managers plus these two give 4.
    VxG::plugins->update(0.1);
    EXPECT_EQ(*log, (std::vector<std::string>{"update", "update"}));
    EXPECT_EQ(VxG::plugins->list.size(), 4u);
}

TEST_F(VxGameTest, TimersAdvanceBeforeTweensAndBeforeTheScreen) {
    auto a = makeState("A");
    start(a);
    auto timer = std::make_shared<VxTimer>();
    // A duration of 0 makes the timer due in the very next frame, where its callback lands ahead
    // of the state's update.
    timer->start(0, [this](VxTimer&) { log->push_back("timer"); });
    log->clear();
    frame(17);
    EXPECT_EQ(*log, (std::vector<std::string>{"timer", "A.update", "A.draw"}));
}

TEST_F(VxGameTest, TimerDroppedAtASwitchCanBeStartedAgain) {
    start(makeState("A"));
    int calls = 0;
    auto timer = std::make_shared<VxTimer>();
    // A duration of 1 second is far longer than one frame, so this callback cannot have run by the
    // time the switch drops the timer. The final count of 1 therefore belongs to the second start.
    timer->start(1, [&](VxTimer&) { ++calls; });
    VxG::switchState(makeState("B"));
    frame(17);
    EXPECT_EQ(timerCount(*VxTimer::globalManager), 0u) << "the switch dropped it";
    // The test's own pointer kept the timer alive after the manager let go of it. Starting it
    // lists it again, and 0.01 s fits inside the single 17 ms frame that follows.
    timer->start(0.01, [&](VxTimer&) { ++calls; });
    EXPECT_EQ(timerCount(*VxTimer::globalManager), 1u);
    frame(17);
    EXPECT_EQ(calls, 1);
}

TEST_F(VxGameTest, StateSwitchSignalsAndAliases) {
    // Addresses are compared, not contents: both names must give the same signal object, so a
    // listener added through one is reached through the other.
    EXPECT_EQ(&VxG::signals->get_stateSwitched(), &VxG::signals->preStateSwitch);
    EXPECT_EQ(&VxG::signals->get_gameStarted(), &VxG::signals->postGameStart);
}

TEST_F(VxGameTest, InitWiresServicesAndResetSetsWorldBounds) {
    start(makeState("A"));
    EXPECT_EQ(VxG::width, 1280);
    EXPECT_EQ(VxG::height, 720);
    EXPECT_TRUE(VxG::renderTile);
    EXPECT_EQ(VxG::save->name, "vx");
    // The order matters to other tests here, which expect the mouse at index 1.
    ASSERT_EQ(VxG::inputs->list.size(), 4u);
    auto manager = [](const auto& m) { return std::static_pointer_cast<IVxInputManager>(m); };
    EXPECT_EQ(VxG::inputs->list[0], manager(VxG::keys));
    EXPECT_EQ(VxG::inputs->list[1], manager(VxG::mouse));
    EXPECT_EQ(VxG::inputs->list[2], manager(VxG::touches));
    EXPECT_EQ(VxG::inputs->list[3], manager(VxG::gamepads));
    const auto& b = *VxG::worldBounds;
    // The bounds reach 10 beyond the game on each side: 1280 + 20 = 1300 wide and 720 + 20 = 740
    // high, starting at -10.
    EXPECT_EQ((std::vector<double>{b.x, b.y, b.width, b.height}), (std::vector<double>{-10, -10, 1300, 740}));
    ASSERT_EQ(VxG::cameras->list.size(), 1u);
    EXPECT_EQ(VxG::cameras->list[0], VxG::camera);
    EXPECT_EQ(VxG::camera->width, 1280);
    // The prefix up to and including the @ is 15 characters long, and 7 characters of the hash
    // bring the whole to 22.
    EXPECT_EQ(VxG::VERSION.toString().substr(0, 15), "Tarvolin 4.9.0@");
    EXPECT_EQ(VxG::VERSION.toString().size(), 22u);
}

TEST_F(VxGameTest, FullscreenMapsToTheStageDisplayState) {
    start(makeState("A"));
    EXPECT_FALSE(VxG::get_fullscreen());
    VxG::set_fullscreen(true);
    EXPECT_EQ(stage->displayState(), platform::StageDisplayState::FULL_SCREEN);
    // Set on the stage behind VxG's back, to show that the getter reads the stage's state and
    // counts the interactive kind as fullscreen too.
    stage->setDisplayState(platform::StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_TRUE(VxG::get_fullscreen());
}

TEST_F(VxGameTest, AddChildBelowMouseClampsItsIndex) {
    start(makeState("A"));
    auto below = std::make_shared<platform::Sprite>();
    // The offset is far out of range on purpose: -100 ends at index 0, and +100 below ends at the
    // last child.
    VxG::addChildBelowMouse(below, -100);
    EXPECT_EQ(game->getChildIndex(below.get()), 0);
    auto above = std::make_shared<platform::Sprite>();
    VxG::addChildBelowMouse(above, 100);
    EXPECT_EQ(game->getChildIndex(above.get()), game->numChildren() - 1);
    VxG::removeChild(above);
    EXPECT_FALSE(game->contains(above.get()));
}

TEST_F(VxGameTest, ResetStateNeedsAFactoryAndFallsBackSafely) {
    auto a = makeState("A");
    start(a);
    VxG::resetState();
    // The request still names the running state, so no switch is pending.
    EXPECT_EQ(game->_requestedState, a) << "no factory for \"A\": nothing requested";
}

}  // namespace

namespace {

TEST_F(VxGameTest, OpenUrlAddsTheWebSchemeWhenMissingAndRefusesControlCharacters) {
    auto recorder = std::make_shared<platform::RecordingUrlOpener>();
    platform::setUrlOpener(recorder);
    for (const char* url : {"example.com/a", "http://x.org", "https://y.org/b", "ftp://z.org"}) VxG::openURL(url);
    // The explicit length of 27 carries the text past the embedded zero; without it the string
    // would end there and the case would hold no control character. None of these three may show
    // up in the opener's record.
    for (const std::string& url : {std::string("https://good.example/\n--evil"), std::string("https://good.example/\r"),
                                   std::string("https://good.example/\0.evil", 27)})
        VxG::openURL(url);
    EXPECT_EQ(recorder->opened, (std::vector<std::string>{"http://example.com/a", "http://x.org", "https://y.org/b",
                                                          "http://ftp://z.org"}));
}

TEST_F(VxGameTest, SetMouseReplacesTheRegisteredMouse) {
    start(makeState("A"));
    auto first = VxG::mouse;
    auto second = std::make_shared<VxMouse>(game->_inputContainer);
    EXPECT_EQ(VxG::set_mouse(second), second);
    EXPECT_EQ(VxG::mouse, second);
    // The new mouse takes over the old one's slot instead of being appended.
    EXPECT_EQ(VxG::inputs->list[1], std::static_pointer_cast<IVxInputManager>(second));
}

TEST_F(VxGameTest, AssetChangesReachTheBitmapCacheUntilDetached) {
    struct Counting : BitmapFrontEnd {
        int reloads = 0;
        void onAssetsReload() override { ++reloads; }
    };
    auto bitmap = std::make_shared<Counting>();
    // Placed before start(), since creating the game is what attaches the listener for asset
    // changes.
    VxG::bitmap = bitmap;
    start(makeState("A"));
    platform::Assets::onChange().emit();
    EXPECT_EQ(bitmap->reloads, 1);
    game->detach();
    platform::Assets::onChange().emit();
    EXPECT_EQ(bitmap->reloads, 1);
}

// A resize leaves the cache's listener where the game's creation placed it, once.
TEST_F(VxGameTest, ResizeLeavesTheAssetChangeListenerInPlace) {
    std::vector<std::string> heard;
    struct Recording : BitmapFrontEnd {
        std::vector<std::string>& heard;
        explicit Recording(std::vector<std::string>& heard) : heard(heard) {}
        void onAssetsReload() override { heard.push_back("cache"); }
    };
    VxG::bitmap = std::make_shared<Recording>(heard);
    start(makeState("A"));
    // Registered after the cache's listener, so it acts as a marker: if a resize removed and added
    // the cache's listener again, "cache" would come second, and a second registration would make
    // it appear twice.
    auto later = platform::Assets::onChange().add([&heard] { heard.push_back("later listener"); });
    stage->resize(800, 600);
    platform::Assets::onChange().emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"cache", "later listener"}));
}

TEST_F(VxGameTest, DetachedGameLeavesNoStageListener) {
    start(makeState("A"));
    EXPECT_TRUE(stage->hasEventListener(platform::Event::ENTER_FRAME));
    game->detach();
    EXPECT_FALSE(stage->hasEventListener(platform::Event::ENTER_FRAME));
    EXPECT_FALSE(stage->hasEventListener(platform::Event::ACTIVATE));
    // Nothing is compared here; a frame on the stage must simply pass without the detached game.
    frame(17);
}

}  // namespace

namespace {

TEST_F(VxGameTest, StaticsByNameUseTheirSetters) {
    start(makeState("A"));
    auto statics = vxgStatics();
    EXPECT_TRUE(platform::setProperty(*statics, "timeScale", 0.5));
    EXPECT_EQ(VxG::timeScale, 0.5);
    EXPECT_TRUE(platform::setProperty(*statics, "updateFramerate", 120));
    // The step length follows from the rate, 1000 / 120 or about 8.33 ms, which shows that the
    // setter ran and not just a field write.
    EXPECT_NEAR(game->_stepMS, 1000.0 / 120, 1e-9);
    EXPECT_TRUE(platform::setProperty(*statics, "fullscreen", true));
    EXPECT_EQ(stage->displayState(), platform::StageDisplayState::FULL_SCREEN);
    EXPECT_EQ(platform::getProperty(*statics, "width").asInt(), 1280);
    EXPECT_FALSE(platform::setProperty(*statics, "onMobile", true));

    // Objects by name go through their setters: the new mouse takes the old one's place.
    auto oldMouse = VxG::mouse;
    auto newMouse = std::make_shared<VxMouse>(game->_inputContainer);
    EXPECT_EQ(platform::getProperty(*statics, "mouse").objectRef(), oldMouse);
    EXPECT_TRUE(platform::setProperty(*statics, "mouse", newMouse));
    EXPECT_EQ(VxG::mouse, newMouse);
    EXPECT_EQ(VxG::inputs->list[1], std::static_pointer_cast<IVxInputManager>(newMouse));
    EXPECT_FALSE(oldMouse->_leftButton) << "the old mouse is destroyed";
    platform::setProperty(*statics, "mouse", std::make_shared<VxBasic>());
    EXPECT_EQ(VxG::mouse, newMouse) << "not a mouse: refused";

    auto mode = std::make_shared<RatioScaleMode>(true);
    EXPECT_TRUE(platform::setProperty(*statics, "scaleMode", mode));
    EXPECT_EQ(VxG::scaleMode, mode);
    // No resize happens in between, so the mode can know the stage width only by being measured
    // when it is installed.
    EXPECT_EQ(mode->deviceSize->x(), stage->stageWidth()) << "applied at once";

    VxG::renderMethod = VxRenderMethod::BLITTING;
    EXPECT_EQ(platform::getProperty(*statics, "renderMethod").asString(), "BLITTING");
    EXPECT_TRUE(platform::setProperty(*statics, "renderMethod", std::string("DRAW_TILES")));
    EXPECT_EQ(VxG::renderMethod, VxRenderMethod::DRAW_TILES);
    EXPECT_EQ(enumFromName<VxRenderMethod>("BLITTING"), VxRenderMethod::BLITTING);
    // Unknown names throw instead of falling back to some default value.
    EXPECT_THROW(enumFromName<VxRenderMethod>("OPENGL"), std::invalid_argument);
}

TEST_F(VxGameTest, ObjectStaticsReadByNameAreTheEnginesOwn) {
    auto first = makeState("A");
    start(first);
    auto statics = vxgStatics();
    auto read = [&](const char* name) { return platform::getProperty(*statics, name).objectRef(); };
    struct Case {
        const char* name;
        std::shared_ptr<platform::Object> value;
    };
    for (const Case& c :
         {Case{"game", VxG::game}, Case{"camera", VxG::camera}, Case{"keys", VxG::keys}, Case{"touches", VxG::touches},
          Case{"gamepads", VxG::gamepads}, Case{"state", first}, Case{"stage", stage}}) {
        // Without this check a null service would equal a null read, and the comparison below
        // would pass for nothing.
        ASSERT_TRUE(c.value) << c.name;
        EXPECT_EQ(read(c.name), c.value) << c.name;
    }

    // Plain fields: another object of the class is stored, one of another class refused,
    // null clears; the computed ones cannot be written.
    auto other = VxCamera::create(0, 0, 10, 10, 1);
    EXPECT_TRUE(platform::setProperty(*statics, "camera", other));
    EXPECT_EQ(VxG::camera, other);
    platform::setProperty(*statics, "camera", std::make_shared<VxBasic>());
    EXPECT_EQ(VxG::camera, other);
    platform::setProperty(*statics, "camera", platform::Dynamic());
    EXPECT_EQ(VxG::camera, nullptr);
    EXPECT_FALSE(platform::setProperty(*statics, "state", makeState("B")));
    EXPECT_EQ(VxG::get_state(), first);
    EXPECT_FALSE(platform::setProperty(*statics, "stage", platform::Dynamic()));
}

TEST_F(VxGameTest, WindowResizeReachesTheGame) {
    start(makeState("A"));
    int resizes = 0;
    // The size checks sit inside the listener and would be skipped if it were never called. The
    // counter closes that gap and also shows that one resize gives one signal.
    VxG::signals->gameResized.add([&](int w, int h) {
        ++resizes;
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 360);
    });
    VxG::resizeWindow(640, 360);
    EXPECT_EQ(stage->stageWidth(), 640);
    EXPECT_EQ(stage->stageHeight(), 360);
    EXPECT_EQ(resizes, 1);
}

TEST_F(VxGameTest, PostProcessPassesChangeNothing) {
    start(makeState("A"));
    // The factory accepts the full dotted name with an argument and, further down, the bare class
    // name without one.
    auto made = platform::Factory::create("vx.effects.postprocess.PostProcess", {platform::Dynamic("any")});
    auto pass = std::dynamic_pointer_cast<PostProcess>(made);
    ASSERT_TRUE(pass);
    EXPECT_TRUE(std::dynamic_pointer_cast<PostProcess>(platform::Factory::create("PostProcess")));
    EXPECT_EQ(VxG::addPostProcess(pass), pass);
    VxG::removePostProcess(pass);
    pass->enable();
    pass->update(0.1);
    pass->render(platform::Rectangle{0, 0, 10, 10});
    EXPECT_EQ(VxG::cameras->list.size(), 1u);
}

TEST(VxVersion, ShaIsTheSourceCommit) {
    const std::string& sha = VxVersion::sha;
    // 40 hexadecimal digits and a newline. The newline stays because the git output read below
    // ends with one, so the two strings can be compared whole.
    ASSERT_EQ(sha.size(), 41u);
    EXPECT_EQ(sha.back(), '\n');
    EXPECT_EQ(sha.find_first_not_of("0123456789abcdef"), 40u);
    EXPECT_EQ(VxG::VERSION.toString(), "Tarvolin 4.9.0@" + sha.substr(0, 7));
    std::string head;
    // VEXO_SOURCE_DIR must be a string literal, as it is joined to its neighbours at compile time.
    // If git fails, nothing is read and head stays empty.
    if (FILE* git = popen("git -C \"" VEXO_SOURCE_DIR "\" rev-parse HEAD 2>/dev/null", "r")) {
        char line[64] = {};
        if (fgets(line, sizeof line, git)) head = line;
        pclose(git);
    }
    // Any length other than 41 means no usable hash was read, so the comparison is skipped; the
    // format checks above have already run.
    if (head.size() != 41) GTEST_SKIP() << "not a git checkout";
    EXPECT_EQ(sha, head);
}

}  // namespace
