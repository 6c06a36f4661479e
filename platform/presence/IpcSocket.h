#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The socket paths the chat client may listen on: discord-ipc-0 .. 9 in the first of
// XDG_RUNTIME_DIR, TMPDIR, TMP, TEMP that is set, else /tmp.
std::vector<std::string> presenceSocketPaths();

// A non-blocking Unix stream socket; closed when destroyed. Every wait also watches
// `interruptFd` (when given): once it is readable, waits end at once and fail.
class IpcSocket {
public:
    explicit IpcSocket(int interruptFd = -1) : interruptFd_(interruptFd) {}
    ~IpcSocket() { close(); }
    IpcSocket(const IpcSocket&) = delete;
    IpcSocket& operator=(const IpcSocket&) = delete;

    // Tries each path in order, all within timeoutMs; false when none accepts. A
    // listener whose queue is full (it does not accept) counts as absent.
    bool connect(const std::vector<std::string>& paths, int timeoutMs);
    bool connected() const { return fd_ >= 0; }
    // Sends everything or closes the socket (a peer that does not read for a second counts as gone).
    bool send(const std::vector<uint8_t>& bytes);
    // Waits up to timeoutMs for bytes; appends what came. False when the peer closed or failed.
    bool receive(std::vector<uint8_t>& out, int timeoutMs);
    void close();

private:
    enum class Wait { Ready, TimedOut, Failed };
    // Waits for `events` on the socket (or `fd`) until the time-out or an interruption.
    Wait wait(int fd, short events, int timeoutMs) const;

    int fd_ = -1;
    int interruptFd_;
};

}  // namespace platform
