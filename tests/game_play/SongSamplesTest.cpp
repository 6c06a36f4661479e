// Every song of every week played through in botplay, its display list looked at twice a
// second: the scenery covers the whole view, no scenery picture's edge shows across it,
// and no animation that does not loop rests on a frame the pack marks as a flash.
#include <cctype>
#include <string>

#include "tests/game_play/PlayFixture.h"
#include "tests/game_play/SceneryCover.h"
#include "tests/support/RestingFrames.h"

namespace game::test {
namespace {

using vx::VxG;

struct WeekSong {
    int week;
    const char* song;
};

class SongSamples : public PlayTest, public ::testing::WithParamInterface<WeekSong> {};

TEST_P(SongSamples, SceneryCoversTheViewAndNoAnimationRestsOnAFlash) {
    ASSERT_FALSE(vxtest::flashFrames().empty()) << "the pack lists no flash frames";
    PlayState::storyWeek = GetParam().week;
    PlayState::isStoryMode = false;
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(GetParam().song, 2), settings);
    int samples = 0, faults = 0;
    for (double at = -2.5 * Conductor::crochet; faults < 5; at += 500) {
        if (!runToSongTime(at)) break;
        ++samples;
        const std::string problems = scenery::problems() + vxtest::restingOnFlashes();
        if (!problems.empty()) {
            ++faults;
            ADD_FAILURE() << "at song time " << Conductor::songPosition << " ms: " << problems;
        }
    }
    EXPECT_GT(samples, 10) << "the song ended early";
}

const WeekSong kSongs[] = {
    {0, "Tutorial"}, {1, "Bopeebo"},    {1, "Zudur"},    {1, "Dadbattle"},         {2, "Spookeez"},      {2, "South"},
    {2, "Monster"},  {3, "Pico"},       {3, "Philly"},   {3, "Blammed"},           {4, "Satin-Panties"}, {4, "High"},
    {4, "Milf"},     {5, "Cocoa"},      {5, "Eggnog"},   {5, "Winter-Horrorland"}, {6, "Senpai"},        {6, "Roses"},
    {6, "Thorns"},   {7, "Civil Diss"}, {7, "NocKnock"}, {7, "Miranda Wrongs"},
};

INSTANTIATE_TEST_SUITE_P(Weeks, SongSamples, ::testing::ValuesIn(kSongs), [](const auto& info) {
    std::string name = info.param.song;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
}  // namespace game::test
