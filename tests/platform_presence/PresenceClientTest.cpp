/*
 * Drives a real PresenceClient against the fake server and checks connecting, sending,
 * reconnecting and shutting down. The client works on a thread of its own, so the tests seldom
 * look at a result directly: they wait until a counter or a recorded frame shows it. The handlers
 * record into the fixture, which outlives the clients and servers local to each test. Where exact
 * timing matters, a driven clock replaces real time; elsewhere short sleeps give a wrong action
 * time to show itself.
 */
#include <unistd.h>

#include <gtest/gtest.h>
#include <chrono>
#include <future>

#include "platform/presence/PresenceClient.h"
#include "platform/runtime/Json.h"
#include "tests/platform_presence/FakePresenceServer.h"

namespace {

using platform::IpcOpcode;
using platform::PresenceClient;
using Ms = std::chrono::milliseconds;

platform::PresenceActivity detailsOnly(const std::string& details) {
    platform::PresenceActivity a;
    a.details = details;
    return a;
}

std::string socketPath(const std::string& name) {
    // The process id keeps test programs that run side by side off each other's sockets, and the
    // name does the same for the tests within one.
    return "/tmp/vexo-presence-" + std::to_string(getpid()) + "-" + name;
}

// A clock that moves only when the test says, so back-off and rate limits do not
// depend on how fast the machine runs the presence thread.
class DrivenClock {
public:
    std::function<std::chrono::steady_clock::time_point()> function() {
        // Reads the counter anew at each call, so an advance() in the test becomes visible to the
        // client's thread.
        return [this] { return std::chrono::steady_clock::time_point(Ms(now_.load())); };
    }
    void advance(int ms) { now_ += ms; }

private:
    // Atomic because the test advances it while the client's thread reads it.
    std::atomic<long> now_{10000};
};

class PresenceClientTest : public testing::Test {
protected:
    platform::PresenceOptions options(const std::string& path) {
        platform::PresenceOptions o;
        o.clientId = "1234567890";
        o.socketPaths = {socketPath("absent"), path};  // the first is tried and skipped
        // Short delays keep the tests that run on real time quick; tests about the delays
        // themselves set their own.
        o.minBackoffMs = 50;
        o.maxBackoffMs = 200;
        o.minSendIntervalMs = 0;
        o.handshakeTimeoutMs = 300;
        return o;
    }
    platform::PresenceHandlers handlers() {
        platform::PresenceHandlers h;
        h.onReady = [this] {
            // Stored before the counter goes up, so a test that has seen readyCalls reach 1 reads
            // the final value.
            onPresenceThread = std::this_thread::get_id() != testThread;
            ++readyCalls;
        };
        h.onDisconnected = [this](int, const std::string&) { ++disconnects; };
        h.onError = [this](int code, const std::string& message) {
            // The handler runs on the client's thread while the test reads the list, so both sides
            // take this mutex.
            std::lock_guard lock(errorsMutex);
            errors.push_back(std::to_string(code) + " " + message);
        };
        return h;
    }
    template <class F>
    static long millisOf(F&& f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        return long(std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - start).count());
    }

    std::thread::id testThread = std::this_thread::get_id();
    std::atomic<int> readyCalls{0};
    std::atomic<int> disconnects{0};
    std::atomic<bool> onPresenceThread{false};
    int errorCount() {
        std::lock_guard lock(errorsMutex);
        return int(errors.size());
    }

    std::mutex errorsMutex;
    std::vector<std::string> errors;
};

TEST_F(PresenceClientTest, ShakesHandsWithTheIdAndSendsTheActivity) {
    FakePresenceServer server(socketPath("hello"));
    PresenceClient client;
    ASSERT_TRUE(client.initialize(options(server.path()), handlers()));
    // waitFor only polls the condition it is given, so it serves for the client's counters as well
    // as for the server's frames.
    ASSERT_TRUE(server.waitFor([&] { return readyCalls == 1; }));
    EXPECT_TRUE(onPresenceThread);
    const auto hello = server.received(IpcOpcode::HANDSHAKE);
    ASSERT_EQ(hello.size(), 1u);
    EXPECT_EQ(hello[0], R"({"v":1,"client_id":"1234567890"})");

    platform::PresenceActivity activity;
    activity.details = "Song: tutorial";
    activity.state = "Acc: 98%";
    activity.smallImageKey = "gf";
    activity.largeImageKey = "icon";
    activity.largeImageText = "zindleroo";
    activity.startTimestamp = 1700000000;
    activity.endTimestamp = 1700000060;
    client.updatePresence(activity);
    // Sending happens on the client's thread, so the frame is not there yet when updatePresence
    // returns.
    ASSERT_TRUE(server.waitFor([&] { return !server.received(IpcOpcode::FRAME).empty(); }));
    const auto command = platform::parseJson(server.received(IpcOpcode::FRAME)[0]);
    EXPECT_EQ(command.get("cmd").str(), "SET_ACTIVITY");
    EXPECT_EQ(command.get("args").get("pid").asFloat(), double(getpid()));
    // Parsing and writing again allows an exact comparison of the activity part without fixing the
    // nonce. smallImageText was not set, so no "small_text" appears.
    EXPECT_EQ(platform::writeJson(command.get("args").get("activity")),
              R"({"details":"Song: tutorial","state":"Acc: 98%","timestamps":{"start":1700000000,"end":1700000060},)"
              R"("assets":{"large_image":"icon","large_text":"zindleroo","small_image":"gf"}})");
    EXPECT_FALSE(command.get("nonce").str().empty());
}

TEST_F(PresenceClientTest, AnswersPingsWithTheSamePayload) {
    FakePresenceServer server(socketPath("ping"));
    PresenceClient client;
    client.initialize(options(server.path()), handlers());
    // The ping must not go out earlier: sendToClient drops a frame while no client is connected.
    ASSERT_TRUE(server.waitFor([&] { return client.ready(); }));
    server.sendToClient(IpcOpcode::PING, R"({"n":7})");
    ASSERT_TRUE(server.waitFor([&] { return !server.received(IpcOpcode::PONG).empty(); }));
    EXPECT_EQ(server.received(IpcOpcode::PONG)[0], R"({"n":7})");
}

TEST_F(PresenceClientTest, ReconnectsAfterTheServerIsDroppedAndRestarted) {
    FakePresenceServer server(socketPath("drop"));
    PresenceClient client;
    client.initialize(options(server.path()), handlers());
    ASSERT_TRUE(server.waitFor([&] { return readyCalls == 1; }));
    // Also removes the socket file, so the client cannot get back in before start() and ready()
    // stays false for the check below.
    server.stop();
    ASSERT_TRUE(server.waitFor([&] { return disconnects == 1; }));
    EXPECT_FALSE(client.ready());
    server.start();
    ASSERT_TRUE(server.waitFor([&] { return readyCalls == 2; }));
    // One handshake from before the stop and one from after it; the server keeps its record across
    // the restart.
    EXPECT_EQ(server.received(IpcOpcode::HANDSHAKE).size(), 2u);
    // A presence sent after the reconnection arrives.
    client.updatePresence(detailsOnly("In the Menus"));
    EXPECT_TRUE(server.waitFor([&] { return server.received(IpcOpcode::FRAME).size() == 1; }));
}

TEST_F(PresenceClientTest, ACloseFrameDisconnectsAndTheClientComesBack) {
    FakePresenceServer server(socketPath("close"));
    PresenceClient client;
    client.initialize(options(server.path()), handlers());
    ASSERT_TRUE(server.waitFor([&] { return readyCalls == 1; }));
    server.sendToClient(IpcOpcode::CLOSE, R"({"code":4000,"message":"bye"})");
    // The server itself keeps running, so the client has to close its side and reconnect without
    // help. The second ready call proves that a full handshake followed.
    EXPECT_TRUE(server.waitFor([&] { return disconnects == 1 && readyCalls == 2; }));
}

