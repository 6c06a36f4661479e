#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace platform::net {

// A point in time that a whole request must finish by.
class Deadline {
public:
    explicit Deadline(int timeoutMs)
        : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs)) {}
    // Milliseconds left, 0 once passed.
    int remainingMs() const;

private:
    std::chrono::steady_clock::time_point end_;
};

// A connected, non-blocking TCP socket; closed when destroyed.
class TcpSocket {
public:
    explicit TcpSocket(int fd) : fd_(fd) {}
    TcpSocket(TcpSocket&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    TcpSocket& operator=(TcpSocket&&) = delete;
    TcpSocket(const TcpSocket&) = delete;
    ~TcpSocket();
    int fd() const { return fd_; }

    // Waits until the socket can be read (or written) or the deadline passes.
    enum class Wait { Ready, TimedOut, Failed };
    Wait waitFor(bool forWriting, const Deadline& deadline) const;

private:
    int fd_;
};

enum class ConnectError { None, Resolve, Refused, TimedOut };

// Resolves host and connects to the first of its addresses that answers, all before
// the deadline. No value, with `kind` and a message in `error`, when none does.
std::optional<TcpSocket> connectTcp(const std::string& host, int port, const Deadline& deadline,
                                    ConnectError& kind, std::string& error);

}  // namespace platform::net
