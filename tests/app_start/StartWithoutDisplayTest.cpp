/*
 * Starts the program as a child under environments in which no window could be seen and checks how
 * it ends. Each row sets or clears display variables and gives words that its message must hold.
 * One loop runs the rows in turn and applies the same four checks to each, so a new situation
 * needs only a new row.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "VexoRun.h"

namespace {

// A windowed start that could only run unseen ends on the fatal path instead.
TEST(StartWithoutDisplay, AWindowedStartThatWouldRunUnseenEndsWithTheErrorAndStatus255) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        const char* expected;  // part of the message
    };
    // An empty value removes the variable.
    const Case cases[] = {
        {"no display, SDL's own choice of driver", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
         "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"no display, the offscreen driver asked for",
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", "offscreen"}},
         "the video driver \"offscreen\" shows no window; no display"},
        {"a display, the dummy driver asked for", {{"DISPLAY", ":987"}, {"SDL_VIDEODRIVER", "dummy"}},
         "the video driver \"dummy\" shows no window; SDL_VIDEODRIVER asks for \"dummy\""},
        {"a display that does not answer", {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
         "the display DISPLAY=:987 does not answer"},
    };
    for (const Case& c : cases) {
        // The rows share the checks below, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        const VexoRun run = runVexo({"--save-dir", ::testing::TempDir() + "vexo-start-save"}, c.env, 60);
        EXPECT_EQ(run.status, 255) << run.output;
        // The output is searched for parts, not compared whole, so other text around the message
        // does no harm.
        EXPECT_NE(run.output.find("Error: Cannot "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
    }
}

}  // namespace
