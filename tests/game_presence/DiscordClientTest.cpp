/*
 * Checks how the game's presence wrapper turns a song or menu into an activity, and how it behaves
 * with a chat client that answers, is absent or drops out. The first test calls the conversion
 * directly under a manual clock. The session tests run the real presence thread against a fake
 * server on a socket in a temporary folder, which the client finds through `XDG_RUNTIME_DIR`.
 * Results come back on that thread, so the tests wait for received frames or recorded trace lines
 * before checking them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Trace.h"
#include "platform/presence/PresenceClient.h"
#include "platform/runtime/Json.h"
#include "platform/time/Clock.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/presence/DiscordClient.h"
#include "tests/platform_presence/FakePresenceServer.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using platform::IpcOpcode;
using platform::PresenceClient;

// Each row sets the clock, converts one pair of start flag and end time, and compares whole
// seconds. Zero stands for a timestamp that is not set.
TEST(DiscordClient, ActivityTimestampsAreSecondsFromNow) {
    struct Case {
        // The clock's time and `end` are in milliseconds; the expected values are in seconds.
        double now;
        std::optional<bool> start;
        std::optional<double> end;
        int64_t startSeconds, endSeconds;
    };
    // In the second row the end is 1.7e12 + 60000 ms, which gives 1700000060 s. Without a start
    // the end is not added to the clock, so 5000 ms gives just 5. A negative end of -1500 ms is
    // cut toward zero to -1, and a NaN end counts as none.
    const Case cases[] = {
        {1.7e12, std::nullopt, std::nullopt, 0, 0},
        {1.7e12, true, 60000, 1700000000, 1700000060},
        {1.7e12, false, 5000, 0, 5},
        {1.7e12, true, -1500, 1700000000, -1},  // a negative end is not offset
        {1.7e12, false, -1500, 0, -1},
        {1.7e12, true, std::nullopt, 1700000000, 0},
        {2.3e12, true, 90000, 2300000000, 2300000090},  // past 2038: no 32-bit wrap
        {1.7e12, false, std::nan(""), 0, 0},
    };
    for (const auto& c : cases) {
        platform::setClock(std::make_shared<platform::ManualClock>(c.now));
        const auto a = DiscordClient::activityFor("A", "B", std::nullopt, c.start, c.end);
        EXPECT_EQ(a.startTimestamp, c.startSeconds);
        EXPECT_EQ(a.endTimestamp, c.endSeconds) << c.now;
    }
    // An empty second line becomes an absent state, not an empty one, while the large image and
    // its text are filled in by default.
    const auto plain = DiscordClient::activityFor("A", "", std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(plain.state.has_value());
    EXPECT_FALSE(plain.smallImageKey.has_value());
    EXPECT_EQ(plain.largeImageKey, "icon");
    EXPECT_EQ(plain.largeImageText, "zindleroo");
    // The clock is global, so the real one goes back in for later tests; the session test below
    // compares a timestamp with it.
    platform::setClock(std::make_shared<platform::SystemClock>());
}

// A chat client in a runtime folder of the test's own, and the settings naming the id.
class DiscordClientSession : public ::testing::Test {
protected:
    // The runtime folder and the client id must be set before `initialize` is called, since they
    // decide where the client connects and whether it starts at all.
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        auto settings = platform::Dynamic::record();
        settings.set(DiscordClient::kClientIdSetting, "42");
        GameSave::bind(settings, [] { return true; });
        // The handlers trace on the presence thread.
        vx::traceFunction() = [this](const std::string& line, const vx::TracePosition&) {
            std::lock_guard lock(tracesMutex);
            traces.push_back(line);
        };
    }
    void TearDown() override {
        // Comes first because it ends the presence thread, whose handlers call the trace function
        // below; that function captures this fixture and must not run once the fixture is gone.
        DiscordClient::shutdown();
        vx::traceFunction() = vx::standardTrace;
        game::testing::resetGameStatics();
    }
    std::string socket() const { return (folder / "discord-ipc-0").string(); }

    // Counts whole lines that are equal, which lets a test prove that something was traced exactly
    // once.
    size_t traced(const std::string& line) {
        std::lock_guard lock(tracesMutex);
        return size_t(std::count(traces.begin(), traces.end(), line));
    }
    // `rfind` with position 0 can match only at the start of the line, so this is a prefix test.
    bool tracedStart(const std::string& prefix) {
        std::lock_guard lock(tracesMutex);
        return std::any_of(traces.begin(), traces.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
    }

    const vx::test::TempFolder temp{"vexo-rpc"};
    // Refers into `temp`, so it has to be declared after it: members are initialised in
    // declaration order.
    const std::filesystem::path& folder = temp.path();
    // Guards `traces`, which the presence thread appends to while the test thread reads.
    std::mutex tracesMutex;
    std::vector<std::string> traces;
};

TEST_F(DiscordClientSession, OneThreadShowsTheMenusThenTheSong) {
    FakePresenceServer server(socket());
    for (int visit = 0; visit < 100; ++visit) DiscordClient::initialize();
    EXPECT_EQ(PresenceClient::liveThreads(), 1);
    EXPECT_EQ(traced("Discord Client initialized"), 1u);
    // The frame is sent from the presence thread, so the test waits for it before reading index 0
    // below.
    ASSERT_TRUE(server.waitFor([&] { return !server.received(IpcOpcode::FRAME).empty(); }));
    EXPECT_EQ(server.received(IpcOpcode::HANDSHAKE), std::vector<std::string>{R"({"v":1,"client_id":"42"})"});
    const auto menus = platform::parseJson(server.received(IpcOpcode::FRAME)[0]).get("args").get("activity");
    EXPECT_EQ(platform::writeJson(menus),
              R"({"details":"In the Menus","assets":{"large_image":"icon","large_text":"zindleroo"}})");

    DiscordClient::changePresence("Tutorial (Hard)", "Acc: 100% | Score: 350", std::string("gf"), true, 60000);
    ASSERT_TRUE(server.waitFor([&] { return server.received(IpcOpcode::FRAME).size() == 2; }));
    const auto song = platform::parseJson(server.received(IpcOpcode::FRAME)[1]).get("args").get("activity");
    EXPECT_EQ(song.get("details").str(), "Tutorial (Hard)");
    EXPECT_EQ(song.get("state").str(), "Acc: 100% | Score: 350");
    EXPECT_EQ(song.get("assets").get("small_image").str(), "gf");
    const double start = song.get("timestamps").get("start").asFloat();
    // Ten seconds of tolerance cover the time between the call and this check.
    EXPECT_NEAR(start, platform::clock().epochMs() / 1000, 10);
    // The length of 60000 ms puts the end 60 seconds after the start, with no tolerance because
    // both come from one reading of the clock.
    EXPECT_EQ(song.get("timestamps").get("end").asFloat(), start + 60);

    // How prompt a shutdown is, whatever the chat client does, the client's own tests hold.
    DiscordClient::shutdown();
    EXPECT_EQ(PresenceClient::liveThreads(), 0);
}

TEST_F(DiscordClientSession, NoClientListeningChangesNothingAndExitsPromptly) {
    DiscordClient::initialize();
    DiscordClient::changePresence("Story Mode", "");
    // Leaves the presence thread time to try the folder, which holds no socket, before the
    // shutdown.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    DiscordClient::shutdown();
    EXPECT_EQ(PresenceClient::liveThreads(), 0);
    EXPECT_FALSE(tracedStart("Error!"));
}

TEST_F(DiscordClientSession, WithoutAnIdNothingStarts) {
    // Unbinds the settings that `SetUp` stored, and the client id with them.
    GameSave::reset();
    DiscordClient::initialize();
    EXPECT_EQ(PresenceClient::liveThreads(), 0);
    // Needs no check after it: the call just has to return when no client was started.
    DiscordClient::changePresence("Freeplay", "");
}

TEST_F(DiscordClientSession, ChatClientErrorsAndDropsAreTraced) {
    FakePresenceServer server(socket());
    DiscordClient::initialize();
    ASSERT_TRUE(server.waitFor([&] { return !server.received(IpcOpcode::FRAME).empty(); }));
    // The code and message of this event are joined with " : " in the traced line.
    server.sendToClient(IpcOpcode::FRAME, R"({"evt":"ERROR","data":{"code":4000,"message":"bad"}})");
    ASSERT_TRUE(server.waitFor([&] { return traced("Error! 4000 : bad") == 1; }));
    server.stop();
    // Only the prefix is checked, as the text after it depends on how the connection ended.
    EXPECT_TRUE(server.waitFor([&] { return tracedStart("Disconnected! "); }));
}

}  // namespace
}  // namespace game
