/*
 * Opens TCP connections under a deadline that can also be cancelled. A name is resolved on a
 * detached thread, then its addresses are tried in order with non-blocking connects until one
 * succeeds. Setting the cancel flag wakes nobody, so long waits are cut into slices and the flag
 * is looked at between them; a cancelled deadline has no time left, so it takes the same path as
 * one that ran out.
 */
#include "platform/net/TcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform::net {

int Deadline::remainingMs() const {
    if (cancelled()) return 0;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
    // Rounds down, so less than a millisecond left already counts as expired.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

int Deadline::waitSliceMs() const {
    const int left = remainingMs();
    // Slices are needed only when there is a cancel flag to watch; otherwise one wait covers all
    // the time left.
    return cancel_ && left > kCancelCheckMs ? kCancelCheckMs : left;
}

TcpSocket::~TcpSocket() {
    if (fd_ >= 0) ::close(fd_);
}

TcpSocket::Wait TcpSocket::waitFor(bool forWriting, const Deadline& deadline) const {
    while (true) {
        const int slice = deadline.waitSliceMs();
        // Checked before polling, so an expired deadline gives TimedOut even if the socket happens
        // to be ready.
        if (slice == 0) return Wait::TimedOut;
        pollfd p{fd_, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
        int n = ::poll(&p, 1, slice);
        // An error or hang-up also makes poll return a positive count; the caller's next socket
        // call reports it. A count of 0 only ends the slice, and an interrupted poll is retried.
        if (n > 0) return Wait::Ready;
        if (n < 0 && errno != EINTR) return Wait::Failed;
    }
}

namespace {

using AddressList = std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)>;

// Name resolution cannot be cancelled, so it runs on its own thread; a caller whose
// deadline passes leaves it behind and the thread frees what it finds.
struct Lookup {
    // Guards the fields below, which the resolving thread and the waiting caller both use.
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    int rc = 0;
    addrinfo* list = nullptr;
};

AddressList resolve(const std::string& host, int port, const Deadline& deadline, ConnectError& kind,
                    std::string& error) {
    // Shared ownership, with host and port copied into the lambda, because the thread may outlive
    // this call.
    auto lookup = std::make_shared<Lookup>();
    auto work = [lookup, host, port] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
        std::lock_guard<std::mutex> guard(lookup->lock);
        // Read under the lock, so exactly one side becomes responsible for the list: the thread
        // frees it after a caller gave up, otherwise the caller receives it.
        if (lookup->abandoned) {
            if (rc == 0) ::freeaddrinfo(found);
        } else {
            lookup->rc = rc;
            lookup->list = rc == 0 ? found : nullptr;
        }
        lookup->done = true;
        lookup->finished.notify_all();
    };
    try {
        std::thread(std::move(work)).detach();
    } catch (const std::system_error& e) {
        kind = ConnectError::Resolve;
        error = "cannot resolve \"" + host + "\": " + e.what();
        return AddressList(nullptr, &::freeaddrinfo);
    }

    std::unique_lock<std::mutex> guard(lookup->lock);
    // Waiting releases the lock so the thread can publish its result. Each round asks the deadline
    // again, which is how a cancel gets noticed.
    for (int slice = deadline.waitSliceMs(); slice > 0 && !lookup->done; slice = deadline.waitSliceMs())
        lookup->finished.wait_for(guard, std::chrono::milliseconds(slice), [&] { return lookup->done; });
    if (!lookup->done) {
        lookup->abandoned = true;
        kind = ConnectError::TimedOut;
        error = "timed out resolving \"" + host + "\"";
        return AddressList(nullptr, &::freeaddrinfo);
    }
    if (lookup->rc != 0) {
        kind = ConnectError::Resolve;
        error = "cannot resolve \"" + host + "\": " + ::gai_strerror(lookup->rc);
    }
    return AddressList(lookup->list, &::freeaddrinfo);
}

}  // namespace

std::optional<TcpSocket> connectTcp(const std::string& host, int port, const Deadline& deadline,
                                    ConnectError& kind, std::string& error) {
    AddressList list = resolve(host, port, deadline, kind, error);
    if (!list) return std::nullopt;
    // The starting verdict, which stands if no socket can be created for any address.
    kind = ConnectError::Refused;
    error = "cannot connect to " + host + ":" + std::to_string(port);
    // The addresses share one deadline, so a time-out returns at once instead of trying the next.
    // A socket that failed is closed by its destructor as the round ends.
    for (addrinfo* a = list.get(); a; a = a->ai_next) {
        TcpSocket socket(::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
        if (socket.fd() < 0) continue;
        int err = 0;
        if (::connect(socket.fd(), a->ai_addr, a->ai_addrlen) != 0) {
            err = errno;
            // The usual result of a non-blocking connect. The socket turns writable when the
            // attempt is over, whether it worked or not, so SO_ERROR is read for the outcome; it
            // overwrites err with 0 on success.
            if (err == EINPROGRESS) {
                TcpSocket::Wait w = socket.waitFor(true, deadline);
                if (w == TcpSocket::Wait::TimedOut) {
                    kind = ConnectError::TimedOut;
                    error = "timed out connecting to " + host + ":" + std::to_string(port);
                    return std::nullopt;
                }
                socklen_t len = sizeof err;
                if (w == TcpSocket::Wait::Failed || ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &err, &len) != 0)
                    err = errno;
            }
        }
        if (err == 0) return socket;
        // Overwritten by each failure, so the caller sees the reason for the last address that was
        // tried.
        error = "cannot connect to " + host + ":" + std::to_string(port) + ": " + std::strerror(err);
    }
    return std::nullopt;
}

}  // namespace platform::net
