#pragma once
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// Servers on 127.0.0.1 that never give a usable answer. Every wait is bounded, so a client
// that misbehaves still ends the test.
namespace loopback {

// A listening TCP socket on a free port.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~Listener() {
        close();
        for (int fd : accepted_) ::close(fd);
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int port() const { return port_; }
    std::string url(const std::string& path = "/version.downloadMe") const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The next connection, waiting at most `waitMs` for one; -1 when none came. It stays
    // open until the listener goes.
    int accept(int waitMs = 5000) {
        pollfd p{fd_, POLLIN, 0};
        if (fd_ < 0 || ::poll(&p, 1, waitMs) <= 0) return -1;
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) accepted_.push_back(fd);
        return fd;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::vector<int> accepted_;
};

// Whether the other end of a connection has closed it: what it sent is read and dropped,
// then the end of the stream must follow at once.
inline bool peerClosed(int fd) {
    char buffer[4096];
    while (true) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) continue;
        return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }
}

// How a server treats the one connection it takes.
enum class Kind {
    Stall,    // takes it and never answers
    Trickle,  // answers the start of a TLS record, then a byte every 50 ms, never finishing it
    HangUp,   // closes it at once
};

inline const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Stall: return "stall";
        case Kind::Trickle: return "trickle";
        case Kind::HangUp: return "hangUp";
    }
    return "?";
}

// A server of one kind on its own thread, serving the first connection for at most 30 s.
class Server {
public:
    explicit Server(Kind kind) : kind_(kind), thread_([this] { serve(); }) {}
    ~Server() {
        stop_ = true;
        thread_.join();
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    std::string url() const { return listener_.url(); }
    bool accepted() const { return client_ >= 0; }
    // Once accepted: whether the client has left (always true after a hang-up).
    bool clientLeft() const { return kind_ == Kind::HangUp || peerClosed(client_); }

private:
    void serve() {
        int fd = -1;
        while (!stop_ && fd < 0) fd = listener_.accept(50);
        if (fd < 0) return;
        if (kind_ == Kind::HangUp) {
            ::shutdown(fd, SHUT_RDWR);
            client_ = fd;
            return;
        }
        client_ = fd;
        if (kind_ == Kind::Stall) return;
        // A handshake record claiming 16 KB, sent a byte at a time.
        const std::string start = "\x16\x03\x03\x40\x00";
        for (int sent = 0; !stop_ && sent < 600; ++sent) {
            const char byte = sent < int(start.size()) ? start[std::size_t(sent)] : '\x01';
            if (::send(fd, &byte, 1, MSG_NOSIGNAL) != 1) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    Kind kind_;
    Listener listener_;
    std::atomic<int> client_{-1};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace loopback
