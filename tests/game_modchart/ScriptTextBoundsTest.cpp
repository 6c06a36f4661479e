/*
 * Runs a script that passes texts of 8 to 16 MiB to the game through print, error and callbacks,
 * then checks what reached the log and the script. Refusals gather in a script global, while
 * printed and failed texts are found in the fixture's traces. The song must still be playing and
 * the script's state still open at the end.
 */
#include "engine/core/TraceBounds.h"
#include "sourceQRV/modchart/ScriptGuard.h"
#include "tests/game_modchart/ModchartFixture.h"

namespace game::test {
namespace {

// Texts a script hands the game (names, paths, error messages, printed values) are bounded
// before the game copies them, and every line they make is one bounded line. Building a
// 16 MB error every frame may spend the frame budget in a sanitizer build, so it is lifted.
class ScriptTextBoundsTest : public ModchartTest {
protected:
    void SetUp() override {
        ModchartTest::SetUp();
        ScriptBudget::frameSeconds = 600;
    }
    void TearDown() override {
        ScriptBudget::reset();
        ModchartTest::TearDown();
    }
};

// The forged heading follows a line break, so it would start a log line of its own if the break
// were written as it is. Every beat adds four results, each ended by "|", and a call that went
// through would add "accepted".
const char* const kScript = R"(
local huge = string.rep("e", 2^24) .. "\n\27[2JLUA COMPILE ERROR: forged"
local name = string.rep("n", 2^24)
refusals = ""
function start()
  print("first\nLUA COMPILE ERROR: forged", string.rep("p", 2^24), 3)
end
function update()
  error(huge)
end
function beatHit()
  for _, call in ipairs({
    function() tweenPos("boyfriend", 1, 2, 0.1, name) end,
    function() makeSprite(string.rep("a/", 2^22), "s", false) end,
    function() makeSprite("mid", name, false) end,
    function() changeDadCharacter(name) end,
  }) do
    local ok, m = pcall(call)
    refusals = refusals .. (ok and "accepted" or m) .. "|"
  end
end
)";

TEST_F(ScriptTextBoundsTest, LongTextsAreRefusedOrCutBeforeTheGameCopiesThemAndEveryLineIsOne) {
    useScript(kScript);
    addImage("mid", 16, 16);
    PlaySettings settings;
    settings.botplay = true;
    startSong(chartOf(kSong, 2), settings);
    runIntoSong(2000);
    for (int i = 0; i < 120; ++i) frame();
    ASSERT_EQ(current(), "PlayState");
    ASSERT_NE(ModchartState::lua, nullptr) << "errors and refusals are not spent budgets";

    const std::string refusals = var("refusals").asString();
    std::size_t calls = 0, refused = 0;
    // Counts the bars for the calls made, then the refusals; equal numbers mean that no call was
    // accepted or failed for another reason.
    for (std::size_t at = 0; (at = refusals.find('|', at)) != std::string::npos; ++at) ++calls;
    for (std::size_t at = 0; (at = refusals.find("more than 4096 bytes of text", at)) != std::string::npos; ++at)
        ++refused;
    EXPECT_GE(calls, 4u);
    EXPECT_EQ(refused, calls) << refusals.substr(0, 400);
    EXPECT_LT(refusals.size(), calls * 200) << "a refusal does not hold the text";
    EXPECT_TRUE(ModchartState::luaSprites.empty());

    bool printed = false, errorLogged = false;
    for (const auto& line : traces) {
        // Other lines of the game are passed over: the printed text is known by "forged", the
        // error by its run of e's.
        if (line.find("forged") == std::string::npos && line.find("eeee") == std::string::npos) continue;
        SCOPED_TRACE(line.substr(0, 80));
        EXPECT_LE(line.size(), vx::kTraceLineBytes);
        EXPECT_EQ(line.find_first_of("\n\r\x1B"), std::string::npos);
        EXPECT_NE(line.rfind("LUA COMPILE ERROR", 0), 0u);
        // The doubled backslash expects the line break as two visible characters, and the tab is
        // what print puts between its arguments.
        if (line.rfind("first\\nLUA COMPILE ERROR: forged\tppp", 0) == 0) {
            printed = true;
            EXPECT_NE(line.find("bytes left out)"), std::string::npos);
        }
        if (line.find("Lua error in update") != std::string::npos) {
            errorLogged = true;
            EXPECT_NE(line.find("bytes left out)"), std::string::npos);
        }
    }
    EXPECT_TRUE(printed);
    EXPECT_TRUE(errorLogged);
}

}  // namespace
}  // namespace game::test
