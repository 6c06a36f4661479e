/*
 * Checks the modding guide against the running game, so that neither can change without the other.
 * SetUp loads the guide as one string; small parsers then cut it into fenced examples, sections,
 * quoted names and table columns. The tests write the examples into a scratch mod folder and read
 * or play them, or compare a table with what the game registers, calls or holds in its roster. The
 * last tests follow the guide's steps in a mod folder of their own. The parsers rely on the
 * guide's layout, such as table rows that open with a quoted name.
 */
#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "platform/app/MessageBox.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/PlayerNotice.h"
#include "platform/sound/Sound.h"
#include "sourceQRV/characters/CharacterRoster.h"
#include "sourceQRV/menus/FreeplayState.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "tests/game_modchart/ModchartFixture.h"

namespace game::test {
namespace {

// docs/MODDING.md: its fenced examples and its tables, tried against the real game.
class ModdingGuideTest : public ModchartTest {
protected:
    struct Example {
        std::string kind;  // the fence's info string
        std::string text;
    };

    void SetUp() override {
        ModchartTest::SetUp();
        // Pop-up messages are recorded here, so a test can assert that none was raised.
        platform::setMessageSink(alerts);
        std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/docs/MODDING.md");
        std::stringstream text;
        text << in.rdbuf();
        guide = text.str();
        // A fatal failure in SetUp skips the test body. Without it, tests that loop over the
        // guide's examples would pass on an empty guide by looping over nothing.
        ASSERT_FALSE(guide.empty());
    }
    void TearDown() override {
        platform::setMessageSink(nullptr);
        // One test registers a listener that refers to a local vector. Clearing it here also
        // covers a test that stopped early at a failed ASSERT.
        platform::setPlayerNoticeListener(nullptr);
        ModchartTest::TearDown();
    }

