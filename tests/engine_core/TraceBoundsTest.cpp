// Every trace line is one bounded line, and standard output is written at a bounded rate.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/TraceBounds.h"

namespace {

using vx::traceLine;

// Every case runs through traceLine twice. Trailing breaks go entirely, inner ones become a
// visible backslash escape, tabs stay, and UTF-8 text passes through whole except for C1 controls
// such as C2 9B.
TEST(TraceBoundsTest, AMessageIsOneLineWithItsControlCharactersEscaped) {
    const struct {
        std::string message;
        std::string line;
    } cases[] = {
        {"plain text", "plain text"},
        {"ends with a break\n", "ends with a break"},
        {"crlf\r\n\n", "crlf"},
        {"forged\nLUA COMPILE ERROR:", "forged\\nLUA COMPILE ERROR:"},
        {"back\rover", "back\\rover"},
        {"tab\there", "tab\there"},
        {"\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7F", "del\\x7F"},
        {"csi \xC2\x9B"
         "31m",
         "csi \\xC2\\x9B31m"},
        {"caf\xC3\xA9 \xE2\x80\x94 ok", "caf\xC3\xA9 \xE2\x80\x94 ok"},
        {"\xC2", "\xC2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(traceLine(c.message), c.line);
        // The second pass must change nothing, which holds only because the backslash of an escape
        // is not itself escaped.
        EXPECT_EQ(traceLine(traceLine(c.message)), c.line);
    }
}

TEST(TraceBoundsTest, ALongMessageKeepsItsStartInWholeCharactersAndSaysHowMuchWasLeftOut) {
    const std::string mega(1 << 20, 'x');
    const std::string cut = traceLine(mega);
    // 1 << 20 is 1048576 bytes; less the 1024 kept, that leaves 1047552.
    EXPECT_EQ(cut, std::string(1024, 'x') + "... (1047552 bytes left out)");
    EXPECT_EQ(traceLine(cut), cut) << "a line made once is not cut again";

    // An escape is never split, nor a character of several bytes.
    const std::string escaped = traceLine(std::string(1000, '\x1B'));
    EXPECT_EQ(escaped.substr(0, 8), "\\x1B\\x1B");
    // An escaped byte takes four characters, so 1024 / 4 = 256 of them fit. The count is in bytes
    // of the message, not of its escaped form: 1000 - 256 = 744.
    EXPECT_EQ(escaped.find("... (744 bytes left out)"), 1024u);
    std::string accents = std::string(1023, 'a');
    for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
    // After 1023 letters one byte is free but the next character needs two, so the cut falls
    // before it and 100 * 2 = 200 bytes go.
    EXPECT_EQ(traceLine(accents), std::string(1023, 'a') + "... (200 bytes left out)");

    // Right at the line's length nothing is cut; the caller's own left-out bytes are added.
    const std::string full(vx::kTraceLineBytes, 'y');
    EXPECT_EQ(traceLine(full), full);
    EXPECT_EQ(traceLine("short", 10), "short... (10 bytes left out)");
    // The 133 is the 5 passed in plus 128 cut here: kTraceLineBytes is 1024 plus room for the
    // notice.
    EXPECT_EQ(traceLine(full, 5), std::string(1024, 'y') + "... (133 bytes left out)");
}

TEST(TraceBoundsTest, ARateLeavesOutLinesPastItsSecondAndItsTotalAndCountsThem) {
    // Three lines a second, five in total. Times are in milliseconds: 30 and 40 exceed the first
    // second, 1000 and 1001 use up the total, and after that even the new second at 2500 admits
    // nothing.
    vx::LineRate rate(3, 5);
    std::vector<bool> admitted;
    for (double t : {0.0, 10.0, 20.0, 30.0, 40.0, 1000.0, 1001.0, 1002.0, 2500.0}) admitted.push_back(rate.admit(t));
    EXPECT_EQ(admitted, (std::vector<bool>{true, true, true, false, false, true, true, false, false}));
    EXPECT_EQ(rate.takeLeftOut(), 4);
    // Taking the count also sets it back to zero.
    EXPECT_EQ(rate.takeLeftOut(), 0);
    vx::LineRate again(2);
    EXPECT_TRUE(again.admit(5000));
    EXPECT_TRUE(again.admit(5000));
    EXPECT_FALSE(again.admit(5000));
    EXPECT_TRUE(again.admit(100)) << "a clock set back starts a new second";
}

// Only text ended by a line break counts as a line, so an unfinished last line would be missing
// from the result.
std::vector<std::string> linesOf(std::FILE* file) {
    std::rewind(file);
    std::vector<std::string> lines;
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    return lines;
}

TEST(TraceBoundsTest, TheWrittenTraceIsOneBoundedLinePerMessageAtItsRateAndTellsWhatItLeftOut) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    vx::LineRate rate(vx::kTraceLinesPerSecond);
    const vx::TracePosition where{"engine/x.cpp", 7};
    for (int i = 0; i < vx::kTraceLinesPerSecond + 300; ++i)
        vx::writeTrace(out, rate, 500, "line " + std::to_string(i) + "\nforged" + std::string(5000, 'z'), where);
    // A second after the others, so it is admitted and first brings out the tally of the 300
    // refused.
    vx::writeTrace(out, rate, 1500, "next second", where);
    const auto lines = linesOf(out);
    std::fclose(out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(vx::kTraceLinesPerSecond) + 2);
    EXPECT_EQ(lines[0].rfind("engine/x.cpp:7: line 0\\nforgedzzz", 0), 0u);
    // The bound applies to the message; the 20 leaves room for the position in front, here 16
    // characters.
    for (const auto& line : lines) EXPECT_LE(line.size(), vx::kTraceLineBytes + 20);
    EXPECT_EQ(lines[lines.size() - 2], "engine/x.cpp:7: ... 300 lines left out");
    EXPECT_EQ(lines.back(), "engine/x.cpp:7: next second");
}

}  // namespace
