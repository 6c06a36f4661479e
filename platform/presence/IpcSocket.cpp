/*
 * Finds the chat client's socket and moves bytes over it without blocking past a time limit. The
 * descriptor is non-blocking, so connect, send and receive all do their waiting in wait(), which
 * polls the socket together with the interrupt descriptor. A lost connection closes the socket and
 * leaves fd_ at -1, after which send and receive return false until connect succeeds again.
 */
#include "platform/presence/IpcSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr int kSendTimeoutMs = 1000;

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative time-out as waiting for ever.
int millisLeft(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

}  // namespace

std::vector<std::string> presenceSocketPaths() {
    std::string dir = "/tmp";
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            dir = value;
            break;
        }
    }
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) paths.push_back(dir + "/discord-ipc-" + std::to_string(i));
    return paths;
}

IpcSocket::Wait IpcSocket::wait(int fd, short events, int timeoutMs) const {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        pollfd fds[2] = {{fd, events, 0}, {interruptFd_, POLLIN, 0}};
        // The time left is worked out anew on each turn, so signals that interrupt poll don't
        // lengthen the wait.
        const int ready = ::poll(fds, interruptFd_ >= 0 ? 2 : 1, millisLeft(until));
        if (ready < 0 && errno == EINTR) continue;
        // The interrupt wins even when the socket is ready as well.
        if (ready < 0 || (interruptFd_ >= 0 && fds[1].revents != 0)) return Wait::Failed;
        if (ready == 0) return Wait::TimedOut;
        return Wait::Ready;
    }
}

bool IpcSocket::connect(const std::vector<std::string>& paths, int timeoutMs) {
    close();
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (const auto& path : paths) {
        sockaddr_un addr{};
        // The path must fit together with its terminating zero, which the memcpy below copies too;
        // a longer one is skipped.
        if (path.size() >= sizeof(addr.sun_path)) continue;
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return false;
        int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
        if (rc != 0 && errno == EINPROGRESS && wait(fd, POLLOUT, millisLeft(until)) == Wait::Ready) {
            // Being writable only says that the attempt has ended; SO_ERROR tells whether it
            // succeeded.
            int error = 0;
            socklen_t size = sizeof(error);
            rc = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
        }
        if (rc == 0) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
        // The limit covers the whole list, so later paths are not tried once it is used up.
        if (millisLeft(until) == 0) return false;
    }
    return false;
}

bool IpcSocket::send(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    const auto until = Clock::now() + std::chrono::milliseconds(kSendTimeoutMs);
    while (fd_ >= 0 && done < bytes.size()) {
        // The kernel may take only part of the bytes, and done marks where to go on. MSG_NOSIGNAL
        // makes a closed peer an error here instead of a SIGPIPE that could end the process.
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait(fd_, POLLOUT, millisLeft(until)) == Wait::Ready)
            continue;
        close();
        return false;
    }
    // With nothing to send, this just tells whether the socket is open.
    return fd_ >= 0;
}

bool IpcSocket::receive(std::vector<uint8_t>& out, int timeoutMs) {
    if (fd_ < 0) return false;
    switch (wait(fd_, POLLIN, timeoutMs)) {
        case Wait::TimedOut: return true;
        case Wait::Failed: return fd_ >= 0;  // interrupted: the owner is stopping
        case Wait::Ready: break;
    }
    uint8_t buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
    if (n > 0) {
        out.insert(out.end(), buffer, buffer + n);
        return true;
    }
    // Nothing to read after all is no failure; a result of 0 means that the peer has closed.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    close();
    return false;
}

void IpcSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
