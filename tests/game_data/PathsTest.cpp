/*
 * Checks how Paths turns short names into asset ids and which library answers, then how CoolUtil
 * reads text lists, counts and names difficulties, and which song names are accepted. The path
 * tests work in a temporary asset folder, where an empty file is enough for an asset to exist.
 * Lookup goes from the level's library to shared and then to the default tree, whose id is given
 * even when no file is there.
 */
#include <algorithm>
#include <set>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "sourceQRV/data/CoolUtil.h"
#include "sourceQRV/data/MenuStatics.h"
#include "sourceQRV/data/SongName.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

using Kind = Paths::Kind;

class GamePathsTest : public testing::GameTest {};

TEST_F(GamePathsTest, WithoutALevelIdsAreInTheDefaultTree) {
    // The file in shared must not be chosen here: with no level set, the lookup does not consult
    // that library.
    write("assets/shared/images/logo.png", "");
    EXPECT_EQ(Paths::image("logo"), "assets/images/logo.png");
    EXPECT_EQ(Paths::txt("freeplaySonglist"), "assets/data/freeplaySonglist.txt");
}

TEST_F(GamePathsTest, LevelThenSharedThenDefault) {
    // The level name is stored in lower case. Each file written below moves the answer one library
    // nearer to the level: first the default id, then shared, then week3.
    Paths::setCurrentLevel("Week3");
    EXPECT_EQ(Paths::currentLevel, "week3");
    EXPECT_EQ(Paths::image("philly/sky"), "assets/images/philly/sky.png");
    write("assets/shared/images/philly/sky.png", "");
    EXPECT_EQ(Paths::image("philly/sky"), "shared:assets/shared/images/philly/sky.png");
    write("assets/week3/images/philly/sky.png", "");
    EXPECT_EQ(Paths::image("philly/sky"), "week3:assets/week3/images/philly/sky.png");
    // An asset of another kind at the level's id does not answer.
    EXPECT_EQ(Paths::getPath("images/philly/sky.png", Kind::SOUND), "assets/images/philly/sky.png");
}

TEST_F(GamePathsTest, IdForms) {
    // Ids in the default library carry no prefix, whether it is named or left out; another library
    // gives "name:assets/name/". No files are written here, so a named library is used without
    // asking whether the asset exists. Song folders are lower-cased but keep their spaces, and
    // luaImage points into data, not images.
    const std::pair<std::string, std::string> cases[] = {
        {Paths::getLibraryPath("x", "default"), "assets/x"},
        {Paths::getLibraryPath("x"), "assets/x"},
        {Paths::getLibraryPath("x", "tutorial"), "tutorial:assets/tutorial/x"},
        {Paths::image("bf", std::string("week1")), "week1:assets/week1/images/bf.png"},
        {Paths::sound("intro3"), "assets/sounds/intro3.ogg"},
        {Paths::music("freakyMenu"), "assets/music/freakyMenu.ogg"},
        {Paths::json("tutorial/tutorial"), "assets/data/tutorial/tutorial.json"},
        {Paths::lua("bopeebo/modchart"), "assets/data/bopeebo/modchart.lua"},
        {Paths::xml("x"), "assets/data/x.xml"},
        {Paths::luaImage("x"), "assets/data/x.png"},
        {Paths::video("trailer"), "assets/videos/trailer.webm"},
        {Paths::font("vcr.ttf"), "assets/fonts/vcr.ttf"},
        {Paths::file("images/a.xml"), "assets/images/a.xml"},
        {Paths::inst("Dad Battle"), "songs:assets/songs/dad battle/Inst.ogg"},
        {Paths::voices("Dad Battle"), "songs:assets/songs/dad battle/Voices.ogg"},
    };
    for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST_F(GamePathsTest, RandomSoundsDrawFromTheWholeRange) {
    auto saved = vx::VxG::random;
    // A fixed seed makes the 200 draws the same in each run. Comparing whole sets shows both that
    // 1 and 3 can be drawn and that nothing outside them is.
    vx::VxG::random = std::make_shared<vx::VxRandom>(7);
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) ids.insert(Paths::soundRandom("missnote", 1, 3));
    // The generator is shared by the whole program, so the earlier one goes back before the check.
    vx::VxG::random = saved;
    EXPECT_EQ(ids, (std::set<std::string>{"assets/sounds/missnote1.ogg", "assets/sounds/missnote2.ogg",
                                          "assets/sounds/missnote3.ogg"}));
}

