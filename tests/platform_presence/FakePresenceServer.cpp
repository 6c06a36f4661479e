/*
 * Plays the server side of the presence protocol on a Unix socket, for one client at a time. A
 * single thread polls the listener and the current client, cuts the incoming bytes into frames,
 * records them and answers a handshake; the mode decides where it misbehaves instead. The test's
 * thread reads the frames and sends its own through the same mutex. Recorded frames and the accept
 * count survive stop() and start(), so a test can count across a restart.
 */
#include "tests/platform_presence/FakePresenceServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

using platform::IpcFrameReader;
using platform::IpcOpcode;

FakePresenceServer::FakePresenceServer(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) { start(); }

FakePresenceServer::~FakePresenceServer() { stop(); }

void FakePresenceServer::start() {
    ::unlink(path_.c_str());
    // The unlink before this removes a leftover socket file, since bind fails on a path that
    // exists.
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // One byte less than the field, so the zeroed struct always keeps its terminating zero.
    std::strncpy(addr.sun_path, path_.c_str(), sizeof(addr.sun_path) - 1);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    // Cleared before the thread starts; after a stop() it is still true and serve() would return
    // at once.
    stop_ = false;
    if (mode_ == Mode::NEVER_ACCEPT) {
        // A queue of one, filled at once: later connections wait for an accept that never comes.
        ::listen(listener_, 0);
        filler_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        return;
    }
    ::listen(listener_, 4);
    thread_ = std::thread([this] { serve(); });
}

void FakePresenceServer::stop() {
    stop_ = true;
    // The thread polls the listener and closes the client itself on its way out, so the
    // descriptors below are closed only after it has ended.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
    if (filler_ >= 0) ::close(filler_);
    listener_ = filler_ = -1;
    ::unlink(path_.c_str());
}

void FakePresenceServer::sendToClient(IpcOpcode opcode, const std::string& json) {
    std::lock_guard lock(mutex_);
    const auto bytes = platform::encodeIpcFrame(opcode, json);
    // Without a client the frame is dropped. MSG_NOSIGNAL turns a write to a closed connection
    // into an error instead of a signal that would end the test program.
    if (client_ >= 0) ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::vector<platform::IpcFrame> FakePresenceServer::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<std::string> FakePresenceServer::received(IpcOpcode opcode) const {
    std::vector<std::string> out;
    for (const auto& f : frames())
        if (f.opcode == opcode) out.push_back(f.json);
    return out;
}

bool FakePresenceServer::waitFor(const std::function<bool()>& done, int timeoutMs) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline, for a condition that came true during the final sleep.
    return done();
}

void FakePresenceServer::serve() {
    IpcFrameReader reader;
    while (!stop_) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {client_, POLLIN, 0}};
        // The 10 ms limit is what lets the loop notice stop_ when nothing arrives. Without a
        // client only the listener is polled.
        if (::poll(fds, client_ >= 0 ? 2 : 1, 10) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            ++accepted_;
            std::lock_guard lock(mutex_);
            // A new connection replaces the old one.
            if (client_ >= 0) ::close(client_);
            client_ = fd;
            // A half frame left from the previous connection would otherwise be taken as the start
            // of the new stream.
            reader = IpcFrameReader();
            if (mode_ == Mode::SLAM) {
                ::close(client_);
                client_ = -1;
            }
            continue;
        }
        if (client_ < 0 || !(fds[1].revents & (POLLIN | POLLHUP))) continue;
        if (mode_ == Mode::HANG) {
            // The data stays unread, so poll reports it again immediately; the sleep keeps the
            // loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        uint8_t buffer[4096];
        const ssize_t n = ::recv(client_, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            std::lock_guard lock(mutex_);
            ::close(client_);
            client_ = -1;
            continue;
        }
        reader.append(buffer, size_t(n));
        // One read may complete several frames or none; the reader keeps an incomplete rest for
        // the next round.
        while (auto frame = reader.next()) {
            {
                // Held for the push only: sendToClient takes the same mutex, which is not
                // recursive, and would deadlock inside this block.
                std::lock_guard lock(mutex_);
                frames_.push_back(*frame);
            }
            // The GARBAGE reply lacks its closing brace, so the frame itself is valid but its JSON
            // is not.
            if (frame->opcode == IpcOpcode::HANDSHAKE)
                sendToClient(IpcOpcode::FRAME, mode_ == Mode::GARBAGE ? std::string("{\"evt\":\"READY\"")
                                                                      : R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})");
        }
    }
    std::lock_guard lock(mutex_);
    if (client_ >= 0) ::close(client_);
    client_ = -1;
}
