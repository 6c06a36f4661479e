/*
 * Checks how chart text becomes a ChartSong and what is said when it can't. Most tests write a
 * file into the fixture's asset tree and load it with Song::loadFromJson, which finds the path,
 * trims and parses the text and puts the file's name before an error; the others give text
 * straight to parseJSONshit. Writing a chart back with toJson shows what was kept. Bad charts end
 * in a ChartError, while notes in odd places are only reported to the notice listener and the
 * chart still loads.
 */
#include <string>
#include <vector>

#include "platform/runtime/PlayerNotice.h"
#include "sourceQRV/chart/Section.h"
#include "sourceQRV/chart/Song.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

using platform::Dynamic;

// Compared byte for byte with the output of Song::toJson, so the order of the members, the spacing
// and the number formats must match what the writer produces. The members cue and editorTag are
// there as ones the reader has no use for.
const std::string kChart =
    R"({"song":{"song":"Tutorial","notes":[{"sectionNotes":[[0,1,0],[400.5,6,150]],"lengthInSteps":16,)"
    R"("typeOfSection":0,"mustHitSection":false,"bpm":100,"changeBPM":false,"altAnim":false,"cue":"x"}],)"
    R"("bpm":100,"needsVoices":false,"speed":1.2,"player1":"bf","player2":"gf","gfVersion":"gf",)"
    R"("noteStyle":"normal","stage":"stage","validScore":true,"editorTag":{"by":"me"}}})";

class GameChartReaderTest : public testing::GameTest {};

TEST_F(GameChartReaderTest, TrimmingDropsWhatFollowsTheLastBrace) {
    // The cut falls behind the last closing brace, so this works for trailing text without a brace
    // of its own. White space in front is left to the parser.
    const std::string cases[] = {
        kChart, " \t\r\n" + kChart + "\n\n", kChart + ",", kChart + " // saved by the editor\n", kChart + "\r\n\r\n",
    };
    for (const std::string& text : cases) {
        write("assets/data/tutorial/tutorial.json", text);
        ChartSong chart = Song::loadFromJson("Tutorial", "Tutorial");
        EXPECT_EQ(chart.song(), "Tutorial") << text;
        EXPECT_EQ(Song::toJson(chart), kChart);
    }
}

// A text that is no chart is named with the parser's own reason and place, not cut to nothing.
TEST_F(GameChartReaderTest, ATextThatIsNoJsonGivesTheParsersReasonAndPlace) {
    // Lines and columns count from 1, and a carriage return with its line feed is one line break.
    // In the fourth row the last line has 7 characters, so column 8 is the place just after the
    // text; in the last row column 23 is the brace that follows the stray comma.
    const std::pair<std::string, std::string> cases[] = {
        {"just some words", "line 1, column 1: Invalid value."},
        {"," + kChart, "line 1, column 1: Invalid value."},
        {"\r\n  , " + kChart, "line 2, column 3: Invalid value."},
        {"\n\n  [1, 2", "line 3, column 8: Missing a comma or ']' after an array element."},
        {"", "line 1, column 1: The document is empty."},
        {"{\"song\": {\"song\": \"x\",}}", "line 1, column 23: Missing a name for object member."},
    };
    for (const auto& [text, reason] : cases) {
        write("assets/data/tutorial/tutorial.json", text);
        try {
            Song::loadFromJson("Tutorial", "Tutorial");
            // Reached only if loading returned, which means that the bad text was taken.
            ADD_FAILURE() << text;
        } catch (const ChartError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "assets/data/tutorial/tutorial.json: Chart is not valid JSON: JSON parse error at " + reason)
                << text;
        }
    }
}

// Notes off the lanes 0 to 7 or before the start are told once per chart, naming the file and the first of each.
TEST_F(GameChartReaderTest, NotesOffTheLanesOrBeforeTheStartAreTold) {
    const std::string head = R"({"song":{"song":"Tutorial","bpm":100,"notes":[{"lengthInSteps":16,"sectionNotes":[)";
    const std::string prefix = "The chart assets/data/tutorial/tutorial.json has ";
    // Lanes 0 and 7 are both valid ends of the range. A fraction such as 2.5 or a string counts as
    // no lane. Sections and notes are numbered from 0, and a note with both faults, as in the last
    // row, is counted in both parts of the message.
    const std::pair<std::string, std::string> cases[] = {
        {"[0,0,0],[10,7,0],[20,4,0]", ""},
        {"[0,0,0],[10,8,0]", "1 note in no lane from 0 to 7 (the first: section 0, note 1, lane 8)"},
        {"[0,-1,0],[10,2.5,0],[20,\"x\",0]", "3 notes in no lane from 0 to 7 (the first: section 0, note 0, lane -1)"},
        {"[0,2,0],[-500,1,0],[-20,1,0]",
         "2 notes at a negative time, played at the start (the first: section 0, note 1, at -500 ms)"},
        {"[-1,9,0]",
         "1 note in no lane from 0 to 7 (the first: section 0, note 0, lane 9) and 1 note at a negative "
         "time, played at the start (the first: section 0, note 0, at -1 ms)"},
    };
    std::vector<std::string> told;
    platform::setPlayerNoticeListener([&told](const std::string& message) { told.push_back(message); });
    for (const auto& [notes, said] : cases) {
        SCOPED_TRACE(notes);
        write("assets/data/tutorial/tutorial.json", head + notes + "]}]}}");
        told.clear();
        // The notice doesn't stop the loading: the chart comes back as usual in every case.
        EXPECT_EQ(Song::loadFromJson("Tutorial", "Tutorial").song(), "Tutorial");
        if (said.empty()) {
            EXPECT_TRUE(told.empty());
        } else {
            // Three bad notes still give one message, so the player isn't told once for each note.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0], prefix + said);
        }
    }
    platform::setPlayerNoticeListener(nullptr);
}