TEST(GameCoolUtilTest, LinesAreTrimmedAndBlankLinesStay) {
    // Blank lines inside the text stay, but those at its ends go: "\tx\n y \n\n" gives x and y
    // with no empty line after them. An empty text still gives one empty line.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"  a \r\n\r\nb  ", {"a", "", "b"}},
        {"one", {"one"}},
        {"", {""}},
        {"\tx\n y \n\n", {"x", "y"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(CoolUtil::coolStringFile(text), lines) << text;
}

TEST_F(GamePathsTest, TextFileOfAnAssetAndOfAMissingOne) {
    write("assets/data/list.txt", "Tutorial\nBopeebo\r\n");
    EXPECT_EQ(CoolUtil::coolTextFile(Paths::txt("list")), (std::vector<std::string>{"Tutorial", "Bopeebo"}));
    // A missing file gives no lines at all, unlike an empty text passed to coolStringFile, which
    // gives one.
    EXPECT_TRUE(CoolUtil::coolTextFile(Paths::txt("missing")).empty());
}

TEST_F(GamePathsTest, TextListsPastTheirLimitsAreRefusedOrCutNamingTheLimit) {
    std::vector<std::string> traces;
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { traces.push_back(line); };
    // Each line ends in a line break, so linesOf(2) is "line0\nline1\n"; the last break does not
    // count as a further line.
    const auto linesOf = [](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += "line" + std::to_string(i) + "\n";
        return text;
    };
    struct Case {
        std::string text;
        std::size_t lines;
        const char* said;  // "" when nothing is said
    };
    const std::size_t most = CoolUtil::kMaxLines;
    // The two limits act differently: too many lines keeps the first 4096, too many bytes gives no
    // lines at all. In the size cases "a\n" takes two bytes, so kMaxFileBytes - 2 spaces reach the
    // limit exactly and one more passes it. The spaces are trimmed away, which leaves the single
    // line "a".
    const Case cases[] = {
        {linesOf(most), most, ""},
        {linesOf(most + 1), most, "those past 4096 are left out"},
        {"a\n" + std::string(CoolUtil::kMaxFileBytes - 2, ' '), 1, ""},
        {"a\n" + std::string(CoolUtil::kMaxFileBytes - 1, ' '), 0, "the limit is 1 MiB"},
    };
    for (const Case& c : cases) {
        traces.clear();
        write("assets/data/list.txt", c.text);
        ::testing::internal::CaptureStderr();
        const auto lines = CoolUtil::coolTextFile(Paths::txt("list"));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines.size(), c.lines) << c.text.size();
        // The message may come through stderr or the trace, and either counts. An empty text is
        // found in any string, so told is only checked for cases that name a message.
        const bool told = said.find(c.said) != std::string::npos ||
                          std::any_of(traces.begin(), traces.end(),
                                      [&](const std::string& t) { return t.find(c.said) != std::string::npos; });
        if (*c.said) {
            EXPECT_TRUE(told) << c.said;
        }
    }
    vx::traceFunction() = vx::standardTrace;
}

TEST(GameCoolUtilTest, NumberArrayAndDifficultyNames) {
    // The first argument is the end, which is left out, and the second is the start: (6, 3) gives
    // 3, 4, 5, and equal values give an empty list.
    EXPECT_EQ(CoolUtil::numberArray(4), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(CoolUtil::numberArray(6, 3), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(CoolUtil::numberArray(4, 4).empty());
    const std::pair<int32_t, std::optional<std::string>> words[] = {
        {0, "EASY"}, {1, "NORMAL"}, {2, "HARD"}, {3, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [difficulty, word] : words) {
        MenuStatics::storyDifficulty = difficulty;
        EXPECT_EQ(CoolUtil::difficultyString(), word) << difficulty;
    }
    // This test runs without the fixture that resets the game's statics, so it sets the difficulty
    // back to normal itself.
    MenuStatics::storyDifficulty = 1;
}

TEST(GameSongNameTest, NamesThatCouldLeaveAFolderAreRefused) {
    // Dots are refused only when the whole name is "." or ".."; longer names such as "a..b", "..."
    // and "..x" pass because they hold no separator.
    for (const char* ok : {"Tutorial", "dad battle", "Civil Diss", "a.b", "x-1", "Wait... What", "a..b", "...", "..x"})
        EXPECT_TRUE(isSafeSongName(ok)) << ok;
    // The empty name, slashes of both kinds, a colon and a zero byte are refused. The length 3 is
    // given because a plain literal would end at the zero byte and become "a", a valid name.
    const std::string refused[] = {"", "..", ".", "../x", "a/b", "a\\b", "C:", "c:x", "x/..", std::string("a\0b", 3)};
    for (const auto& name : refused) EXPECT_FALSE(isSafeSongName(name)) << name;
    // The message writes the zero byte as a backslash and a 0, so the rest of the name stays
    // readable.
    EXPECT_NE(refusedSongNameMessage(std::string("a\0b", 3)).find("a\\0b"), std::string::npos);
}

}  // namespace
}  // namespace game
