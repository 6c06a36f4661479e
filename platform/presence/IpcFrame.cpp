/*
 * Turns JSON messages into length-prefixed frames and received bytes back into messages. The
 * reader buffers across calls, so a frame may arrive in pieces or several at once.
 */
#include "platform/presence/IpcFrame.h"

namespace platform {
namespace {

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t getU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

}  // namespace

std::vector<uint8_t> encodeIpcFrame(IpcOpcode opcode, const std::string& json) {
    std::vector<uint8_t> out;
    out.reserve(8 + json.size());
    putU32(out, uint32_t(opcode));
    putU32(out, uint32_t(json.size()));
    out.insert(out.end(), json.begin(), json.end());
    return out;
}

void IpcFrameReader::append(const uint8_t* data, size_t size) { buffer_.insert(buffer_.end(), data, data + size); }

std::optional<IpcFrame> IpcFrameReader::next() {
    if (broken_ || buffer_.size() < 8) return std::nullopt;
    // The header is judged before its body has arrived, so an oversized length isn't waited for.
    // Once broken_ is set no further frame comes out, since the start of the next one is unknown.
    const uint32_t opcode = getU32(buffer_.data()), length = getU32(buffer_.data() + 4);
    if (opcode > uint32_t(IpcOpcode::PONG) || length > kMaxLength) {
        broken_ = true;
        return std::nullopt;
    }
    // The header stays in the buffer and is read again on the next call.
    if (buffer_.size() < 8 + size_t(length)) return std::nullopt;
    IpcFrame frame{IpcOpcode(opcode), std::string(buffer_.begin() + 8, buffer_.begin() + 8 + length)};
    buffer_.erase(buffer_.begin(), buffer_.begin() + 8 + length);
    return frame;
}

}  // namespace platform