TEST_F(GameChartReaderTest, IdIsLowerCaseWithTheDifficultySuffixAndFollowsTheLevel) {
    write("assets/data/tutorial/tutorial-hard.json", kChart);
    EXPECT_EQ(Song::loadFromJson("Tutorial-hard", "Tutorial").speed(), 1.2);
    write("assets/week1/data/tutorial/tutorial-hard.json",
          R"({"song":{"song":"Tutorial","notes":[],"bpm":100,"speed":3}})");
    // The earlier file still exists, but with a current level set, the level's own folder is
    // searched first. The speed tells the two apart: 1.2 from the first file, 3 from the level's.
    Paths::setCurrentLevel("week1");
    EXPECT_EQ(Song::loadFromJson("Tutorial-hard", "Tutorial").speed(), 3);
}

TEST_F(GameChartReaderTest, FieldsReadAsWrittenAndAbsentOnesAsNullValues) {
    ChartSong full = Song::parseJSONshit(kChart);
    EXPECT_EQ(full.bpm(), 100);
    EXPECT_FALSE(full.needsVoices());
    EXPECT_EQ(full.player2(), "gf");
    ChartSection section = full.section(0);
    EXPECT_FALSE(section.mustHitSection());
    EXPECT_EQ(section.sectionNotes().at(1).at(0).asFloat(), 400.5);
    EXPECT_EQ(section.sectionNotes().at(1).at(1).asInt(), 6);

    // An absent number reads as 0, an absent string as empty and an absent flag as false, apart
    // from validScore, which reads as true. The 15.9 is cut to 15, not rounded.
    ChartSong bare = Song::parseJSONshit(R"({"song":{"bpm":150.0,"notes":[{"lengthInSteps":15.9}]}})");
    EXPECT_EQ(bare.bpm(), 150);
    EXPECT_EQ(bare.song(), "");
    EXPECT_FALSE(bare.needsVoices());
    EXPECT_EQ(bare.speed(), 0);
    EXPECT_EQ(bare.stage(), "");
    EXPECT_TRUE(bare.validScore());
    EXPECT_EQ(bare.section(0).lengthInSteps(), 15);
    EXPECT_FALSE(bare.section(0).mustHitSection());
    EXPECT_FALSE(bare.section(0).changeBPM());
    EXPECT_EQ(bare.section(0).sectionNotes().size(), 0u);
    EXPECT_EQ(bare.sectionCount(), 1u);
    // The chart has one section, so index 7 is out of range; it gives an empty section with zero
    // values and does not throw.
    EXPECT_EQ(bare.section(7).lengthInSteps(), 0);
}

TEST_F(GameChartReaderTest, ValidScoreIsAlwaysTrueAndUnknownMembersSurviveAWriteBack) {
    std::string text = kChart;
    // The 17 is the length of the member being replaced: 12 for the quoted name, 1 for the colon
    // and 4 for true.
    text.replace(text.find("\"validScore\":true"), 17, "\"validScore\":false");
    ChartSong chart = Song::parseJSONshit(text);
    EXPECT_TRUE(chart.validScore());
    // The text held false, yet the output equals kChart with its true. Parsing therefore corrects
    // the record itself, in place, and keeps the order of the members.
    EXPECT_EQ(Song::toJson(chart), kChart);
    EXPECT_EQ(chart.record.get("editorTag").get("by").str(), "me");
    EXPECT_EQ(chart.section(0).record.get("cue").str(), "x");
}

TEST_F(GameChartReaderTest, ConstructedRecordsCarryTheClassDefaults) {
    // The sections show the default of 16 steps beside a given 8. A constructed song has no
    // validScore in its output, unlike a parsed one, where it is set while reading.
    ChartSong song = Song::create("Test", Dynamic::array({Section::create(), Section::create(8)}), 150);
    EXPECT_EQ(Song::toJson(song),
              R"({"song":{"song":"Test","notes":[{"sectionNotes":[],"lengthInSteps":16,"typeOfSection":0,)"
              R"("mustHitSection":true},{"sectionNotes":[],"lengthInSteps":8,"typeOfSection":0,)"
              R"("mustHitSection":true}],"bpm":150,"needsVoices":true,"speed":1,"player1":"bf","player2":"dad",)"
              R"("gfVersion":"gf","noteStyle":"normal","stage":"stage"}})");
}

