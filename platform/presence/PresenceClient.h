#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/presence/PresenceActivity.h"

namespace platform {

struct PresenceOptions {
    // The chat client's application id; empty disables the client.
    std::string clientId;
    // Where to look for the chat client; empty: presenceSocketPaths().
    std::vector<std::string> socketPaths;
    // Waits between connection attempts: doubling from the first to the last.
    int minBackoffMs = 500;
    int maxBackoffMs = 60000;
    // Activities sent closer together than this are merged into the latest one.
    int minSendIntervalMs = 4000;
    // A chat client that does not answer the handshake within this is dropped.
    int handshakeTimeoutMs = 5000;
    // How long one connection attempt over every path may take.
    int connectTimeoutMs = 250;
    // The time the back-off, the rate limit and the handshake time-out are measured
    // in; empty: the steady clock.
    std::function<std::chrono::steady_clock::time_point()> clock;
};

// Codes of the failures the client finds itself (a CLOSE frame or an ERROR event carries the server's).
enum PresenceErrorCode : int { PRESENCE_CONNECTION_LOST = 1, PRESENCE_MALFORMED_REPLY = 2, PRESENCE_NO_ANSWER = 3 };

// Called on the presence thread only. A connection lost after READY is reported by
// onDisconnected, one lost before it by onError.
struct PresenceHandlers {
    std::function<void()> onReady;
    std::function<void(int code, const std::string& message)> onError;
    std::function<void(int code, const std::string& message)> onDisconnected;
};

// A client of the local chat client's IPC protocol on a thread of its own: it connects
// (retrying with back-off while nobody listens), shakes hands with the application id,
// answers pings and sends the latest activity. Every member may be called from any thread.
class PresenceClient {
public:
    PresenceClient() = default;
    ~PresenceClient() { shutdown(); }
    PresenceClient(const PresenceClient&) = delete;
    PresenceClient& operator=(const PresenceClient&) = delete;

    // Starts the presence thread. False, starting nothing, when it already runs or the id is empty.
    bool initialize(PresenceOptions options, PresenceHandlers handlers);
    // Keeps the activity to send; a newer one replaces it before it is sent.
    void updatePresence(const PresenceActivity& activity);
    // Stops the thread and waits for it: prompt whatever the chat client does.
    void shutdown();
    bool running() const;
    bool ready() const;

    // Presence threads alive in the process.
    static int liveThreads() { return liveThreads_.load(); }

private:
    using Clock = std::chrono::steady_clock;
    class Session;

    void run(PresenceOptions options, PresenceHandlers handlers, int wakeFd);
    bool stopping();
    std::optional<PresenceActivity> takePending();

    std::mutex lifecycle_;  // serialises initialize and shutdown
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    int wakeFd_ = -1;  // readable once shutdown is asked: ends the thread's socket waits
    bool stop_ = false;
    bool started_ = false;
    bool ready_ = false;
    std::optional<PresenceActivity> pending_;
    static inline std::atomic<int> liveThreads_{0};
};

}  // namespace platform
