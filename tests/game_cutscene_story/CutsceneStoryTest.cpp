#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxKey.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/sprite/VxSprite.h"
#include "sourceQRV/cutscene/VideoState.h"
#include "sourceQRV/play/EndingState.h"
#include "tests/game_play/PlayFixture.h"
#include "video/handler/GlobalVideo.h"
#include "video/handler/VideoStartUp.h"
#include "video/webm/VideoLog.h"

namespace game::test {
namespace {

using video::GlobalVideo;

// Story mode on the week whose first song opens with the cutscene, with the start-up
// video handler installed as the game root does.
class CutsceneStoryTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        GlobalVideo::reset();
        video::videoLogSink() = [this](const std::string& line, const char*, unsigned) { traces.push_back(line); };
        handler = video::setUpVideoHandler(stage, std::string(VEXO_ASSET_TREE) + "/" + video::kProbeVideo);
        PlayState::isStoryMode = true;
        PlayState::storyPlaylist = {"Miranda Wrongs"};
    }
    void TearDown() override {
        video::videoLogSink() = nullptr;
        GlobalVideo::reset();
        PlayTest::TearDown();
    }
    // As startSong, without asking the song screen to stay: it opens the cutscene at once.
    void startFirstSong() {
        applySettings(PlaySettings{});
        PlayState::SONG = std::make_shared<ChartSong>(chartOf("Miranda Wrongs", 2));
        PlayState::storyDifficulty = 2;
        screen = std::make_shared<PlayState>();
        driver.start(stage, screen);
        PlayerSettings::init();
        frame();
    }

    std::shared_ptr<video::WebmHandler> handler;
};

TEST_F(CutsceneStoryTest, TheCutscenePlaysOnceBeforeTheFirstSongThenTheSongGoesOn) {
    startFirstSong();
    ASSERT_TRUE(runUntil([&] { return current() == "VideoState"; }, 10));
    auto cutscene = std::dynamic_pointer_cast<VideoState>(vx::VxG::get_state());
    ASSERT_TRUE(cutscene);
    EXPECT_EQ(cutscene->source(), "assets/videos/QRVunitCutscene.webm");
    EXPECT_EQ(PlayState::cutscene, 1);

    ASSERT_TRUE(runUntil([&] { return current() == "PlayState"; }, 2000));
    EXPECT_EQ(handler->webm()->renderedCount, cutscene->videoFrames) << "every frame was shown";
    EXPECT_NE(vx::VxG::get_state(), screen) << "a new song screen";
    // The second song screen of this pass opens with the dialogue, not the video.
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_EQ(current(), "PlayState") << i;
    }
    EXPECT_EQ(PlayState::cutscene, 1);
}

TEST_F(CutsceneStoryTest, AMissingCutsceneIsSkippedAndTheSongStillStarts) {
    GlobalVideo::reset();  // as if the video could not be played
    startFirstSong();
    ASSERT_TRUE(runUntil([&] { return current() == "VideoState"; }, 10));
    EXPECT_TRUE(runUntil([&] { return current() == "PlayState"; }, 5));
    EXPECT_TRUE(std::any_of(traces.begin(), traces.end(),
                            [](const std::string& t) { return t.find("no video player") != std::string::npos; }));
}

TEST_F(CutsceneStoryTest, TheTrailerPlaysAfterTheClosingPictureThenTheMainMenu) {
    PlayState::storyWeek = 7;
    driver.start(stage, std::make_shared<EndingState>());
    PlayerSettings::init();
    ASSERT_TRUE(runUntil([&] { return current() == "EndingState"; }, 10));
    keyDown(vx::VxKey::ENTER);
    ASSERT_TRUE(runUntil([&] { return current() == "VideoState"; }, 10));
    keyUp(vx::VxKey::ENTER);
    auto trailer = std::dynamic_pointer_cast<VideoState>(vx::VxG::get_state());
    ASSERT_TRUE(trailer);
    EXPECT_EQ(trailer->source(), "assets/videos/trailer.webm");
    ASSERT_TRUE(runUntil([&] { return current() == "MainMenuState"; }, 2000));
    EXPECT_GT(trailer->videoFrames, 0);
    EXPECT_EQ(handler->webm()->renderedCount, trailer->videoFrames) << "the whole trailer was shown";
}

// The song screen that opens the cutscene, the closing picture before the trailer, the
// video screens and their graphics are gone once the screen after them is current; the
// player keeps neither picture nor file of a video that ended.
TEST_F(CutsceneStoryTest, NothingOfAVideoOrTheScreenBeforeItOutlivesThem) {
    struct Case {
        const char* path;
        std::function<std::shared_ptr<vx::VxState>()> first;  // the screen that leads to the video
        std::function<void()> leave;                          // what moves it on
        const char* after;                                    // the screen that follows the video
    };
    const std::vector<Case> cases = {
        {"the cutscene before the first song",
         [] {
             PlayState::SONG = std::make_shared<ChartSong>(chartOf("Miranda Wrongs", 2));
             PlayState::storyDifficulty = 2;
             return std::make_shared<PlayState>();
         },
         [] {}, "PlayState"},
        {"the trailer after the closing picture",
         [] {
             PlayState::storyWeek = 7;
             return std::make_shared<EndingState>();
         },
         [this] { keyDown(vx::VxKey::ENTER); }, "MainMenuState"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        applySettings(PlaySettings{});
        PlayState::cutscene = 0;
        driver.start(stage, std::make_shared<vx::VxState>());
        PlayerSettings::init();
        frame();
        auto leading = c.first();
        std::weak_ptr<vx::VxState> first = leading;
        vx::VxG::switchState(leading);
        leading.reset();
        frame();
        c.leave();
        ASSERT_TRUE(runUntil([&] { return current() == "VideoState"; }, 10));
        keyUp(vx::VxKey::ENTER);
        std::weak_ptr<vx::VxState> video = vx::VxG::get_state();
        std::vector<std::weak_ptr<vx::VxGraphic>> graphics;
        for (const auto& member : *video.lock()->members)
            if (auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member); sprite && sprite->graphic)
                graphics.push_back(sprite->graphic);
        ASSERT_FALSE(graphics.empty());
        ASSERT_TRUE(runUntil([&] { return current() == c.after; }, 2000));
        frame();
        EXPECT_TRUE(first.expired()) << "the screen before the video";
        EXPECT_TRUE(video.expired()) << "the video screen";
        for (const auto& graphic : graphics) EXPECT_TRUE(graphic.expired()) << "a graphic of the video screen";
        EXPECT_FALSE(handler->webm()->bitmapData()) << "the last picture";
    }
}

}  // namespace
}  // namespace game::test
