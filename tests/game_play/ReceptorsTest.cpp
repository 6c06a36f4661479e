#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/ScriptedChart.h"

namespace game::test {
namespace {

using ReceptorsTest = PlayTest;

TEST_F(ReceptorsTest, EightReceptorsInLaneOrderFadeInOnlyInFreePlay) {
    for (bool story : {false, true}) {
        SCOPED_TRACE(story ? "story mode" : "free play");
        PlayState::isStoryMode = story;
        startSong(scriptedChart({{5000, 0}}), PlaySettings{});
        ASSERT_EQ(PlayState::strumLineNotes->length, 8);
        for (int side = 0; side < 2; ++side) {
            for (int lane = 0; lane < 4; ++lane) {
                const auto& receptor = PlayState::strumLineNotes->members->at(std::size_t(4 * side + lane));
                EXPECT_EQ(receptor->x, 50 + 112 * lane + 640 * side) << "side " << side << " lane " << lane;
                EXPECT_EQ(receptor->y, screen->strumLine->y - (story ? 0 : 10));
                EXPECT_EQ(receptor->alpha, story ? 1 : 0);
                EXPECT_EQ(receptor->animation->get_name().value_or(""), "static");
            }
        }
    }
}

TEST_F(ReceptorsTest, PixelReceptorsAreSeventeenPixelFramesScaledBySix) {
    auto chart = scriptedChart({{5000, 0}});
    chart.record.set("noteStyle", "pixel");
    PlayState::storyWeek = 6;  // the pixel arrows are found through the week's library
    startSong(chart, PlaySettings{});
    for (const auto& receptor : *PlayState::strumLineNotes->members) {
        EXPECT_EQ(receptor->get_width(), 102);
        EXPECT_EQ(receptor->get_height(), 102);
        EXPECT_FALSE(receptor->antialiasing);
    }
}

}  // namespace
}  // namespace game::test
