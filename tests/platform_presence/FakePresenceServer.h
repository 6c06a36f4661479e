#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/presence/IpcFrame.h"

// A stand-in chat client on a Unix socket: it records the frames it receives, answers
// the handshake with a READY dispatch (unless hung) and can ping, drop and restart.
class FakePresenceServer {
public:
    // SLAM closes every connection at once; GARBAGE answers the handshake with a frame that
    // is not JSON; NEVER_ACCEPT listens with a full queue and never accepts.
    enum class Mode { ANSWER, HANG, SLAM, GARBAGE, NEVER_ACCEPT };

    explicit FakePresenceServer(std::string path, Mode mode = Mode::ANSWER);
    ~FakePresenceServer();

    void start();
    // Closes the listener and every connection.
    void stop();
    void sendToClient(platform::IpcOpcode opcode, const std::string& json);

    std::vector<platform::IpcFrame> frames() const;
    // Frames of one opcode received so far.
    std::vector<std::string> received(platform::IpcOpcode opcode) const;
    int accepted() const { return accepted_.load(); }
    // Waits up to timeoutMs for the predicate over the received frames.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 30000) const;

    const std::string& path() const { return path_; }

private:
    void serve();

    std::string path_;
    Mode mode_;
    int listener_ = -1;
    int client_ = -1;
    int filler_ = -1;  // the connection that fills the queue of a NEVER_ACCEPT listener
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    mutable std::mutex mutex_;
    std::vector<platform::IpcFrame> frames_;
};
