#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sourceQRV/dialogue/DialogueLine.h"

namespace game {
namespace {

TEST(DialogueLineTest, SpeakerAndTextByTheColonRule) {
    struct Case {
        const char* line;
        std::optional<std::string> speaker;
        std::string text;
    };
    const Case cases[] = {
        {":dad:Hello there!", "dad", "Hello there!"},
        {":bf:  Time: now  ", "bf", "Time: now"},        // later colons stay in the text, trimmed
        {"hello", std::nullopt, "llo"},                   // no colon: the first two characters go
        {"ab:gf:hi", "gf", "f:hi"},                       // text from the speaker's length + 2
        {":gf:", "gf", ""},
        {":dad", "dad", ""},                              // shorter than the cut: empty text
        {"", std::nullopt, ""},
        {"::text", "", "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = DialogueLine::parse(c.line);
        EXPECT_EQ(parsed.speaker, c.speaker);
        EXPECT_EQ(parsed.text, c.text);
    }
}

}  // namespace
}  // namespace game
