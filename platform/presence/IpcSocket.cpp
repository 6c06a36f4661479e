#include "platform/presence/IpcSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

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

bool IpcSocket::connect(const std::vector<std::string>& paths) {
    close();
    for (const auto& path : paths) {
        sockaddr_un addr{};
        if (path.size() >= sizeof(addr.sun_path)) continue;
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0) {
            const timeval timeout{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

bool IpcSocket::send(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close();
            return false;
        }
        done += size_t(n);
    }
    return fd_ >= 0;
}

bool IpcSocket::receive(std::vector<uint8_t>& out, int timeoutMs) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return true;
    uint8_t buffer[4096];
    const ssize_t n = ready > 0 ? ::recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT) : -1;
    if (n > 0) {
        out.insert(out.end(), buffer, buffer + n);
        return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    close();
    return false;
}

void IpcSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform
