/*
 * Checks how ScriptLog limits what scripts can write, by length of line, lines per second and
 * lines per song. The fixture puts a hand-driven clock in place of the system's and collects the
 * traced lines in `written`, so time passes only when a test advances it. Clock, trace function
 * and log are shared by the process and are put back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "platform/time/Clock.h"
#include "sourceQRV/modchart/ScriptLog.h"

namespace game::test {
namespace {

class ScriptLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setClock(clock);
        ScriptLog::reset();
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) { written.push_back(line); };
    }
    void TearDown() override {
        // Reset may still write the count of lines left out, so it comes before the trace function
        // is replaced, whose lambda points into this fixture.
        ScriptLog::reset();
        vx::traceFunction() = vx::standardTrace;
        platform::setClock(std::make_shared<platform::SystemClock>());
    }
    std::size_t writtenBytes() const {
        std::size_t total = 0;
        for (const auto& line : written) total += line.size();
        return total;
    }
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::vector<std::string> written;
};

TEST_F(ScriptLogTest, ALongLineIsCutAndSaysHowMuchWasLeftOut) {
    ScriptLog::write(std::string(1 << 20, 'x'));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_LT(written[0].size(), 1100u);
    // 1048576 - 1047552 leaves 1024 bytes of the line; the bound of 1100 allows for the note
    // behind them.
    EXPECT_NE(written[0].find("... (1047552 bytes left out)"), std::string::npos);
}

TEST_F(ScriptLogTest, DistinctLinesPastTheRateAreLeftOutAndCounted) {
    // 30 distinct lines every 10 ms for 2 s, then a quiet second and one more line.
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 30; ++i) ScriptLog::write("error " + std::to_string(frame * 30 + i));
        clock->advance(10);
    }
    // The first 100 rounds take one second and bring 3000 lines: 30 are written and 2970 counted.
    // The count comes out with the next second's first line, error 3000, so the second count waits
    // until "after" is written.
    ASSERT_EQ(written.size(), 30u + 1 + 30) << "30 a second, and the count of those left out";
    EXPECT_EQ(written[29], "error 29");
    EXPECT_EQ(written[30], "... 2970 lines left out");
    EXPECT_EQ(written[31], "error 3000");
    clock->advance(1000);
    ScriptLog::write("after");
    EXPECT_EQ(written.back(), "after");
    EXPECT_EQ(written[written.size() - 2], "... 2970 lines left out");
}

TEST_F(ScriptLogTest, AResetEndsASongsLinesWithTheCountLeftOut) {
    // A line a tenth of a second stays under the rate, but not under what one song may write.
    for (int i = 0; i < 1500; ++i) {
        ScriptLog::write(std::to_string(i) + std::string(2000, 'e'));
        clock->advance(100);
    }
    EXPECT_EQ(written.size(), 1000u);
    EXPECT_LT(writtenBytes(), std::size_t{1100} * 1000);
    ScriptLog::reset();
    EXPECT_EQ(written.back(), "... 500 lines left out");
    ScriptLog::write("next song");
    EXPECT_EQ(written.back(), "next song");
}

}  // namespace
}  // namespace game::test
