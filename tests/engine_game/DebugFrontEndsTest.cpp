/*
 * Swaps the process-wide trace function for a recording lambda to see what trace hands on, and
 * drives a replay front end in a running game to see which system cursor calls it makes. The trace
 * tests need no game, while the cursor test starts one because it works through VxG::mouse. The
 * lambdas capture locals by reference, so the saved function must go back before those locals die.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/LogFrontEnd.h"
#include "engine/core/Trace.h"
#include "engine/input/VCRFrontEnd.h"
#include "engine/input/mouse/VxMouse.h"
#include "platform/app/SystemCursor.h"

using namespace vx;
using namespace vxtest;

namespace {

TEST(LogFrontEndTest, RedirectSilencesTracesAndTurningItOffRestoresTheEarlierOutput) {
    const TraceFunction saved = traceFunction();
    std::vector<std::string> shown;
    traceFunction() = [&](const std::string& line, const TracePosition&) { shown.push_back(line); };
    {
        LogFrontEnd log;
        trace("before");
        EXPECT_TRUE(log.set_redirectTraces(true));
        EXPECT_TRUE(log.get_redirectTraces());
        trace("while redirected");
        // If this second call saved the silencing function as the one to restore, "after" would be
        // missing from the list below.
        EXPECT_TRUE(log.set_redirectTraces(true)) << "a second redirect keeps the output to restore";
        trace("still redirected");
        EXPECT_FALSE(log.set_redirectTraces(false));
        EXPECT_FALSE(log.get_redirectTraces());
        trace("after");
    }
    traceFunction() = saved;
    EXPECT_EQ(shown, (std::vector<std::string>{"before", "after"}));
}

// A trace names the file, from the source tree's root, and the line it was made on; the
// standard output prints the three.
TEST(TraceTest, ATraceCarriesTheFileAndLineOfItsCaller) {
    const TraceFunction saved = traceFunction();
    std::string file;
    unsigned line = 0;
    traceFunction() = [&](const std::string&, const TracePosition& where) {
        file = where.file;
        line = where.line;
    };
    // The macro yields this line's number and the trace sits on the next one, so nothing may come
    // between the two.
    const unsigned here = __LINE__ + 1;
    trace("hello");
    traceFunction() = saved;
    EXPECT_EQ(file, "tests/engine_game/DebugFrontEndsTest.cpp");
    EXPECT_EQ(line, here);

    testing::internal::CaptureStdout();
    standardTrace("hello", {"engine/core/VxGame.cpp", 42});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "engine/core/VxGame.cpp:42: hello\n");
}

// Pause shows the cursor and resume hides it, each only on a change of state and only
// while the mouse draws its own cursor.
TEST_F(VxGameTest, ReplayPauseAndResumeToggleTheCursorOnlyOnAChange) {
    struct Case {
        bool systemCursor;
        std::vector<bool> calls;
    };
    start(makeState("A"));
    ASSERT_TRUE(VxG::mouse);
    for (const Case& c : {Case{false, {true, false}}, Case{true, {}}}) {
        VxG::mouse->set_useSystemCursor(c.systemCursor);
        // Clearing the record after the mode is set leaves just this round's calls. The first
        // resume finds nothing paused and adds no entry, and each doubled call adds one at most.
        platform::SystemCursor::reset();
        VCRFrontEnd vcr;
        vcr.resume();
        EXPECT_FALSE(vcr.paused);
        vcr.pause();
        vcr.pause();
        EXPECT_TRUE(vcr.paused);
        vcr.resume();
        vcr.resume();
        EXPECT_FALSE(vcr.paused);
        EXPECT_EQ(platform::SystemCursor::recorded(), c.calls) << "system cursor " << c.systemCursor;
    }
}

}  // namespace
