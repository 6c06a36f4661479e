/*
 * Checks that LogFrontEnd silences trace output while redirecting and puts the earlier output
 * function back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogFrontEnd.h"
#include "engine/core/Trace.h"

using namespace vx;

namespace {

TEST(LogFrontEndTest, RedirectSilencesTracesAndTurningItOffRestoresTheEarlierOutput) {
    // The trace function is shared by the program and the replacement refers to the local list, so
    // the original must be restored before the test ends.
    const TraceFunction saved = traceFunction();
    std::vector<std::string> shown;
    traceFunction() = [&](const std::string& line) { shown.push_back(line); };
    {
        LogFrontEnd log;
        trace("before");
        EXPECT_TRUE(log.set_redirectTraces(true));
        EXPECT_TRUE(log.get_redirectTraces());
        trace("while redirected");
        EXPECT_TRUE(log.set_redirectTraces(true)) << "a second redirect keeps the output to restore";
        trace("still redirected");
        EXPECT_FALSE(log.set_redirectTraces(false));
        EXPECT_FALSE(log.get_redirectTraces());
        trace("after");
    }
    traceFunction() = saved;
    EXPECT_EQ(shown, (std::vector<std::string>{"before", "after"}));
}

}  // namespace
