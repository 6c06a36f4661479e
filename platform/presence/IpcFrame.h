#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Frames of the chat client's local IPC: a little-endian u32 opcode, a little-endian
// u32 length, then that many bytes of JSON.
enum class IpcOpcode : uint32_t { HANDSHAKE = 0, FRAME = 1, CLOSE = 2, PING = 3, PONG = 4 };

struct IpcFrame {
    IpcOpcode opcode = IpcOpcode::FRAME;
    std::string json;
};

std::vector<uint8_t> encodeIpcFrame(IpcOpcode opcode, const std::string& json);

// Collects received bytes and cuts them into frames.
class IpcFrameReader {
public:
    // Longer frames are refused: the connection is then broken.
    static constexpr uint32_t kMaxLength = 64 * 1024;

    void append(const uint8_t* data, size_t size);
    // The next whole frame, or no value when more bytes are needed.
    std::optional<IpcFrame> next();
    // An unknown opcode or an oversized length was seen.
    bool broken() const { return broken_; }

private:
    std::vector<uint8_t> buffer_;
    bool broken_ = false;
};

}  // namespace platform
