// What is decoded ahead for a song is what its screen reads: every image and sound started
// before the switch is taken by the time the music plays.
#include "platform/assets/AssetPrefetch.h"
#include "sourceQRV/play/SongPrefetch.h"
#include "tests/game_play/PlayFixture.h"

namespace game::test {
namespace {

struct SongCase {
    std::string song;
    int week;
};

class SongPrefetchTest : public PlayTest, public ::testing::WithParamInterface<SongCase> {};

TEST_P(SongPrefetchTest, TheSongScreenTakesEverythingDecodedAheadForItsChart) {
    const ChartSong chart = chartOf(GetParam().song, 2);
    PlayState::SONG = std::make_shared<ChartSong>(chart);
    PlayState::storyWeek = GetParam().week;
    Paths::setCurrentLevel("week" + std::to_string(GetParam().week));
    const SongFiles files = songFiles(chart);
    prefetchSong();
    EXPECT_EQ(platform::AssetPrefetch::held(), files.images.size() + files.sounds.size()) << "all in the pack";
    startSong(chart, PlaySettings{});
    ASSERT_TRUE(runToSongTime(100));
    EXPECT_EQ(platform::AssetPrefetch::held(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Songs, SongPrefetchTest,
                         ::testing::Values(SongCase{"Bopeebo", 1}, SongCase{"Satin-Panties", 4}, SongCase{"Senpai", 6}),
                         [](const auto& info) { return std::to_string(info.param.week); });

}  // namespace
}  // namespace game::test
