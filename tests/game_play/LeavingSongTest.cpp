// Leaving a song gives its memory back: after the switch to a menu nothing of the song
// screen, its stage, its singers, their graphics or its music is still alive.
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "tests/game_play/PlayFixture.h"

namespace game::test {
namespace {

class LeavingSongTest : public PlayTest {
protected:
    // Plays into `name` for two seconds, then leaves it through the pause menu. The song
    // is not the loop's first screen, which the loop's start keeps.
    void playThenLeave(const std::string& name) {
        applySettings(PlaySettings{.botplay = true});
        PlayState::SONG = std::make_shared<ChartSong>(chartOf(name, 2));
        Paths::setCurrentLevel("week1");
        driver.start(stage, std::make_shared<vx::VxState>());
        PlayerSettings::init();
        frame();
        screen = std::make_shared<PlayState>();
        vx::VxG::switchState(screen);
        frame();
        ASSERT_TRUE(runToSongTime(2000));
        for (const auto& object : {std::static_pointer_cast<vx::VxSprite>(PlayState::boyfriend),
                                   std::static_pointer_cast<vx::VxSprite>(PlayState::dad),
                                   std::static_pointer_cast<vx::VxSprite>(PlayState::gf)}) {
            ASSERT_TRUE(object && object->graphic);
            sprites.push_back(object);
            graphics.push_back(object->graphic);
            ASSERT_TRUE(object->graphic->key);
            keys.push_back(*object->graphic->key);
        }
        strums = PlayState::strumLineNotes;
        instrumental = platform::Assets::getSound(Paths::inst(PlayState::SONG->song()));
        ASSERT_FALSE(instrumental.expired());
        played = screen;
        screen.reset();
        press(vx::VxKey::ENTER);
        ASSERT_TRUE(runUntil([&] { return played.lock()->subState != nullptr; }, 60)) << "the pause menu";
        press(vx::VxKey::UP);
        press(vx::VxKey::ENTER);
        ASSERT_TRUE(runUntil([&] { return current() == "MainMenuState"; }, 600));
        frame();
    }

    void press(int32_t key) {
        keyDown(key);
        frame();
        keyUp(key);
        frame();
    }

    std::weak_ptr<PlayState> played;
    std::weak_ptr<PlayState::SpriteGroup> strums;
    std::vector<std::weak_ptr<vx::VxSprite>> sprites;
    std::vector<std::weak_ptr<vx::VxGraphic>> graphics;
    std::vector<std::string> keys;
    std::weak_ptr<platform::Sound> instrumental;
};

TEST_F(LeavingSongTest, NothingOfTheSongOutlivesTheSwitchToAMenu) {
    playThenLeave("Bopeebo");
    EXPECT_TRUE(played.expired()) << "the song screen";
    EXPECT_TRUE(strums.expired()) << "the receptors";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_TRUE(sprites[i].expired()) << "singer " << keys[i];
        EXPECT_TRUE(graphics[i].expired()) << "graphic " << keys[i];
        EXPECT_FALSE(vx::BitmapCache::instance().checkCache(keys[i])) << keys[i];
    }
    EXPECT_TRUE(instrumental.expired()) << "the decoded instrumental";
}

// Songs with and without dialogue, the intro panels of weeks 5, 6 and 7 and the score pop-ups:
// once a plain screen follows, the bitmap cache holds what it held before the song.
TEST_F(LeavingSongTest, TheBitmapCacheHoldsNothingOfASongOnceItIsLeft) {
    struct Case {
        const char* song;
        int week;
        bool story;
        double ms;  // song time reached (negative: frames of the intro only)
    };
    const std::vector<Case> cases = {
        {"Bopeebo", 1, false, 3000},          // no dialogue: the box is built and never shown
        {"Senpai", 6, true, -300},            // black fade, then the dialogue box
        {"Thorns", 6, true, -150},            // red panel and the figure
        {"Winter-Horrorland", 5, true, -60},  // the lights sequence's black panel
        {"Civil Diss", 7, true, -300},        // week 7's intro on its far-out camera
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        applySettings(PlaySettings{.botplay = true});
        PlayState::resetStatics();
        PlayState::isStoryMode = c.story;
        PlayState::storyWeek = c.week;
        PlayState::SONG = std::make_shared<ChartSong>(chartOf(c.song, 1));
        Paths::setCurrentLevel("week" + std::to_string(c.week));
        driver.start(stage, std::make_shared<vx::VxState>());
        PlayerSettings::init();
        frame();
        frame();
        const std::size_t before = vx::BitmapCache::instance().size();
        std::weak_ptr<PlayState> song = screen = std::make_shared<PlayState>();
        vx::VxG::switchState(screen);
        frame();
        screen.reset();
        if (c.ms > 0)
            ASSERT_TRUE(runToSongTime(c.ms));
        else
            for (int i = 0; i < -c.ms; ++i) frame();
        vx::VxG::switchState(std::make_shared<vx::VxState>());
        frame();
        EXPECT_TRUE(song.expired());
        EXPECT_EQ(vx::BitmapCache::instance().size(), before);
    }
}

}  // namespace
}  // namespace game::test