TEST_F(PresenceClientTest, RetriesNoFasterThanTheBackOff) {
    // Each connection is accepted and closed at once, so no handshake succeeds and the back-off is
    // never reset by a success.
    FakePresenceServer server(socketPath("slam"), FakePresenceServer::Mode::SLAM);
    PresenceClient client;
    DrivenClock clock;
    auto o = options(server.path());
    o.minBackoffMs = 100;
    o.maxBackoffMs = 400;
    o.clock = clock.function();
    client.initialize(o, handlers());
    // The back-off starts when the client finds the connection lost (each loss is one error).
    ASSERT_TRUE(server.waitFor([&] { return server.accepted() == 1 && errorCount() == 1; }));
    // Each wait doubles up to the last: 100, 200, 400, 400 ms.
    int attempts = 1;
    for (int backoff : {100, 200, 400, 400}) {
        // Stops 1 ms short of the delay, and the real 60 ms below give the client's thread time to
        // make a retry that comes too early. With the first loss at clock time 10000, the retries
        // fall at 10100, 10300, 10700 and 11100.
        clock.advance(backoff - 1);
        std::this_thread::sleep_for(Ms(60));
        EXPECT_EQ(server.accepted(), attempts) << "retried before " << backoff << " ms";
        clock.advance(1);
        ++attempts;
        // Waits for the error as well as the connection: the next delay counts from the moment the
        // client notices the loss, and advancing the clock before that would shift it.
        EXPECT_TRUE(server.waitFor([&] { return server.accepted() == attempts && errorCount() == attempts; }))
            << "no retry after " << backoff;
    }
    client.shutdown();
    EXPECT_EQ(readyCalls, 0);
}

TEST_F(PresenceClientTest, MergesActivitiesSentFasterThanTheRateLimit) {
    FakePresenceServer server(socketPath("merge"));
    PresenceClient client;
    DrivenClock clock;
    auto o = options(server.path());
    o.minSendIntervalMs = 400;
    o.clock = clock.function();
    client.initialize(o, handlers());
    ASSERT_TRUE(server.waitFor([&] { return client.ready(); }));
    // The clock stands still here, so after the first send the limit of 400 ms cannot run out and
    // later activities have to wait.
    for (int step = 0; step < 50; ++step) client.updatePresence(detailsOnly("step " + std::to_string(step)));
    ASSERT_TRUE(server.waitFor([&] { return server.received(IpcOpcode::FRAME).size() == 1; }));
    std::this_thread::sleep_for(Ms(60));
    EXPECT_EQ(server.received(IpcOpcode::FRAME).size(), 1u) << "a second send within the limit";
    clock.advance(400);
    ASSERT_TRUE(server.waitFor([&] {
        const auto sent = server.received(IpcOpcode::FRAME);
        // The last activity must win. Which one went out first depends on how far the loop had
        // come when the client's thread woke.
        return !sent.empty() && sent.back().find("\"step 49\"") != std::string::npos;
    }));
    // One frame is possible as well, when the first send already carried step 49.
    EXPECT_LE(server.received(IpcOpcode::FRAME).size(), 2u);
}

TEST_F(PresenceClientTest, OneThreadHoweverOftenInitialized) {
    FakePresenceServer server(socketPath("many"));
    PresenceClient client;
    int started = 0;
    // initialize returns true only for the call that starts the thread, so the sum counts the
    // starts.
    for (int i = 0; i < 100; ++i) started += client.initialize(options(server.path()), handlers());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(PresenceClient::liveThreads(), 1);
    ASSERT_TRUE(server.waitFor([&] { return readyCalls == 1; }));
    // Time for a second connection to show up, if one had been made.
    std::this_thread::sleep_for(Ms(50));
    EXPECT_EQ(server.accepted(), 1);
    client.shutdown();
    EXPECT_EQ(PresenceClient::liveThreads(), 0);
    EXPECT_FALSE(client.running());
    EXPECT_TRUE(client.initialize(options(server.path()), handlers())) << "a shut-down client can start again";
}

TEST_F(PresenceClientTest, CallsFromManyThreadsStartOneThread) {
    FakePresenceServer server(socketPath("threads"));
    PresenceClient client;
    std::atomic<int> started{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&, t] {
            // Four callers make 800 calls in all, mixed with updates, and still only one may start
            // the thread.
            for (int i = 0; i < 200; ++i) {
                started += client.initialize(options(server.path()), handlers());
                client.updatePresence(detailsOnly("caller " + std::to_string(t)));
                EXPECT_LE(PresenceClient::liveThreads(), 1);
            }
        });
    for (auto& caller : callers) caller.join();
    EXPECT_EQ(started, 1);
    // Which caller's text arrives is open; it matters only that an activity gets through.
    EXPECT_TRUE(server.waitFor([&] { return !server.received(IpcOpcode::FRAME).empty(); }));
    client.shutdown();
    EXPECT_EQ(PresenceClient::liveThreads(), 0);
}

