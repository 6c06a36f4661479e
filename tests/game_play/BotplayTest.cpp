#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <string>
#include <utility>
#include <vector>

#include "tests/game_play/PlayFixture.h"

namespace game::test {
namespace {

// Player notes of a chart, sustain pieces included, as the song screen builds them.
int playerNotes(const PlayState& screen) {
    int count = 0;
    for (const auto& note : screen.unspawnNotes) count += note->mustPress;
    for (const auto& note : *screen.notes->members) count += note && note->mustPress;
    return count;
}

// One song of each week, on hard: botplay plays it to its end without a miss.
class BotplayWeekTest : public PlayTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BotplayWeekTest, PlaysToTheEndWithEveryNoteHit) {
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(GetParam(), 2), settings);
    const int expected = playerNotes(*screen);
    ASSERT_GT(expected, 0);
    // 5 ms steps: every automatic hit lands within 5 ms, the full mark of the accuracy curve.
    ASSERT_TRUE(runUntil([&] { return current() != "PlayState"; }, 60 * 200 + 2000, 5));
    EXPECT_EQ(current(), "FreeplayState");
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_EQ(screen->totalPlayed, expected) << "every player note judged once, as a hit";
    EXPECT_DOUBLE_EQ(screen->accuracy, 100);
    EXPECT_TRUE(screen->unspawnNotes.empty());
}

INSTANTIATE_TEST_SUITE_P(Weeks, BotplayWeekTest,
                         ::testing::Values("Tutorial", "Bopeebo", "Spookeez", "Pico", "Satin-Panties", "Cocoa",
                                           "Senpai", "Civil Diss"));

// The song folders of the pack that hold charts, read when the program starts.
std::vector<std::string> chartFolders() {
    std::vector<std::string> folders;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(VEXO_ASSET_TREE) / "assets" / "data", error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_directory()) continue;
        std::error_code inner;
        for (fs::directory_iterator file(it->path(), inner), last; !inner && file != last; file.increment(inner))
            if (file->path().extension() == ".json") {
                folders.push_back(it->path().filename().string());
                break;
            }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

TEST_F(PlayTest, ThePackHoldsTheChartsOfEverySongAndDifficulty) {
    size_t charts = 0;
    for (const std::string& folder : chartFolders())
        for (const auto& file : fs::directory_iterator(fs::path(VEXO_ASSET_TREE) / "assets" / "data" / folder))
            charts += file.path().extension() == ".json";
    EXPECT_GE(charts, 60u);
}

// Every chart of a song folder, on every difficulty, builds its notes in time order and
// plays its first ten seconds in botplay without a miss.
class EveryChartTest : public PlayTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryChartTest, BuildsAndPlaysItsOpeningWithoutAMiss) {
    const std::string folder = GetParam();
    std::vector<std::string> charts;
    for (const auto& file : fs::directory_iterator(fs::path(VEXO_ASSET_TREE) / "assets" / "data" / folder))
        if (file.path().extension() == ".json") charts.push_back(file.path().stem().string());
    ASSERT_FALSE(charts.empty());
#ifdef __SANITIZE_ADDRESS__
    const double seconds = 3;  // the sanitizer build plays a shorter opening
#else
    const double seconds = 10;
#endif
    for (const std::string& file : charts) {
        SCOPED_TRACE(folder + "/" + file);
        vx::VxG::resetForTests();
        PlayState::resetStatics();
        PlaySettings settings;
        settings.botplay = true;
        applySettings(settings);
        PlayState::SONG = std::make_shared<ChartSong>(Song::loadFromJson(file, folder));
        auto song = std::make_shared<PlayState>();
        vxtest::GameDriver run;
        run.clock = driver.clock;
        platform::setClock(run.clock);
        platform::Stage ownStage{1280, 720};
        run.start(ownStage, song);
        PlayerSettings::init();
        frame();
        ASSERT_EQ(current(), "PlayState");
        std::size_t chartEntries = 0;
        for (std::size_t s = 0; s < PlayState::SONG->sectionCount(); ++s)
            chartEntries += PlayState::SONG->section(s).sectionNotes().size();
        std::size_t heads = 0;
        for (const auto& note : song->unspawnNotes) heads += !note->isSustainNote;
        for (const auto& note : *song->notes->members) heads += note && !note->isSustainNote;
        EXPECT_EQ(heads, chartEntries);
        EXPECT_TRUE(std::is_sorted(song->unspawnNotes.begin(), song->unspawnNotes.end(),
                                   [](const Note::Ptr& a, const Note::Ptr& b) { return a->strumTime < b->strumTime; }));
        // Player notes due well before the end of the opening: each must have been judged.
        int due = 0;
        auto count = [&](const Note::Ptr& note) { due += note && note->mustPress && note->strumTime < seconds * 1000 - 300; };
        std::for_each(song->unspawnNotes.begin(), song->unspawnNotes.end(), count);
        std::for_each(song->notes->members->begin(), song->notes->members->end(), count);
        EXPECT_TRUE(runToSongTime(seconds * 1000));
        EXPECT_EQ(PlayState::misses, 0);
        EXPECT_GE(song->totalPlayed, due);
        PlayerSettings::reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, EveryChartTest, ::testing::ValuesIn(chartFolders()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + "_" + std::to_string(info.index);  // "a-b" and "a_b" differ
                         });

}  // namespace
}  // namespace game::test
