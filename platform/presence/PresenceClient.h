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
};

// Called on the presence thread only.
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
    // Stops the thread and waits for it (at most about a tenth of a second).
    void shutdown();
    bool running() const;
    bool ready() const;

    // Presence threads alive in the process.
    static int liveThreads() { return liveThreads_.load(); }

private:
    using Clock = std::chrono::steady_clock;
    class Session;

    void run(PresenceOptions options, PresenceHandlers handlers);
    bool stopping();
    std::optional<PresenceActivity> takePending();

    std::mutex lifecycle_;  // serialises initialize and shutdown
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool stop_ = false;
    bool started_ = false;
    bool ready_ = false;
    std::optional<PresenceActivity> pending_;
    static inline std::atomic<int> liveThreads_{0};
};

}  // namespace platform
