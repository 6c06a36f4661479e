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

}  // namespace
}  // namespace game::test
