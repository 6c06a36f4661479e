/*
 * Checks that a text from a file is cut to a byte limit and a line limit, and that a cut is traced
 * once with the file's name. cutForScreen shortens its argument in place and returns whether it
 * did; screenText returns the text and does the telling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "sourceQRV/data/ScreenText.h"

namespace game {
namespace {

std::string lines(int count) {
    // The break goes between lines, not after the last: lines(3) is "l\nl\nl".
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "\n" : "") + std::string("l");
    return out;
}

TEST(ScreenText, ATextFromAFileIsCutToWhatTheScreenCanUse) {
    const std::string most(ScreenText::kMaxBytes, 'a');
    const std::string euro = "\xe2\x82\xac";  // three bytes
    // A character is not split: after kMaxBytes - 1 letters only one of the euro sign's three
    // bytes would fit, so the whole sign goes and the result is one byte under the limit.
    const struct {
        const char* name;
        std::string text, shown;
    } cases[] = {
        {"a short text", "Bopeebo", "Bopeebo"},
        {"the most bytes", most, most},
        {"a byte more", most + "b", most},
        {"a million letters", std::string(1000000, 'x'), std::string(ScreenText::kMaxBytes, 'x')},
        {"a character across the cut", std::string(ScreenText::kMaxBytes - 1, 'a') + euro,
         std::string(ScreenText::kMaxBytes - 1, 'a')},
        {"the most lines", lines(ScreenText::kMaxLines), lines(ScreenText::kMaxLines)},
        {"300,000 lines", lines(300000), lines(ScreenText::kMaxLines)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the cut changes the text in place.
        std::string text = c.text;
        EXPECT_EQ(cutForScreen(text), c.shown != c.text);
        EXPECT_EQ(text, c.shown);
    }
}

TEST(ScreenText, ACutTextIsToldNamingTheFile) {
    std::vector<std::string> said;
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { said.push_back(line); };
    EXPECT_EQ(screenText("kept", "the timestamp", "a.vexoReplay"), "kept");
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(screenText(std::string(100000, '9'), "the timestamp", "a.vexoReplay").size(), ScreenText::kMaxBytes);
    vx::traceFunction() = vx::standardTrace;
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("a.vexoReplay: the timestamp is longer than the screen can show", 0), 0u) << said[0];
}

}  // namespace
}  // namespace game
