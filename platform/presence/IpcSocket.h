#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The socket paths the chat client may listen on: discord-ipc-0 .. 9 in the first of
// XDG_RUNTIME_DIR, TMPDIR, TMP, TEMP that is set, else /tmp.
std::vector<std::string> presenceSocketPaths();

// A connected Unix stream socket; closed when destroyed.
class IpcSocket {
public:
    IpcSocket() = default;
    ~IpcSocket() { close(); }
    IpcSocket(const IpcSocket&) = delete;
    IpcSocket& operator=(const IpcSocket&) = delete;

    // Tries each path in order; false when none answers.
    bool connect(const std::vector<std::string>& paths);
    bool connected() const { return fd_ >= 0; }
    // Sends everything or closes the socket (a peer that does not read for a second counts as gone).
    bool send(const std::vector<uint8_t>& bytes);
    // Waits up to timeoutMs for bytes; appends what came. False when the peer closed or failed.
    bool receive(std::vector<uint8_t>& out, int timeoutMs);
    void close();

private:
    int fd_ = -1;
};

}  // namespace platform
