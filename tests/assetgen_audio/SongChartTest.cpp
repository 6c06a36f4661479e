/*
 * Checks the song catalogue and the charts made from it against what the game can load and play.
 * The main test composes each song once, makes its charts from difficulty 0 to 2, sends them
 * through JSON text and back, and compares the parsed notes with the score. Two things carry over
 * between steps: the tempo held by game::Conductor, which must be set before hold lengths are
 * checked, and the note set of the previous difficulty, which the next one must contain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/runtime/Json.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/ChartLimits.h"
#include "tools/assetgen/audio/SongCatalog.h"
#include "tools/assetgen/audio/SongScore.h"

namespace {

using platform::Dynamic;

// The cast to unsigned char is needed because std::tolower is undefined for negative char values.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A note as the game reads it: time, lane and sustain in ms.
using ChartNote = std::tuple<double, int, double>;

// Gathers the notes of all sections into one set, sorted by time, then lane, then sustain. The
// sorting is what std::includes relies on later; identical notes collapse into one, so duplicates
// don't raise the count.
std::set<ChartNote> notesOf(const Dynamic& song) {
    std::set<ChartNote> notes;
    const Dynamic& sections = song.get("notes");
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const Dynamic& list = sections.at(s).get("sectionNotes");
        for (std::size_t n = 0; n < list.size(); ++n)
            notes.emplace(list.at(n).at(0).asFloat(), list.at(n).at(1).asInt(), list.at(n).at(2).asFloat());
    }
    return notes;
}

// True when ms is a whole number of steps, within a millionth of a step. At 150 bpm a step is 100
// ms: 300 ms gives 3 and passes, 350 ms gives 3.5 and fails.
bool onGrid(double ms, double stepMs) { return std::abs(ms / stepMs - std::round(ms / stepMs)) < 1e-6; }

TEST(SongCatalog, HasEverySongOfTheWeekTableWithItsChartFolder) {
    const char* folders[] = {"tutorial", "bopeebo",    "zudur",       "dad battle",        "spookeez",      "south",
                             "monster",  "pico",       "philly nice", "blammed",           "satin panties", "high",
                             "milf",     "cocoa",      "eggnog",      "winter horrorland", "senpai",        "roses",
                             "thorns",   "civil diss", "nocknock",    "miranda wrongs"};
    // A song can bring several folders, so they are pooled before the lookup.
    std::set<std::string> have;
    for (const auto& song : assetgen::songCatalog()) have.insert(song.folders.begin(), song.folders.end());
    for (const char* folder : folders) EXPECT_TRUE(have.count(folder)) << folder;
    // The names that song events and the intro table compare against.
    std::set<std::string> names;
    // The first list below must match in exact case, the second after lower-casing the catalogue's
    // name, so "Senpai" would satisfy "senpai".
    for (const auto& song : assetgen::songCatalog()) names.insert(song.song);
    for (const char* name : {"Tutorial", "Bopeebo", "Zudur", "Philly", "Blammed", "Cocoa", "Eggnog"})
        EXPECT_TRUE(names.count(name)) << name;
    for (const char* name :
         {"winter-horrorland", "senpai", "roses", "thorns", "civil diss", "nocknock", "miranda wrongs"})
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) { return lower(n) == name; }))
            << name;
}

TEST(SongCharts, EveryChartParsesAndPlaysOnTheBeatGridBeforeTheMusicEnds) {
    // These sets are closed lists: a catalogue entry with a new character, stage or note style
    // fails until its id is added here.
    const std::set<std::string> characters = {"bf",
                                              "bf-car",
                                              "bf-christmas",
                                              "bf-pixel",
                                              "gf",
                                              "dad",
                                              "spooky",
                                              "monster",
                                              "monster-christmas",
                                              "pico",
                                              "mom-car",
                                              "parents-christmas",
                                              "senpai",
                                              "senpai-angry",
                                              "spirit",
                                              "drell-content",
                                              "drell-serious"};
    const std::set<std::string> gfVersions = {"gf", "gf-car", "gf-christmas", "gf-pixel"};
    const std::set<std::string> stages = {"stage",    "halloween", "philly",     "limo",    "mall",
                                          "mallEvil", "school",    "schoolEvil", "kent_hs", "kent_hs2"};
    const std::set<std::string> styles = {"normal", "pixel", "quorvane"};
    for (const auto& info : assetgen::songCatalog()) {
        const auto score = assetgen::composeSong(info);
        // A step is a quarter of a beat, so 60000 / bpm / 4 ms: 125 ms at 120 bpm.
        const double stepMs = 15000.0 / info.bpm, endMs = score.lengthSeconds() * 1000;
        std::map<int, int> meantSteps;  // step of a note -> its hold's steps
        // Keyed by step alone, so if two notes share a step the later one's hold counts for both.
        for (const auto& note : score.notes) meantSteps[note.step] = note.sustainSteps;
        // Must come before the notes are checked, since stepCrochet is read below to cut holds
        // into pieces.
        game::Conductor::changeBPM(info.bpm);
        // Starts empty for each song, so the first difficulty passes the subset check trivially
        // and needs just one note to be larger.
        std::set<ChartNote> easier;
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            SCOPED_TRACE(info.song + assetgen::difficultySuffix(difficulty));
            // Written to text and parsed again, so the checks see the values a reader of the file
            // would get, including any rounding of the times.
            const Dynamic chart = platform::parseJson(platform::writeJson(assetgen::makeChart(score, difficulty)));
            const Dynamic& song = chart.get("song");
            EXPECT_EQ(song.get("song").asString(), info.song);
            EXPECT_EQ(song.get("bpm").asFloat(), info.bpm);
            EXPECT_TRUE(song.get("needsVoices").asBool());
            EXPECT_GT(song.get("speed").asFloat(), 0);
            EXPECT_TRUE(characters.count(song.get("player1").asString()));
            EXPECT_TRUE(characters.count(song.get("player2").asString()));
            EXPECT_TRUE(gfVersions.count(song.get("gfVersion").asString()));
            EXPECT_TRUE(stages.count(song.get("stage").asString()));
            EXPECT_TRUE(styles.count(song.get("noteStyle").asString()));

            const Dynamic& sections = song.get("notes");
            // ASSERT, because the loop below matches section indices to bars of the score.
            ASSERT_EQ(static_cast<int>(sections.size()), score.totalSections);
            // The section's mustHitSection picks which flag is updated: a section with notes sets
            // the player's when it is true and the opponent's otherwise.
            bool playerSings = false, opponentSings = false;
            for (std::size_t s = 0; s < sections.size(); ++s) {
                const Dynamic& section = sections.at(s);
                EXPECT_EQ(section.get("lengthInSteps").asInt(), 16);
                EXPECT_FALSE(section.get("changeBPM").asBool());
                const Dynamic& list = section.get("sectionNotes");
                (section.get("mustHitSection").asBool() ? playerSings : opponentSings) |= list.size() > 0;
                for (std::size_t n = 0; n < list.size(); ++n) {
                    const double time = list.at(n).at(0).asFloat(), sustain = list.at(n).at(2).asFloat();
                    EXPECT_EQ(list.at(n).size(), 3u);
                    EXPECT_TRUE(onGrid(time, stepMs)) << time;
                    // Rounds to the nearest step, as a time that comes back as 2.9999 steps must
                    // find step 3, not 2.
                    const auto meant = meantSteps.find(static_cast<int>(std::lround(time / stepMs)));
                    ASSERT_NE(meant, meantSteps.end()) << time;
                    EXPECT_EQ(game::holdPieces(sustain, game::Conductor::stepCrochet),
                              static_cast<std::size_t>(meant->second))
                        << "a hold gets a piece a step, " << sustain << " ms";
                    // Each note sits in the section whose sixteen steps it falls in.
                    EXPECT_EQ(static_cast<std::size_t>(std::round(time / stepMs)) / 16, s);
                    EXPECT_GE(list.at(n).at(1).asInt(), 0);
                    EXPECT_LE(list.at(n).at(1).asInt(), 3);
                    // The limit is the start of the last bar; the small tolerance lets a hold end
                    // exactly on it.
                    EXPECT_LT(time + sustain, endMs - 16 * stepMs + 1e-6) << "the outro section stays empty";
                }
            }
            EXPECT_TRUE(playerSings && opponentSings);
            const auto notes = notesOf(song);
            EXPECT_GE(notes.size(), 20u);
            EXPECT_TRUE(std::includes(notes.begin(), notes.end(), easier.begin(), easier.end()))
                << "a harder chart keeps every note of the easier one";
            // Strictly more notes, so two difficulties can't share the same chart.
            EXPECT_GT(notes.size(), easier.size());
            easier = notes;
        }
    }
    // The tempo is shared by the whole process, so it is put back for tests that run afterwards.
    game::Conductor::reset();
}

TEST(SongCharts, ComposingIsRepeatable) {
    const auto& info = assetgen::songCatalog().front();
    // Composes twice from scratch and compares the JSON text, so a difference in a number or in
    // the order of notes shows up. Difficulty 2 is the fullest chart, as the test above requires.
    EXPECT_EQ(platform::writeJson(assetgen::makeChart(assetgen::composeSong(info), 2)),
              platform::writeJson(assetgen::makeChart(assetgen::composeSong(info), 2)));
}

}  // namespace