TEST_F(GameChartReaderTest, BadTextGivesAnOrderlyError) {
    // These fail at different stages: nothing to parse, text cut short, a closing brace with no
    // start, and valid JSON whose root or song member is not an object. The 100000 nested brackets
    // must also end in a ChartError and not exhaust the stack.
    const std::string cases[] = {
        "",
        "   \n\t ",
        "no brace at all",
        R"({"song":{"song":"x","bpm":100)",
        R"({"song":{"song":"x","bpm":100})",
        "}}}}",
        "\x01\x02garbage}",
        R"({"other":{}})",
        R"({"song":[1,2]})",
        R"({"song":"Tutorial"})",
        R"([{"song":{}}])",
        R"({"song":)" + std::string(100000, '[') + "}",
    };
    for (const std::string& text : cases) {
        write("assets/data/junk/junk.json", text);
        EXPECT_THROW(Song::loadFromJson("junk", "junk"), ChartError) << text;
    }
}

TEST_F(GameChartReaderTest, ErrorsNameTheFileTheChartWasReadFrom) {
    write("assets/data/junk/junk.json", "not a chart");
    // This one is sound JSON and fails on its tempo, so the file's name must be added to errors
    // found after parsing as well as to the parser's own.
    write("mods/introMod/data/junk/junk-hard.json", R"({"song":{"song":"junk","notes":[],"bpm":0}})");
    write("mods/introMod/data/junk/junk-easy.json", "{ broken");
    platform::Assets::setModOverlay("mods", {"introMod"});
    // The first chart lies only in the base assets and the other two only in the mod, so the name
    // expected is that of the file really read, not the path that was asked for.
    const std::pair<const char*, const char*> cases[] = {
        {"junk", "assets/data/junk/junk.json: "},
        {"junk-hard", "mods/introMod/data/junk/junk-hard.json: "},
        {"junk-easy", "mods/introMod/data/junk/junk-easy.json: "},
    };
    for (const auto& [file, name] : cases) {
        try {
            Song::loadFromJson(file, "junk");
            ADD_FAILURE() << file;
        } catch (const ChartError& e) {
            // rfind with position 0 matches only at the very start, so this asks whether the
            // message begins with the file's name.
            EXPECT_EQ(std::string(e.what()).rfind(name, 0), 0u) << e.what();
        }
    }
}

TEST_F(GameChartReaderTest, ChartWithoutAPositiveTempoIsRefused) {
    // A tempo of the wrong type, a null one and a missing one are refused just like 0 or a
    // negative number, and the message must speak of the tempo in each case.
    const char* tempos[] = {R"("bpm":0)", R"("bpm":-120)", R"("bpm":"fast")", R"("bpm":null)", R"("x":1)"};
    for (const char* tempo : tempos) {
        std::string text = std::string(R"({"song":{"song":"x","notes":[],)") + tempo + "}}";
        try {
            Song::parseJSONshit(text);
            ADD_FAILURE() << text;
        } catch (const ChartError& e) {
            EXPECT_NE(std::string(e.what()).find("tempo"), std::string::npos) << e.what();
        }
    }
}

TEST_F(GameChartReaderTest, SongNamesThatLeaveTheAssetTreeAreRefused) {
    // A real chart lies where the escaping names lead: assets/data/../../secret/secret.json is
    // secret/secret.json. Without the refusal it would load, so the test can't pass merely because
    // the file is missing.
    write("secret/secret.json", kChart);
    write("assets/data/x/x.json", kChart);
    // Covers leaving the tree by folder and by file name, a separator, a drive, an embedded null
    // and a bare parent folder. The null needs the explicit length 2, since a string made from the
    // literal alone would end before it.
    const std::pair<std::string, std::string> cases[] = {
        {"secret", "../../secret"},
        {"../../../secret/secret", "x"},
        {"x", "a/b"},
        {"x", "C:"},
        {"x", std::string("x\0", 2)},
        {"x", ".."},
    };
    for (const auto& [file, folder] : cases) {
        try {
            Song::loadFromJson(file, folder);
            ADD_FAILURE() << file << " in " << folder;
        } catch (const ChartError& e) {
            EXPECT_NE(std::string(e.what()).find("Refused song name"), std::string::npos) << e.what();
        }
    }
    // A name that is allowed but has no file also ends in a ChartError.
    EXPECT_THROW(Song::loadFromJson("missing", "missing"), ChartError);
    // Dots within a name leave no folder.
    write("assets/data/wait... what/wait... what.json", R"({"song":{"song":"Wait... What","notes":[],"bpm":100}})");
    EXPECT_EQ(Song::loadFromJson("Wait... What", "Wait... What").song(), "Wait... What");
}

}  // namespace
}  // namespace game
