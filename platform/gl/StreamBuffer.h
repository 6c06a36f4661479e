#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/GlApi.h"

namespace platform {

// A vertex buffer given fresh storage with every draw's data, so no draw waits for an
// earlier one still reading it. The data is written into a staging area that only
// grows, so in steady state nothing is allocated here. (Mapping the buffer instead
// makes the software rasteriser hold on to memory for every map.) Needs a current GL context.
class StreamBuffer {
public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Room for `bytes` of data to write before send().
    uint8_t* stage(size_t bytes);
    // Binds the buffer to GL_ARRAY_BUFFER and fills it with the first `bytes` staged.
    void send(size_t bytes);
    // Bytes sent since the buffer was made.
    uint64_t bytesSent() const { return bytesSent_; }

private:
    GLuint buffer_ = 0;
    std::vector<uint8_t> staging_;
    uint64_t bytesSent_ = 0;
};

}  // namespace platform