    // Fenced blocks, their lines taken out of the fence's indentation.
    std::vector<Example> examples() const {
        std::vector<Example> found;
        std::istringstream lines(guide);
        std::string line;
        std::optional<Example> open;
        std::size_t indent = 0;
        while (std::getline(lines, line)) {
            const std::size_t start = line.find_first_not_of(' ');
            const bool fence = start != std::string::npos && line.compare(start, 3, "```") == 0;
            if (fence && !open) {
                // The kind is whatever follows the three backticks; a bare fence gives an empty
                // kind.
                open = Example{line.substr(start + 3), ""};
                indent = start;
            } else if (fence) {
                // While a block is open, the next fence closes it, whatever text follows its
                // backticks.
                found.push_back(*open);
                open.reset();
            } else if (open) {
                // Takes off at most the fence's own indentation, and only spaces. With a fence
                // indented by 3, a line indented by 5 keeps 2 spaces and a line indented by 1
                // loses just that one. A line of spaces alone is cut by no more than its length.
                open->text += line.substr(std::min(indent, start == std::string::npos ? line.size() : start)) + "\n";
            }
        }
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_FALSE(open) << "an example is not closed";
        return found;
    }
    std::vector<std::string> examplesOf(const std::string& kind) const {
        std::vector<std::string> texts;
        for (const Example& e : examples())
            if (e.kind == kind) texts.push_back(e.text);
        return texts;
    }
    // The part of the guide from the heading `title` to the next heading.
    std::string section(const std::string& title) const {
        // The title is matched as a whole line and must include its # signs, as in "### Hooks".
        const auto at = guide.find("\n" + title + "\n");
        EXPECT_NE(at, std::string::npos) << title;
        if (at == std::string::npos) return "";
        // The search starts at the newline that ends the heading, so a heading directly below is
        // found too. A line starting with # ends the section whatever its level, so subsections
        // are left out.
        const auto end = guide.find("\n#", at + title.size() + 1);
        return guide.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    // Every `name` in the text, in order.
    static std::vector<std::string> quotedNames(const std::string& text) {
        std::vector<std::string> names;
        for (auto at = text.find('`'); at != std::string::npos; at = text.find('`', at)) {
            const auto end = text.find('`', at + 1);
            if (end == std::string::npos) break;
            names.push_back(text.substr(at + 1, end - at - 1));
            // Goes on after the closing backtick, so the text between two names is not taken for a
            // name: `a` or `b` gives a and b.
            at = end + 1;
        }
        return names;
    }

    // The names in the first column of a section's table.
    std::set<std::string> tableNames(const std::string& title) const {
        std::set<std::string> names;
        std::istringstream rows(section(title));
        std::string row;
        while (std::getline(rows, row)) {
            // Passes over the header, the separator line and the prose around the table.
            if (row.rfind("| `", 0) != 0) continue;
            // Cuts out the text between the first two bars. A row "| `a`, `b` | `c` |" gives a and
            // b, but not c.
            for (const std::string& name : quotedNames(row.substr(1, row.find('|', 1) - 1))) names.insert(name);
        }
        return names;
    }

    std::string guide;
    std::shared_ptr<platform::RecordingMessageSink> alerts = std::make_shared<platform::RecordingMessageSink>();
};

TEST_F(ModdingGuideTest, EveryExampleIsOfAKindThisTestTries) {
    const std::set<std::string> tried{"lua", "json", "songlist"};
    std::set<std::string> seen;
    for (const Example& e : examples()) {
        EXPECT_TRUE(tried.count(e.kind)) << "an example of the kind \"" << e.kind << "\" that nothing tries";
        seen.insert(e.kind);
    }
    // Equality also fails when a kind has no example left, which would leave the test for that
    // kind with nothing to do.
    EXPECT_EQ(seen, tried);
}

TEST_F(ModdingGuideTest, ChartExamplesAndTheirMusicAreReadFromTheModPathsTheGuideNames) {
    for (const std::string& json : examplesOf("json")) {
        const ChartSong parsed = Song::parseJSONshit(json);
        ASSERT_GT(parsed.sectionCount(), 0u);
        // Put where the guide says, for each difficulty, and read as free play reads it.
        const std::string folder = vx::toLowerAscii(parsed.song());
        // Sets up the scratch tree and the overlay; the script itself plays no part here.
        useScript("");
        for (const char* suffix : {"-easy", "", "-hard"}) {
            SCOPED_TRACE(folder + suffix);
            const fs::path file = tree() / "mods" / "script" / "data" / folder / (folder + suffix + ".json");
            fs::create_directories(file.parent_path());
            std::ofstream(file) << json;
            const ChartSong chart = Song::loadFromJson(folder + suffix, parsed.song());
            // Comparing the serialized forms covers whatever toJson writes, without listing the
            // fields here.
            EXPECT_EQ(Song::toJson(chart), Song::toJson(parsed));
            EXPECT_TRUE(findRosterEntry(chart.player1())) << chart.player1();
            EXPECT_TRUE(findRosterEntry(chart.player2())) << chart.player2();
        }
        for (const auto& [id, file] : {std::pair{Paths::inst(parsed.song()), "Inst.ogg"},
                                       std::pair{Paths::voices(parsed.song()), "Voices.ogg"}}) {
            const fs::path music = tree() / "mods" / "script" / "songs" / folder / file;
            fs::create_directories(music.parent_path());
            // Any content will do, because only the name of the file that answers for the id is
            // asked, and nothing is decoded.
            std::ofstream(music) << "x";
            EXPECT_EQ(platform::Assets::sourceName(id), "mods/script/songs/" + folder + "/" + file);
        }
    }
}

TEST_F(ModdingGuideTest, SongListExamplesNameRosterIconsAndWeeks) {
    for (const std::string& list : examplesOf("songlist")) {
        std::istringstream lines(list);
        std::string line;
        while (std::getline(lines, line)) {
            SCOPED_TRACE(line);
            const SongMetadata song = FreeplayState::parseSongLine(line);
            EXPECT_FALSE(song.songName.empty());
            EXPECT_TRUE(findRosterEntry(song.songCharacter));
            // Putting the line together again from its parsed parts shows that nothing in it was
            // dropped or altered, such as a stray space.
            EXPECT_EQ(line, song.songName + ":" + song.songCharacter + ":" + std::to_string(song.week));
        }
    }
}

TEST_F(ModdingGuideTest, ScriptExamplesRunThroughASongWithoutAnError) {
    for (const std::string& script : examplesOf("lua")) {
        useScript(script);
        PlaySettings settings;
        settings.botplay = true;
        startSong(chartOf(kSong, 2), settings);
        ASSERT_TRUE(runToSongTime(6000));
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(alerts->shown.empty()) << alerts->shown.front().text;
        for (const std::string& line : traces) EXPECT_EQ(line.find("Lua error"), std::string::npos) << line;
        EXPECT_TRUE(PlayState::luaModchart && !var("songPos").isNull()) << "the script is still running";
    }
}

TEST_F(ModdingGuideTest, TheFunctionTableNamesExactlyTheFunctionsAScriptHas) {
    Lua_helper::callbacks().clear();  // the registry is the process's: only the host's entries count
    startWith("empty.lua");
    const std::set<std::string> documented = tableNames("### Functions");
    std::set<std::string> registered;
    for (const auto& [name, callable] : Lua_helper::callbacks()) registered.insert(name);
    // Works both ways: a function missing from the table fails, and so does a documented one that
    // is not registered.
    EXPECT_EQ(documented, registered);
}

TEST_F(ModdingGuideTest, EveryHookInTheTableIsCalledWhileASongPlays) {
    const std::set<std::string> hooks = tableNames("### Hooks");
    ASSERT_GE(hooks.size(), 10u);
    std::string script;
    // Each hook counts its own calls in a global, for instance called_update. The global starts as
    // nil, hence "or 0".
    for (const std::string& hook : hooks)
        script += "function " + hook + "(...) called_" + hook + " = (called_" + hook + " or 0) + 1 end\n";
    std::set<std::string> called;
    // In botplay every note is hit; played by nobody, the player's notes are missed.
    for (const bool botplay : {true, false}) {
        useScript(script);
        PlaySettings settings;
        settings.botplay = botplay;
        startSong(chartOf(kSong, 2), settings);
        frame();
        keyDown(vx::VxKey::UP);
        frame();
        keyUp(vx::VxKey::UP);
        if (botplay)
            ASSERT_TRUE(runToSongTime(20000));
        else  // until the first miss: missing every note ends the song
            runUntil([&] { return var("called_playerOneMiss", "float").asFloat() > 0; }, 2000);
        // Hooks from both runs are gathered in one set, as neither run has to reach them all. The
        // wait for a miss is not asserted itself; if no miss came, the comparison at the end would
        // lack that hook.
        for (const std::string& hook : hooks)
            if (var("called_" + hook, "float").asFloat() > 0) called.insert(hook);
    }
    EXPECT_EQ(called, hooks);
}

TEST_F(ModdingGuideTest, EveryVariableTheGuideNamesIsSetForTheScript) {
    startWith("empty.lua");
    runIntoSong(500);
    const std::set<std::string> hooks = tableNames("### Hooks");
    ASSERT_TRUE(hooks.count("update"));
    std::vector<std::string> names;
    for (const std::string& name : quotedNames(section("### Variables"))) {
        // The section also quotes hook names and a comparison, which are not variables to look up.
        if (name == "== 1" || hooks.count(name)) continue;
        const auto slot = name.find("<i>");
        if (slot == std::string::npos) {
            names.push_back(name);
            continue;
        }
        // A name with <i> stands for eight, numbered 0 to 7: a<i>X becomes a0X to a7X. The 3 skips
        // the length of "<i>".
        for (int i = 0; i < 8; ++i) names.push_back(name.substr(0, slot) + std::to_string(i) + name.substr(slot + 3));
    }
    ASSERT_GT(names.size(), 30u);
    for (const std::string& name : names) EXPECT_FALSE(var(name, "float").isNull()) << name;
}

// The character table, row by row: its files and animations are the ones the game reads.
TEST_F(ModdingGuideTest, TheCharacterTableNamesTheFilesAndFramesTheGameReads) {
    std::set<std::string> rows;
    std::istringstream lines(section("### Characters"));
    std::string row;
    while (std::getline(lines, row)) {
        if (row.rfind("| `", 0) != 0) continue;
        // The order in the row matters: first the character's name, then its image, then its atlas
        // data file.
        const std::vector<std::string> names = quotedNames(row);
        ASSERT_GE(names.size(), 3u) << row;
        SCOPED_TRACE(names[0]);
        rows.insert(names[0]);
        const RosterEntry* entry = findRosterEntry(names[0]);
        ASSERT_TRUE(entry);
        const char* extension = entry->atlas == RosterAtlas::Sparrow  ? ".xml"
                                : entry->atlas == RosterAtlas::Packer ? ".txt"
                                                                      : ".json";
        EXPECT_EQ(names[1], "images/" + entry->key + ".png");
        EXPECT_EQ(names[2], "images/" + entry->key + extension);
        for (const std::string& file : {names[1], names[2]})
            EXPECT_TRUE(fs::exists(fs::path(VEXO_ASSET_TREE) / "assets" / file)) << "the game's own " << file;
        for (const RosterAnim& anim : entry->anims) {
            // Builds the exact wording the row must contain, for instance `idle` "Dad idle dance",
            // with the player's variant added only where the roster has one.
            std::string told = "`" + anim.name + "` \"" + anim.prefix + "\"";
            if (!anim.playerPrefix.empty()) told += " (as the player \"" + anim.playerPrefix + "\")";
            EXPECT_NE(row.find(told), std::string::npos) << told;
        }
    }
    const std::vector<std::string> roster = rosterNames();
    EXPECT_EQ(rows, std::set<std::string>(roster.begin(), roster.end()));
}

// Someone new, doing what the guide says: the files go where it puts them, under mods/introMod.
class FollowingTheGuide : public ModdingGuideTest {
protected:
    void SetUp() override {
        ModdingGuideTest::SetUp();
        useScript("");
        fs::create_directories(tree() / "mods/introMod");
        // Has to come after useScript, which sets the overlay to its own "script" folder; from
        // here on introMod is the one laid over the assets.
        platform::Assets::setModOverlay("mods", {"introMod"});
    }
    // A file the guide names by its path in the mod folder.
    fs::path inTree(const std::string& guidePath) const {
        // Ties the test to the guide's wording: a path the guide does not contain fails, even if
        // the game would read the file.
        EXPECT_NE(guide.find(guidePath), std::string::npos) << guidePath;
        fs::create_directories((tree() / guidePath).parent_path());
        return tree() / guidePath;
    }
    static void copy(const fs::path& from, const fs::path& to) {
        // copy_file refuses to overwrite, so a file already there is removed first.
        fs::remove(to);
        fs::copy_file(from, to);
    }
};

TEST_F(FollowingTheGuide, AReplacedAtlasReskinsTheCharacter) {
    const fs::path png = inTree("mods/introMod/images/characters/DADDY_DEAREST.png");
    const fs::path xml = inTree("mods/introMod/images/characters/DADDY_DEAREST.xml");
    // The game's own atlas, every pixel a new colour: the same frames, another look.
    const fs::path own = fs::path(VEXO_ASSET_TREE) / "assets/images/characters/DADDY_DEAREST";
    // Read before the mod's image is written, so this is the game's own picture. Only its size is
    // used, so that the frames in the copied XML still fit.
    auto bitmap = platform::Assets::getBitmapData("assets/images/characters/DADDY_DEAREST.png");
    ASSERT_TRUE(bitmap);
    auto reskin = platform::BitmapData::create(bitmap->width(), bitmap->height(), true, 0xFF20C040);
    const auto bytes = platform::encodePng(*reskin);
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    copy(own.string() + ".xml", xml);
    std::vector<std::string> told;
    platform::setPlayerNoticeListener([&](const std::string& message) { told.push_back(message); });

    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf("Bopeebo", 2), settings);
    ASSERT_TRUE(PlayState::dad && PlayState::dad->graphic);
    EXPECT_EQ(PlayState::dad->curCharacter, "dad");
    ASSERT_TRUE(PlayState::dad->graphic->bitmap());
    EXPECT_EQ(PlayState::dad->graphic->bitmap()->getPixel32(1, 1), 0xFF20C040u) << "the mod's image";
    EXPECT_TRUE(PlayState::dad->animation->getByName("idle"));
    EXPECT_TRUE(told.empty()) << told.front();
}

TEST_F(FollowingTheGuide, AnInstrumentalInTheChartsSongFolderReplacesTheSongsMusic) {
    // Both lengths are taken before the mod's file exists and must differ. Otherwise the last
    // check could pass with the song's own music playing.
    const int tutorialLength = platform::Assets::getSound("songs:assets/songs/tutorial/Inst.ogg")->length();
    ASSERT_NE(platform::Assets::getSound("songs:assets/songs/dadbattle/Inst.ogg")->length(), tutorialLength);
    copy(fs::path(VEXO_ASSET_TREE) / "assets/songs/tutorial/Inst.ogg",
         inTree("mods/introMod/songs/dadbattle/Inst.ogg"));

    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf("Dad Battle", 2), settings);  // the song list's name gives the chart folder
    ASSERT_TRUE(runToSongTime(100));
    ASSERT_TRUE(vx::VxG::sound->music && vx::VxG::sound->music->hasSound());
    EXPECT_EQ(vx::VxG::sound->music->get_length(), tutorialLength) << "the mod's instrumental plays";
}

}  // namespace
}  // namespace game::test
