#pragma once
#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace platform::net {

// A point in time that a whole request must finish by, and a flag another thread may set to
// end it sooner: waits check it at least every kCancelCheckMs.
class Deadline {
public:
    static constexpr int kCancelCheckMs = 50;

    explicit Deadline(int timeoutMs, const std::atomic<bool>* cancel = nullptr)
        : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs)),
          cancel_(cancel) {}
    // Milliseconds left, 0 once passed or cancelled.
    int remainingMs() const;
    bool cancelled() const { return cancel_ && cancel_->load(); }
    // How long one wait may block: what is left, at most kCancelCheckMs when the flag can end it.
    int waitSliceMs() const;

private:
    std::chrono::steady_clock::time_point end_;
    const std::atomic<bool>* cancel_;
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
