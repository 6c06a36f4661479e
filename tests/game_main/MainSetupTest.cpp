/*
 * Checks how the game root sets itself up and is found again. Main::main puts a root on a stage as
 * its first child; being on the stage triggers the set-up, which fits the game size, starts the
 * engine on the title, readies the video and then makes the counter. Main::find gets the root back
 * from the stage, and GameRoot::current() gives the screens a link to it. The engine and the game
 * keep static state, so a test that sets up a second root first removes the old one and calls
 * freshGame.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/runtime/Factory.h"
#include "sourceQRV/cutscene/VideoState.h"
#include "sourceQRV/main/DocumentClass.h"
#include "sourceQRV/main/NamedClasses.h"
#include "tests/game_main/MainAppFixture.h"
#include "video/handler/WebmHandler.h"
#include "video/webm/VideoError.h"

namespace game::test {
namespace {

TEST_F(MainTest, FitsTheGameToTheStageOnce) {
    // The zoom is the smaller of width / 1280 and height / 720, and the game size is the stage
    // divided by it, rounded up. For 1000 x 720 that is min(0.78125, 1) = 0.78125, so 1000 /
    // 0.78125 = 1280 and 720 / 0.78125 = 921.6, which gives 922.
    const struct {
        int stageWidth, stageHeight;
        double zoom;
        int32_t width, height;
    } cases[] = {
        {1280, 720, 1, 1280, 720},
        {1920, 1080, 1.5, 1280, 720},
        {1280, 1024, 1, 1280, 1024},  // taller rather than letterboxed
        {1000, 720, 0.78125, 1280, 922},
        // The stage is never smaller than 1 x 1: a finite zoom and sizes that cover it.
        {0, 0, 1.0 / 1280, 1280, 1280},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stageWidth) + "x" + std::to_string(c.stageHeight));
        platform::Stage sized(c.stageWidth, c.stageHeight);
        Main::main(sized);
        const Main& root = Main::find(sized);
        EXPECT_DOUBLE_EQ(root.zoom, c.zoom);
        EXPECT_EQ(root.gameWidth, c.width);
        EXPECT_EQ(root.gameHeight, c.height);
        EXPECT_EQ(vx::VxG::width, c.width);
        EXPECT_EQ(vx::VxG::height, c.height);
        EXPECT_DOUBLE_EQ(vx::VxG::initialZoom, c.zoom);

        sized.resize(640, 360);
        EXPECT_EQ(root.gameWidth, c.width) << "the fit runs once";
        sized.removeChildAt(0);
        freshGame();
    }
}

TEST_F(MainTest, APresetZoomSkipsTheFit) {
    platform::Stage wide(1920, 1080);
    auto root = Main::create();
    // Set before addChild, because joining the stage runs the fit. A zoom already given leaves the
    // game at its default 1280 x 720, though dividing 1920 x 1080 by 2 would give 960 x 540.
    root->zoom = 2;
    wide.addChild(root);
    EXPECT_EQ(root->zoom, 2);
    EXPECT_EQ(root->gameWidth, 1280);
    EXPECT_EQ(root->gameHeight, 720);
    EXPECT_DOUBLE_EQ(vx::VxG::initialZoom, 2);
}

TEST_F(MainTest, StartsTheEngineOnTheTitleBelowTheVideoTheCounterAndTheNotice) {
    Main::main(stage);
    Main& root = Main::find(stage);
    // Later children are drawn over earlier ones, so this order puts the game at the bottom and
    // the notice on top.
    ASSERT_EQ(root.numChildren(), 4);
    EXPECT_EQ(root.getChildAt(0), root.game.get());
    EXPECT_EQ(root.getChildAt(1)->name(), "WEBM SHIT");
    EXPECT_FALSE(root.getChildAt(1)->visible());
    EXPECT_EQ(video::GlobalVideo::getWebm()->webm().get(), root.getChildAt(1));
    EXPECT_EQ(root.getChildAt(2), root.fpsCounter.get());
    EXPECT_EQ(root.getChildAt(3), root.notice.get());
    EXPECT_FALSE(root.notice->visible());

    EXPECT_EQ(vx::VxG::get_state()->className(), "TitleState");
    EXPECT_EQ(vx::VxG::updateFramerate, 120);
    EXPECT_EQ(vx::VxG::drawFramerate, 120);
    EXPECT_FALSE(vx::VxG::get_fullscreen());
    EXPECT_DOUBLE_EQ(stage.frameRate(), 120) << "the setting \"fpsCap\" (120 by default)";

    const auto& counter = *root.fpsCounter;
    EXPECT_EQ(counter.x(), 10);
    EXPECT_EQ(counter.y(), 3);
    EXPECT_EQ(counter.textColor(), 0xFFFFFFu);
    EXPECT_EQ(counter.defaultTextFormat().font, "_sans");
    EXPECT_EQ(counter.defaultTextFormat().size, 12);
    EXPECT_FALSE(counter.selectable());
}

TEST_F(MainTest, TheCounterFollowsTheSettingAndTheToggleWithoutBeingMadeAgain) {
    const struct {
        const char* data;
        bool visible;
    } cases[] = {{"{}", false}, {R"({"fps":false})", false}, {R"({"fps":true})", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        storeSettings(c.data);
        platform::Stage fresh(1280, 720);
        Main::main(fresh);
        Main& root = Main::find(fresh);
        // A second owner of the counter, kept to show that toggling changes the same object.
        const auto counter = root.fpsCounter;
        EXPECT_EQ(counter->visible(), c.visible);
        root.toggleFPS(true);
        EXPECT_TRUE(counter->visible());
        EXPECT_EQ(root.fpsCounter, counter);
        root.toggleFPS(false);
        EXPECT_FALSE(counter->visible());
        fresh.removeChildAt(0);
        freshGame();
    }
}

TEST_F(MainTest, TheScreensReachTheRootThroughTheGameRootLink) {
    Main::main(stage);
    Main& root = Main::find(stage);
    GameRoot& link = GameRoot::current();

    link.toggleFPS(true);
    EXPECT_TRUE(root.fpsCounter->visible());
    EXPECT_TRUE(link.fpsVisible());
    // The top byte is alpha: the text field keeps 0x9400D3 while the link reports the full
    // 0xFF9400D3.
    link.changeFPSColor(0xFF9400D3);
    EXPECT_EQ(root.fpsCounter->textColor(), 0x9400D3u) << "only the colour shows";
    EXPECT_EQ(link.fpsColor(), 0xFF9400D3u);
    link.setFPSCap(144);
    EXPECT_DOUBLE_EQ(stage.frameRate(), 144);
    EXPECT_DOUBLE_EQ(link.getFPSCap(), 144);
    // At 144 frames a second, 300 frames are about 2.08 seconds, more than the one second the
    // counter looks back over.
    frames(300);
    EXPECT_EQ(link.getFPS(), root.getFPS());
    EXPECT_EQ(root.fpsCounter->text(), "FPS: " + std::to_string(static_cast<int>(root.getFPS())));

    Main::watermarks = false;
    EXPECT_FALSE(GameRoot::watermarks) << "the root's flag is the one the screens read";
    stage.removeChildAt(0);
    vx::VxG::resetForTests();
    // With the root gone, the link keeps values as the default one does.
    link.setFPSCap(90);
    EXPECT_DOUBLE_EQ(link.getFPSCap(), 90);
    EXPECT_FALSE(GameRoot::watermarks);
}

TEST_F(MainTest, FindingTheRootThrowsWhenTheFirstChildIsSomethingElse) {
    EXPECT_THROW(Main::find(stage), std::runtime_error) << "empty container";
    stage.addChild(std::make_shared<platform::Sprite>());
    EXPECT_THROW(Main::find(stage), std::runtime_error);
    // The sprite stays on the stage; the new root goes in at index 0, below it, where find looks.
    Main::main(stage);
    EXPECT_EQ(stage.getChildAt(0)->className(), "Main") << "the root goes first";
    EXPECT_NO_THROW(Main::find(stage));
}

TEST_F(MainAppTest, TheStartPutsTheRootUpBeforeTheStageResizes) {
    open();
    // Collects one entry for each resize, so the comparison also proves that the start sends
    // exactly one. Main::find would throw if the root were not yet up.
    std::vector<std::string> seen;
    auto resized = app->stage()->listen(platform::Event::RESIZE, [&](platform::Event&) {
        seen.push_back(Main::find(*app->stage()).fpsCounter ? "resize after the set-up" : "resize too early");
    });
    app->start();
    EXPECT_EQ(seen, std::vector<std::string>{"resize after the set-up"});
}

TEST_F(MainAppTest, AMissingProbeVideoGoesThroughTheStageErrorHandlingAfterTheTitleExists) {
    open();
    int uncaught = 0;
    auto handling = app->stage()->listen(platform::Event::UNCAUGHT_ERROR, [&](platform::Event&) { ++uncaught; });
    // The probe video is looked up from the working folder, and the scratch folder has none.
    // TearDown returns to the old folder.
    std::filesystem::current_path(scratch);
    EXPECT_THROW(app->start(), video::VideoError) << "thrown on to the fatal path";
    EXPECT_EQ(uncaught, 1);
    ASSERT_NE(vx::VxG::get_state(), nullptr);
    EXPECT_EQ(vx::VxG::get_state()->className(), "TitleState");
    EXPECT_FALSE(video::GlobalVideo::isWebm());
    // The set-up stops at the video, so the later steps have not run and there is no counter.
    EXPECT_EQ(root().fpsCounter, nullptr);
}

TEST_F(MainTest, DocumentClassIsMadeByNameInTheContainerItIsGiven) {
    DocumentClass::registerClass();
    EXPECT_THROW(platform::Factory::create("DocumentClass"), std::invalid_argument);

    // Off the stage it waits; it sets the game up once its container gets there.
    auto host = std::make_shared<platform::Sprite>();
    // The container travels as the single constructor argument; made owns the object, and root is
    // just a typed view of it.
    const auto made = platform::Factory::create("DocumentClass", {platform::Dynamic(host)});
    auto* root = dynamic_cast<DocumentClass*>(made.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(host->getChildAt(0), root);
    EXPECT_EQ(root->game, nullptr);
    stage.addChild(host);
    ASSERT_NE(root->game, nullptr);
    EXPECT_EQ(root->numChildren(), 4);

    // Already on the stage: set up inside the construction.
    stage.removeChildAt(0);
    freshGame();
    const auto direct = DocumentClass::create(stage);
    EXPECT_EQ(&Main::find(stage), direct.get());
    EXPECT_EQ(vx::VxG::get_state()->className(), "TitleState");
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// No fixture here: the names are registered and the screens constructed without a stage or a
// started engine.
TEST(NamedClassesTest, TheScreensMadeByNameAreRegisteredAtStartUp) {
    registerNamedClasses();
    for (const char* name : {"TitleState", "LoadReplayState", "OutdatedSubState"}) {
        auto screen = std::dynamic_pointer_cast<vx::VxState>(platform::Factory::create(name));
        ASSERT_TRUE(screen) << name;
        EXPECT_EQ(screen->className(), name);
    }
    EXPECT_TRUE(platform::Factory::has("DocumentClass"));
    auto next = std::make_shared<vx::VxState>();
    // The arguments are the video's path and a state, in that order; next must come back as the
    // same object, not a copy.
    auto cutscene = std::dynamic_pointer_cast<VideoState>(
        platform::Factory::create("VideoState", {platform::Dynamic("assets/videos/trailer.webm"), platform::Dynamic(next)}));
    ASSERT_TRUE(cutscene);
    EXPECT_EQ(cutscene->leSource, "assets/videos/trailer.webm");
    EXPECT_EQ(cutscene->transClass, next);
}

}  // namespace
}  // namespace game::test
