// The song screen's creation on a chart of each stage: the three singers where the stage
// puts them, drawn in front of the scenery, with the stage's extra parts between them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addons/VxTrail.h"
#include "engine/core/VxG.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/text/Font.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"
#include "tests/engine_addons/TransitionFixture.h"
#include "tests/support/GameStatics.h"

namespace game::test {
namespace {

struct Point {
    double x, y;
};

// A chart of the pack on each stage, with where creation leaves the middle character,
// the opponent and the player: (400, 130), (100, 100) and (770, 450) moved by the
// opponent's own adjustment, then by the stage.
struct PlacementCase {
    // Given as both arguments of `Song::loadFromJson`, and shown in the trace of a failing row.
    std::string song;
    // Turned into the name of the current library before the chart is loaded, so 4 becomes
    // "week4".
    int week;
    // Compared with `PlayState::curStage` after creation; "limo" and "schoolEvil" also switch on
    // the extra checks for those stages.
    std::string curStage;
    Point gf, dad, bf;
};

// Built on the first call and handed out by reference afterwards. To read a row: on "limo" the
// player goes from (770, 450) to (1030, 230), a shift of +260 and -220, while the other two keep
// their starting places.
const std::vector<PlacementCase>& placementCases() {
    static const std::vector<PlacementCase> table = {
        {"bopeebo", 1, "stage", {400, 130}, {100, 100}, {770, 450}},
        {"spookeez", 2, "spooky", {400, 130}, {100, 300}, {770, 450}},
        {"pico", 3, "philly", {400, 130}, {100, 400}, {770, 450}},
        {"milf", 4, "limo", {400, 130}, {100, 100}, {1030, 230}},
        {"cocoa", 5, "mall", {400, 130}, {-400, 100}, {970, 450}},
        {"winter horrorland", 5, "mallEvil", {400, 130}, {100, 150}, {1090, 450}},
        {"senpai", 6, "school", {580, 430}, {250, 460}, {970, 670}},
        {"thorns", 6, "schoolEvil", {580, 430}, {-50, 200}, {970, 670}},
        {"civil diss", 7, "kent_hs", {250, 2130}, {-90, 400}, {990, 570}},
        {"miranda wrongs", 7, "kent_hs2", {250, 2130}, {440, 270}, {70, 435}},
    };
    return table;
}

class StagePlacementTest : public ::testing::Test {
protected:
    // The asset and font roots and the sound backend are in place before a test creates a screen.
    // The "distractions" setting is put in the record before the record is bound, so the game
    // finds it set from its first read.
    void SetUp() override {
        game::testing::resetGameStatics();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        platform::FontLibrary::setAssetRoot(VEXO_ASSET_TREE);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        stored = platform::Dynamic::record();
        stored.set("distractions", true);
        GameSave::bind(stored, [] { return true; });
    }
    void TearDown() override {
        game::testing::resetGameStatics();
    }

    // A free-play start of the song's chart; the created screen.
    std::shared_ptr<PlayState> start(vxtest::GameDriver& driver, platform::Stage& stage, const PlacementCase& c) {
        // The song is a static of the screen class, so the statics are cleared first and the chart
        // is stored after that, before the screen that reads it is created. The other way round,
        // the reset could take the new chart with it.
        PlayState::resetStatics();
        Paths::setCurrentLevel("week" + std::to_string(c.week));
        PlayState::SONG = std::make_shared<ChartSong>(Song::loadFromJson(c.song, c.song));
        auto screen = std::make_shared<PlayState>();
        driver.start(stage, screen);
        // The screen may need several frames to become the current state. Ten are allowed; if it
        // is still not current, the null result makes the caller's assertion fail instead of
        // checking a screen that was never shown.
        for (int i = 0; i < 10 && vx::VxG::get_state() != screen; ++i) driver.frame();
        return vx::VxG::get_state() == screen ? screen : nullptr;
    }

    // Finds the object by identity, not by equal content. The index is signed so that -1 can stand
    // for an object the screen does not hold.
    static int indexOf(const PlayState& screen, const std::shared_ptr<vx::VxBasic>& object) {
        const auto& members = *screen.members;
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i] == object) return static_cast<int>(i);
        return -1;
    }

    platform::Dynamic stored;
};

TEST_F(StagePlacementTest, EachStagePutsTheSingersInItsPlacesInFrontOfTheScenery) {
    for (const auto& c : placementCases()) {
        SCOPED_TRACE(c.song);
        vxtest::GameDriver driver;
        platform::Stage stage{1280, 720};
        auto screen = start(driver, stage, c);
        ASSERT_TRUE(screen);
        EXPECT_EQ(PlayState::curStage, c.curStage);
        const auto& gf = PlayState::gf;
        const auto& dad = PlayState::dad;
        const auto& bf = PlayState::boyfriend;
        // A fatal check, since the lines below dereference all three; a failure here ends the test
        // without trying the remaining rows.
        ASSERT_TRUE(gf && dad && bf);
        EXPECT_EQ(gf->x, c.gf.x);
        EXPECT_EQ(gf->y, c.gf.y);
        EXPECT_EQ(dad->x, c.dad.x);
        EXPECT_EQ(dad->y, c.dad.y);
        EXPECT_EQ(bf->x, c.bf.x);
        EXPECT_EQ(bf->y, c.bf.y);
        // Scenery first, then the middle character, the opponent and the player.
        const int gfAt = indexOf(*screen, gf), dadAt = indexOf(*screen, dad), bfAt = indexOf(*screen, bf);
        // Above 0 means at least one member is drawn before the middle character. Together with
        // the two comparisons below it also rules out a result of -1 for any of the three.
        EXPECT_GT(gfAt, 0);
        EXPECT_LT(gfAt, dadAt);
        EXPECT_LT(dadAt, bfAt);
        // The car in front sits between the middle character and the opponent, so the order here
        // is `fastCar`, `gf`, `limo`, and later `dad`.
        if (c.curStage == "limo") {
            EXPECT_EQ(indexOf(*screen, screen->limo), gfAt + 1);
            EXPECT_EQ(indexOf(*screen, screen->fastCar), gfAt - 1);
            EXPECT_EQ(screen->fastCar->x, -12600);
        }
        // The trail follows the opponent but is drawn just before the middle character, hence
        // behind both of them.
        if (c.curStage == "schoolEvil") {
            auto trail = std::dynamic_pointer_cast<vx::VxTrail>((*screen->members)[gfAt - 1]);
            ASSERT_TRUE(trail);
            EXPECT_EQ(trail->target, dad);
        }
    }
}

}  // namespace
}  // namespace game::test