TEST_F(PresenceClientTest, AnEmptyIdStartsNothing) {
    PresenceClient client;
    auto o = options(socketPath("none"));
    o.clientId.clear();
    // Refused before a thread exists. The update and the shutdown that follow must return normally
    // on a client that never started.
    EXPECT_FALSE(client.initialize(o, handlers()));
    EXPECT_EQ(PresenceClient::liveThreads(), 0);
    client.updatePresence(detailsOnly("x"));
    client.shutdown();
}

// Each wait the client could sit out lasts a minute; a shutdown comes well before it, however
// long the machine makes a thread wait for a processor.
TEST_F(PresenceClientTest, ShutdownIsPromptWithTheServerAbsentOrHung) {
    {
        PresenceClient client;
        auto o = options(socketPath("nobody"));
        // Equal limits make the very first delay a full minute.
        o.minBackoffMs = o.maxBackoffMs = 60000;
        client.initialize(o, handlers());
        // Long enough for both socket paths to fail, so the shutdown finds the client waiting to
        // retry.
        std::this_thread::sleep_for(Ms(120));
        // Half of the minute it could wait: a shutdown that sat out the delay would fail here,
        // while a slow machine has ample room.
        EXPECT_LT(millisOf([&] { client.shutdown(); }), 30000);
    }
    FakePresenceServer hung(socketPath("hung"), FakePresenceServer::Mode::HANG);
    PresenceClient client;
    auto o = options(hung.path());
    o.handshakeTimeoutMs = 60000;
    client.initialize(o, handlers());
    // Once accepted, the client waits for a READY that does not come, and the shutdown has to
    // break into that wait.
    ASSERT_TRUE(hung.waitFor([&] { return hung.accepted() == 1; }));
    client.updatePresence(detailsOnly("x"));
    EXPECT_LT(millisOf([&] { client.shutdown(); }), 30000);
    EXPECT_EQ(readyCalls, 0);
}

TEST_F(PresenceClientTest, AHungServerIsDroppedAfterTheHandshakeTimeout) {
    FakePresenceServer hung(socketPath("slow"), FakePresenceServer::Mode::HANG);
    PresenceClient client;
    client.initialize(options(hung.path()), handlers());
    // A second connection can come only after the client has given up the first, here after the
    // 300 ms set in options().
    EXPECT_TRUE(hung.waitFor([&] { return hung.accepted() >= 2; })) << "tries again after giving up";
}

}  // namespace

namespace {

TEST_F(PresenceClientTest, ShutdownIsPromptWhenTheServerNeverAccepts) {
    FakePresenceServer server(socketPath("queue"), FakePresenceServer::Mode::NEVER_ACCEPT);
    PresenceClient client;
    client.initialize(options(server.path()), handlers());
    // Gives the client's thread time to reach the connect that the full queue keeps from
    // completing.
    std::this_thread::sleep_for(Ms(150));
    // Runs on another thread so that the test can stop waiting after 30 s and report a failure
    // instead of hanging.
    auto stopped = std::async(std::launch::async, [&] { client.shutdown(); });
    const bool prompt = stopped.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!prompt) server.stop();  // closing the listener frees a connect stuck on it
    // The call must have ended before the test returns, as it still uses the client.
    stopped.wait();
    EXPECT_TRUE(prompt) << "shutdown waited on a connect that never completes";
    EXPECT_EQ(readyCalls, 0);
}

TEST_F(PresenceClientTest, AMalformedReplyIsReportedAndTheClientTriesAgain) {
    FakePresenceServer server(socketPath("garbage"), FakePresenceServer::Mode::GARBAGE);
    PresenceClient client;
    client.initialize(options(server.path()), handlers());
    // The second connection shows that the client has dropped the first one because of the bad
    // reply.
    ASSERT_TRUE(server.waitFor([&] { return server.accepted() >= 2; }));
    // Ends the client's thread first, so the list of errors no longer changes while it is checked.
    client.shutdown();
    std::lock_guard lock(errorsMutex);
    ASSERT_FALSE(errors.empty()) << "the reconnect went unreported";
    // The handler stores the code, a space and the message, and the first entry has to be the
    // malformed reply.
    EXPECT_EQ(errors[0], std::to_string(platform::PRESENCE_MALFORMED_REPLY) + " malformed message");
    EXPECT_EQ(readyCalls, 0);
}

}  // namespace
